// SPDX-License-Identifier: MIT
#pragma once

// Drawing helpers of the artwork program: a floating-point colour image to
// composite on, coverage masks with anti-aliased shapes, area resampling,
// blur, lighting of bevels and a reproducible noise source.

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/Bitmap.h"

namespace qv::art {

struct TRgbF {
    float R = 0;
    float G = 0;
    float B = 0;
};

constexpr TRgbF Rgb(int r, int g, int b) { return {float(r), float(g), float(b)}; }
TRgbF Mix(TRgbF a, TRgbF b, float t);
TRgbF Scale(TRgbF c, float k);
// Moves a colour towards white (amount > 0) or black (amount < 0).
TRgbF Shade(TRgbF c, float amount);

// Coverage (or any scalar field) per pixel; reads outside give 0.
class TMask {
public:
    TMask() = default;
    TMask(int w, int h, float fill = 0.0f);
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    float At(int x, int y) const {
        return x >= 0 && y >= 0 && x < FWidth && y < FHeight ? FData[std::size_t(y) * FWidth + x] : 0.0f;
    }
    float& Ref(int x, int y) { return FData[std::size_t(y) * FWidth + x]; }
    // Bilinear read at a real position (pixel centres at +0.5).
    float Sample(float x, float y) const;
    std::vector<float>& Data() { return FData; }
    const std::vector<float>& Data() const { return FData; }

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<float> FData;
};

class TImageF {
public:
    TImageF() = default;
    TImageF(int w, int h, TRgbF fill = {});
    static TImageF FromBitmap(const TBitmap& b);
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    TRgbF& At(int x, int y) { return FData[std::size_t(y) * FWidth + x]; }
    const TRgbF& At(int x, int y) const { return FData[std::size_t(y) * FWidth + x]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < FWidth && y < FHeight; }
    // Lays c over the pixel with the given opacity; ignored outside.
    void Blend(int x, int y, TRgbF c, float alpha);
    void FillRect(int l, int t, int r, int b, TRgbF c);
    // Lays the mask (its origin at dx, dy) over the image in colour c.
    void Paint(const TMask& m, int dx, int dy, TRgbF c, float opacity = 1.0f);
    // Same, with the colour computed per image pixel.
    void Paint(const TMask& m, int dx, int dy, const std::function<TRgbF(int, int)>& shader, float opacity = 1.0f);
    // Adds light (positive) or shadow (negative) per pixel of the field,
    // scaled by strength: towards white or black by that share.
    void Light(const TMask& field, int dx, int dy, float strength);
    void Paste(const TImageF& src, int dx, int dy);
    void PasteRect(const TImageF& src, int sx, int sy, int w, int h, int dx, int dy);
    // Box-filters factor × factor blocks down to one pixel.
    TImageF Downsample(int factor) const;
    TBitmap ToBitmap() const;

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<TRgbF> FData;
};

// A picture computed per point: `shade` is asked at ss × ss points spread over
// each pixel (in pixel units, pixel centres at +0.5) and the answers averaged.
TImageF Supersampled(int w, int h, int ss, const std::function<TRgbF(float, float)>& shade);

// Anti-aliased coverage of a shape from its signed distance (negative
// inside), evaluated at pixel centres.
TMask MaskFromDistance(int w, int h, const std::function<float(float, float)>& distance);
float RoundRectDistance(float x, float y, float l, float t, float r, float b, float radius);
float CircleDistance(float x, float y, float cx, float cy, float radius);

// Shading of a bevel along the inside edge of a shape given by its signed
// distance: +1 where the edge faces the light (top-left), -1 where it faces
// away, fading to 0 at `width` pixels inside. Zero outside the shape.
TMask BevelLight(int w, int h, const std::function<float(float, float)>& distance, float width);

enum class TRelief { Raised, Sunken };
// Light and shadow along the inside of the rectangle (l, t, r, b), `width`
// pixels deep: a raised edge is lit on the top and left and shaded on the
// bottom and right, a sunken one the other way round. Strongest at the outer
// line, easing inwards.
void RectBevel(TImageF& img, int l, int t, int r, int b, int width, float strength, TRelief relief);

// Emboss of a coverage mask lit from the top-left: positive on the lit
// slopes, negative on the shaded ones. The mask is blurred by `softness`.
TMask Emboss(const TMask& m, float softness);

TMask Blur(const TMask& m, float radius);
TMask Shifted(const TMask& m, int dx, int dy);
// Keeps a's coverage where b is absent (a minus b).
TMask Subtract(const TMask& a, const TMask& b);
TMask Grown(const TMask& m, int pad);

// Area-averaging resample: the source rectangle (sx, sy, sw, sh) lands on the
// destination rectangle (dx, dy, dw, dh); values are added into dst (max).
void ResampleInto(TMask& dst, const TMask& src, float sx, float sy, float sw, float sh, float dx, float dy, float dw,
                  float dh);

// Reproducible noise: fixed by position and seed, so every build draws the
// same artwork.

// Smooth value noise in about [-1, 1] with features `cell` pixels apart.
float ValueNoise(float x, float y, float cell, std::uint32_t seed);
// Per-pixel grain in about [-1, 1], fixed by position and seed.
float Grain(int x, int y, std::uint32_t seed);

}  // namespace qv::art
