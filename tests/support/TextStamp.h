// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "components/AlphabetStrip.h"
#include "framework/Bitmap.h"
#include "support/Pixels.h"

namespace qv::test {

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

}  // namespace qv::test
