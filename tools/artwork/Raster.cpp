// SPDX-License-Identifier: MIT
#include "Raster.h"

#include <algorithm>
#include <cmath>

namespace qv::art {

// Linear interpolation with t unclamped: t 0 gives a, t 1 gives b, and values outside that range
// extrapolate.
TRgbF Mix(TRgbF a, TRgbF b, float t) { return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t}; }

TRgbF Scale(TRgbF c, float k) { return {c.R * k, c.G * k, c.B * k}; }

// The amount is capped at 1 either way; shading (100, 100, 100) by 0.25 gives 100 + 155 × 0.25 =
// 138.75 per channel.
TRgbF Shade(TRgbF c, float amount) {
    return amount >= 0 ? Mix(c, Rgb(255, 255, 255), std::min(amount, 1.0f))
                       : Mix(c, Rgb(0, 0, 0), std::min(-amount, 1.0f));
}

// ---- TMask ----

TMask::TMask(int w, int h, float fill) : FWidth(w), FHeight(h), FData(std::size_t(w) * h, fill) {}

// The half-pixel shift makes integer positions fall between pixel centres; At returns 0 off the
// mask, so values fade to zero across the outer half pixel. Sample(1.0, 0.5) gives x0 = 0 and fx =
// 0.5, the mean of pixels 0 and 1.
float TMask::Sample(float x, float y) const {
    x -= 0.5f;
    y -= 0.5f;
    int x0 = int(std::floor(x));
    int y0 = int(std::floor(y));
    float fx = x - x0;
    float fy = y - y0;
    float a = At(x0, y0) + (At(x0 + 1, y0) - At(x0, y0)) * fx;
    float b = At(x0, y0 + 1) + (At(x0 + 1, y0 + 1) - At(x0, y0 + 1)) * fx;
    return a + (b - a) * fy;
}

// ---- TImageF ----

TImageF::TImageF(int w, int h, TRgbF fill) : FWidth(w), FHeight(h), FData(std::size_t(w) * h, fill) {}

// Each pixel is read as 0xRRGGBB with the top byte ignored, and channels stay on the 0 to 255
// scale.
TImageF TImageF::FromBitmap(const TBitmap& b) {
    TImageF img(b.Width(), b.Height());
    for (int y = 0; y < b.Height(); ++y) {
        const TPixel* row = b.ScanLine(y);
        for (int x = 0; x < b.Width(); ++x)
            img.At(x, y) = {float((row[x] >> 16) & 0xFF), float((row[x] >> 8) & 0xFF), float(row[x] & 0xFF)};
    }
    return img;
}

void TImageF::Blend(int x, int y, TRgbF c, float alpha) {
    // Non-positive alpha and pixels off the image are skipped; alpha above 1 acts as a plain
    // overwrite.
    if (!Inside(x, y) || alpha <= 0) return;
    alpha = std::min(alpha, 1.0f);
    At(x, y) = Mix(At(x, y), c, alpha);
}

// Right and bottom are exclusive and all four edges are clipped, so l ≥ r or t ≥ b fills nothing.
void TImageF::FillRect(int l, int t, int r, int b, TRgbF c) {
    l = std::max(l, 0);
    t = std::max(t, 0);
    r = std::min(r, FWidth);
    b = std::min(b, FHeight);
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x) At(x, y) = c;
}

void TImageF::Paint(const TMask& m, int dx, int dy, TRgbF c, float opacity) {
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x) {
            float a = m.At(x, y) * opacity;
            // Clipping is left to Blend.
            if (a > 0) Blend(x + dx, y + dy, c, a);
        }
}

void TImageF::Paint(const TMask& m, int dx, int dy, const std::function<TRgbF(int, int)>& shader, float opacity) {
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x) {
            float a = m.At(x, y) * opacity;
            // The Inside test comes first so the shader is only asked for positions on the image.
            if (a > 0 && Inside(x + dx, y + dy)) Blend(x + dx, y + dy, shader(x + dx, y + dy), a);
        }
}

