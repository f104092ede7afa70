// SPDX-License-Identifier: MIT
#pragma once

// Lettering for the artwork: text rendered through our own fonts, large, and
// scaled down by area averaging, so that glyphs can be squeezed, spaced and
// placed freely while staying smooth.

#include <string>
#include <string_view>

#include "Raster.h"
#include "framework/Font.h"

namespace qv::art {

struct TFace {
    const char* Name;
    TFontStyles Style;
};

inline constexpr TFace kSansBold{"DejaVu Sans", fsBold};
inline constexpr TFace kSans{"DejaVu Sans", 0};
inline constexpr TFace kSerifBold{"DejaVu Serif", fsBold};
inline constexpr TFace kSerif{"DejaVu Serif", 0};

struct TLetterOptions {
    int Supersample = 4;  // rendered this many times larger, then averaged down
    float Tracking = 0;   // extra pixels between characters
};

// A line of text as coverage. The baseline lies on row Baseline and the pen
// starts at column PenX, both whole pixels, so that placing the mask at whole
// offsets keeps baselines of separately rendered pieces aligned.
struct TLettering {
    TMask Mask;
    int Baseline = 0;
    int PenX = 0;
    float Advance = 0;   // pen travel, in output pixels
    float InkLeft = 0;   // ink bounds relative to the pen origin and baseline
    float InkRight = 0;  // (x grows right, y grows down)
    float InkTop = 0;
    float InkBottom = 0;
    float InkWidth() const { return InkRight - InkLeft; }
    float InkHeight() const { return InkBottom - InkTop; }
};

TLettering Letter(const TFace& face, float em, std::string_view text, const TLetterOptions& options = {});

// Paints the lettering with its pen origin at (x, baseline).
void PaintLettering(TImageF& img, const TLettering& l, int x, int baseline, TRgbF colour, float opacity = 1.0f);

// Mask of a character cell for the ink of one glyph: a character rendered
// large, with its ink box in supersampled pixels.
struct TGlyphMask {
    const TMask* Mask = nullptr;
    int Baseline = 0;
    int PenX = 0;
    int Advance = 0;
    int InkLeft = 0, InkTop = 0, InkRight = 0, InkBottom = 0;  // mask coordinates, exclusive
    bool HasInk() const { return InkRight > InkLeft && InkBottom > InkTop; }
};
const TGlyphMask& Glyph(const TFace& face, int emPixels, unsigned char code);

}  // namespace qv::art
