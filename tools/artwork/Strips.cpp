// SPDX-License-Identifier: MIT
// The image strips: the cell background and its digit strips, the notes'
// small digits, the text alphabet, the capitals alphabet of the text fields,
// and the LED.

#include <algorithm>
#include <cmath>
#include <string>

#include "Artwork.h"
#include "Lettering.h"
#include "Palette.h"
#include "components/AlphabetStrip.h"
#include "components/CapitalsStrip.h"
#include "game/NoteLayout.h"

namespace qv::art {

namespace {

constexpr int kCell = 58;
constexpr float kCapitalsHighlight = 0.3f;

// One empty cell: grey with a fine grain, slightly shaded along its edges so
// that it reads as the floor of a sunken well.
TImageF CellBackground() {
    TImageF cell(kCell, kCell, kCellGrey);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            float texture = 1.6f * Grain(x, y, 7) + 1.4f * ValueNoise(float(x), float(y), 5.0f, 11) +
                            1.0f * ValueNoise(float(x), float(y), 17.0f, 12);
            // Shadow cast by the top-left rim, a faint lift at the bottom-right.
            float edge = 0;
            if (x < 3) edge -= 0.035f * float(3 - x);
            if (y < 3) edge -= 0.035f * float(3 - y);
            if (x >= kCell - 2) edge += 0.03f * float(x - (kCell - 3));
            if (y >= kCell - 2) edge += 0.03f * float(y - (kCell - 3));
            TRgbF& p = cell.At(x, y);
            p = {p.R + texture, p.G + texture, p.B + texture};
            p = Shade(p, edge);
        }
    return cell;
}

// How a glyph is fitted into its columns.
struct TFit {
    float Margin;      // free pixels kept on each side of the ink
    float MaxStretch;  // the widest the glyph may be drawn, as a share of its natural width
    bool FillInk;      // true: the ink spans the columns; false: the advance fits into them
};

// Fits a glyph into the columns [left, right): drawn at the common size on
// the common baseline, squeezed or stretched as the fit says, and centred.
void FitGlyph(TMask& strip, const TFace& face, float em, unsigned char code, int left, int right, int baseline,
              const TFit& fit) {
    constexpr int ss = 4;
    const int emHi = int(std::lround(em * ss));
    const TGlyphMask& g = Glyph(face, emHi, code);
    if (!g.HasInk()) return;
    const float k = float(ss);
    float advance = float(g.Advance) / k;
    float inkW = float(g.InkRight - g.InkLeft) / k;
    float width = float(right - left);
    float room = width - 2 * fit.Margin;
    float scale = fit.FillInk ? room / inkW : std::min(width / std::max(advance, 1.0f), room / inkW);
    scale = std::min(scale, fit.MaxStretch);
    float inkLeft = float(left) + fit.Margin + (room - inkW * scale) * 0.5f;
    // Whole-pixel ink edges keep the stems crisp.
    inkLeft = std::round(inkLeft);
    const TMask& m = *g.Mask;
    float dx = inkLeft - float(g.InkLeft) / k * scale;
    float dy = float(baseline) - float(g.Baseline) / k;
    ResampleInto(strip, m, 0, 0, float(m.Width()), float(m.Height()), dx, dy, float(m.Width()) / k * scale,
                 float(m.Height()) / k);
}

// The glyph of an undefined byte: an empty box.
void EmptyBox(TMask& strip, int left, int right, int top, int bottom) {
    float l = float(left) + 1.5f, r = float(right) - 1.5f;
    float t = float(top), b = float(bottom);
    TMask box = MaskFromDistance(strip.Width(), strip.Height(), [&](float x, float y) {
        float outer = RoundRectDistance(x, y, l, t, r, b, 1.0f);
        float inner = RoundRectDistance(x, y, l + 1.6f, t + 1.6f, r - 1.6f, b - 1.6f, 0.5f);
        return std::max(outer, -inner);
    });
    for (int y = 0; y < strip.Height(); ++y)
        for (int x = left; x < right; ++x) strip.Ref(x, y) = std::max(strip.Ref(x, y), box.At(x, y));
}

// Ink with a light edge below and right of it, as if pressed into the ground.
TImageF InkOnGround(const TMask& glyphs, TRgbF ground, TRgbF ink, float highlight) {
    TImageF img(glyphs.Width(), glyphs.Height(), ground);
    img.Paint(Subtract(Shifted(glyphs, 1, 1), glyphs), 0, 0, kWhite, highlight);
    img.Paint(glyphs, 0, 0, ink);
    return img;
}

}  // namespace

TImageF DrawCellStrip() {
    TImageF cell = CellBackground();
    TImageF strip(9 * kCell, kCell);
    for (int k = 0; k < 9; ++k) strip.Paste(cell, k * kCell, 0);
    return strip;
}

TImageF DrawDigitStrip(TRgbF ink) {
    TImageF cell = CellBackground();
    TImageF strip(9 * kCell, kCell);
    for (int k = 1; k <= 9; ++k) {
        TImageF c = cell;
        std::string digit(1, char('0' + k));
        TLettering l = Letter(kSansBold, 55, digit);
        // Centre the ink, on whole pixels.
        int x = int(std::lround((kCell - l.InkWidth()) * 0.5f - l.InkLeft));
        int baseline = int(std::lround((kCell - l.InkHeight()) * 0.5f - l.InkTop));
        int ox = x - l.PenX, oy = baseline - l.Baseline;
        TMask shadow = Blur(Grown(l.Mask, 4), 1.6f);
        c.Paint(shadow, ox - 4 + 1, oy - 4 + 2, Rgb(40, 40, 50), 0.35f);
        c.Paint(l.Mask, ox, oy, ink);
        // A soft sheen on the upper part of the digit.
        TMask lit = Emboss(l.Mask, 1.2f);
        for (int y = 0; y < lit.Height(); ++y)
            for (int xx = 0; xx < lit.Width(); ++xx) lit.Ref(xx, y) = -lit.At(xx, y) * l.Mask.At(xx, y);
        c.Light(lit, ox, oy, 0.35f);
        strip.Paste(c, (k - 1) * kCell, 0);
    }
    return strip;
}