void TImageF::Light(const TMask& field, int dx, int dy, float strength) {
    for (int y = 0; y < field.Height(); ++y)
        for (int x = 0; x < field.Width(); ++x) {
            float v = field.At(x, y) * strength;
            // Zero leaves the pixel alone; Shade caps the value to [-1, 1].
            if (v == 0 || !Inside(x + dx, y + dy)) continue;
            TRgbF& p = At(x + dx, y + dy);
            p = Shade(p, v);
        }
}

void TImageF::Paste(const TImageF& src, int dx, int dy) { PasteRect(src, 0, 0, src.Width(), src.Height(), dx, dy); }

void TImageF::PasteRect(const TImageF& src, int sx, int sy, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (Inside(dx + x, dy + y) && src.Inside(sx + x, sy + y)) At(dx + x, dy + y) = src.At(sx + x, sy + y);
}

TImageF TImageF::Downsample(int factor) const {
    // Trailing rows and columns that do not fill a whole block are dropped: 1430 / 3 gives 476
    // with two columns lost; factor must be at least 1.
    TImageF out(FWidth / factor, FHeight / factor);
    float k = 1.0f / float(factor * factor);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            TRgbF s;
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) {
                    const TRgbF& p = At(x * factor + i, y * factor + j);
                    s.R += p.R;
                    s.G += p.G;
                    s.B += p.B;
                }
            out.At(x, y) = Scale(s, k);
        }
    return out;
}

TBitmap TImageF::ToBitmap() const {
    TBitmap b(FWidth, FHeight);
    // Each channel is rounded and clamped to 0 to 255, then packed with red in the high byte, the
    // layout FromBitmap reads back.
    auto channel = [](float v) { return TPixel(std::clamp(int(std::lround(v)), 0, 255)); };
    for (int y = 0; y < FHeight; ++y) {
        TPixel* row = b.ScanLine(y);
        for (int x = 0; x < FWidth; ++x) {
            const TRgbF& p = At(x, y);
            row[x] = (channel(p.R) << 16) | (channel(p.G) << 8) | channel(p.B);
        }
    }
    return b;
}

// ---- shapes ----

TImageF Supersampled(int w, int h, int ss, const std::function<TRgbF(float, float)>& shade) {
    TImageF img(w, h);
    const float step = 1.0f / float(ss);
    const float k = 1.0f / float(ss * ss);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            TRgbF s;
            for (int j = 0; j < ss; ++j)
                for (int i = 0; i < ss; ++i) {
                    // For ss = 3 the sample offsets inside a pixel are 1/6, 1/2 and 5/6.
                    TRgbF c = shade(float(x) + (float(i) + 0.5f) * step, float(y) + (float(j) + 0.5f) * step);
                    s.R += c.R;
                    s.G += c.G;
                    s.B += c.B;
                }
            img.At(x, y) = Scale(s, k);
        }
    return img;
}

