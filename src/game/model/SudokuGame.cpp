// SPDX-License-Identifier: MIT
#include "game/model/SudokuGame.h"

#include <cstdio>

#include "game/model/BoardRules.h"

namespace qv {

// The tenths are dropped: 37234 tenths gives 1 hour (37234/36000), 2 minutes (1234/600) and 3
// seconds (34/10), so "01:02:03".
std::string ClockText(int tenths) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tenths / 36000, (tenths % 36000) / 600, (tenths % 600) / 10);
    return buf;
}

// The puzzle's drawing and generation-error callbacks reach the view through this game.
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

// Each call is one tenth of a second. During the countdown, d is the whole seconds left: 30
// becomes 29 and d is 2, so every cell shows colour and digit 2. At zero the game starts and d is
// 0, so nothing is painted.
void TSudokuGame::Tick() {
    if (FStartCountdown > 0) {
        // A countdown cuts short any finale still running.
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
    } else if (FRunning && !FPaused) {
        ++FElapsedTenths;
        if (FElapsedTenths % 10 == 0) ShowClockAndAids();
        // The duplicate scan runs only on a full board. A win stops the clock, starts the finale
        // and saves a solved record; any store failure waits until the finale's last step.
        if (CountRemaining() && !HasDuplicates(FBoard)) {
            FRunning = false;
            FFinaleTicks = kFinaleTenths;
            ForgetPlayersTools();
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
    // After the decrement, f runs down to 0. Above 80 gives 3, 71 to 80 gives 2, 61 to 70 gives 1,
    // and so on, with each ten ticks one colour.
    int k = f > 80 ? 3 : f > 70 ? 2 : f > 60 ? 1 : f > 50 ? 3 : f > 40 ? 2 : f > 30 ? 1 : f > 20 ? 3 : f > 10 ? 2 : 1;
    if (FBoard[1][1].State != ShowColour(k)) {
        for (int b = 1; b <= 9; ++b)
            for (int s = 1; s <= 9; ++s) FBoard[b][s].State = ShowColour(k);
        FView.DrawBoard();
    }
    if (FFinaleTicks == 0) TellStoreFailure();
}

// Tools are forgotten first, which also resumes a paused game; the aids are reset only after the
// new board is loaded and drawn.
void TSudokuGame::StartNewGame() {
    ForgetPlayersTools();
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

// Up runs 0, 1, ..., 9, 0; down runs 0, 9, 8, ..., 0. So an upward click on 9 clears the cell.
void TSudokuGame::Click(int box, int slot, TCellStep step) {
    if (box < 1 || box > 9 || slot < 1 || slot > 9) return;
    int value = FBoard[box][slot].Value;
    if (step == TCellStep::Up)
        value = value >= 9 ? 0 : value + 1;
    else
        value = value <= 0 ? 9 : value - 1;
    Put(box, slot, value, TEntry::Click);
}

void TSudokuGame::Enter(int box, int slot, int digit) { Put(box, slot, digit, TEntry::Key); }

void TSudokuGame::Put(int box, int slot, int digit, TEntry entry) {
    if (box < 1 || box > 9 || slot < 1 || slot > 9 || digit < 0 || digit > 9) return;
    TBoardCell& cell = FBoard[box][slot];
    if (FPaused || !IsOpen(cell)) return;
    const TBoxSlot at{box, slot};
    TChange change;
    // Clicks in a row on one cell merge into one change. Cells[0] is the clicked cell and the rest
    // are peers that lost a note. Their notes are given back and the peers dropped, so the new
    // digit's removals are recorded afresh while ValueBefore keeps the run's first digit: clicks
    // 3, 4, 5 undo straight back to 3.
    if (entry == TEntry::Click && FRun == at) {
        // The run goes on as one change, from where it began: the notes the
        // digit before took away come back first.
        change = FHistory.TakeLast();
        for (std::size_t i = 1; i < change.Cells.size(); ++i) {
            const TCellChange& peer = change.Cells[i];
            FNotes.Set(peer.At.Box, peer.At.Slot, FNotes.Of(peer.At.Box, peer.At.Slot) | peer.NotesRemoved);
        }
        change.Cells.resize(1);
    } else {
        change.Cells.push_back({at, cell.Value, cell.Value, 0, 0});
    }
    cell.Value = digit;
    change.Cells[0].ValueAfter = digit;
    if (digit) RemoveFromPeers(box, slot, digit, &change);
    // Any other entry ends a run; a click continues one only when its change was recorded.
    FRun = {};
    if (!change.Empty()) {
        FHistory.Record(std::move(change));
        if (entry == TEntry::Click) FRun = at;
    }
    MarkConflicts();
    FView.DrawBoard();
}

// Clears the digit's note from every peer that has it. Each cleared peer goes into change with its
// value unchanged and the note bit as NotesRemoved, unless change is null.
void TSudokuGame::RemoveFromPeers(int box, int slot, int digit, TChange* change) {
    for (TBoxSlot peer : Peers(box, slot)) {
        if (!FNotes.Has(peer.Box, peer.Slot, digit)) continue;
        FNotes.Toggle(peer.Box, peer.Slot, digit);
        const int value = FBoard[peer.Box][peer.Slot].Value;
        if (change) change->Cells.push_back({peer, value, value, 0, NoteBit(digit)});
    }
}

// Notes go only on open, empty cells of a game that is not paused.
bool TSudokuGame::TakesNotes(int box, int slot) const {
    if (box < 1 || box > 9 || slot < 1 || slot > 9) return false;
    const TBoardCell& cell = FBoard[box][slot];
    return !FPaused && IsOpen(cell) && cell.Value == 0;
}

void TSudokuGame::ToggleNote(int box, int slot, int digit) {
    if (digit < 1 || digit > 9 || !TakesNotes(box, slot)) return;
    const bool had = FNotes.Has(box, slot, digit);
    FNotes.Toggle(box, slot, digit);
    TCellChange part{{box, slot}, 0, 0, 0, 0};
    (had ? part.NotesRemoved : part.NotesAdded) = NoteBit(digit);
    FHistory.Record({{part}});
    FRun = {};
    FView.DrawBoard();
}

void TSudokuGame::Undo() {
    if (FPaused) return;
    FRun = {};
    if (const TChange* change = FHistory.Undo()) Apply(*change, false);
}

void TSudokuGame::Redo() {
    if (FPaused) return;
    FRun = {};
    if (const TChange* change = FHistory.Redo()) Apply(*change, true);
}

// Forward sets ValueAfter, takes NotesRemoved away and adds NotesAdded; backward does the reverse.
// A cell that is not open keeps its digit.
void TSudokuGame::Apply(const TChange& change, bool forward) {
    for (const TCellChange& part : change.Cells) {
        TBoardCell& cell = FBoard[part.At.Box][part.At.Slot];
        // Only the cell acted on changes its digit; the others lost notes.
        if (part.ValueBefore != part.ValueAfter && IsOpen(cell))
            cell.Value = forward ? part.ValueAfter : part.ValueBefore;
        const TNoteMask gone = forward ? part.NotesRemoved : part.NotesAdded;
        const TNoteMask back = forward ? part.NotesAdded : part.NotesRemoved;
        FNotes.Set(part.At.Box, part.At.Slot,
                   static_cast<TNoteMask>((FNotes.Of(part.At.Box, part.At.Slot) & ~gone) | back));
    }
    // As any entry: the conflicts recounted, the marks of a check gone.
    MarkConflicts();
    FView.DrawBoard();
}

void TSudokuGame::Pause() {
    if (FPaused || !FRunning || FStartCountdown > 0) return;
    FPaused = true;
    FRun = {};
    FView.PauseChanged(true);
}

void TSudokuGame::Resume() {
    if (!FPaused) return;
    FPaused = false;
    FView.PauseChanged(false);
}

void TSudokuGame::ForgetPlayersTools() {
    FNotes.Clear();
    FHistory.Clear();
    FRun = {};
    // A paused game is resumed, so a new game, a win or an abandon never leaves it paused.
    Resume();
}

// Costs one check and kAidCostTenths on the clock; the conflicts are marked visibly and their
// count is shown.
void TSudokuGame::Check() {
    if (FPaused || FChecksLeft == 0) return;
    FRun = {};
    --FChecksLeft;
    MarkConflicts(true);
    FView.ShowStatus(TStatusText::Errors, std::to_string(FConflictCount));
    FView.DrawBoard();
    FElapsedTenths += kAidCostTenths;
}

void TSudokuGame::Hint() {
    if (FPaused || FHintsLeft == 0) return;
    --FHintsLeft;
    FRun = {};
    // Fills the first open empty cell, in box then slot order, with its digit from the solution
    // text. With no such cell the hint is still spent and only the board is redrawn.
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 9; ++s)
            if (FBoard[b][s].State == TCellState::Open && FBoard[b][s].Value == 0) {
                const int digit = FPuzzle.SolutionDigits[b][s - 1] - '0';
                FBoard[b][s].Value = digit;
                // The hint's digit and the notes it takes are not the
                // player's to take back.
                RemoveFromPeers(b, s, digit, nullptr);
                FHistory.Forget({b, s});
                FElapsedTenths += kAidCostTenths;
                FView.DrawBoard();
                return;
            }
    FView.DrawBoard();
}

// LeadingNumber reads leading digits only: a level of "17" becomes 5, and text without digits
// becomes 0. The game starts when Tick brings the countdown to zero.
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
    TScoreWriteResult stored = AppendScoreLine(FScoreFile, FormatScoreRecord(r), *FScoreIo);
    // A failure is kept until TellStoreFailure hands it to the view.
    if (!stored) FUntoldFailure = std::move(stored);
    FView.ScoresChanged();
    // A game left is told at once, after its question; a win after its show.
    if (!solved) TellStoreFailure();
}

void TSudokuGame::TellStoreFailure() {
    if (!FUntoldFailure) return;
    TScoreWriteResult failure = std::move(*FUntoldFailure);
    FUntoldFailure.reset();
    FView.RecordNotStored(failure);
}

void TSudokuGame::Abandon() {
    if (!FRunning) return;
    FRunning = false;
    ForgetPlayersTools();
    SaveGame(false);
}

void TSudokuGame::AbandonOnClose() {
    // The countdown is set first, so from here Pause refuses and later ticks go through the
    // countdown rather than the clock.
    FStartCountdown = kCountdownTenths;
    Abandon();
}

}  // namespace qv
