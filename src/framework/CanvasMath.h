// SPDX-License-Identifier: MIT
#pragma once

// Small integer helpers the canvas's drawing and copying units share.

#include <cstdint>
#include <utility>

#include "Geometry.h"

namespace qv::canvas_math {

// a / b rounded towards minus infinity; b > 0.
inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
}

// The rectangle with its corners ordered, whichever way it was given.
inline TRect Normalized(int l, int t, int r, int b) {
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return {l, t, r, b};
}

}  // namespace qv::canvas_math
