// SPDX-License-Identifier: MIT
#pragma once

// Where the small digits of notes stand, in a cell and on the note pad. The
// artwork program draws them there and the game window copies them from
// there, so both take the places from here.

#include "framework/Geometry.h"

namespace qv {

struct TNoteLayout {
    // A cell's stamp, 58 pixels square, split in thirds: note d stands in
    // row (d - 1) / 3 and column (d - 1) % 3, 1 at the top left, 9 at the
    // bottom right.
    static constexpr int kCellThirds[4] = {0, 19, 39, 58};
    static constexpr TRect CellArea(int digit) {
        const int row = (digit - 1) / 3, col = (digit - 1) % 3;
        return {kCellThirds[col], kCellThirds[row], kCellThirds[col + 1], kCellThirds[row + 1]};
    }

    // The pad: 3 × 3 keys inside a frame, the keys in the same order.
    static constexpr int kPadFrame = 3;
    static constexpr int kPadKey = 24;
    static constexpr int kPadSize = 2 * kPadFrame + 3 * kPadKey;
    static constexpr TRect PadKey(int digit) {
        const int row = (digit - 1) / 3, col = (digit - 1) % 3;
        return Bounds(kPadFrame + col * kPadKey, kPadFrame + row * kPadKey, kPadKey, kPadKey);
    }
    // The key under a point of the pad, 0 on its frame or outside it.
    static constexpr int PadKeyAt(int x, int y) {
        for (int d = 1; d <= 9; ++d)
            if (PadKey(d).Contains(x, y)) return d;
        return 0;
    }
};

}  // namespace qv
