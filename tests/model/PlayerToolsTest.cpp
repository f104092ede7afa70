// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/model/SudokuGame.h"
#include "support/ScratchDir.h"

using namespace qv;
using namespace qv::test;

namespace {

class TToolsView : public IGameView {
public:
    std::vector<std::string> Log;
    void DrawBoard() override { Log.push_back("draw"); }
    void PauseChanged(bool paused) override { Log.push_back(paused ? "pause" : "go on"); }
};

// Every cell's digit and notes: what undo and redo must give back.
struct TSnapshot {
    int Value[10][10]{};
    TNoteMask Notes[10][10]{};
    friend bool operator==(const TSnapshot&, const TSnapshot&) = default;
};

// Table 1, level 1: box 1 slot 1 is a given, slot 2 the first open cell.
class PlayerToolsTest : public ::testing::Test {
public:
    TScratchDir scratch{"qv-tools"};
    TToolsView view;
    TSudokuGame game{view, (scratch / "punteggi.txt").string()};

    void SetUp() override {
        game.Prepare();
        game.TakeOver("ANNA", "1", "1");
        for (int i = 0; i < TSudokuGame::kCountdownTenths; ++i) game.Tick();
        ASSERT_TRUE(game.Running());
        ASSERT_EQ(game.Board()[1][1].State, TCellState::Given);
        view.Log.clear();
    }
    // Every cell open and empty, the puzzle's solution kept for the hint.
    void EmptyBoard() {
        for (int b = 1; b <= 9; ++b)
            for (int s = 1; s <= 9; ++s) game.Board()[b][s] = {TCellState::Open, 0};
    }
    int Solution(int box, int slot) const { return game.Puzzle().SolutionDigits[box][slot - 1] - '0'; }
    TSnapshot Snapshot() const {
        TSnapshot s;
        for (int b = 1; b <= 9; ++b)
            for (int t = 1; t <= 9; ++t) {
                s.Value[b][t] = game.Board()[b][t].Value;
                s.Notes[b][t] = game.Notes().Of(b, t);
            }
        return s;
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) game.Tick();
    }
    std::string ScoreFile() {
        std::ifstream in(scratch / "punteggi.txt", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

// Cells seen from box 1, slot 1 (row 1, column 1), and one it cannot see.
constexpr TBoxSlot kSameRow{2, 1};     // row 1, column 4
constexpr TBoxSlot kSameColumn{4, 1};  // row 4, column 1
constexpr TBoxSlot kSameBox{1, 5};     // row 2, column 2
constexpr TBoxSlot kApart{5, 5};
constexpr TBoxSlot kRowEnd{3, 3};     // row 1, column 9
constexpr TBoxSlot kColumnEnd{7, 7};  // row 9, column 1

TEST_F(PlayerToolsTest, Notes_go_in_and_out_of_empty_open_cells_only) {
    game.ToggleNote(1, 2, 4);
    game.ToggleNote(1, 2, 7);
    EXPECT_EQ(game.Notes().Of(1, 2), NoteBit(4) | NoteBit(7));
    game.ToggleNote(1, 2, 4);
    EXPECT_EQ(game.Notes().Of(1, 2), NoteBit(7));
    EXPECT_EQ(view.Log, (std::vector<std::string>(3, "draw")));
    view.Log.clear();

    const TSnapshot before = Snapshot();
    game.ToggleNote(1, 1, 5);  // a given
    game.ToggleNote(1, 2, 0);
    game.ToggleNote(1, 2, 10);
    game.ToggleNote(0, 2, 1);
    game.Enter(1, 2, 3);
    view.Log.clear();
    game.ToggleNote(1, 2, 5);  // a cell holding a digit
    EXPECT_TRUE(view.Log.empty());
    EXPECT_FALSE(game.TakesNotes(1, 2));
    // Its notes wait under the digit and come back with the empty cell.
    game.Enter(1, 2, 0);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(game.TakesNotes(1, 2));

    // Every empty cell takes notes, the last of the board too; coordinates
    // off the board reach no cell, not even one they would alias.
    EmptyBoard();
    for (TBoxSlot at : {TBoxSlot{1, 1}, TBoxSlot{9, 9}, TBoxSlot{3, 9}, TBoxSlot{9, 3}})
        EXPECT_TRUE(game.TakesNotes(at.Box, at.Slot)) << at.Box << "," << at.Slot;
    for (TBoxSlot at : {TBoxSlot{0, 12}, TBoxSlot{2, -8}, TBoxSlot{1, 0}, TBoxSlot{1, 10}, TBoxSlot{10, 1}})
        EXPECT_FALSE(game.TakesNotes(at.Box, at.Slot)) << at.Box << "," << at.Slot;
}

// A digit placed by a click, a key or the hint takes its note from every
// cell in its row, column and box, and from no other; the cell's own notes
// stay, hidden.
TEST_F(PlayerToolsTest, A_placed_digit_takes_its_note_from_its_row_column_and_box) {
    struct Case {
        const char* what;
        std::function<void(TSudokuGame&, int digit)> place;
    } ways[] = {
        {"clicks",
         [](TSudokuGame& g, int d) {
             for (int i = 0; i < d; ++i) g.Click(1, 1, TCellStep::Up);
         }},
        {"right clicks",
         [](TSudokuGame& g, int d) {
             for (int i = 0; i < 10 - d; ++i) g.Click(1, 1, TCellStep::Down);
         }},
        {"a key", [](TSudokuGame& g, int d) { g.Enter(1, 1, d); }},
        {"the hint", [](TSudokuGame& g, int) { g.Hint(); }},
    };
    for (const Case& way : ways) {
        SCOPED_TRACE(way.what);
        SetUp();
        EmptyBoard();
        const int d = Solution(1, 1);  // what the hint puts into the first empty cell
        const int other = d == 9 ? 1 : d + 1;
        for (TBoxSlot c : {kSameRow, kSameColumn, kSameBox, kRowEnd, kColumnEnd, kApart, TBoxSlot{1, 1}}) {
            game.ToggleNote(c.Box, c.Slot, d);
            game.ToggleNote(c.Box, c.Slot, other);
        }
        way.place(game, d);
        ASSERT_EQ(game.Board()[1][1].Value, d);
        for (TBoxSlot seen : {kSameRow, kSameColumn, kSameBox, kRowEnd, kColumnEnd})
            EXPECT_EQ(game.Notes().Of(seen.Box, seen.Slot), NoteBit(other)) << seen.Box << "," << seen.Slot;
        EXPECT_EQ(game.Notes().Of(kApart.Box, kApart.Slot), NoteBit(d) | NoteBit(other));
        EXPECT_EQ(game.Notes().Of(1, 1), NoteBit(d) | NoteBit(other));
    }
}

// Each row: changes made on an empty board with a given at box 1, slot 1,
// and how many of the player's changes they are; undoing that many gives the board and notes of before,
// one more does nothing, and redoing them all gives back the board after.
TEST_F(PlayerToolsTest, Undo_and_redo_take_back_and_make_again_every_kind_of_change) {
    struct Case {
        const char* what;
        std::function<void(TSudokuGame&)> play;
        int changes;
    } cases[] = {
        {"a digit put in", [](TSudokuGame& g) { g.Enter(1, 2, 4); }, 1},
        {"a digit put over another", [](TSudokuGame& g) { g.Enter(1, 2, 4), g.Enter(1, 2, 6); }, 2},
        {"a digit taken out", [](TSudokuGame& g) { g.Enter(1, 2, 4), g.Enter(1, 2, 0); }, 2},
        {"a note put in and taken out", [](TSudokuGame& g) { g.ToggleNote(1, 2, 4), g.ToggleNote(1, 2, 4); }, 2},
        {"a digit with the notes it took",
         [](TSudokuGame& g) {
             g.ToggleNote(1, 3, 4), g.ToggleNote(2, 2, 4), g.ToggleNote(1, 3, 5);
             g.Enter(1, 2, 4);
         },
         4},
        {"a run of clicks on one cell",
         [](TSudokuGame& g) {
             g.Click(1, 2, TCellStep::Up), g.Click(1, 2, TCellStep::Up), g.Click(1, 2, TCellStep::Down),
                 g.Click(1, 2, TCellStep::Up);
         },
         1},
        {"two runs on two cells",
         [](TSudokuGame& g) {
             g.Click(1, 2, TCellStep::Up), g.Click(1, 2, TCellStep::Up), g.Click(1, 3, TCellStep::Down);
         },
         2},
        {"a run broken by another cell",
         [](TSudokuGame& g) {
             g.Click(1, 2, TCellStep::Up), g.Click(1, 3, TCellStep::Up), g.Click(1, 2, TCellStep::Up);
         },
         3},
        {"a run broken by a key",
         [](TSudokuGame& g) { g.Click(1, 2, TCellStep::Up), g.Enter(1, 2, 7), g.Click(1, 2, TCellStep::Up); }, 3},
        {"a key that changes nothing is no change", [](TSudokuGame& g) { g.Enter(1, 2, 4), g.Enter(1, 2, 4); }, 1},
        {"clicks on a given are none", [](TSudokuGame& g) { g.Click(1, 1, TCellStep::Up), g.Enter(1, 1, 0); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        EmptyBoard();
        game.Board()[1][1] = {TCellState::Given, 5};
        const TSnapshot before = Snapshot();
        c.play(game);
        const TSnapshot after = Snapshot();
        for (int i = 0; i < c.changes; ++i) {
            EXPECT_TRUE(game.CanUndo()) << "only " << i << " changes";
            game.Undo();
        }
        EXPECT_EQ(Snapshot(), before);
        EXPECT_FALSE(game.CanUndo());
        game.Undo();
        EXPECT_EQ(Snapshot(), before);
        for (int i = 0; i < c.changes; ++i) game.Redo();
        EXPECT_EQ(Snapshot(), after);
        EXPECT_FALSE(game.CanRedo());
    }
}

// A run of clicks passes through digits on its way; the notes those took
// come back with the next click, and only the digit it stops at keeps
// its note taken.
TEST_F(PlayerToolsTest, A_run_of_clicks_takes_only_the_note_of_the_digit_it_stops_at) {
    EmptyBoard();
    for (int d : {1, 2, 3}) game.ToggleNote(kSameRow.Box, kSameRow.Slot, d);
    for (int i = 0; i < 3; ++i) game.Click(1, 1, TCellStep::Up);
    EXPECT_EQ(game.Notes().Of(kSameRow.Box, kSameRow.Slot), NoteBit(1) | NoteBit(2));
    game.Undo();
    EXPECT_EQ(game.Board()[1][1].Value, 0);
    EXPECT_EQ(game.Notes().Of(kSameRow.Box, kSameRow.Slot), NoteBit(1) | NoteBit(2) | NoteBit(3));
    game.Redo();  // made again, the run takes the one note again
    EXPECT_EQ(game.Notes().Of(kSameRow.Box, kSameRow.Slot), NoteBit(1) | NoteBit(2));
    game.Undo();
    game.Undo();  // the third note
    EXPECT_EQ(game.Notes().Of(kSameRow.Box, kSameRow.Slot), NoteBit(1) | NoteBit(2));
}

// Undo is an entry like any other: the conflicts are counted again, the red
// marks of a check go, and the next tick finds the board won.
TEST_F(PlayerToolsTest, Undo_and_redo_recount_conflicts_and_can_win) {
    const int given = game.Board()[1][1].Value;
    game.Enter(1, 2, given);
    const int conflicts = game.ConflictCount();
    EXPECT_GT(conflicts, 0);
    game.Check();
    ASSERT_EQ(game.Board()[1][2].State, TCellState::OpenMarked);
    game.Undo();
    EXPECT_EQ(game.ConflictCount(), 0);
    EXPECT_EQ(game.Board()[1][1].State, TCellState::Given);
    game.Redo();
    EXPECT_EQ(game.ConflictCount(), conflicts);
    EXPECT_EQ(game.Board()[1][2].State, TCellState::Open);  // counted, not marked

    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 9; ++s)
            if (game.Board()[b][s].State == TCellState::Open) game.Enter(b, s, Solution(b, s));
    game.Undo();
    Ticks(1);
    EXPECT_TRUE(game.Running());
    game.Redo();
    Ticks(1);
    EXPECT_FALSE(game.Running());
    EXPECT_FALSE(game.CanUndo());  // the won game's history is gone with it
    EXPECT_EQ(ScoreFile().rfind("ANNA        ,1,1,0000001,", 0), 0u);
}

// A hint's digit is no change of the player's: undo goes past it and never
// takes the hinted cell, the checks, the hints or the clock back.
TEST_F(PlayerToolsTest, Undo_leaves_hints_givens_checks_and_the_clock_alone) {
    EmptyBoard();
    game.Board()[9][9] = {TCellState::Given, 5};
    game.ToggleNote(5, 5, 2);  // another cell: stays undoable
    // The cell the hint will fill: filled and emptied, then filled and taken
    // back, so that neither undo nor redo could put a digit over the hint.
    game.Enter(1, 1, 9);
    game.Enter(1, 1, 0);
    game.Enter(1, 1, 7);
    game.Undo();
    game.Check();
    Ticks(3);
    game.Hint();
    const int hinted = game.Board()[1][1].Value;
    ASSERT_EQ(hinted, Solution(1, 1));
    const int elapsed = game.ElapsedTenths();
    ASSERT_TRUE(game.CanUndo());
    game.Undo();
    EXPECT_EQ(game.Notes().Of(5, 5), 0);
    EXPECT_FALSE(game.CanUndo());
    game.Undo();
    EXPECT_EQ(game.Board()[1][1].Value, hinted);
    EXPECT_EQ(game.Board()[9][9].Value, 5);
    EXPECT_EQ(game.ChecksLeft(), 2);
    EXPECT_EQ(game.HintsLeft(), 2);
    EXPECT_EQ(game.ElapsedTenths(), elapsed);
    game.Redo();
    EXPECT_EQ(game.Notes().Of(5, 5), NoteBit(2));
    EXPECT_FALSE(game.CanRedo());
}

TEST_F(PlayerToolsTest, A_new_change_after_undoing_clears_what_could_be_redone) {
    EmptyBoard();
    game.Enter(1, 2, 4);
    game.ToggleNote(1, 3, 6);
    game.Undo();
    game.Undo();
    ASSERT_TRUE(game.CanRedo());
    game.Click(1, 3, TCellStep::Up);
    EXPECT_FALSE(game.CanRedo());
    const TSnapshot now = Snapshot();
    game.Redo();
    EXPECT_EQ(Snapshot(), now);
    game.Undo();
    game.ToggleNote(1, 2, 1);
    EXPECT_FALSE(game.CanRedo());
}

// Pause stops the clock, and the stored time is the time played.
TEST_F(PlayerToolsTest, Paused_time_is_left_out_of_the_clock_and_the_record) {
    Ticks(25);
    game.Pause();
    EXPECT_TRUE(game.Paused());
    Ticks(300);
    EXPECT_EQ(game.ElapsedTenths(), 25);
    game.Resume();
    Ticks(5);
    EXPECT_EQ(game.ElapsedTenths(), 30);
    game.Pause();
    game.Abandon();
    EXPECT_FALSE(game.Paused());
    EXPECT_EQ(ScoreFile(), "ANNA        ,0,1,0000001,00:00:03:00,3\r\n");
    EXPECT_EQ(view.Log, (std::vector<std::string>{"pause", "go on", "pause", "go on"}));
}

// While paused the board, the checks and the hints take nothing; pause
// comes only to a game under way.
TEST_F(PlayerToolsTest, A_paused_game_takes_no_entry_and_only_a_running_game_pauses) {
    game.Enter(1, 2, 4);
    game.Pause();
    view.Log.clear();
    const TSnapshot before = Snapshot();
    game.Click(1, 3, TCellStep::Up);
    game.Enter(1, 3, 5);
    game.ToggleNote(1, 3, 5);
    game.Undo();
    game.Check();
    game.Hint();
    game.Pause();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(game.ChecksLeft(), 3);
    EXPECT_EQ(game.HintsLeft(), 3);
    EXPECT_FALSE(game.CanUndo());
    EXPECT_TRUE(view.Log.empty());
    game.Resume();
    EXPECT_TRUE(game.CanUndo());

    TToolsView otherView;
    TSudokuGame idle{otherView, (scratch / "other.txt").string()};
    idle.Pause();  // no game yet
    idle.TakeOver("ANNA", "1", "1");
    idle.Tick();
    idle.SetRunning(true);
    idle.Pause();  // counting down
    EXPECT_FALSE(idle.Paused());
    for (int t = 2; t < TSudokuGame::kCountdownTenths; ++t) idle.Tick();
    idle.Pause();  // in its last tenth
    EXPECT_FALSE(idle.Paused());
    EXPECT_EQ(std::count(otherView.Log.begin(), otherView.Log.end(), "pause"), 0);
    idle.Tick();  // the game is on
    idle.Pause();
    EXPECT_TRUE(idle.Paused());
}

// Notes and history belong to one game: a win, leaving and a new game
// end them.
TEST_F(PlayerToolsTest, Notes_and_history_end_with_the_game) {
    struct Case {
        const char* what;
        std::function<void(PlayerToolsTest&)> end;
    } cases[] = {
        {"abandoned", [](PlayerToolsTest& t) { t.game.Abandon(); }},
        {"left on close", [](PlayerToolsTest& t) { t.game.AbandonOnClose(); }},
        {"a new game", [](PlayerToolsTest& t) { t.game.StartNewGame(); }},
        {"won",
         [](PlayerToolsTest& t) {
             for (int b = 1; b <= 9; ++b)
                 for (int s = 1; s <= 9; ++s)
                     if (t.game.Board()[b][s].State == TCellState::Open && t.game.Board()[b][s].Value == 0)
                         t.game.Board()[b][s].Value = t.Solution(b, s);
             t.Ticks(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        EmptyBoard();
        game.ToggleNote(1, 2, 3);
        game.Enter(1, 3, 1);
        game.Undo();
        c.end(*this);
        EXPECT_EQ(game.Notes().Of(1, 2), 0);
        EXPECT_FALSE(game.CanUndo());
        EXPECT_FALSE(game.CanRedo());
    }
}

}  // namespace