TMask MaskFromDistance(int w, int h, const std::function<float(float, float)>& distance) {
    TMask m(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) m.Ref(x, y) = std::clamp(0.5f - distance(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
    return m;
}

// The rectangle is shrunk by the radius, the distance to that inner box is measured, and the
// radius is subtracted. For rect 0 to 10, radius 2 and point (5, 5): hx = 3, qx = qy = −3, so the
// result is −3 − 2 = −5, five pixels inside.
float RoundRectDistance(float x, float y, float l, float t, float r, float b, float radius) {
    float cx = (l + r) * 0.5f;
    float cy = (t + b) * 0.5f;
    float hx = (r - l) * 0.5f - radius;
    float hy = (b - t) * 0.5f - radius;
    float qx = std::abs(x - cx) - hx;
    float qy = std::abs(y - cy) - hy;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float CircleDistance(float x, float y, float cx, float cy, float radius) { return std::hypot(x - cx, y - cy) - radius; }

TMask BevelLight(int w, int h, const std::function<float(float, float)>& distance, float width) {
    TMask m(w, h);
    const float lx = -0.7071f, ly = -0.7071f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float d = distance(px, py);
            // Only the band from half a pixel outside the edge to width + 0.5 inside is shaded.
            if (d > 0.5f || d < -width - 0.5f) continue;
            // The outward normal from the distance gradient.
            float gx = distance(px + 0.5f, py) - distance(px - 0.5f, py);
            float gy = distance(px, py + 0.5f) - distance(px, py - 0.5f);
            float len = std::hypot(gx, gy);
            // Where the gradient vanishes there is no normal to light, so the pixel stays 0.
            if (len < 1e-4f) continue;
            // The cosine between the outward normal and the top-left light direction: +1 for an
            // edge facing up-left, −1 for one facing down-right.
            float facing = (gx * lx + gy * ly) / len;
            float depth = std::clamp((-d) / width, 0.0f, 1.0f);
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            // Full strength at the rim, easing off inwards; AA at the far end.
            float band = (1.0f - depth * depth) * std::clamp(width + 0.5f + d, 0.0f, 1.0f);
            m.Ref(x, y) = facing * band * coverage;
        }
    return m;
}

void RectBevel(TImageF& img, int l, int t, int r, int b, int width, float strength, TRelief relief) {
    const float sign = relief == TRelief::Raised ? 1.0f : -1.0f;
    for (int y = std::max(t, 0); y < std::min(b, img.Height()); ++y)
        for (int x = std::max(l, 0); x < std::min(r, img.Width()); ++x) {
            // Distances from the pixel to each edge, 0 on the outermost line.
            int dt = y - t, dl = x - l, db = b - 1 - y, dr = r - 1 - x;
            int near = std::min(dt, dl), far = std::min(db, dr);
            int d = std::min(near, far);
            if (d >= width) continue;
            // The top-right corner goes with the top edge, the bottom-left
            // one with the bottom edge.
            bool lit = near < far || (near == far && dt == d);
            float fall = 1.0f - float(d) / float(width);
            // With width 4, the factor is 1.0 at the outer line and 0.5875 at d = 3.
            float v = (lit ? 1.0f : -1.0f) * sign * strength * (0.45f + 0.55f * fall);
            img.At(x, y) = Shade(img.At(x, y), v);
        }
}

TMask Blur(const TMask& m, float radius) {
    if (radius <= 0) return m;
    // Three box passes approximate a Gaussian of this radius.
    int r = std::max(1, int(std::lround(radius * 0.58f)));
    TMask a = m;
    TMask b(m.Width(), m.Height());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < m.Height(); ++y)
            for (int x = 0; x < m.Width(); ++x) {
                float s = 0;
                // Reads past the edge count as 0, so coverage fades near the borders.
                for (int i = -r; i <= r; ++i) s += a.At(x + i, y);
                b.Ref(x, y) = s / float(2 * r + 1);
            }
        for (int y = 0; y < m.Height(); ++y)
            for (int x = 0; x < m.Width(); ++x) {
                float s = 0;
                for (int i = -r; i <= r; ++i) s += b.At(x, y + i);
                // Passes alternate between a and b, so a holds the result after each vertical
                // pass.
                a.Ref(x, y) = s / float(2 * r + 1);
            }
    }
    return a;
}

TMask Emboss(const TMask& m, float softness) {
    TMask h = Blur(m, softness);
    TMask e(m.Width(), m.Height());
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x) e.Ref(x, y) = (h.At(x + 1, y + 1) - h.At(x - 1, y - 1)) * 1.5f;
    return e;
}

TMask Shifted(const TMask& m, int dx, int dy) {
    TMask s(m.Width(), m.Height());
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x) s.Ref(x, y) = m.At(x - dx, y - dy);
    return s;
}

TMask Subtract(const TMask& a, const TMask& b) {
    TMask s(a.Width(), a.Height());
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) s.Ref(x, y) = a.At(x, y) * (1.0f - b.At(x, y));
    return s;
}

TMask Grown(const TMask& m, int pad) {
    // The mask is centred in a border of pad zero pixels on every side.
    TMask g(m.Width() + 2 * pad, m.Height() + 2 * pad);
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x) g.Ref(x + pad, y + pad) = m.At(x, y);
    return g;
}

