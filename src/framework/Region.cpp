// SPDX-License-Identifier: MIT
#include "Region.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace qv {

// Each row gets one run spanning the full width, so FRowStart is just 0 up to Height(); for a rect
// from x 2 to 5 and y 10 to 13 that is three runs {2, 5} and starts 0, 1, 2, 3.
TRegion TRegion::FromRect(const TRect& r) {
    TRegion reg;
    // An empty rect leaves the default region, whose empty FBounds makes Contains and Spans return
    // before they touch the vectors.
    if (r.IsEmpty()) return reg;
    reg.FBounds = r;
    reg.FRuns.assign(static_cast<std::size_t>(r.Height()), {r.Left, r.Right});
    for (std::size_t y = 0; y <= static_cast<std::size_t>(r.Height()); ++y) reg.FRowStart.push_back(y);
    return reg;
}

TRegion TRegion::FromPolygon(std::span<const TPoint> points) {
    TRegion reg;
    if (points.size() < 3) return reg;
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (auto p : points) {
        minX = std::min(minX, p.X);
        minY = std::min(minY, p.Y);
        maxX = std::max(maxX, p.X);
        maxY = std::max(maxY, p.Y);
    }
    // Keep the rows sane for absurd coordinates.
    constexpr int kLimit = 1 << 14;
    // Clamping caps the rows at 2 * 16384; a polygon lying wholly beyond the limit collapses here
    // and is rejected below.
    minX = std::max(minX, -kLimit);
    minY = std::max(minY, -kLimit);
    maxX = std::min(maxX, kLimit);
    maxY = std::min(maxY, kLimit);
    // Points all on one horizontal or vertical line enclose no area and give an empty region.
    if (maxX <= minX || maxY <= minY) return reg;
    reg.FBounds = {minX, minY, maxX, maxY};
    reg.FRowStart.reserve(static_cast<std::size_t>(maxY - minY) + 1);
    std::vector<std::pair<double, int>> crossings;
    const std::size_t n = points.size();
    // Sample each pixel at its centre; winding number from upward and
    // downward edge crossings.
    for (int y = minY; y < maxY; ++y) {
        // The row's start index goes in before its runs; the push after the loop closes the last
        // row.
        reg.FRowStart.push_back(reg.FRuns.size());
        double sy = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < n; ++i) {
            TPoint a = points[i], b = points[(i + 1) % n];
            // Horizontal edges never cross a pixel-centre line and would divide by zero below.
            if (a.Y == b.Y) continue;
            int dir = b.Y > a.Y ? 1 : -1;
            double y0 = std::min(a.Y, b.Y), y1 = std::max(a.Y, b.Y);
            if (sy < y0 || sy >= y1) continue;
            // Where the edge meets the centre line: for (0, 0) to (4, 8) on row 1, sy is 1.5 and x
            // is 1.5 * 4 / 8 = 0.75.
            double x = a.X + (sy - a.Y) * (b.X - a.X) / static_cast<double>(b.Y - a.Y);
            crossings.emplace_back(x, dir);
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (std::size_t i = 0; i < crossings.size(); ++i) {
            winding += crossings[i].second;
            if (winding != 0 && i + 1 < crossings.size()) {
                // ceil(x - 0.5) is the first pixel whose centre lies at or right of the crossing:
                // 0.75 gives ceil(0.25) = 1, since pixel 0's centre 0.5 is left of it.
                int x0 = static_cast<int>(std::ceil(crossings[i].first - 0.5));
                int x1 = static_cast<int>(std::ceil(crossings[i + 1].first - 0.5));
                x0 = std::max(x0, minX);
                x1 = std::min(x1, maxX);
                if (x1 <= x0) continue;
                // The crossings are sorted, so runs come left to right; one
                // that reaches the last one joins it.
                if (reg.FRuns.size() > reg.FRowStart.back() && reg.FRuns.back().second >= x0)
                    reg.FRuns.back().second = std::max(reg.FRuns.back().second, x1);
                else
                    reg.FRuns.emplace_back(x0, x1);
            }
        }
    }
    reg.FRowStart.push_back(reg.FRuns.size());
    return reg;
}

bool TRegion::Contains(int x, int y) const {
    if (!FBounds.Contains(x, y)) return false;
    const auto row = static_cast<std::size_t>(y - FBounds.Top);
    for (std::size_t i = FRowStart[row]; i < FRowStart[row + 1]; ++i)
        if (x >= FRuns[i].first && x < FRuns[i].second) return true;
    return false;
}

std::vector<std::pair<int, int>> TRegion::Spans(int y) const {
    if (y < FBounds.Top || y >= FBounds.Bottom) return {};
    const auto row = static_cast<std::size_t>(y - FBounds.Top);
    return {FRuns.begin() + static_cast<std::ptrdiff_t>(FRowStart[row]),
            FRuns.begin() + static_cast<std::ptrdiff_t>(FRowStart[row + 1])};
}

}  // namespace qv
