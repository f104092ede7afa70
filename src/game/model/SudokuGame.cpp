// SPDX-License-Identifier: MIT
#include "game/model/SudokuGame.h"

#include <cstdio>

#include "game/model/BoardRules.h"

namespace qv {

std::string ClockText(int tenths) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tenths / 36000, (tenths % 36000) / 600, (tenths % 600) / 10);
    return buf;
}

TSudokuGame::TSudokuGame(IGameView& view, std::string scoreFile) : FView(view), FScoreFile(std::move(scoreFile)) {
    FPuzzle.DrawBoard = [this] { FView.DrawBoard(); };
    FPuzzle.ShowGenerationError = [this] { FView.GenerationFailed(); };
}

void TSudokuGame::ClearBoard() {
    FBoard.Clear();
    FView.ResetLabels();
}

void TSudokuGame::Prepare() {
    ClearBoard();
    FPuzzle.GeneratePuzzle(FTableNumber, FLevel);
}

void TSudokuGame::Tick() {
    if (FStartCountdown > 0) {
        FFinaleTicks = 0;
        --FStartCountdown;
        int d = FStartCountdown / 10;
        if (FStartCountdown == 0) {
            StartNewGame();
            FElapsedTenths = 0;
            FRunning = true;
        }
        if (d != 0 && FBoard[1][1].State != ShowColour(d)) {
            for (int b = 1; b <= 9; ++b)
                for (int s = 1; s <= 9; ++s) FBoard[b][s] = {ShowColour(d), d};
            FView.DrawBoard();
        }
    } else if (FRunning) {
        ++FElapsedTenths;
        if (FElapsedTenths % 10 == 0) ShowClockAndAids();
        if (CountRemaining() && !HasDuplicates(FBoard)) {
            FRunning = false;
            FFinaleTicks = kFinaleTenths;
            SaveGame(true);
        }
    }
    if (FFinaleTicks > 0) FinaleStep();
}

void TSudokuGame::ShowClockAndAids() {
    FView.ShowStatus(TStatusText::Clock, ClockText(FElapsedTenths));
    FView.ShowStatus(TStatusText::Remaining, std::to_string(FRemainingCount));
    FView.ShowAids(FChecksLeft, FHintsLeft);
}

// Three rounds of red, blue, green over the whole board, a second each colour.
void TSudokuGame::FinaleStep() {
    --FFinaleTicks;
    FRemainingCount = 0;
    FView.ShowStatus(TStatusText::Remaining, "0");
    int f = FFinaleTicks;
    int k = f > 80 ? 3 : f > 70 ? 2 : f > 60 ? 1 : f > 50 ? 3 : f > 40 ? 2 : f > 30 ? 1 : f > 20 ? 3 : f > 10 ? 2 : 1;
    if (FBoard[1][1].State != ShowColour(k)) {
        for (int b = 1; b <= 9; ++b)
            for (int s = 1; s <= 9; ++s) FBoard[b][s].State = ShowColour(k);
        FView.DrawBoard();
    }
}

void TSudokuGame::StartNewGame() {
    ClearBoard();
    FPuzzle.GeneratePuzzle(FTableNumber, FLevel);
    FPuzzle.LoadBoard(FBoard);
    FView.DrawBoard();
    FChecksLeft = kAidsPerGame;
    FHintsLeft = kAidsPerGame;
    FView.ShowStatus(TStatusText::Level, std::to_string(FLevel));
    FView.ShowStatus(TStatusText::Table, std::to_string(FTableNumber));
    FView.ScoresChanged();
}

void TSudokuGame::MarkConflicts(bool mark) { FConflictCount = qv::MarkConflicts(FBoard, mark); }

bool TSudokuGame::CountRemaining() {
    TRemaining r = qv::CountRemaining(FBoard);
    FRemainingCount = r.Count;
    return r.Full;
}

void TSudokuGame::Click(int box, int slot, TCellStep step) {
    if (box < 1 || box > 9 || slot < 1 || slot > 9) return;
    int value = FBoard[box][slot].Value;
    if (step == TCellStep::Up)
        value = value >= 9 ? 0 : value + 1;
    else
        value = value <= 0 ? 9 : value - 1;
    Enter(box, slot, value);
}

void TSudokuGame::Enter(int box, int slot, int digit) {
    if (box < 1 || box > 9 || slot < 1 || slot > 9 || digit < 0 || digit > 9) return;
    TBoardCell& cell = FBoard[box][slot];
    if (!IsOpen(cell)) return;
    cell.Value = digit;
    MarkConflicts();
    FView.DrawBoard();
}

void TSudokuGame::Check() {
    if (FChecksLeft == 0) return;
    --FChecksLeft;
    MarkConflicts(true);
    FView.ShowStatus(TStatusText::Errors, std::to_string(FConflictCount));
    FView.DrawBoard();
    FElapsedTenths += kAidCostTenths;
}

void TSudokuGame::Hint() {
    if (FHintsLeft == 0) return;
    --FHintsLeft;
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 9; ++s)
            if (FBoard[b][s].State == TCellState::Open && FBoard[b][s].Value == 0) {
                FBoard[b][s].Value = FPuzzle.SolutionDigits[b][s - 1] - '0';
                FElapsedTenths += kAidCostTenths;
                FView.DrawBoard();
                return;
            }
    FView.DrawBoard();
}

void TSudokuGame::TakeOver(const std::string& player, std::string_view table, std::string_view level) {
    FPlayerName = player;
    FTableNumber = LeadingNumber(table);
    FLevel = LeadingNumber(level);
    if (FLevel < 0) FLevel = 1;
    if (FLevel > 5) FLevel = 5;
    FStartCountdown = kCountdownTenths;
}

void TSudokuGame::SaveGame(bool solved) {
    TScoreRecord r{FPlayerName,    solved ? TGameOutcome::Solved : TGameOutcome::Abandoned,
                   FLevel,         FTableNumber,
                   FElapsedTenths, FChecksLeft};
    AppendScoreLine(FScoreFile, FormatScoreRecord(r));
    FView.ScoresChanged();
}

void TSudokuGame::Abandon() {
    if (!FRunning) return;
    FRunning = false;
    SaveGame(false);
}

void TSudokuGame::AbandonOnClose() {
    FStartCountdown = kCountdownTenths;
    Abandon();
}

}  // namespace qv
