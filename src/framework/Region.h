// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <vector>

#include "Bitmap.h"
#include "Geometry.h"

namespace qv {

// A window shape: the set of pixels inside a polygon under the non-zero
// winding rule, kept as the runs of each row (a round splash is a few
// kilobytes, where a mask of its bounds would be hundreds).
class TRegion {
public:
    TRegion() = default;
    static TRegion FromPolygon(std::span<const TPoint> points);
    static TRegion FromRect(const TRect& r);

    bool Contains(int x, int y) const;
    TRect Bounds() const { return FBounds; }
    bool IsEmpty() const { return FBounds.IsEmpty(); }
    // Row spans [x0, x1) inside the region on row y, for backends that
    // build a native shape.
    std::vector<std::pair<int, int>> Spans(int y) const;

private:
    TRect FBounds;
    // Row y's runs are FRuns[FRowStart[y - top]] up to FRuns[FRowStart[y - top + 1]],
    // left to right, neither overlapping nor touching.
    std::vector<std::pair<int, int>> FRuns;
    std::vector<std::size_t> FRowStart;
};

}  // namespace qv
