// SPDX-License-Identifier: MIT
// The right panel: the title lettering, the plain ground the status texts are
// stamped on, sockets under the LEDs, and the dark scoreboard behind the
// high-score list and its caption.

#include <algorithm>
#include <cmath>

#include "Artwork.h"
#include "Lettering.h"
#include "Palette.h"

namespace qv::art {

namespace {

constexpr int kWidth = 314;
constexpr int kHeight = 768;
// The panel's left edge is window x 710.
constexpr int kLeft = 710;
// The high-score list and its caption, in panel coordinates.
constexpr int kListLeft = 736 - kLeft;
constexpr int kListTop = 432;
constexpr int kListRight = kListLeft + 225;
constexpr int kListBottom = kListTop + 232;
constexpr int kCaptionTop = 408;
// LED places, in panel coordinates.
constexpr int kLedLeft = 984 - kLeft;
constexpr int kLedTops[] = {248, 260, 272, 288, 300, 312};
// The controls stand left of the panel's middle: lettering is centred on the
// NEW GAME button (window x 716, 272 wide) instead.
constexpr float kAxis = 716 - kLeft + 136;

// Lettering pressed into the ground: ink with a light lower-right edge.
void PaintPressed(TImageF& img, const TLettering& l, int x, int baseline, TRgbF ink, float highlight) {
    TMask edge = Subtract(Shifted(l.Mask, 1, 1), l.Mask);
    img.Paint(edge, x - l.PenX, baseline - l.Baseline, kWhite, highlight);
    img.Paint(l.Mask, x - l.PenX, baseline - l.Baseline, ink);
}

// A thin engraved line: dark above, light below.
void Groove(TImageF& img, int l, int r, int y) {
    for (int x = l; x < r; ++x) {
        // Fade in and out at the ends.
        float fade = std::clamp(std::min(float(x - l), float(r - 1 - x)) / 24.0f, 0.0f, 1.0f);
        img.At(x, y) = Shade(img.At(x, y), -0.22f * fade);
        img.At(x, y + 1) = Shade(img.At(x, y + 1), 0.3f * fade);
    }
}

void DrawTitle(TImageF& img) {
    TLetterOptions spaced;
    spaced.Tracking = 1.0f;
    TLettering title = Letter(kSerifBold, 33, "QUORVASTEL", spaced);
    int x = int(std::lround(kAxis - title.InkWidth() * 0.5f - title.InkLeft));
    // The letters catch more light at the top.
    const float top = 50 + title.InkTop, height = title.InkHeight();
    img.Paint(Subtract(Shifted(title.Mask, 1, 1), title.Mask), x - title.PenX, 50 - title.Baseline, kWhite, 0.5f);
    img.Paint(title.Mask, x - title.PenX, 50 - title.Baseline, [&](int, int y) {
        return Mix(Rgb(118, 108, 170), Rgb(68, 60, 102), std::clamp((float(y) - top) / height, 0.0f, 1.0f));
    });
    TLetterOptions wide;
    wide.Tracking = 9.0f;
    TLettering sub = Letter(kSansBold, 15, "SUDOKU", wide);
    int sx = int(std::lround(kAxis - sub.InkWidth() * 0.5f - sub.InkLeft));
    PaintPressed(img, sub, sx, 80, kInk, 0.45f);
    // Ornamental rules either side of the subtitle, ending in small diamonds.
    int gap = 17;
    int subL = sx + int(sub.InkLeft) - gap, subR = sx + int(sub.InkRight) + gap;
    Groove(img, int(kAxis) - 128, subL, 73);
    Groove(img, subR, int(kAxis) + 128, 73);
    for (float cx : {float(subL) + 3.0f, float(subR) - 3.0f}) {
        TMask diamond = MaskFromDistance(kWidth, 90, [&](float px, float py) {
            return (std::abs(px - cx) + std::abs(py - 74.0f)) * 0.7071f - 2.4f;
        });
        img.Paint(diamond, 0, 0, kInk);
    }
}

void DrawLedSocket(TImageF& img, int left, int top) {
    const float cx = float(left) + 5.5f, cy = float(top) + 5.0f, r = 4.1f;
    TImageF socket = Supersampled(11, 10, 6, [&](float x, float y) {
        float dx = x + float(left) - cx, dy = y + float(top) - cy;
        float d = std::hypot(dx, dy);
        TRgbF ground = kGround;
        if (d > r + 1.2f) return ground;
        if (d > r) return Shade(ground, -0.12f * (1.0f - (d - r) / 1.2f));
        // An empty hollow: shadowed at the top-left, lit at the bottom-right.
        float light = (dx + dy) / (2 * r);
        return Shade(Rgb(124, 134, 226), light * 0.25f);
    });
    img.Paste(socket, left, top);
}

void DrawScoreboard(TImageF& img) {
    const float l = float(kListLeft - 10), t = float(kCaptionTop - 8), r = float(kListRight + 10),
                b = float(kListBottom + 10);
    auto bezel = [&](float x, float y) { return RoundRectDistance(x, y, l, t, r, b, 9.0f); };
    TMask shape = MaskFromDistance(kWidth, kHeight, bezel);
    img.Paint(Blur(Shifted(shape, 2, 3), 3.0f), 0, 0, Rgb(30, 30, 80), 0.45f);
    img.Paint(shape, 0, 0, [&](int, int y) {
        float k = std::clamp((float(y) - t) / (b - t), 0.0f, 1.0f);
        return Mix(Rgb(96, 88, 138), Rgb(58, 52, 90), k);
    });
    img.Light(BevelLight(kWidth, kHeight, bezel, 3.5f), 0, 0, 0.4f);
    TMask outline = MaskFromDistance(kWidth, kHeight, [&](float x, float y) { return std::abs(bezel(x, y)) - 0.5f; });
    img.Paint(outline, 0, 0, Rgb(40, 36, 70), 0.8f);

    // The black screen the list is drawn on, set into the bezel; at the top
    // it starts right at the list, leaving the caption all the room above.
    RectBevel(img, kListLeft - 4, kListTop - 2, kListRight + 4, kListBottom + 4, 2, 0.45f, TRelief::Sunken);
    img.FillRect(kListLeft - 2, kListTop, kListRight + 2, kListBottom + 2, kBlack);
}

}  // namespace

TImageF DrawRightPanel() {
    TImageF img(kWidth, kHeight, kGround);
    // The seam against the board, and a raised edge round the rest.
    for (int y = 0; y < kHeight; ++y) {
        img.At(0, y) = Shade(kGround, -0.35f);
        img.At(1, y) = Shade(kGround, 0.3f);
        img.At(2, y) = Shade(kGround, 0.12f);
    }
    for (int x = 1; x < kWidth; ++x) {
        img.At(x, 0) = Shade(kGround, 0.3f);
        img.At(x, 1) = Shade(kGround, 0.12f);
        img.At(x, kHeight - 1) = Shade(kGround, -0.35f);
        img.At(x, kHeight - 2) = Shade(kGround, -0.15f);
    }
    for (int y = 1; y < kHeight - 1; ++y) {
        img.At(kWidth - 1, y) = Shade(kGround, -0.35f);
        img.At(kWidth - 2, y) = Shade(kGround, -0.15f);
    }

    DrawTitle(img);
    Groove(img, int(kAxis) - 132, int(kAxis) + 132, 376);
    for (int top : kLedTops) DrawLedSocket(img, kLedLeft, top);
    DrawScoreboard(img);

    TLetterOptions spaced;
    spaced.Tracking = 3.0f;
    TLettering footer = Letter(kSansBold, 11, "VERSION 1.0", spaced);
    int fx = int(std::lround(kAxis - footer.InkWidth() * 0.5f - footer.InkLeft));
    PaintPressed(img, footer, fx, 740, Mix(kInk, kGround, 0.25f), 0.35f);
    Groove(img, int(kAxis) - 110, int(kAxis) + 110, 716);
    return img;
}

}  // namespace qv::art
