#include "Region.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace qv {

TRegion TRegion::FromRect(const TRect& r) {
    TRegion reg;
    if (r.IsEmpty()) return reg;
    reg.FBounds = r;
    reg.FMask.assign(static_cast<std::size_t>(r.Width()) * r.Height(), 1);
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
    // Keep the mask sane for absurd coordinates.
    constexpr int kLimit = 1 << 14;
    minX = std::max(minX, -kLimit);
    minY = std::max(minY, -kLimit);
    maxX = std::min(maxX, kLimit);
    maxY = std::min(maxY, kLimit);
    if (maxX <= minX || maxY <= minY) return reg;
    reg.FBounds = {minX, minY, maxX, maxY};
    int w = maxX - minX, h = maxY - minY;
    reg.FMask.assign(static_cast<std::size_t>(w) * h, 0);
    std::vector<std::pair<double, int>> crossings;
    const std::size_t n = points.size();
    // Sample each pixel at its centre; winding number from upward and
    // downward edge crossings.
    for (int y = minY; y < maxY; ++y) {
        double sy = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < n; ++i) {
            TPoint a = points[i], b = points[(i + 1) % n];
            if (a.Y == b.Y) continue;
            int dir = b.Y > a.Y ? 1 : -1;
            double y0 = std::min(a.Y, b.Y), y1 = std::max(a.Y, b.Y);
            if (sy < y0 || sy >= y1) continue;
            double x = a.X + (sy - a.Y) * (b.X - a.X) / static_cast<double>(b.Y - a.Y);
            crossings.emplace_back(x, dir);
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (std::size_t i = 0; i < crossings.size(); ++i) {
            winding += crossings[i].second;
            if (winding != 0 && i + 1 < crossings.size()) {
                int x0 = static_cast<int>(std::ceil(crossings[i].first - 0.5));
                int x1 = static_cast<int>(std::ceil(crossings[i + 1].first - 0.5));
                x0 = std::max(x0, minX);
                x1 = std::min(x1, maxX);
                auto* row = reg.FMask.data() + static_cast<std::size_t>(y - minY) * w;
                for (int x = x0; x < x1; ++x) row[x - minX] = 1;
            }
        }
    }
    return reg;
}

bool TRegion::Contains(int x, int y) const {
    if (!FBounds.Contains(x, y)) return false;
    return FMask[static_cast<std::size_t>(y - FBounds.Top) * FBounds.Width() + (x - FBounds.Left)] != 0;
}

std::vector<std::pair<int, int>> TRegion::Spans(int y) const {
    std::vector<std::pair<int, int>> spans;
    if (y < FBounds.Top || y >= FBounds.Bottom) return spans;
    const auto* row = FMask.data() + static_cast<std::size_t>(y - FBounds.Top) * FBounds.Width();
    int x = 0, w = FBounds.Width();
    while (x < w) {
        while (x < w && !row[x]) ++x;
        int start = x;
        while (x < w && row[x]) ++x;
        if (x > start) spans.emplace_back(start + FBounds.Left, x + FBounds.Left);
    }
    return spans;
}

}  // namespace qv
