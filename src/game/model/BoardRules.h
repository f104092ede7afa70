// SPDX-License-Identifier: MIT
#pragma once

// The rules of the board, as plain functions: which cells conflict, whether
// any digit repeats, and how many cells are left to fill.

#include "game/model/Board.h"

namespace qv {

// A cell the player may change: open, marked or not.
bool IsOpen(const TBoardCell& cell);

// Clears every conflict mark, then counts the conflicts: a box counts each
// equal pair once; a row or a column counts each cell whose digit repeats
// there. With mark, every cell in a conflict is marked as well (a box marks
// both cells of a pair, a row or column the repeated cell).
int MarkConflicts(TBoard& board, bool mark);

// Whether a digit 1..9 stands twice in a row, a column or a box.
bool HasDuplicates(const TBoard& board);

struct TRemaining {
    int Count = 0;      // empty cells plus cells whose state is neither Given nor Open
    bool Full = false;  // no empty cell
};
TRemaining CountRemaining(const TBoard& board);

}  // namespace qv
