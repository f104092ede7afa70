#pragma once

// The game board: 9 x 9 cells addressed by box and slot, not by
// row and column. Every game Part works on the one instance the main window owns.

#include <cstdint>

namespace qv {

// Cell states. The numbers are the Stato codes of KelSudoku, so a
// cell is drawn by passing State and Value straight to the stamp.
enum : int32_t {
    CellBlank = 0,        // no game on this cell
    CellGiven = 1,        // given digit of the puzzle, fixed
    CellOpen = 2,         // cell for the player, Value 0 while empty
    CellGivenMarked = 3,  // given digit shown as conflicting by a check
    CellOpenMarked = 4,   // player digit shown as conflicting, still editable
};

struct TBoardCell {
    int32_t State = CellBlank;  // one of the codes above
    int32_t Value = 0;          // 0 empty, else 1 to 9 (the countdown and the end-of-game show write other contents)
};

// 9 x 9 cells indexed [box][slot], both 1 to 9; index 0 is unused.
struct TBoard {
    TBoardCell Cell[10][10]{};

    TBoardCell* operator[](int box) { return Cell[box]; }
    const TBoardCell* operator[](int box) const { return Cell[box]; }

    // Every cell CellBlank with Value 0.
    void Clear() { *this = TBoard{}; }
};

// The behaviour text's names. A window field named Board must then be declared
// with the T name (TBoard Board;), since a member may not change what Board means.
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