TImageF DrawNoteStrip() {
    TImageF cell = CellBackground();
    TImageF strip(9 * kCell, kCell);
    for (int k = 1; k <= 9; ++k) {
        TImageF c = cell;
        // Small, thin and grey, with no shadow or sheen: never taken for a
        // placed digit.
        TLettering l = Letter(kSans, 16, std::string(1, char('0' + k)));
        const TRect area = TNoteLayout::CellArea(k);
        int x = int(std::lround(float(area.Left) + (float(area.Width()) - l.InkWidth()) * 0.5f - l.InkLeft));
        int baseline = int(std::lround(float(area.Top) + (float(area.Height()) - l.InkHeight()) * 0.5f - l.InkTop));
        PaintLettering(c, l, x, baseline, kNoteInk);
        strip.Paste(c, (k - 1) * kCell, 0);
    }
    return strip;
}

TImageF DrawTextAlphabet() {
    // Glyphs keep their natural spacing and are only ever squeezed.
    const TFit fit{1.0f, 1.0f, false};
    constexpr float em = 32;
    constexpr int baseline = 29;
    TMask glyphs(kTextAlphabetWidth, kTextAlphabetHeight);
    for (int code = kTextAlphabetFirst; code <= kTextAlphabetLast; ++code) {
        int left = TextGlyphLeft(code), right = TextGlyphRight(code);
        if (code == 0x7F || code == 0x81)
            EmptyBox(glyphs, left, right, baseline - 23, baseline);
        else
            FitGlyph(glyphs, kSansBold, em, static_cast<unsigned char>(code), left, right, baseline, fit);
    }
    // The bottom row stays free for the light edge.
    for (int x = 0; x < glyphs.Width(); ++x) glyphs.Ref(x, kTextAlphabetHeight - 1) = 0;
    return InkOnGround(glyphs, kGround, kInk, 0.35f);
}

const TMask& CapitalsMask() {
    static const TMask mask = [] {
        constexpr float em = 34;
        constexpr int baseline = 29;
        TMask glyphs(kCapitalsWidth, kCapitalsHeight);
        // The letters fill their columns, as in a wide display face; the
        // figures keep nearer their own shapes so that they stay alike.
        const TFit letters{1.0f, 1.5f, true};
        const TFit figures{1.0f, 1.1f, true};
        for (const TCapitalGlyph& g : kCapitalGlyphs)
            FitGlyph(glyphs, kSansBold, em, static_cast<unsigned char>(g.Code), g.Left, g.Right, baseline,
                     g.Code >= 'A' && g.Code <= 'Z' ? letters : figures);
        // Rows below the glyph rows stay ground, and so does the row that
        // takes the light edge.
        for (int y = kCapitalsGlyphRows - 1; y < kCapitalsHeight; ++y)
            for (int x = 0; x < glyphs.Width(); ++x) glyphs.Ref(x, y) = 0;
        return glyphs;
    }();
    return mask;
}

TImageF DrawCapitalsAlphabet() { return InkOnGround(CapitalsMask(), kFieldGrey, kInk, kCapitalsHighlight); }

TImageF DrawLed() {
    const float cx = 5.5f, cy = 5.0f, r = 4.1f;
    return Supersampled(11, 10, 8, [&](float x, float y) {
        float d = std::hypot(x - cx, y - cy);
        if (d > r) {
            // A faint recess around the dot.
            float ring = std::clamp(1.0f - (d - r) / 1.2f, 0.0f, 1.0f);
            return Shade(kGround, -0.12f * ring);
        }
        // Dome: lit from the top-left, a small glint.
        float nx = (x - cx) / r, ny = (y - cy) / r;
        float light = -(nx + ny) * 0.5f;
        TRgbF c = Shade(kInk, light * 0.35f - 0.08f);
        float glint = std::hypot(x - (cx - 1.5f), y - (cy - 1.6f));
        if (glint < 1.3f) c = Mix(c, kWhite, 0.55f * (1.0f - glint / 1.3f));
        return c;
    });
}

void PaintCapitals(TImageF& target, int x, int y, const char* text) {
    const TMask& glyphs = CapitalsMask();
    for (const char* p = text; *p; ++p) {
        int code = static_cast<unsigned char>(*p);
        if (code == ' ') {
            x += kCapitalsSpaceWidth;
            continue;
        }
        if (!IsCapitalGlyph(code)) continue;
        int l = CapitalGlyphLeft(code), r = CapitalGlyphRight(code);
        TMask glyph(r - l + 1, kCapitalsGlyphRows);
        for (int gy = 0; gy < kCapitalsGlyphRows; ++gy)
            for (int gx = 0; gx < r - l; ++gx) glyph.Ref(gx, gy) = glyphs.At(l + gx, gy);
        target.Paint(Subtract(Shifted(glyph, 1, 1), glyph), x, y, kWhite, kCapitalsHighlight);
        target.Paint(glyph, x, y, kInk);
        x += r - l;
    }
}

int CapitalsWidth(const char* text) {
    int w = 0;
    for (const char* p = text; *p; ++p) {
        int code = static_cast<unsigned char>(*p);
        if (code == ' ')
            w += kCapitalsSpaceWidth;
        else if (IsCapitalGlyph(code))
            w += CapitalGlyphWidth(code);
    }
    return w;
}

}  // namespace qv::art
