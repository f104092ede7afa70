#pragma once

#include <string>

#include <gtest/gtest.h>

#include "components/AlphabetStrip.h"
#include "framework/Bitmap.h"

namespace qv {

// The text as the alphabet strip spells it, glyph by glyph, built from the
// strip's pixels alone so it does not share code with the stamp under test.
// Only for texts whose bytes all have a glyph.
inline TBitmap SpellFromStrip(const TBitmap& strip, const std::string& text) {
    int width = 0;
    for (unsigned char c : text) width += TextGlyphRight(c) - TextGlyphLeft(c);
    TBitmap out(width, kTextAlphabetHeight);
    int x = 0;
    for (unsigned char c : text)
        for (int sx = TextGlyphLeft(c); sx < TextGlyphRight(c); ++sx, ++x)
            for (int y = 0; y < kTextAlphabetHeight; ++y) out.SetPixel(x, y, strip.Pixel(sx, y));
    return out;
}

// Same size and every pixel equal; names the first pixel that differs.
inline ::testing::AssertionResult SamePixels(const TBitmap& actual, const TBitmap& expected) {
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
        return ::testing::AssertionFailure() << "size " << actual.Width() << "x" << actual.Height() << ", expected "
                                             << expected.Width() << "x" << expected.Height();
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            if (actual.Pixel(x, y) != expected.Pixel(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
    return ::testing::AssertionSuccess();
}

}  // namespace qv
