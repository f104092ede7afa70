// SPDX-License-Identifier: MIT
// The splash medallion: a gold rim with a ring of beads round a deep
// blue-violet field with a faint board in it, lettered in gold with the
// title along the top, Sudoku across the middle and the version along the
// bottom. The window shows only the disc of radius 237 around the centre, so
// everything stays inside it; the corners are white.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "Artwork.h"
#include "Lettering.h"
#include "Palette.h"

namespace qv::art {

namespace {

constexpr int kSize = 476;
constexpr int kSs = 3;  // drawn three times larger, then averaged down
constexpr int kBig = kSize * kSs;
constexpr float kCentre = 239.0f * kSs;
constexpr float kPi = std::numbers::pi_v<float>;
// Radii, in output pixels.
constexpr float kEdge = 234.5f;
constexpr float kRimInner = 206.0f;
constexpr float kBeadRing = 220.0f;
constexpr float kField = 203.0f;

// Gold as a function of how much light a surface catches, -1 to 1.
TRgbF GoldLit(float light) {
    light = std::clamp(light, -1.0f, 1.0f);
    if (light < 0) return Mix(kGold, kGoldDark, -light);
    TRgbF c = Mix(kGold, kGoldLight, std::min(light * 1.25f, 1.0f));
    // A sharp highlight where the surface faces the light squarely.
    float glare = std::pow(std::max(light - 0.75f, 0.0f) / 0.25f, 2.0f);
    return Mix(c, kWhite, 0.6f * glare);
}

// Light on a rounded ring between radii a and b (a < b), lit from the top-left.
float RingLight(float dx, float dy, float d, float a, float b) {
    float u = (d - a) / (b - a) * 2.0f - 1.0f;  // -1 at the inner edge, 1 at the outer
    float tilt = u * 0.9f;                      // how far the surface leans outwards
    float nx = dx / d * tilt, ny = dy / d * tilt;
    float nz = std::sqrt(std::max(0.0f, 1.0f - tilt * tilt));
    // Light from the upper left and in front.
    const float lx = -0.45f, ly = -0.55f, lz = 0.70f;
    return (nx * lx + ny * ly + nz * lz) * 1.6f - 0.55f;
}

TImageF Base() {
    TImageF img(kBig, kBig, kWhite);
    for (int y = 0; y < kBig; ++y)
        for (int x = 0; x < kBig; ++x) {
            float dx = (float(x) + 0.5f - kCentre) / kSs, dy = (float(y) + 0.5f - kCentre) / kSs;
            float d = std::hypot(dx, dy);
            if (d > 238.0f) continue;
            TRgbF c;
            if (d > kEdge) {
                c = Rgb(70, 46, 10);
            } else if (d > 226.5f) {
                c = GoldLit(RingLight(dx, dy, d, 226.5f, kEdge));
            } else if (d > 213.5f) {
                // The channel the beads sit in, in shadow.
                c = Mix(kGoldDark, kGold, 0.35f + 0.25f * (-(dx + dy) / (d * 1.414f)));
            } else if (d > kRimInner) {
                c = GoldLit(RingLight(dx, dy, d, kRimInner, 213.5f));
            } else if (d > kField) {
                c = Rgb(48, 32, 8);
            } else {
                // The field: a deep blue-violet, brighter towards the upper middle.
                float k = std::hypot(dx + 20.0f, dy + 40.0f) / 240.0f;
                c = Mix(Rgb(112, 122, 232), Rgb(34, 36, 104), std::clamp(k * k * 1.2f, 0.0f, 1.0f));
                float grain = 2.0f * ValueNoise(dx, dy, 7.0f, 61) + 1.5f * Grain(x, y, 62);
                c = {c.R + grain, c.G + grain, c.B + grain};
                // Shadow thrown onto the field by the rim.
                float rim = std::clamp((d - (kField - 14.0f)) / 14.0f, 0.0f, 1.0f);
                c = Shade(c, -0.45f * rim * rim);
            }
            img.At(x, y) = c;
        }
    return img;
}

void Beads(TImageF& img) {
    const int count = 90;
    const float r = 4.6f;
    for (int i = 0; i < count; ++i) {
        float a = 2 * kPi * float(i) / float(count);
        float bx = kCentre + std::cos(a) * kBeadRing * kSs, by = kCentre + std::sin(a) * kBeadRing * kSs;
        int l = int(bx - (r + 2) * kSs), t = int(by - (r + 2) * kSs);
        int span = int((2 * r + 4) * kSs);
        for (int y = t; y < t + span; ++y)
            for (int x = l; x < l + span; ++x) {
                float dx = (float(x) + 0.5f - bx) / kSs, dy = (float(y) + 0.5f - by) / kSs;
                float d = std::hypot(dx, dy);
                if (d > r + 1.2f || !img.Inside(x, y)) continue;
                if (d > r) {
                    // Contact shadow below-right of the bead.
                    float s = std::clamp(1.0f - (std::hypot(dx - 0.8f, dy - 0.8f) - r) / 1.2f, 0.0f, 1.0f);
                    img.At(x, y) = Shade(img.At(x, y), -0.35f * s);
                    continue;
                }
                float nx = dx / r, ny = dy / r, nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
                float light = (nx * -0.45f + ny * -0.55f + nz * 0.70f) * 1.6f - 0.6f;
                img.At(x, y) = GoldLit(light);
            }
    }
}

// A faint board in the field: nine by nine cells with heavier box lines.
void GhostBoard(TImageF& img) {
    const float half = 126.0f;
    const float cell = 2 * half / 9;
    for (int y = 0; y < kBig; ++y)
        for (int x = 0; x < kBig; ++x) {
            float px = (float(x) + 0.5f - kCentre) / kSs, py = (float(y) + 0.5f - kCentre) / kSs;
            if (std::abs(px) > half + 1.5f || std::abs(py) > half + 1.5f) continue;
            float lx = std::abs(std::remainder(px + half, cell));
            float ly = std::abs(std::remainder(py + half, cell));
            float bx = std::abs(std::remainder(px + half, cell * 3));
            float by = std::abs(std::remainder(py + half, cell * 3));
            float line = 0;
            if (std::abs(py) <= half + 1.5f && std::abs(px) <= half + 1.5f) {
                if (lx < 0.5f || ly < 0.5f) line = 0.07f;
                if (bx < 1.2f || by < 1.2f) line = 0.13f;
            }
            // Fade the board out towards the rim.
            float fade = std::clamp(1.2f - std::hypot(px, py) / 190.0f, 0.0f, 1.0f);
            if (line > 0) img.At(x, y) = Shade(img.At(x, y), line * fade);
        }
}

// Gold lettering from a coverage mask on the big canvas: a dark rim round
// the letters, a soft shadow, then gold lit by the mask's own bevel.
void GoldLetters(TImageF& img, const TMask& m) {
    TMask shadow = Blur(Shifted(m, 2 * kSs, 3 * kSs), 3.0f * kSs);
    img.Paint(shadow, 0, 0, Rgb(8, 6, 30), 0.65f);
    TMask rim = Blur(m, 1.6f * kSs);
    for (float& v : rim.Data()) v = std::clamp(v * 3.0f, 0.0f, 1.0f);
    img.Paint(rim, 0, 0, Rgb(60, 36, 6), 0.95f);
    TMask lit = Emboss(m, 1.5f * kSs);
    img.Paint(m, 0, 0, [&](int x, int y) {
        // Lower edges of the strokes face away from the light.
        return GoldLit(-lit.At(x, y) * 2.2f * kSs + 0.15f);
    });
}

// Lays a text along a circle of the given radius, centred on the given angle
// (radians, 0 to the right, growing clockwise). Along the top the letters
// stand outwards; along the bottom (`inward`) their tops point to the centre.
void ArcText(TMask& m, const TFace& face, float em, std::string_view text, float radius, float centreAngle,
             float tracking, bool inward) {
    const int emBig = int(std::lround(em * kSs));
    const float r = radius * kSs;
    float length = 0;
    for (unsigned char c : text) length += float(Glyph(face, emBig, c).Advance) + tracking * kSs;
    length -= tracking * kSs;
    float pen = 0;
    for (unsigned char c : text) {
        const TGlyphMask& g = Glyph(face, emBig, c);
        float mid = pen + float(g.Advance) * 0.5f;
        pen += float(g.Advance) + tracking * kSs;
        if (!g.HasInk()) continue;
        float theta = centreAngle + (inward ? -1.0f : 1.0f) * (mid - length * 0.5f) / r;
        float rx = std::cos(theta), ry = std::sin(theta);
        // Reading direction and the glyph's "down" at this point of the circle.
        float tx = inward ? ry : -ry, ty = inward ? -rx : rx;
        float downX = inward ? rx : -rx, downY = inward ? ry : -ry;
        float px = kCentre + rx * r, py = kCentre + ry * r;
        float reach = float(std::max(g.Mask->Width(), g.Mask->Height()));
        int l = int(px - reach), t = int(py - reach);
        for (int y = std::max(t, 0); y < std::min(t + 2 * int(reach), kBig); ++y)
            for (int x = std::max(l, 0); x < std::min(l + 2 * int(reach), kBig); ++x) {
                float vx = float(x) + 0.5f - px, vy = float(y) + 0.5f - py;
                float u = vx * tx + vy * ty;
                float w = vx * downX + vy * downY;
                float a = g.Mask->Sample(float(g.PenX) + float(g.Advance) * 0.5f + u, float(g.Baseline) + w);
                if (a > 0) m.Ref(x, y) = std::max(m.Ref(x, y), a);
            }
    }
}

// A small four-pointed star.
void Star(TMask& m, float cx, float cy, float size) {
    cx *= kSs;
    cy *= kSs;
    size *= kSs;
    for (int y = int(cy - size) - 1; y <= int(cy + size) + 1; ++y)
        for (int x = int(cx - size) - 1; x <= int(cx + size) + 1; ++x) {
            float dx = std::abs(float(x) + 0.5f - cx), dy = std::abs(float(y) + 0.5f - cy);
            // Concave diamond: |x|^0.5 + |y|^0.5 <= size^0.5.
            float v = std::sqrt(dx / size) + std::sqrt(dy / size);
            float a = std::clamp((1.0f - v) * size * 0.5f, 0.0f, 1.0f);
            if (a > 0 && x >= 0 && y >= 0 && x < m.Width() && y < m.Height()) m.Ref(x, y) = std::max(m.Ref(x, y), a);
        }
}

}  // namespace

TImageF DrawSplash() {
    TImageF img = Base();
    Beads(img);
    GhostBoard(img);

    TMask letters(kBig, kBig);
    // The title along the top, the version along the bottom.
    ArcText(letters, kSerifBold, 45, "Quorvastel", 160, -kPi / 2, 3.0f, false);
    ArcText(letters, kSansBold, 17, "VERSION 1.0", 180, kPi / 2, 4.0f, true);

    // Sudoku across the middle, between two rules with stars.
    {
        TLettering big = Letter(kSerifBold, 76 * kSs, "Sudoku", TLetterOptions{.Supersample = 1});
        int x = int(kCentre - big.InkWidth() * 0.5f - big.InkLeft);
        int baseline = int(kCentre + big.InkHeight() * 0.5f - big.InkBottom) + 4 * kSs;
        for (int y = 0; y < big.Mask.Height(); ++y)
            for (int xx = 0; xx < big.Mask.Width(); ++xx) {
                int tx = xx + x - big.PenX, ty = y + baseline - big.Baseline;
                if (tx >= 0 && ty >= 0 && tx < kBig && ty < kBig)
                    letters.Ref(tx, ty) = std::max(letters.Ref(tx, ty), big.Mask.At(xx, y));
            }
        float half = big.InkWidth() * 0.5f / kSs;
        float baselineOut = float(baseline) / kSs;
        float above = baselineOut + big.InkTop / kSs - 16.0f;
        float below = baselineOut + big.InkBottom / kSs + 16.0f;
        for (float ry : {above, below}) {
            for (int y = int((ry - 1.0f) * kSs); y < int((ry + 1.0f) * kSs); ++y)
                for (int xx = int((239.0f - half) * kSs); xx < int((239.0f + half) * kSs); ++xx) {
                    float along = std::abs(float(xx) / kSs - 239.0f) / half;
                    // Thin at the ends, full in the middle.
                    float thick = 1.0f - along * along;
                    if (std::abs(float(y) / kSs - ry) <= thick) letters.Ref(xx, y) = 1.0f;
                }
            Star(letters, 239.0f, ry, 6.0f);
        }
        for (float sx : {239.0f - half - 12.0f, 239.0f + half + 12.0f}) {
            Star(letters, sx, above, 4.0f);
            Star(letters, sx, below, 4.0f);
        }
    }
    GoldLetters(img, letters);
    return img.Downsample(kSs);
}

}  // namespace qv::art
