// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "game/model/BoardRules.h"
#include "support/GuardPage.h"

using namespace qv;

namespace {

// Builds a board whose listed box/slot cells all hold the same state and digit. Every other cell
// keeps the default of a freshly built TBoard.
TBoard With(TCellState state, int digit, const std::vector<TBoxSlot>& cells) {
    TBoard board;
    for (auto [b, s] : cells) board[b][s] = {state, digit};
    return board;
}

// Each case's expected count follows one rule: a box adds one per clashing pair, while a row or
// column adds one per clashing cell. For example, {1,1},{1,2} share box 1 (one pair) and row 1
// (two cells), which gives 3. Three fives across row 1 give 3 cells and no box pair.
TEST(BoardRules, Conflicts_count_pairs_in_boxes_and_cells_in_rows_and_columns) {
    struct Case {
        const char* what;
        std::vector<TBoxSlot> fives;
        int count;
    } cases[] = {
        {"same row, two boxes", {{1, 1}, {2, 1}}, 2},     {"same box and row", {{1, 1}, {1, 2}}, 3},
        {"three in a row", {{1, 1}, {2, 1}, {3, 1}}, 3},  {"same column, two boxes", {{1, 1}, {4, 1}}, 2},
        {"same box only", {{1, 1}, {1, 9}}, 1},           {"apart", {{1, 1}, {5, 5}}, 0},
        {"last two slots of a box", {{9, 8}, {9, 9}}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TBoard board = With(TCellState::Open, 5, c.fives);
        // Counting with marking off must leave every state as it was. The next line checks that.
        EXPECT_EQ(MarkConflicts(board, false), c.count);
        for (auto [b, s] : c.fives) EXPECT_EQ(board[b][s].State, TCellState::Open);
    }
}

TEST(BoardRules, Counting_touches_nothing_past_the_board) {
    const test::TGuardPage guard(sizeof(TBoard));
    // The board is built by the guard-page helper with a conflicting pair in the last two slots,
    // box 9 slots 8 and 9. So the scan reaches the very end of the board's memory.
    TBoard& board = guard.Make<TBoard>([] { return With(TCellState::Open, 5, {{9, 8}, {9, 9}}); });
    EXPECT_STAYS_INSIDE(MarkConflicts(board, true));
}

// The expected 5 is made up of three parts. Row 1 holds the given at 1,1 and the open cell at 2,1,
// which is 2 cells. Row 9 holds 8,9 and 9,9, which is 2 more. The box-only pair at 5,1 and 5,9
// adds 1. The empty 9,5 has value 0 and takes no part.
TEST(BoardRules, Marking_reddens_conflicting_cells_and_the_next_count_clears_the_marks) {
    TBoard board;
    board[1][1] = {TCellState::Given, 5};
    board[2][1] = {TCellState::Open, 5};  // same row as box 1 slot 1
    board[8][9] = {TCellState::Open, 7};  // and a pair in the last slots, the last box's one too: row 9
    board[9][9] = {TCellState::Given, 7};
    board[9][5] = {TCellState::Open, 0};
    board[5][1] = {TCellState::Open, 3};  // a pair that shares its box only
    board[5][9] = {TCellState::Open, 3};
    EXPECT_EQ(MarkConflicts(board, true), 5);
    EXPECT_EQ(board[1][1].State, TCellState::GivenMarked);
    EXPECT_EQ(board[2][1].State, TCellState::OpenMarked);
    EXPECT_EQ(board[8][9].State, TCellState::OpenMarked);
    EXPECT_EQ(board[9][9].State, TCellState::GivenMarked);
    EXPECT_EQ(board[5][1].State, TCellState::OpenMarked);
    EXPECT_EQ(board[5][9].State, TCellState::OpenMarked);
    EXPECT_EQ(board[9][5].State, TCellState::Open);
    // Counting again without marking gives the same total and returns each marked state to its
    // unmarked form. GivenMarked goes back to Given and OpenMarked back to Open.
    EXPECT_EQ(MarkConflicts(board, false), 5);
    EXPECT_EQ(board[1][1].State, TCellState::Given);
    EXPECT_EQ(board[2][1].State, TCellState::Open);
    EXPECT_EQ(board[8][9].State, TCellState::Open);
    EXPECT_EQ(board[9][9].State, TCellState::Given);
}

// Any shared row, column or box makes a duplicate. Digits outside 1 to 9, such as 0 and 10, are
// never reported.
TEST(BoardRules, Duplicates_are_found_in_every_kind_of_unit_and_only_for_digits_1_to_9) {
    struct Case {
        const char* what;
        std::vector<TBoxSlot> cells;
        int digit;
        bool duplicate;
    } cases[] = {
        {"row", {{1, 1}, {3, 3}}, 7, true},     // row 1, columns 1 and 9
        {"column", {{1, 1}, {7, 7}}, 7, true},  // column 1, rows 1 and 9
        {"box", {{5, 1}, {5, 9}}, 7, true},     // box 5, corners
        {"nines", {{3, 9}, {9, 9}}, 9, true},   // the highest digit, column 9, rows 3 and 9
        {"ones", {{1, 1}, {4, 1}}, 1, true},    // the lowest digit, in a column
        {"apart", {{1, 1}, {5, 5}}, 7, false},  // no shared unit
        {"countdown digits", {{1, 1}, {1, 2}}, 0, false},
        {"out of range", {{1, 1}, {1, 2}}, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HasDuplicates(With(TCellState::Open, c.digit, c.cells)), c.duplicate);
    }
}

// Cells with value 0 and marked cells both add to Count. Full is true exactly when no cell holds
// 0.
TEST(BoardRules, Remaining_counts_empty_and_marked_cells_and_full_means_no_empty_cell) {
    TBoard board;
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 9; ++s) board[b][s] = {TCellState::Given, 1};
    EXPECT_EQ(CountRemaining(board).Count, 0);
    EXPECT_TRUE(CountRemaining(board).Full);
    // One empty cell plus two marked cells gives 3, and the empty one makes the board not full.
    board[1][1] = {TCellState::Open, 0};
    board[2][2] = {TCellState::OpenMarked, 4};
    board[3][3] = {TCellState::GivenMarked, 4};
    TRemaining r = CountRemaining(board);
    EXPECT_EQ(r.Count, 3);
    EXPECT_FALSE(r.Full);
    // Filling the empty cell leaves only the two marked cells, so Count drops to 2. Full becomes
    // true.
    board[1][1].Value = 2;
    r = CountRemaining(board);
    EXPECT_EQ(r.Count, 2);
    EXPECT_TRUE(r.Full);  // marked cells hold digits: full, yet not all counted as done
    // A default board has 81 blank cells with value 0, and all of them count as remaining.
    EXPECT_EQ(CountRemaining(TBoard{}).Count, 81);
}

}  // namespace
