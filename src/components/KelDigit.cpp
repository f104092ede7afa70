// SPDX-License-Identifier: MIT
#include "KelDigit.h"

#include <initializer_list>

#include "framework/Canvas.h"

namespace qv {

namespace {

constexpr TColor kSilver = RGB(192, 192, 192);
constexpr TColor kLightGrey = RGB(220, 220, 220);
constexpr TColor kScreen = RGB(7, 7, 7);
constexpr TColor kSegmentEdge = RGB(0, 128, 0);
constexpr TColor kSegmentFace = RGB(0, 255, 0);

// Horizontal bar halves at the top (S1, S2), middle (S9, S10) and bottom
// (S17, S18); vertical bars in three columns and four rows (S3-S8, S11-S16);
// one diagonal per quadrant and direction (S19-S26).
constexpr std::array<KelDigit::TSegment, KelDigit::kSegmentCount> kSegments = {{
    {{{7, 6}, {8, 5}, {14, 5}, {15, 6}, {14, 7}, {8, 7}}},           // S1
    {{{17, 6}, {18, 5}, {24, 5}, {25, 6}, {24, 7}, {18, 7}}},        // S2
    {{{6, 7}, {7, 8}, {7, 13}, {6, 14}, {5, 13}, {5, 8}}},           // S3
    {{{16, 7}, {17, 8}, {17, 13}, {16, 14}, {15, 13}, {15, 8}}},     // S4
    {{{26, 7}, {27, 8}, {27, 13}, {26, 14}, {25, 13}, {25, 8}}},     // S5
    {{{6, 16}, {7, 17}, {7, 22}, {6, 23}, {5, 22}, {5, 17}}},        // S6
    {{{16, 16}, {17, 17}, {17, 22}, {16, 23}, {15, 22}, {15, 17}}},  // S7
    {{{26, 16}, {27, 17}, {27, 22}, {26, 23}, {25, 22}, {25, 17}}},  // S8
    {{{7, 24}, {8, 23}, {14, 23}, {15, 24}, {14, 25}, {8, 25}}},     // S9
    {{{17, 24}, {18, 23}, {24, 23}, {25, 24}, {24, 25}, {18, 25}}},  // S10
    {{{6, 25}, {7, 26}, {7, 31}, {6, 32}, {5, 31}, {5, 26}}},        // S11
    {{{16, 25}, {17, 26}, {17, 31}, {16, 32}, {15, 31}, {15, 26}}},  // S12
    {{{26, 25}, {27, 26}, {27, 31}, {26, 32}, {25, 31}, {25, 26}}},  // S13
    {{{6, 34}, {7, 35}, {7, 40}, {6, 41}, {5, 40}, {5, 35}}},        // S14
    {{{16, 34}, {17, 35}, {17, 40}, {16, 41}, {15, 40}, {15, 35}}},  // S15
    {{{26, 34}, {27, 35}, {27, 40}, {26, 41}, {25, 40}, {25, 35}}},  // S16
    {{{7, 42}, {8, 41}, {13, 41}, {14, 42}, {13, 43}, {8, 43}}},     // S17
    {{{17, 42}, {18, 41}, {23, 41}, {24, 42}, {23, 43}, {18, 43}}},  // S18
    {{{7, 16}, {7, 15}, {14, 8}, {15, 8}, {15, 9}, {8, 16}}},        // S19
    {{{25, 16}, {24, 16}, {17, 9}, {17, 8}, {18, 8}, {25, 15}}},     // S20
    {{{7, 32}, {8, 32}, {15, 39}, {15, 40}, {14, 40}, {7, 33}}},     // S21
    {{{25, 32}, {25, 33}, {18, 40}, {17, 40}, {17, 39}, {24, 32}}},  // S22
    {{{7, 14}, {8, 14}, {15, 21}, {15, 22}, {14, 22}, {7, 15}}},     // S23
    {{{25, 14}, {25, 15}, {18, 22}, {17, 22}, {17, 21}, {24, 14}}},  // S24
    {{{7, 34}, {7, 33}, {14, 26}, {15, 26}, {15, 27}, {8, 34}}},     // S25
    {{{25, 34}, {24, 34}, {17, 27}, {17, 26}, {18, 26}, {25, 33}}},  // S26
}};

// The lit segments of a character by their numbers, 1 to 26.
constexpr std::uint32_t Lit(std::initializer_list<int> segments) {
    std::uint32_t mask = 0;
    for (int s : segments) mask |= std::uint32_t{1} << (s - 1);
    return mask;
}

// One row per kind, in the enumeration's order.
constexpr std::array<std::uint32_t, KelDigit::kKindCount> kLit = {
    Lit({6, 8, 9, 10, 11, 13, 14, 16, 19, 20}),              // A
    Lit({1, 3, 6, 8, 9, 10, 11, 13, 14, 17, 20, 22}),        // B
    Lit({1, 2, 3, 6, 11, 14, 17, 18}),                       // C
    Lit({1, 3, 6, 8, 11, 13, 14, 17, 20, 22}),               // D
    Lit({1, 2, 3, 6, 9, 11, 14, 17, 18}),                    // E
    Lit({1, 2, 4, 7, 9, 10, 12, 15}),                        // F
    Lit({1, 2, 3, 5, 6, 9, 10, 11, 13, 14, 16, 17, 18}),     // G
    Lit({3, 5, 6, 8, 9, 10, 11, 13, 14, 16}),                // H
    Lit({4, 7, 12, 15}),                                     // I
    Lit({5, 8, 13, 17, 22}),                                 // J
    Lit({3, 5, 6, 9, 11, 14, 16, 24, 26}),                   // K
    Lit({3, 6, 11, 14, 17, 18}),                             // L
    Lit({1, 2, 3, 4, 5, 6, 8, 11, 13, 14, 16}),              // M
    Lit({1, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 18}),  // N
    Lit({1, 2, 3, 5, 6, 8, 11, 13, 14, 16, 17, 18}),         // O
    Lit({1, 2, 3, 5, 6, 8, 9, 10, 11, 14}),                  // P
    Lit({1, 2, 3, 5, 6, 8, 11, 13, 14, 16, 17, 18, 22}),     // Q
    Lit({1, 2, 3, 5, 6, 8, 9, 10, 11, 12, 14, 15, 18}),      // R
    Lit({2, 6, 9, 10, 13, 17, 19, 22}),                      // S
    Lit({1, 2, 3, 4, 5, 7, 12, 15}),                         // T
    Lit({3, 5, 6, 8, 11, 13, 14, 16, 17, 18}),               // U
    Lit({3, 5, 6, 8, 11, 13, 21, 22}),                       // V
    Lit({3, 5, 6, 8, 11, 13, 14, 15, 16, 17, 18}),           // W
    Lit({3, 5, 14, 16, 23, 24, 25, 26}),                     // X
    Lit({3, 5, 12, 15, 23, 24}),                             // Y
    Lit({1, 2, 5, 9, 10, 14, 17, 18, 24, 25}),               // Z
    Lit({1, 2, 5, 8, 9, 10, 11, 13, 14, 16, 17, 18}),        // aa
    Lit({3, 6, 9, 10, 11, 13, 14, 16, 17, 18}),              // bb
    Lit({9, 10, 11, 14, 17, 18}),                            // cc
    Lit({5, 8, 9, 10, 11, 13, 14, 16, 17, 18}),              // dd
    Lit({6, 8, 9, 10, 13, 16, 17, 18, 19, 20}),              // ee
    Lit({2, 6, 9, 11, 14, 19}),                              // ff
    Lit({1, 2, 3, 5, 6, 8, 9, 10, 13, 17, 22}),              // gg
    Lit({3, 6, 9, 10, 11, 13, 14, 16}),                      // hh
    Lit({4, 12, 15}),                                        // ii
    Lit({4, 12, 14, 15, 17}),                                // jj
    Lit({3, 6, 9, 11, 14, 16, 24, 26}),                      // kk
    Lit({4, 7, 12, 15}),                                     // ll
    Lit({9, 10, 11, 12, 13, 14, 16}),                        // mm
    Lit({9, 11, 12, 13, 14, 15, 16, 18}),                    // nn
    Lit({9, 10, 11, 13, 14, 16, 17, 18}),                    // oo
    Lit({1, 2, 3, 5, 6, 8, 9, 10, 11, 14}),                  // pp
    Lit({1, 2, 3, 5, 6, 8, 9, 10, 13, 16}),                  // qq
    Lit({10, 12, 15}),                                       // rr
    Lit({14, 22, 25, 26}),                                   // ss
    Lit({7, 12, 15, 18}),                                    // tt
    Lit({11, 13, 14, 16, 17, 18}),                           // uu
    Lit({11, 13, 21, 22}),                                   // vv
    Lit({11, 13, 15, 21, 22}),                               // ww
    Lit({23, 24, 25, 26}),                                   // xx
    Lit({3, 5, 6, 8, 9, 10, 13, 16, 17, 18}),                // yy
    Lit({9, 14, 17, 25}),                                    // zz
    Lit({4, 7, 12, 15}),                                     // n1
    Lit({1, 2, 5, 14, 16, 17, 18, 24, 25}),                  // n2
    Lit({1, 8, 10, 13, 17, 20, 22}),                         // n3
    Lit({3, 5, 6, 8, 9, 10, 13, 16}),                        // n4
    Lit({1, 2, 3, 6, 9, 10, 13, 17, 22}),                    // n5
    Lit({1, 2, 3, 6, 9, 10, 11, 13, 14, 17, 22}),            // n6
    Lit({1, 2, 5, 8, 13, 16}),                               // n7
    Lit({1, 2, 3, 5, 6, 8, 9, 10, 11, 13, 14, 16, 17, 18}),  // n8
    Lit({1, 2, 3, 5, 6, 8, 9, 10, 13, 15, 16, 17, 18}),      // n9
    Lit({1, 2, 3, 5, 6, 8, 11, 13, 14, 16, 17, 18}),         // n0
};

}  // namespace

const std::array<KelDigit::TSegment, KelDigit::kSegmentCount>& KelDigit::Segments() { return kSegments; }

std::uint32_t KelDigit::LitSegments(TKindKelDigit kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < kLit.size() ? kLit[index] : 0;
}

KelDigit::KelDigit(TComponent* owner) : TGraphicControl(owner) {
    FWidth = kWidth;
    FHeight = kHeight;
}

void KelDigit::SetKind(TKindKelDigit v) {
    FKind = v;
    Repaint();
}

void KelDigit::SetBounds(int left, int top, int, int) { TGraphicControl::SetBounds(left, top, kWidth, kHeight); }

namespace {

// The whole character with its top-left corner at the canvas's (0, 0):
// bezel, screen, then the lit segments in increasing order.
void DrawFace(TCanvas& c, TKindKelDigit kind) {
    c.Brush().Style = TBrushStyle::bsSolid;
    c.Pen().Style = TPenStyle::psSolid;
    c.Pen().Width = 1;
    // The bezel: silver, dark on the left and top, light on the right and
    // bottom, so it looks set into the panel.
    c.Brush().Color = kSilver;
    c.Pen().Color = kSilver;
    c.FillRect({0, 0, KelDigit::kWidth, KelDigit::kHeight});
    c.Pen().Color = clBlack;
    c.MoveTo(0, 48);
    c.LineTo(0, 0);
    c.LineTo(32, 0);
    c.Pen().Color = kLightGrey;
    c.MoveTo(31, 0);
    c.LineTo(31, 47);
    c.LineTo(0, 47);
    // The screen.
    c.Brush().Color = kScreen;
    c.Pen().Color = kScreen;
    c.RoundRect(2, 2, 30, 46, 6, 6);
    // Unlit segments are not drawn: the screen shows through.
    c.Pen().Color = kSegmentEdge;
    c.Brush().Color = kSegmentFace;
    const std::uint32_t lit = KelDigit::LitSegments(kind);
    for (int s = 0; s < KelDigit::kSegmentCount; ++s)
        if (lit & (std::uint32_t{1} << s)) c.Polygon(kSegments[static_cast<std::size_t>(s)]);
}

}  // namespace

void KelDigit::Paint() {
    // Painting is frequent and the face only changes with the kind: draw it
    // once, then copy it.
    if (FFaceKind != static_cast<int>(FKind) || FFace.Empty()) {
        FFace.SetSize(kWidth, kHeight);
        DrawFace(FFace.Canvas(), FKind);
        FFaceKind = static_cast<int>(FKind);
    }
    Canvas().Draw(0, 0, FFace);
}

}  // namespace qv
