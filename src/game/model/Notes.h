// SPDX-License-Identifier: MIT
#pragma once

// The player's notes: up to nine small digits in each cell, taken down
// while a cell is still empty. A cell keeps its notes under a digit, hidden,
// and shows them again once it is emptied.

#include <array>
#include <cstdint>

#include "game/model/Board.h"

namespace qv {

// The notes of one cell: bit d set for each digit d from 1 to 9.
using TNoteMask = std::uint16_t;

constexpr TNoteMask NoteBit(int digit) { return static_cast<TNoteMask>(1u << digit); }

class TNotes {
public:
    TNoteMask Of(int box, int slot) const { return FMask[box][slot]; }
    bool Has(int box, int slot, int digit) const { return (FMask[box][slot] & NoteBit(digit)) != 0; }
    void Set(int box, int slot, TNoteMask mask) { FMask[box][slot] = mask & kAll; }
    void Toggle(int box, int slot, int digit) { FMask[box][slot] ^= NoteBit(digit); }
    void Clear() { *this = TNotes{}; }

    static constexpr TNoteMask kAll = 0x3FE;  // digits 1 to 9

private:
    TNoteMask FMask[10][10]{};
};

// The 20 cells that share a row, a column or a box with (box, slot), the
// cell itself left out: where a digit placed there takes away notes.
std::array<TBoxSlot, 20> Peers(int box, int slot);

}  // namespace qv
