// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/Color.h"
#include "framework/Component.h"

namespace qv {

class TCanvas;
class TFont;

// A painter with no state of its own: lightness gradients in one colour,
// gradient boxes, greying an area, a two-tone web button with a drop shadow
// and a fixed-size glossy pill button. Everything goes through one colour
// model, hue, saturation and lightness on a 0..240 scale; it is public so
// that other buttons can share it.
//
// The drawing operations leave the surface's pen colour, brush colour and
// brush style as they set them; pen width and style and the copy mode are
// put back as they were.
class KelGraphic : public TComponent {
public:
    explicit KelGraphic(TComponent* owner = nullptr);

    // Lightness the plain gradients fade towards, and the web button's.
    static constexpr int GradientTarget = 220;
    static constexpr int WebButtonTarget = 160;

    // Size of the pill button, whatever rectangle it is given.
    static constexpr int AquaWidth = 140;
    static constexpr int AquaHeight = 32;

    // How the web button writes its caption.
    enum class TCaptionInk { Black, FontColor };

    // R, G, B 0..255 → hue 0..239 (a grey gets 160), saturation 0..240,
    // lightness 0..240.
    static void RGB2HSL(int R, int G, int B, int& H, int& S, int& L);
    // Clamps H to 0..239 and S, L to 0..240, hands the clamped values back,
    // and gives the colour as R, G, B 0..255.
    static void HSL2RGB(int& H, int& S, int& L, int& R, int& G, int& B);
    // One channel from the two lightness bounds and a hue in degrees.
    static int ToRGB(float m1, float m2, float hue);

    // Horizontal lines in the colour's hue and saturation whose lightness
    // moves from the colour's own towards target. Direction 1 starts at the
    // top, direction 0 at the bottom; other directions draw nothing. Each
    // line covers left..right-2.
    static void LightnessGradient(TCanvas& canvas, TColor color, int direction, int left, int top, int right,
                                  int bottom, int target);

    // Modes 0 and 1 shade the whole rectangle (0 lightest at the top, 1 at
    // the bottom); 2 and 3 shade two halves towards or away from the middle.
    static void Gradient(TCanvas& canvas, TColor color, int mode, int left, int top, int right, int bottom);
    static void GradientRect(TCanvas& canvas, TColor color, TColor outline, int mode, int left, int top, int right,
                             int bottom);
    static void GradientRound(TCanvas& canvas, TColor color, TColor outline, TColor corner, int mode, int left, int top,
                              int right, int bottom);
    // Types 0..3 split a quarter from the top, 4..7 a quarter from the bottom.
    static void GradientOffice(TCanvas& canvas, TColor color, TColor outline, TColor corner, int type, int left,
                               int top, int right, int bottom);
    static void Gray(TCanvas& canvas, int left, int top, int right, int bottom);

    static void ButtonWebNormal(TCanvas& canvas, TColor upper, TColor lower, TColor outline, std::string_view caption,
                                const TFont& font, int shadowSize, int shadowStrength, int left, int top, int right,
                                int bottom, TCaptionInk ink = TCaptionInk::Black);
    // The two unused arguments are kept so that callers written for the
    // full signature still fit.
    static void AquaButton(TCanvas& canvas, TColor color, std::int32_t unused1, std::int32_t unused2, int shadowSize,
                           int left, int top, int right, int bottom, int shadowStrength);
};

}  // namespace qv
