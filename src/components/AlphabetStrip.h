// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

namespace qv {

// Column layout of the text alphabet strip: the glyphs of byte codes 0x20 to
// 0x83 stand side by side, code n covering columns TextGlyphLeft(n) up to
// (not including) TextGlyphRight(n). The strip is 39 pixels high.
inline constexpr int kTextAlphabetFirst = 0x20;
inline constexpr int kTextAlphabetLast = 0x83;
inline constexpr int kTextAlphabetHeight = 39;
inline constexpr int kTextAlphabetWidth = 2095;

inline constexpr std::array<std::int16_t, kTextAlphabetLast - kTextAlphabetFirst + 1> kTextGlyphRightEdges = {
    10,   27,   47,   74,   97,   134,  165,  175,  190,  205,   // 0x20-0x29
    225,  255,  270,  279,  294,  308,  331,  354,  377,  400,   // 0x2A-0x33
    423,  446,  469,  492,  515,  538,  553,  568,  588,  618,   // 0x34-0x3D
    638,  659,  689,  713,  736,  766,  795,  814,  833,  858,   // 0x3E-0x47
    883,  896,  908,  934,  948,  981,  1005, 1035, 1058, 1088,  // 0x48-0x51
    1112, 1129, 1150, 1174, 1195, 1228, 1248, 1268, 1289, 1304,  // 0x52-0x5B
    1318, 1333, 1353, 1373, 1393, 1417, 1440, 1463, 1486, 1508,  // 0x5C-0x65
    1522, 1545, 1567, 1580, 1594, 1616, 1628, 1659, 1681, 1703,  // 0x66-0x6F
    1726, 1749, 1762, 1777, 1791, 1813, 1829, 1860, 1881, 1903,  // 0x70-0x79
    1923, 1938, 1958, 1973, 2000, 2010, 2033, 2043, 2058, 2081,  // 0x7A-0x83
};

constexpr bool IsTextGlyph(int code) { return code >= kTextAlphabetFirst && code <= kTextAlphabetLast; }
constexpr int TextGlyphRight(int code) {
    return kTextGlyphRightEdges[static_cast<std::size_t>(code - kTextAlphabetFirst)];
}
constexpr int TextGlyphLeft(int code) { return code == kTextAlphabetFirst ? 0 : TextGlyphRight(code - 1); }

static_assert(TextGlyphLeft('0') == 308 && TextGlyphRight('0') == 331);
static_assert(TextGlyphLeft('A') == 689 && TextGlyphRight('A') == 713);

}  // namespace qv
