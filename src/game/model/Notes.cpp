// SPDX-License-Identifier: MIT
#include "game/model/Notes.h"

namespace qv {

std::array<TBoxSlot, 20> Peers(int box, int slot) {
    std::array<TBoxSlot, 20> peers{};
    std::size_t n = 0;
    const TRowCol at = RowColFromBoxSlot(box, slot);
    for (int row = 1; row <= 9; ++row)
        for (int col = 1; col <= 9; ++col) {
            if (row == at.Row && col == at.Col) continue;
            const TBoxSlot other = BoxSlotFromRowCol(row, col);
            // A cell sharing both row and box meets one test of the or and goes in once: 8 in the
            // row, 8 in the column, 4 more in the box, exactly 20.
            if (row == at.Row || col == at.Col || other.Box == box) peers[n++] = other;
        }
    return peers;
}

}  // namespace qv
