// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <ios>
#include <string>
#include <utility>
#include <vector>

#include "framework/Bitmap.h"
#include "framework/Color.h"
#include "framework/Geometry.h"

// Reading pixels back for assertions. Functions taking a TPixel compare the
// stored words; those taking a TColor compare colours as the canvas names
// them. The other type is refused, so a call cannot silently compare the
// wrong way.
namespace qv::test {

// A pixel's colour.
inline TColor At(const TBitmap& b, int x, int y) { return PixelToColor(b.Pixel(x, y)); }

// The bounding box of the pixels that differ from `background`; empty when
// none does.
inline TRect InkBox(const TBitmap& b, TPixel background = 0) {
    TRect box;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y) != background) box = box.Union({x, y, x + 1, y + 1});
    return box;
}
TRect InkBox(const TBitmap&, TColor) = delete;

// How many pixels of the whole bitmap are `p`.
inline int CountPixels(const TBitmap& b, TPixel p) {
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) n += b.Pixel(x, y) == p;
    return n;
}
int CountPixels(const TBitmap&, TColor) = delete;

// Paints over `area` behind the framework's back, to see whether something
// draws there again.
constexpr TPixel kScribble = 0x123456;
inline void Scribble(TBitmap& b, const TRect& area) {
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x) b.SetPixel(x, y, kScribble);
}

namespace detail {

// Every pixel of `b` that `counts(x, y)` reads `want` through `read`; names
// the first that does not.
template <class Value, class Read, class Counts>
::testing::AssertionResult EveryPixel(const TBitmap& b, const TRect& scan, Value want, Read read, Counts counts) {
    for (int y = scan.Top; y < scan.Bottom; ++y)
        for (int x = scan.Left; x < scan.Right; ++x)
            if (counts(x, y) && read(b, x, y) != want)
                return ::testing::AssertionFailure()
                       << "at (" << x << ", " << y << ") got 0x" << std::hex << read(b, x, y) << ", want 0x" << want;
    return ::testing::AssertionSuccess();
}

inline TPixel Word(const TBitmap& b, int x, int y) { return b.Pixel(x, y); }
inline bool Everywhere(int, int) { return true; }

}  // namespace detail

// Every pixel of `area` is the word `p`; names the first that is not.
inline ::testing::AssertionResult FilledWithPixel(const TBitmap& b, const TRect& area, TPixel p) {
    return detail::EveryPixel(b, area, p, detail::Word, detail::Everywhere);
}
::testing::AssertionResult FilledWithPixel(const TBitmap&, const TRect&, TColor) = delete;

// Every pixel of `area` has the colour `c`; names the first that has not.
inline ::testing::AssertionResult FilledWith(const TBitmap& b, const TRect& area, TColor c) {
    return detail::EveryPixel(b, area, c, At, detail::Everywhere);
}
::testing::AssertionResult FilledWith(const TBitmap&, const TRect&, TPixel) = delete;

// `dest` on `target` holds the pixels of `src` from (srcLeft, srcTop) on;
// names the first that differs.
inline ::testing::AssertionResult Copied(const TBitmap& target, const TRect& dest, const TBitmap& src, int srcLeft,
                                         int srcTop) {
    for (int y = dest.Top; y < dest.Bottom; ++y)
        for (int x = dest.Left; x < dest.Right; ++x) {
            const TPixel want = src.Pixel(srcLeft + x - dest.Left, srcTop + y - dest.Top);
            const TPixel got = target.Pixel(x, y);
            if (got != want)
                return ::testing::AssertionFailure()
                       << "at (" << x << ", " << y << ") got 0x" << std::hex << got << ", want 0x" << want;
        }
    return ::testing::AssertionSuccess();
}

// The whole of `picture` stands on `screen` with its top-left at (left, top).
inline ::testing::AssertionResult Shows(const TBitmap& screen, int left, int top, const TBitmap& picture) {
    return Copied(screen, Bounds(left, top, picture.Width(), picture.Height()), picture, 0, 0);
}

// Same size and every pixel equal; names the first pixel that differs.
inline ::testing::AssertionResult SamePixels(const TBitmap& actual, const TBitmap& expected) {
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
        return ::testing::AssertionFailure() << "size " << actual.Width() << "x" << actual.Height() << ", expected "
                                             << expected.Width() << "x" << expected.Height();
    return Copied(actual, actual.BoundsRect(), expected, 0, 0);
}

// Every pixel outside `inside` is the word `p`: nothing drew beyond it.
inline ::testing::AssertionResult FilledOutsideWithPixel(const TBitmap& b, const TRect& inside, TPixel p) {
    return detail::EveryPixel(b, b.BoundsRect(), p, detail::Word, [&](int x, int y) { return !inside.Contains(x, y); });
}
::testing::AssertionResult FilledOutsideWithPixel(const TBitmap&, const TRect&, TColor) = delete;

// Every pixel outside `inside` has the colour `c`: nothing drew beyond it.
inline ::testing::AssertionResult FilledOutsideWith(const TBitmap& b, const TRect& inside, TColor c) {
    return detail::EveryPixel(b, b.BoundsRect(), c, At, [&](int x, int y) { return !inside.Contains(x, y); });
}
::testing::AssertionResult FilledOutsideWith(const TBitmap&, const TRect&, TPixel) = delete;

// A picture drawn as text, one character a pixel: a row of `area` a line,
// each pixel the character its colour has in the legend, '?' for a colour it
// lacks. Compared with a picture written out in a test, it pins every pixel
// and a failure shows the rows that differ.
using TLegend = std::vector<std::pair<char, TColor>>;
inline std::vector<std::string> PictureText(const TBitmap& b, const TRect& area, const TLegend& legend) {
    std::vector<std::string> rows;
    for (int y = area.Top; y < area.Bottom; ++y) {
        std::string row;
        for (int x = area.Left; x < area.Right; ++x) {
            char ch = '?';
            for (const auto& [c, colour] : legend)
                if (At(b, x, y) == colour) ch = c;
            row += ch;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace qv::test
