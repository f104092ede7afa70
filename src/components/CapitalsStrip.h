// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

namespace qv {

// Column layout of the capitals alphabet strip that the bitmap-alphabet text
// fields draw from: only A to Z, 0 to 9 and % have glyphs, each copied from
// columns CapitalGlyphLeft(c) up to (not including) CapitalGlyphRight(c);
// background-only gaps lie between them. Columns 0 to 3 are plain background,
// and a space is drawn as those four columns twice. The strip is 36 pixels
// high; glyph rows are 0 to 34.
inline constexpr int kCapitalsWidth = 1339;
inline constexpr int kCapitalsHeight = 36;
inline constexpr int kCapitalsGlyphRows = 35;
inline constexpr int kCapitalsSpaceColumns = 4;
inline constexpr int kCapitalsSpaceWidth = 2 * kCapitalsSpaceColumns;

struct TCapitalGlyph {
    char Code;
    std::int16_t Left;
    std::int16_t Right;
};

inline constexpr std::array<TCapitalGlyph, 37> kCapitalGlyphs = {{
    {'A', 4, 28},      {'B', 41, 65},     {'C', 71, 104},    {'D', 109, 140},   {'E', 150, 170},   {'F', 186, 209},
    {'G', 218, 246},   {'H', 256, 280},   {'I', 297, 310},   {'J', 331, 346},   {'K', 363, 390},   {'L', 405, 421},
    {'M', 431, 464},   {'N', 472, 496},   {'O', 503, 536},   {'P', 544, 569},   {'Q', 575, 609},   {'R', 616, 641},
    {'S', 654, 673},   {'T', 687, 713},   {'U', 724, 748},   {'V', 758, 785},   {'W', 791, 824},   {'X', 830, 857},
    {'Y', 866, 894},   {'Z', 903, 928},   {'0', 944, 968},   {'1', 985, 998},   {'2', 1016, 1040}, {'3', 1054, 1073},
    {'4', 1088, 1112}, {'5', 1125, 1146}, {'6', 1159, 1184}, {'7', 1196, 1219}, {'8', 1232, 1256}, {'9', 1267, 1297},
    {'%', 1300, 1337},
}};

// Index into kCapitalGlyphs, or -1 for a character without a glyph.
constexpr int CapitalGlyphIndex(int code) {
    if (code >= 'A' && code <= 'Z') return code - 'A';
    if (code >= '0' && code <= '9') return 26 + (code - '0');
    if (code == '%') return 36;
    return -1;
}
constexpr bool IsCapitalGlyph(int code) { return CapitalGlyphIndex(code) >= 0; }
// Characters without a glyph have an empty column range.
constexpr int CapitalGlyphLeft(int code) {
    int i = CapitalGlyphIndex(code);
    return i < 0 ? 0 : kCapitalGlyphs[static_cast<std::size_t>(i)].Left;
}
constexpr int CapitalGlyphRight(int code) {
    int i = CapitalGlyphIndex(code);
    return i < 0 ? 0 : kCapitalGlyphs[static_cast<std::size_t>(i)].Right;
}
constexpr int CapitalGlyphWidth(int code) { return CapitalGlyphRight(code) - CapitalGlyphLeft(code); }

// Every entry sits at its own index, and the ranges run left to right.
constexpr bool CapitalGlyphTableIsOrdered() {
    int previousRight = kCapitalsSpaceColumns;
    for (std::size_t i = 0; i < kCapitalGlyphs.size(); ++i) {
        const TCapitalGlyph& g = kCapitalGlyphs[i];
        if (CapitalGlyphIndex(g.Code) != static_cast<int>(i) || g.Left < previousRight || g.Right <= g.Left)
            return false;
        previousRight = g.Right;
    }
    return previousRight <= kCapitalsWidth;
}

static_assert(CapitalGlyphTableIsOrdered());
static_assert(CapitalGlyphWidth('A') == 24 && CapitalGlyphWidth('1') == 13 && CapitalGlyphWidth('%') == 37);
static_assert(CapitalGlyphLeft('0') == 944 && CapitalGlyphRight('Z') == 928);

}  // namespace qv
