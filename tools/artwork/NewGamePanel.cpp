// SPDX-License-Identifier: MIT
// The new-game panel: a grey plate in a bevelled violet frame, with two
// engraved groups, the words PLAYER, TABLE and LEVEL before their fields,
// sunken rims round the fields that take input and figures, and room for the
// OK button.

#include <algorithm>
#include <cmath>

#include "Artwork.h"
#include "Lettering.h"
#include "Palette.h"

namespace qv::art {

namespace {

constexpr int kWidth = 671;
constexpr int kHeight = 674;
// The panel is shown 673 rows high; the last row of the bitmap never shows.
constexpr int kShown = 673;
constexpr int kFrameWidth = 9;
constexpr int kFieldHeight = 35;

struct TField {
    int Left, Top, Width;
};
// Fields that take input or show figures; the label fields get no rim.
constexpr TField kName{208, 48, 433};
constexpr TField kTable{208, 96, 257};
constexpr TField kLevel{208, 144, 41};
constexpr TField kFigures[] = {{328, 352, 129}, {328, 400, 129}, {328, 448, 129}};
// The words before the first three fields end this far left of them.
constexpr int kWordGap = 14;

void Rim(TImageF& img, const TField& f) {
    RectBevel(img, f.Left - 2, f.Top - 2, f.Left + f.Width + 2, f.Top + kFieldHeight + 2, 2, 0.45f, TRelief::Sunken);
}

// An engraved group outline with a legend set into its top edge.
void Group(TImageF& img, int l, int t, int r, int b, const char* legend) {
    TLetterOptions spaced;
    spaced.Tracking = 3.0f;
    if (*legend == 0) {
        // A plain rule.
        for (int x = l; x < r; ++x) {
            img.At(x, t) = Shade(img.At(x, t), -0.28f);
            img.At(x, t + 1) = Shade(img.At(x, t + 1), 0.42f);
        }
        return;
    }
    TLettering text = Letter(kSansBold, 13, legend, spaced);
    int textL = l + 22, textR = textL + int(std::ceil(text.InkRight)) + 2;
    auto dark = [&](int x, int y) { img.At(x, y) = Shade(img.At(x, y), -0.28f); };
    auto light = [&](int x, int y) { img.At(x, y) = Shade(img.At(x, y), 0.42f); };
    for (int x = l; x < r; ++x) {
        if (x < textL - 8 || x > textR + 8) {
            dark(x, t);
            light(x, t + 1);
        }
        dark(x, b);
        light(x, b + 1);
    }
    for (int y = t + 1; y < b; ++y) {
        dark(l, y);
        light(l + 1, y);
        dark(r - 1, y);
        light(r, y);
    }
    light(r, b + 1);
    int baseline = t + int(std::lround(text.InkHeight() * 0.5f));
    img.Paint(Subtract(Shifted(text.Mask, 1, 1), text.Mask), textL - text.PenX, baseline - text.Baseline, kWhite, 0.4f);
    PaintLettering(img, text, textL, baseline, kInk);
}

void Word(TImageF& img, const TField& f, const char* word) {
    PaintCapitals(img, f.Left - kWordGap - CapitalsWidth(word), f.Top, word);
}

}  // namespace

TImageF DrawNewGamePanel() {
    TImageF img(kWidth, kHeight, kFieldGrey);
    // The frame: violet, raised, with a crisp dark outer line and a step down
    // to the plate.
    for (int y = 0; y < kShown; ++y)
        for (int x = 0; x < kWidth; ++x) {
            int d = std::min({x, y, kWidth - 1 - x, kShown - 1 - y});
            if (d >= kFrameWidth) continue;
            float k = float(y) / float(kShown);
            TRgbF c = Mix(Rgb(118, 108, 170), Rgb(78, 70, 120), k);
            c.R += 1.2f * Grain(x, y, 41);
            c.G += 1.2f * Grain(x, y, 41);
            c.B += 1.2f * Grain(x, y, 41);
            bool topLeft = (d == y || d == x) && !(d == kWidth - 1 - x) && !(d == kShown - 1 - y);
            if (d == 0) {
                c = Rgb(40, 34, 68);
            } else if (d < 4) {
                c = Shade(c, topLeft ? 0.38f - 0.07f * float(d) : -0.3f + 0.05f * float(d));
            } else if (d >= kFrameWidth - 2) {
                // The step down onto the plate: shadow on top-left, light on bottom-right.
                float step = 0.15f * float(d - (kFrameWidth - 2));
                c = Shade(kFieldGrey, topLeft ? -0.42f + step : 0.45f - step);
            }
            img.At(x, y) = c;
        }
    for (int x = 0; x < kWidth; ++x) img.At(x, kHeight - 1) = Rgb(40, 34, 68);

    Group(img, 24, 24, kWidth - 24, 204, "NEW GAME");
    Word(img, kName, "PLAYER");
    Word(img, kTable, "TABLE");
    Word(img, kLevel, "LEVEL");
    for (const TField& f : {kName, kTable, kLevel}) Rim(img, f);

    Group(img, 24, 250, kWidth - 24, 508, "STATISTICS");
    for (const TField& f : kFigures) Rim(img, f);

    // How the fields work, for the newcomer.
    TLettering help = Letter(kSans, 14, "Click a field to change it, then press OK to start.");
    int hx = int(std::lround((kWidth - help.InkWidth()) * 0.5f - help.InkLeft));
    img.Paint(Subtract(Shifted(help.Mask, 1, 1), help.Mask), hx - help.PenX, 556 - help.Baseline, kWhite, 0.4f);
    PaintLettering(img, help, hx, 556, Mix(kInk, kFieldGrey, 0.1f));

    // The button bar: a rule, then the maker's mark beside the OK button.
    Group(img, 24, 596, kWidth - 24, 596, "");
    TLetterOptions spaced;
    spaced.Tracking = 4.0f;
    TLettering mark = Letter(kSerifBold, 22, "QUORVASTEL", spaced);
    TLettering sub = Letter(kSansBold, 11, "SUDOKU", TLetterOptions{.Tracking = 9.0f});
    int mx = 40, baseline = 640;
    img.Paint(Subtract(Shifted(mark.Mask, 1, 1), mark.Mask), mx - mark.PenX, baseline - mark.Baseline, kWhite, 0.45f);
    PaintLettering(img, mark, mx, baseline, Mix(kInk, kFieldGrey, 0.2f));
    int sx = mx + int(mark.InkRight) + 16;
    img.Paint(Subtract(Shifted(sub.Mask, 1, 1), sub.Mask), sx - sub.PenX, baseline - sub.Baseline, kWhite, 0.45f);
    PaintLettering(img, sub, sx, baseline, Mix(kInk, kFieldGrey, 0.2f));
    return img;
}

}  // namespace qv::art
