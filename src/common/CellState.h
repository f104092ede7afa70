// SPDX-License-Identifier: MIT
#pragma once

// The states of a Sudoku cell, shared by the KelSudoku stamp and the game's
// board: the board stores them and the stamp draws them as they are. It sits
// below both layers, so the game's rules use it without the drawing.

#include <cstdint>

namespace qv {

enum class TCellState : int32_t {
    Blank = 0,        // background only
    Given = 1,        // green digit: a given of the puzzle, fixed
    Open = 2,         // blue digit: the player's cell, Value 0 while empty
    GivenMarked = 3,  // red digit: a given shown as conflicting by a check
    OpenMarked = 4,   // a player digit shown as conflicting: red when stamped, background alone on the component
};

}  // namespace qv
