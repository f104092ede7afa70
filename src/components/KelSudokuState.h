#pragma once

// The states of a KelSudoku cell, which are also the states of a game board's
// cells: the board stores them and the stamp draws them as they are. Plain
// code, so a board can use it without the drawing.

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