namespace {

// Weights of source cells [i, i+1) covered by the source interval that one
// destination cell maps to.
struct TSpanWeights {
    int First = 0;
    std::vector<float> W;
};

std::vector<TSpanWeights> AxisWeights(int dstCount, float srcStart, float srcLen, float dstStart, float dstLen,
                                      int srcSize) {
    std::vector<TSpanWeights> out(std::size_t(std::max(dstCount, 0)));
    float k = srcLen / dstLen;
    for (int d = 0; d < dstCount; ++d) {
        // Destination cell d, clipped to the destination rectangle.
        float a = std::max(float(d), dstStart);
        float b = std::min(float(d + 1), dstStart + dstLen);
        if (b <= a) continue;
        float s0 = srcStart + (a - dstStart) * k;
        float s1 = srcStart + (b - dstStart) * k;
        int i0 = std::max(0, int(std::floor(s0)));
        // The source span is clipped to the source, so parts outside it simply add nothing.
        int i1 = std::min(srcSize, int(std::ceil(s1)));
        TSpanWeights& sw = out[std::size_t(d)];
        sw.First = i0;
        // Each destination cell receives the mean over its source span,
        // weighted by the part of the cell it covers.
        float share = (b - a) / std::max(s1 - s0, 1e-6f);
        for (int i = i0; i < i1; ++i) {
            float o = std::min(s1, float(i + 1)) - std::max(s0, float(i));
            sw.W.push_back(std::max(o, 0.0f) * share);
        }
    }
    return out;
}

}  // namespace

void ResampleInto(TMask& dst, const TMask& src, float sx, float sy, float sw, float sh, float dx, float dy, float dw,
                  float dh) {
    // The resample is separable: rows first into mid, then columns into dst.
    auto wx = AxisWeights(dst.Width(), sx, sw, dx, dw, src.Width());
    auto wy = AxisWeights(dst.Height(), sy, sh, dy, dh, src.Height());
    // Horizontal pass over the needed source rows.
    TMask mid(dst.Width(), src.Height());
    // mid keeps every source row at destination width, so the vertical pass can read any of them.
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < dst.Width(); ++x) {
            const TSpanWeights& w = wx[std::size_t(x)];
            float s = 0;
            for (std::size_t i = 0; i < w.W.size(); ++i) s += w.W[i] * src.At(w.First + int(i), y);
            mid.Ref(x, y) = s;
        }
    for (int y = 0; y < dst.Height(); ++y) {
        const TSpanWeights& w = wy[std::size_t(y)];
        if (w.W.empty()) continue;
        for (int x = 0; x < dst.Width(); ++x) {
            float s = 0;
            for (std::size_t i = 0; i < w.W.size(); ++i) s += w.W[i] * mid.At(x, w.First + int(i));
            float& v = dst.Ref(x, y);
            // Results merge into dst by maximum, capped at 1, so overlapping pieces never add up;
            // rows with no weights are left untouched.
            v = std::max(v, std::min(s, 1.0f));
        }
    }
}

// ---- noise ----

namespace {
// A multiply-and-xor mix of position and seed; the same inputs always give the same value.
std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = std::uint32_t(x) * 0x8DA6B343u ^ std::uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return h;
}
// The low 24 bits are mapped linearly onto [-1, 1]: 0 gives −1 and 0xFFFFFF gives 1.
float Unit(std::uint32_t h) { return float(h & 0xFFFFFF) / float(0xFFFFFF) * 2.0f - 1.0f; }
}  // namespace

float ValueNoise(float x, float y, float cell, std::uint32_t seed) {
    x /= cell;
    y /= cell;
    int x0 = int(std::floor(x));
    int y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // The smoothstep 3t² − 2t³ flattens the slope at lattice points, so cell boundaries leave no
    // visible creases.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Unit(Hash(x0, y0, seed)), b = Unit(Hash(x0 + 1, y0, seed));
    float c = Unit(Hash(x0, y0 + 1, seed)), d = Unit(Hash(x0 + 1, y0 + 1, seed));
    float top = a + (b - a) * fx;
    float bottom = c + (d - c) * fx;
    // A bilinear blend of corner values in [-1, 1], so the result stays in that range.
    return top + (bottom - top) * fy;
}

// The seed is altered, so grain differs from the lattice values ValueNoise takes at the same
// integer point and seed.
float Grain(int x, int y, std::uint32_t seed) { return Unit(Hash(x, y, seed ^ 0x51EDu)); }

}  // namespace qv::art
