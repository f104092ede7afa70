// SPDX-License-Identifier: MIT
#pragma once

// The game board: 9 x 9 cells addressed by box and slot, not by row and
// column. The game works on the one instance its state machine owns.

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/CellState.h"

namespace qv {

struct TBoardCell {
    TCellState State = TCellState::Blank;
    int32_t Value = 0;  // 0 empty, else 1 to 9 (the countdown and the end-of-game show write other contents)
};

// The colour the countdown and the end-of-game show paint every cell with:
// 1 green, 2 blue, 3 red, as the stamp draws a given, an open and a marked cell.
constexpr TCellState ShowColour(int k) { return static_cast<TCellState>(k); }

// 9 x 9 cells indexed [box][slot], both 1 to 9; index 0 is unused.
struct TBoard {
    // A whole row, not a pointer into it, so that a slot past its end is an
    // index past an array the bounds checks see; the rows in a std::array,
    // so that a box past the board is one too (the standard library's
    // assertions check its index).
    using TRow = TBoardCell[10];
    std::array<TRow, 10> Cell{};

    TRow& operator[](int box) { return Cell[static_cast<std::size_t>(box)]; }
    const TRow& operator[](int box) const { return Cell[static_cast<std::size_t>(box)]; }

    // Every cell Blank with Value 0.
    void Clear() { *this = TBoard{}; }
};

// The short names. A member named Board must then be declared with the T
// name (TBoard Board;), since a member may not change what Board means.
using Board = TBoard;
using BoardCell = TBoardCell;

struct TBoxSlot {
    int Box;   // 1 to 9, row-major over the 3 x 3 boxes
    int Slot;  // 1 to 9, row-major inside the box
    friend constexpr bool operator==(TBoxSlot, TBoxSlot) = default;
};

struct TRowCol {
    int Row;  // 1 to 9, top to bottom
    int Col;  // 1 to 9, left to right
    friend constexpr bool operator==(TRowCol, TRowCol) = default;
};

constexpr TBoxSlot BoxSlotFromRowCol(int row, int col) {
    return {3 * ((row - 1) / 3) + (col - 1) / 3 + 1, 3 * ((row - 1) % 3) + (col - 1) % 3 + 1};
}

constexpr TRowCol RowColFromBoxSlot(int box, int slot) {
    return {3 * ((box - 1) / 3) + (slot - 1) / 3 + 1, 3 * ((box - 1) % 3) + (slot - 1) % 3 + 1};
}

}  // namespace qv
