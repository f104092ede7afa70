// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>

namespace qv {

// Both coordinates start at zero, so a default TPoint is the origin.
struct TPoint {
    int X = 0;
    int Y = 0;
    constexpr TPoint() = default;
    constexpr TPoint(int x, int y) : X(x), Y(y) {}
    constexpr bool operator==(const TPoint&) const = default;
};

// Right and bottom are exclusive: TRect(0, 0, 10, 10) covers 10 × 10 pixels.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    constexpr TRect() = default;
    constexpr TRect(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
    constexpr bool operator==(const TRect&) const = default;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    // A zero or negative width or height counts as empty: TRect(5, 0, 5, 10) covers nothing, and
    // so does TRect(10, 0, 0, 10).
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    // The right and bottom edges are excluded: TRect(0, 0, 10, 10) contains (9, 9) but not (10,
    // 0).
    constexpr bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    constexpr bool Contains(TPoint p) const { return Contains(p.X, p.Y); }
    constexpr TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    constexpr TRect Intersect(const TRect& o) const {
        TRect r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
        // Rectangles that don't overlap give the all-zero rectangle rather than an inverted one:
        // (0,0,10,10) with (20,20,30,30) first yields (20,20,10,10), which is empty, so {} is
        // returned.
        if (r.IsEmpty()) return {};
        return r;
    }
    // Smallest rectangle holding both; an empty side contributes nothing.
    constexpr TRect Union(const TRect& o) const {
        if (IsEmpty()) return o;
        if (o.IsEmpty()) return *this;
        return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right), std::max(Bottom, o.Bottom)};
    }
};

constexpr TRect Rect(int l, int t, int r, int b) { return {l, t, r, b}; }
// Takes a width and height instead of right and bottom: Bounds(2, 3, 4, 5) is TRect(2, 3, 6, 8).
constexpr TRect Bounds(int l, int t, int w, int h) { return {l, t, l + w, t + h}; }
constexpr TPoint Point(int x, int y) { return {x, y}; }

}  // namespace qv
