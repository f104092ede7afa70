// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "game/model/Board.h"

namespace qv {
namespace {

TEST(BoardCoordinates, Row_and_column_map_to_box_and_slot_and_back) {
    // Marking each box/slot as it is reached shows that the 81 row/column pairs map to 81 distinct
    // cells. The round trip then checks that the inverse mapping agrees.
    bool seen[10][10] = {};
    for (int row = 1; row <= 9; ++row)
        for (int col = 1; col <= 9; ++col) {
            const TBoxSlot at = BoxSlotFromRowCol(row, col);
            ASSERT_GE(at.Box, 1);
            ASSERT_LE(at.Box, 9);
            ASSERT_GE(at.Slot, 1);
            ASSERT_LE(at.Slot, 9);
            EXPECT_FALSE(seen[at.Box][at.Slot]);
            seen[at.Box][at.Slot] = true;
            EXPECT_EQ(RowColFromBoxSlot(at.Box, at.Slot), (TRowCol{row, col}));
        }
}

// Boxes are numbered left to right across each band of three rows, and slots run the same way
// inside a box. For example, row 4, column 9 lies in box 6 (rows 4 to 6, columns 7 to 9), in its
// first row and third column, so at slot 3.
TEST(BoardCoordinates, Boxes_run_row_major_over_the_bands) {
    static_assert(BoxSlotFromRowCol(1, 1) == TBoxSlot{1, 1});
    static_assert(BoxSlotFromRowCol(1, 9) == TBoxSlot{3, 3});
    static_assert(BoxSlotFromRowCol(5, 5) == TBoxSlot{5, 5});
    static_assert(BoxSlotFromRowCol(4, 2) == TBoxSlot{4, 2});
    static_assert(BoxSlotFromRowCol(9, 1) == TBoxSlot{7, 7});
    static_assert(BoxSlotFromRowCol(9, 9) == TBoxSlot{9, 9});
    static_assert(RowColFromBoxSlot(2, 4) == TRowCol{2, 4});
    static_assert(RowColFromBoxSlot(6, 3) == TRowCol{4, 9});
    SUCCEED();
}

TEST(Board, Starts_blank_and_clear_makes_it_blank_again) {
    TBoard board;
    // The loops start at 0, so row and column index 0 must be blank too.
    for (int b = 0; b <= 9; ++b)
        for (int s = 0; s <= 9; ++s) {
            EXPECT_EQ(board[b][s].State, TCellState::Blank);
            EXPECT_EQ(board[b][s].Value, 0);
        }
    board[4][7] = {TCellState::OpenMarked, 8};
    board.Clear();
    EXPECT_EQ(board[4][7].State, TCellState::Blank);
    EXPECT_EQ(board[4][7].Value, 0);
}

TEST(Board, State_codes_are_the_stamp_codes) {
    // The numeric values of the cell states are pinned. Any reordering of the enum fails to
    // compile.
    static_assert(static_cast<int>(TCellState::Blank) == 0 && static_cast<int>(TCellState::Given) == 1 &&
                  static_cast<int>(TCellState::Open) == 2 && static_cast<int>(TCellState::GivenMarked) == 3 &&
                  static_cast<int>(TCellState::OpenMarked) == 4);
    // A cell, holding a state and a value, must stay exactly 8 bytes.
    static_assert(sizeof(TBoardCell) == 8);
    SUCCEED();
}

}  // namespace
}  // namespace qv
