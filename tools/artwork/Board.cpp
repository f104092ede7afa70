// SPDX-License-Identifier: MIT
// The board picture: a blue frame holding nine raised box panels, each with
// 3 × 3 sunken wells exactly under the cell stamps, and a sunken name strip
// under the board for the player line.

#include <algorithm>
#include <array>
#include <cmath>

#include "Artwork.h"
#include "Palette.h"

namespace qv::art {

namespace {

constexpr int kWidth = 710;
constexpr int kHeight = 768;
constexpr int kCell = 58;
// Where the game stamps its cells.
constexpr std::array<int, 9> kCellX = {53, 118, 182, 274, 339, 403, 498, 563, 627};
constexpr std::array<int, 9> kCellY = {34, 100, 165, 258, 324, 389, 482, 548, 613};
// Box panels reach this far beyond their outer wells.
constexpr int kPanelPad = 10;
// The player line: text rows 690..728 from x = 41; its strip gives the text
// a little room on the left and reaches a little past the panels above it.
constexpr int kNameLeft = 35;
constexpr int kNameTop = 690;
constexpr int kNameHeight = 39;
constexpr int kNameRight = 703;

// The frame's surface: a deep blue-violet, lighter at the top, with a faint
// brushed grain.
TRgbF FrameColour(int x, int y) {
    float t = float(y) / float(kHeight);
    TRgbF c = Mix(kFrameTop, kFrameBottom, t);
    float grain = 1.8f * Grain(x, y, 21) + 2.2f * ValueNoise(float(x), float(y) * 6.0f, 40.0f, 22) +
                  1.5f * ValueNoise(float(x), float(y), 90.0f, 23);
    return {c.R + grain, c.G + grain, c.B + grain * 1.2f};
}

void DrawWell(TImageF& img, const TImageF& cell, int x, int y) {
    // Two pixel rim just outside the stamp: shadow on top-left, light on
    // bottom-right, so the cell sits below the panel's surface.
    RectBevel(img, x - 2, y - 2, x + kCell + 2, y + kCell + 2, 2, 0.42f, TRelief::Sunken);
    img.Paste(cell, x, y);
}

void DrawPanel(TImageF& img, int l, int t, int r, int b) {
    const float radius = 7;
    auto dist = [&](float x, float y) {
        return RoundRectDistance(x, y, float(l), float(t), float(r), float(b), radius);
    };
    // Drop shadow on the frame.
    TMask shape = MaskFromDistance(kWidth, kHeight, dist);
    TMask shadow = Blur(Shifted(shape, 3, 4), 4.0f);
    img.Paint(shadow, 0, 0, Rgb(20, 20, 60), 0.55f);
    // Face: the ground colour with a gentle fall of light.
    img.Paint(shape, 0, 0, [&](int x, int y) {
        float ty = float(y - t) / float(b - t);
        float tx = float(x - l) / float(r - l);
        TRgbF c = Mix(Rgb(152, 163, 250), Rgb(120, 131, 230), 0.75f * ty + 0.25f * tx);
        float grain = 1.2f * Grain(x, y, 31) + 1.0f * ValueNoise(float(x), float(y), 9.0f, 32);
        return TRgbF{c.R + grain, c.G + grain, c.B + grain};
    });
    img.Light(BevelLight(kWidth, kHeight, dist, 4.0f), 0, 0, 0.42f);
    // A crisp dark outline holds the edge.
    TMask outline =
        MaskFromDistance(kWidth, kHeight, [&](float x, float y) { return std::abs(dist(x, y) + 0.1f) - 0.55f; });
    img.Paint(outline, 0, 0, kFrameDeep, 0.75f);
}

// A small domed screw head in a frame corner.
void DrawScrew(TImageF& img, float cx, float cy) {
    const float r = 6.0f;
    TImageF head = Supersampled(16, 16, 4, [&](float x, float y) {
        float dx = x - 8, dy = y - 8;
        float light = -(dx + dy) / (2 * r);
        TRgbF c = Shade(Rgb(150, 158, 220), light * 0.45f);
        // The slot.
        float along = (dx - dy) * 0.7071f, across = (dx + dy) * 0.7071f;
        if (std::abs(across) < 0.9f && std::abs(along) < r - 1.2f) c = Rgb(52, 56, 120);
        return c;
    });
    // Recess ring, then the head.
    TMask ring = MaskFromDistance(
        16, 16, [&](float x, float y) { return std::abs(std::hypot(x - 8, y - 8) - (r + 0.6f)) - 0.8f; });
    int ox = int(cx) - 8, oy = int(cy) - 8;
    img.Paint(ring, ox, oy, Rgb(40, 44, 120), 0.5f);
    TMask disc = MaskFromDistance(16, 16, [&](float x, float y) { return std::hypot(x - 8, y - 8) - r; });
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (disc.At(x, y) > 0) img.Blend(ox + x, oy + y, head.At(x, y), disc.At(x, y));
}

}  // namespace

TImageF DrawBoard() {
    TImageF img(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) img.At(x, y) = FrameColour(x, y);
    // The frame's own edge, raised.
    RectBevel(img, 0, 0, kWidth, kHeight, 4, 0.35f, TRelief::Raised);

    TImageF cell = TImageF(kCell, kCell);
    {
        TImageF strip = DrawCellStrip();
        cell.PasteRect(strip, 0, 0, kCell, kCell, 0, 0);
    }
    for (int by = 0; by < 3; ++by)
        for (int bx = 0; bx < 3; ++bx) {
            int l = kCellX[std::size_t(bx * 3)] - kPanelPad;
            int r = kCellX[std::size_t(bx * 3 + 2)] + kCell + kPanelPad;
            int t = kCellY[std::size_t(by * 3)] - kPanelPad;
            int b = kCellY[std::size_t(by * 3 + 2)] + kCell + kPanelPad;
            DrawPanel(img, l, t, r, b);
        }
    for (int y : kCellY)
        for (int x : kCellX) DrawWell(img, cell, x, y);

    // The name strip: a sunken channel whose floor is the alphabet's ground,
    // so the player line drawn into it shows no seams.
    RectBevel(img, kNameLeft - 3, kNameTop - 3, kNameRight + 3, kNameTop + kNameHeight + 3, 3, 0.4f, TRelief::Sunken);
    img.FillRect(kNameLeft, kNameTop, kNameRight, kNameTop + kNameHeight, kGround);

    for (auto [x, y] : std::array<std::array<float, 2>, 2>{{{18, 749}, {692, 749}}}) DrawScrew(img, x, y);
    return img;
}

}  // namespace qv::art
