// SPDX-License-Identifier: MIT
#pragma once

// The one palette of the game's artwork.

#include "Raster.h"

namespace qv::art {

// Ground of the right panel and of the text alphabet.
inline constexpr TRgbF kGround = Rgb(138, 150, 244);
// Ink of every painted text, the LEDs and the alphabet glyphs.
inline constexpr TRgbF kInk = Rgb(98, 90, 132);
// The board's frame: a deeper blue-violet, lighter at the top; the deepest
// tone outlines the box panels.
inline constexpr TRgbF kFrameTop = Rgb(106, 118, 226);
inline constexpr TRgbF kFrameBottom = Rgb(78, 88, 194);
inline constexpr TRgbF kFrameDeep = Rgb(58, 64, 156);
// Empty cells and the grey of the new-game panel and its alphabet.
inline constexpr TRgbF kCellGrey = Rgb(149, 149, 146);
inline constexpr TRgbF kFieldGrey = Rgb(149, 150, 152);
// Digit colours of the three cell strips.
inline constexpr TRgbF kDigitBlue = Rgb(85, 77, 122);
inline constexpr TRgbF kDigitRed = Rgb(137, 77, 75);
inline constexpr TRgbF kDigitGreen = Rgb(79, 135, 104);
// The small digits of the player's notes.
inline constexpr TRgbF kNoteInk = Rgb(52, 52, 58);
// Gold of the splash medallion.
inline constexpr TRgbF kGold = Rgb(214, 170, 62);
inline constexpr TRgbF kGoldLight = Rgb(255, 236, 160);
inline constexpr TRgbF kGoldDark = Rgb(128, 84, 18);
inline constexpr TRgbF kWhite = Rgb(255, 255, 255);
inline constexpr TRgbF kBlack = Rgb(0, 0, 0);

}  // namespace qv::art
