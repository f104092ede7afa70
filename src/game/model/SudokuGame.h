// SPDX-License-Identifier: MIT
#pragma once

// The game's state machine, plain code: the countdown before a game, the
// running clock, the status once a second, the win test, the colour show at
// the end, checks, hints, abandonment and the takeover of a new game's
// settings, and the player's tools: notes, undo and redo, and pause. It is
// driven by Tick() (every tenth of a second), clicks, Check(), Hint() and
// TakeOver(), and tells its view what to draw, in order.

#include <optional>
#include <string>
#include <string_view>

#include "game/model/Board.h"
#include "game/model/Notes.h"
#include "game/model/Puzzle.h"
#include "game/model/ScoreFile.h"
#include "game/model/UndoHistory.h"

namespace qv {

// The status texts the game writes.
enum class TStatusText { Clock, Remaining, Errors, Level, Table };

// What the game asks of its window. Every call is made at the moment the
// window must act, so the window draws in the game's order.
class IGameView {
public:
    virtual ~IGameView() = default;
    virtual void DrawBoard() {}
    // The board was cleared: the captions and the player label are written afresh.
    virtual void ResetLabels() {}
    virtual void ShowStatus(TStatusText, const std::string&) {}
    // The checks and hints left, as the two rows of lights.
    virtual void ShowAids(int, int) {}
    // The score file changed: the high-score list is read again.
    virtual void ScoresChanged() {}
    // A fill failed: the "Errore" box.
    virtual void GenerationFailed() {}
    // An ended game's record could not be stored: said once, when the player
    // can take it in (after the exit question, after a win's colour show).
    virtual void RecordNotStored(const TScoreWriteResult&) {}
    // The game was paused (the board is to be covered) or goes on.
    virtual void PauseChanged(bool) {}
};

// A click counts a cell's digit up (left button) or down (right button).
enum class TCellStep { Up, Down };

class TSudokuGame {
public:
    // Tenths of a second the countdown before a game lasts: 3, 2, 1 on the board.
    static constexpr int kCountdownTenths = 35;
    // Tenths of a second the colour show after a win lasts.
    static constexpr int kFinaleTenths = 86;
    // What a check or a hint costs on the clock: one minute.
    static constexpr int kAidCostTenths = 600;
    static constexpr int kAidsPerGame = 3;

    explicit TSudokuGame(IGameView& view, std::string scoreFile = kScoreFileName);
    TSudokuGame(const TSudokuGame&) = delete;
    TSudokuGame& operator=(const TSudokuGame&) = delete;

    // --- the position
    TBoard& Board() { return FBoard; }
    const TBoard& Board() const { return FBoard; }
    const TPuzzle& Puzzle() const { return FPuzzle; }
    // Where records are stored and read.
    const std::string& ScoreFile() const { return FScoreFile; }
    const std::string& PlayerName() const { return FPlayerName; }
    int TableNumber() const { return FTableNumber; }
    int Level() const { return FLevel; }
    bool Running() const { return FRunning; }
    int StartCountdown() const { return FStartCountdown; }
    int ElapsedTenths() const { return FElapsedTenths; }
    int FinaleTicks() const { return FFinaleTicks; }
    int RemainingCount() const { return FRemainingCount; }
    int ConflictCount() const { return FConflictCount; }
    int ChecksLeft() const { return FChecksLeft; }
    int HintsLeft() const { return FHintsLeft; }

    // Settings read at start, the panel's player name, the proposed table.
    void SetPlayerName(std::string name) { FPlayerName = std::move(name); }
    void SetTableNumber(int n) { FTableNumber = n; }
    void SetLevel(int n) { FLevel = n; }
    // The file operations records are appended through: the system's unless
    // a test puts in its own. The game does not own them.
    void SetScoreFileIo(TScoreFileIo& io) { FScoreIo = &io; }
    // Setting up a position directly, as a restored game or a test does.
    void SetRunning(bool running) { FRunning = running; }
    void SetElapsedTenths(int tenths) { FElapsedTenths = tenths; }
    void SetChecksLeft(int n) { FChecksLeft = n; }
    void SetHintsLeft(int n) { FHintsLeft = n; }

