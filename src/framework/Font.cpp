// SPDX-License-Identifier: MIT
#include "Font.h"

#include <algorithm>
#include <climits>

#include "Bitmap.h"
#include "FontEngine.h"

namespace qv {

namespace {

// Windows' MulDiv: a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c) {
    long long n = static_cast<long long>(a) * b;
    long long r = (n >= 0 ? n + c / 2 : n - c / 2) / c;
    return static_cast<int>(std::clamp<long long>(r, INT_MIN, INT_MAX));
}

// Blends a coverage map (or, with no map, a solid block) of the colour onto
// the target at (left, top), inside clip, which lies within the bitmap.
void Blend(TBitmap& target, const TRect& clip, long long left, long long top, int width, int rows,
           const std::uint8_t* coverage, TPixel color) {
    long long x0 = std::max<long long>(left, clip.Left), x1 = std::min<long long>(left + width, clip.Right);
    long long y0 = std::max<long long>(top, clip.Top), y1 = std::min<long long>(top + rows, clip.Bottom);
    if (x0 >= x1 || y0 >= y1) return;
    unsigned sr = (color >> 16) & 0xFF, sg = (color >> 8) & 0xFF, sb = color & 0xFF;
    for (long long y = y0; y < y1; ++y) {
        TPixel* line = target.ScanLine(static_cast<int>(y));
        const std::uint8_t* cov = coverage ? coverage + (y - top) * width + (x0 - left) : nullptr;
        for (long long x = x0; x < x1; ++x) {
            unsigned a = cov ? cov[x - x0] : 255;
            if (a == 0) continue;
            if (a == 255) {
                line[x] = color;
                continue;
            }
            TPixel d = line[x];
            unsigned dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF, na = 255 - a;
            unsigned r = (sr * a + dr * na + 127) / 255, g = (sg * a + dg * na + 127) / 255,
                     b = (sb * a + db * na + 127) / 255;
            line[x] = (r << 16) | (g << 8) | b;
        }
    }
}

}  // namespace

TFont::TFont() = default;
TFont::TFont(const TFont&) = default;
TFont& TFont::operator=(const TFont&) = default;
TFont::~TFont() = default;

void TFont::SetName(const std::string& name) {
    if (name == FName) return;
    FName = name;
    FFace = nullptr;
}

void TFont::SetHeight(int h) {
    if (h == FHeight) return;
    FHeight = h;
    FFace = nullptr;
}

int TFont::Size() const { return -MulDiv(FHeight, 72, 96); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, 96, 72)); }

void TFont::SetStyle(TFontStyles s) {
    if ((s & (fsBold | fsItalic)) != (FStyle & (fsBold | fsItalic))) FFace = nullptr;
    FStyle = s;
}

const TFontFace& TFont::Face() const {
    if (!FFace) FFace = fontengine::FindFace(FName, FHeight, (FStyle & fsBold) != 0, (FStyle & fsItalic) != 0);
    return *FFace;
}

int TFont::TextWidth(std::string_view text) const {
    const TFontFace& face = Face();
    if (!face.Valid()) return 0;
    long long width = 0;
    for (unsigned char c : text) width += face.Glyph(c).Advance;
    return static_cast<int>(std::min<long long>(width, INT_MAX));
}

int TFont::TextHeight() const {
    const TFontFace& face = Face();
    return face.Ascent + face.Descent;
}

int TFont::Ascent() const { return Face().Ascent; }

int TFont::Descent() const { return Face().Descent; }

std::string TFont::ResolvedFile() const { return Face().File; }

void TFont::DrawText(TBitmap& target, const TRect& clip, int x, int y, std::string_view text) const {
    if (text.empty()) return;
    const TFontFace& face = Face();
    if (!face.Valid()) return;
    TRect area = clip.Intersect(target.BoundsRect());
    if (area.IsEmpty()) return;
    TPixel color = ColorToPixel(FColor);
    long long pen = x;
    long long baseline = static_cast<long long>(y) + face.Ascent;
    // Glyphs never reach further left of their pen position than this, so
    // once the pen is this far right of the clip nothing more can show.
    long long reach = 2LL * face.EmPixels + 2;
    for (unsigned char c : text) {
        const TGlyph& g = face.Glyph(c);
        if (g.Width > 0 && g.Rows > 0)
            Blend(target, area, pen + g.Left, baseline - g.Top, g.Width, g.Rows, g.Coverage.data(), color);
        pen += g.Advance;
        if (pen - reach > area.Right) break;
    }
    // Lines span the advance of the text (clipped anyway when we stopped early).
    int span = static_cast<int>(std::min<long long>(pen - x, INT_MAX));
    if (FStyle & fsUnderline)
        Blend(target, area, x, baseline + face.UnderlineOffset, span, face.LineThickness, nullptr, color);
    if (FStyle & fsStrikeOut)
        Blend(target, area, x, baseline - face.StrikeOutOffset, span, face.LineThickness, nullptr, color);
}

}  // namespace qv
