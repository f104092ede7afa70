// SPDX-License-Identifier: MIT
// The push buttons: a raised, rounded, dark violet plate with its label; the
// highlighted look is lighter, with a warm label and a glowing rim.

#include <algorithm>
#include <cmath>

#include "Artwork.h"
#include "Lettering.h"
#include "Palette.h"

namespace qv::art {

TImageF DrawButton(int width, int height, const char* label, TButtonLook look, TRgbF ground) {
    const bool hot = look == TButtonLook::Hot;
    const bool large = height > 40;
    const float radius = large ? 11.0f : 7.0f;
    // The plate leaves a pixel for its shadow at the bottom and right.
    const float l = 0.5f, t = 0.5f, r = float(width) - 1.5f, b = float(height) - 2.0f;
    auto plate = [&](float x, float y) { return RoundRectDistance(x, y, l, t, r, b, radius); };

    TImageF img(width, height, ground);
    TMask shape = MaskFromDistance(width, height, plate);
    img.Paint(Blur(Shifted(shape, 1, 2), 1.5f), 0, 0, Rgb(24, 22, 60), 0.5f);

    const TRgbF top = hot ? Rgb(150, 138, 214) : Rgb(120, 110, 172);
    const TRgbF bottom = hot ? Rgb(92, 82, 150) : Rgb(70, 62, 108);
    img.Paint(shape, 0, 0, [&](int, int y) {
        float k = std::clamp((float(y) + 0.5f - t) / (b - t), 0.0f, 1.0f);
        return Mix(top, bottom, k);
    });
    // Gloss over the upper half.
    TMask gloss = MaskFromDistance(
        width, height, [&](float x, float y) { return std::max(plate(x, y) + 2.0f, y - (t + (b - t) * 0.48f)); });
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) gloss.Ref(x, y) *= 0.22f * (1.0f - (float(y) - t) / ((b - t) * 0.5f));
    img.Paint(gloss, 0, 0, kWhite);
    img.Light(BevelLight(width, height, plate, large ? 3.0f : 2.0f), 0, 0, 0.45f);
    TMask outline = MaskFromDistance(width, height, [&](float x, float y) { return std::abs(plate(x, y)) - 0.5f; });
    img.Paint(outline, 0, 0, hot ? Rgb(255, 226, 140) : Rgb(44, 38, 76), hot ? 0.9f : 0.85f);

    TLetterOptions o;
    o.Tracking = large ? 3.0f : 1.0f;
    TLettering text = Letter(kSansBold, large ? 22.0f : 12.5f, label, o);
    float cx = (l + r) * 0.5f, cy = (t + b) * 0.5f;
    int x = int(std::lround(cx - text.InkWidth() * 0.5f - text.InkLeft));
    int baseline = int(std::lround(cy + text.InkHeight() * 0.5f));
    TRgbF ink = hot ? Rgb(255, 232, 150) : Rgb(236, 236, 255);
    TMask shadow = Blur(Grown(text.Mask, 3), 1.0f);
    img.Paint(shadow, x - text.PenX - 3 + 1, baseline - text.Baseline - 3 + 1, Rgb(20, 16, 40), 0.7f);
    PaintLettering(img, text, x, baseline, ink);
    return img;
}

}  // namespace qv::art
