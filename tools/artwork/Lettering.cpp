// SPDX-License-Identifier: MIT
#include "Lettering.h"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace qv::art {

namespace {

// Keeps a glyph's coverage mask and its metrics in one heap object, so the Info.Mask pointer and
// the references Glyph hands out stay valid while the cache holds the entry.
struct TGlyphEntry {
    TMask Mask;
    TGlyphMask Info;
};

using TGlyphKey = std::tuple<std::string, unsigned, int, unsigned char>;

// A function-local static shared by every call; entries are added but never removed, so rendered
// glyphs live for the rest of the run.
std::map<TGlyphKey, std::unique_ptr<TGlyphEntry>>& GlyphCache() {
    static std::map<TGlyphKey, std::unique_ptr<TGlyphEntry>> cache;
    return cache;
}

}  // namespace

// Looks the glyph up by face name, style, pixel size and character code; on a miss it renders the
// character once in white on black, reads the coverage back and caches the result.
const TGlyphMask& Glyph(const TFace& face, int emPixels, unsigned char code) {
    auto& cache = GlyphCache();
    TGlyphKey key{face.Name, face.Style, emPixels, code};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second->Info;

    TFont font;
    font.SetName(face.Name);
    font.SetHeight(-emPixels);
    font.SetStyle(face.Style);
    font.SetColor(clWhite);
    std::string text(1, char(code));
    int advance = font.TextWidth(text);
    // Room for ink that overhangs the advance on either side.
    int padX = emPixels;
    int padY = emPixels / 2;
    TBitmap canvas(advance + 2 * padX, font.TextHeight() + 2 * padY);
    canvas.Fill(0);
    font.DrawText(canvas, canvas.BoundsRect(), padX, padY, text);

    auto entry = std::make_unique<TGlyphEntry>();
    entry->Mask = TMask(canvas.Width(), canvas.Height());
    int l = canvas.Width(), t = canvas.Height(), r = 0, b = 0;
    for (int y = 0; y < canvas.Height(); ++y) {
        const TPixel* row = canvas.ScanLine(y);
        for (int x = 0; x < canvas.Width(); ++x) {
            // The text is white on black, so the byte in bits 16 to 23 of each pixel holds the
            // coverage.
            float v = float((row[x] >> 16) & 0xFF) / 255.0f;
            entry->Mask.Ref(x, y) = v;
            // Pixels at 0.02 or less count as background for the ink box but still stay in the
            // mask; the right and bottom bounds are exclusive.
            if (v > 0.02f) {
                l = std::min(l, x);
                r = std::max(r, x + 1);
                t = std::min(t, y);
                b = std::max(b, y + 1);
            }
        }
    }
    TGlyphMask& info = entry->Info;
    info.Mask = &entry->Mask;
    info.Baseline = padY + font.Ascent();
    info.PenX = padX;
    info.Advance = advance;
    // A character that leaves no ink, such as a space, keeps a zero ink box, so HasInk is false.
    if (r > l) {
        info.InkLeft = l;
        info.InkTop = t;
        info.InkRight = r;
        info.InkBottom = b;
    }
    // The reference is taken before the move; moving the unique_ptr into the map leaves the entry
    // itself where it is.
    const TGlyphMask& result = entry->Info;
    cache.emplace(key, std::move(entry));
    return result;
}

// The first pass lays out pen positions and the ink box in supersampled units; the second averages
// each glyph down by the supersample factor into one mask.
TLettering Letter(const TFace& face, float em, std::string_view text, const TLetterOptions& o) {
    const int ss = std::max(1, o.Supersample);
    const int emHi = std::max(1, int(std::lround(em * float(ss))));
    const float k = float(ss);
    TLettering out;
    // Pen positions and the ink box in supersampled units around the origin.
    std::vector<float> pens;
    float pen = 0;
    float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
    for (unsigned char c : text) {
        const TGlyphMask& g = Glyph(face, emHi, c);
        pens.push_back(pen);
        if (g.HasInk()) {
            l = std::min(l, pen + float(g.InkLeft - g.PenX));
            r = std::max(r, pen + float(g.InkRight - g.PenX));
            t = std::min(t, float(g.InkTop - g.Baseline));
            b = std::max(b, float(g.InkBottom - g.Baseline));
        }
        pen += float(g.Advance) + o.Tracking * k;
    }
    // Tracking is added after every character, then the trailing one is removed: "AB" with
    // Tracking 3 and Supersample 4 gets 12 extra units once.
    if (!text.empty()) pen -= o.Tracking * k;
    if (r < l) l = r = t = b = 0;
    out.Advance = pen / k;
    out.InkLeft = l / k;
    out.InkRight = r / k;
    out.InkTop = t / k;
    out.InkBottom = b / k;
    const int pad = 2;
    // Whole-pixel origins leave room for ink left of the pen or above the baseline: InkLeft -1.3
    // gives PenX = 2 + 2 = 4.
    out.PenX = pad + int(std::ceil(std::max(0.0f, -out.InkLeft)));
    out.Baseline = pad + int(std::ceil(std::max(0.0f, -out.InkTop)));
    int w = out.PenX + int(std::ceil(std::max(out.InkRight, out.Advance))) + pad;
    int h = out.Baseline + int(std::ceil(std::max(0.0f, out.InkBottom))) + pad;
    out.Mask = TMask(w, h);
    for (std::size_t i = 0; i < pens.size(); ++i) {
        const TGlyphMask& g = Glyph(face, emHi, static_cast<unsigned char>(text[i]));
        if (!g.HasInk()) continue;
        const TMask& m = *g.Mask;
        // Places the glyph's pen column at its laid-out pen position, scaled down to output
        // pixels.
        float dx = float(out.PenX) + (pens[i] - float(g.PenX)) / k;
        float dy = float(out.Baseline) - float(g.Baseline) / k;
        ResampleInto(out.Mask, m, 0, 0, float(m.Width()), float(m.Height()), dx, dy, float(m.Width()) / k,
                     float(m.Height()) / k);
    }
    return out;
}

void PaintLettering(TImageF& img, const TLettering& l, int x, int baseline, TRgbF colour, float opacity) {
    img.Paint(l.Mask, x - l.PenX, baseline - l.Baseline, colour, opacity);
}

}  // namespace qv::art