    // --- driving it
    // An empty board, and the window's captions written afresh.
    void ClearBoard();
    // The empty board and the first generation, which only resets the puzzle.
    void Prepare();
    // One tenth of a second: the countdown, else the running clock and the
    // win test; then a step of the colour show.
    void Tick();
    // A click on an open cell; anything else is ignored.
    void Click(int box, int slot, TCellStep step);
    // A digit put straight into an open cell (0 empties it), followed by all
    // that a click brings; anything else is ignored.
    void Enter(int box, int slot, int digit);
    // Marks and counts the conflicts, at a minute's cost.
    void Check();
    // Fills the first empty open cell from the solution, at a minute's cost.
    void Hint();
    // The new-game panel's OK: its player, table and level are taken over (a
    // level below 0 becomes 1, above 5 becomes 5) and the countdown starts.
    void TakeOver(const std::string& player, std::string_view table, std::string_view level);
    // Stores a running game as abandoned, once: the clock stops, and nothing
    // asks about it or stores it again until a new game starts.
    void Abandon();
    // The window closes over a running game the player chose to leave.
    void AbandonOnClose();
    // Tells the view of a record that could not be stored and is not told
    // yet: a win's, when its colour show is cut short by a new game or a close.
    void TellStoreFailure();

    // --- the player's tools
    const TNotes& Notes() const { return FNotes; }
    // The cell takes notes: open, empty, and the game not paused.
    bool TakesNotes(int box, int slot) const;
    // Puts a note (1 to 9) into a cell that takes notes, or takes it out.
    void ToggleNote(int box, int slot, int digit);
    bool CanUndo() const { return !FPaused && FHistory.CanUndo(); }
    bool CanRedo() const { return !FPaused && FHistory.CanRedo(); }
    // Takes back the player's last change, or makes the last one taken back
    // again, as an entry would: conflicts recounted, the board drawn.
    void Undo();
    void Redo();
    bool Paused() const { return FPaused; }
    // Only a game under way pauses. While paused the clock stands, and the
    // board, checks and hints take nothing.
    void Pause();
    void Resume();

    // --- the steps the above are made of
    // The countdown's end: a fresh board from the table and level.
    void StartNewGame();
    // Recounts the conflicts (marking them when asked).
    void MarkConflicts(bool mark = false);
    // Recounts the cells left; true when no cell is empty.
    bool CountRemaining();

private:
    // How a digit reached a cell: clicks on one cell in a row make one change.
    enum class TEntry { Click, Key };
    void Put(int box, int slot, int digit, TEntry entry);
    // Takes the digit out of the notes of the cells that see (box, slot);
    // each cell that lost it is added to the change, when there is one.
    void RemoveFromPeers(int box, int slot, int digit, TChange* change);
    void Apply(const TChange& change, bool forward);
    // The notes, the history and the pause of a game that ends.
    void ForgetPlayersTools();
    void ShowClockAndAids();
    void SaveGame(bool solved);
    void FinaleStep();

    IGameView& FView;
    std::string FScoreFile;
    TScoreFileIo* FScoreIo = &TScoreFileIo::System();
    // A win's record that failed, told when the colour show ends.
    std::optional<TScoreWriteResult> FUntoldFailure;
    TBoard FBoard;
    TPuzzle FPuzzle;
    std::string FPlayerName;
    int FTableNumber = 1;
    int FLevel = 1;
    bool FRunning = false;
    int FStartCountdown = 0;
    int FElapsedTenths = 0;
    int FFinaleTicks = 0;
    int FRemainingCount = 81;
    int FConflictCount = 0;
    int FChecksLeft = kAidsPerGame;
    int FHintsLeft = kAidsPerGame;
    TNotes FNotes;
    TUndoHistory FHistory;
    // The cell whose run of clicks is the last change, if it is ({0, 0} otherwise).
    TBoxSlot FRun{};
    bool FPaused = false;
};

// "hh:mm:ss" of a tenths-of-a-second count.
std::string ClockText(int tenths);

}  // namespace qv
