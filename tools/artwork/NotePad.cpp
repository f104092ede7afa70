// SPDX-License-Identifier: MIT
// The note pad: nine small keys in a frame, the notes' digits on them. A key
// that is up is light with a dark digit; a key that is down, a note taken,
// is sunk in the digits' violet with a light digit.

#include <cmath>
#include <string>

#include "Artwork.h"
#include "Lettering.h"
#include "Palette.h"
#include "game/NoteLayout.h"

namespace qv::art {

namespace {

void DrawKey(TImageF& img, int left, const TRect& key, int digit, bool down) {
    const float l = float(left + key.Left) + 1.0f, t = float(key.Top) + 1.0f;
    const float r = float(left + key.Right) - 1.0f, b = float(key.Bottom) - 1.0f;
    auto plate = [&](float x, float y) { return RoundRectDistance(x, y, l, t, r, b, 3.0f); };
    TMask shape = MaskFromDistance(img.Width(), img.Height(), plate);
    img.Paint(shape, 0, 0, down ? kDigitBlue : Rgb(226, 226, 218));
    TMask bevel = BevelLight(img.Width(), img.Height(), plate, 2.0f);
    if (down)
        for (float& v : bevel.Data()) v = -v;
    img.Light(bevel, 0, 0, 0.4f);
    TLettering text = Letter(kSans, 16, std::string(1, char('0' + digit)));
    int x = int(std::lround((l + r) * 0.5f - text.InkWidth() * 0.5f - text.InkLeft));
    int baseline = int(std::lround((t + b) * 0.5f - text.InkHeight() * 0.5f - text.InkTop));
    PaintLettering(img, text, x, baseline, down ? Rgb(246, 246, 255) : kNoteInk);
}

}  // namespace

TImageF DrawNotePad() {
    constexpr int size = TNoteLayout::kPadSize;
    TImageF img(2 * size, size, kFrameDeep);
    for (int half = 0; half < 2; ++half) {
        const int left = half * size;
        RectBevel(img, left, 0, left + size, size, TNoteLayout::kPadFrame, 0.35f, TRelief::Raised);
        for (int d = 1; d <= 9; ++d) DrawKey(img, left, TNoteLayout::PadKey(d), d, half == 1);
    }
    return img;
}

}  // namespace qv::art
