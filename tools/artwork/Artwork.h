// SPDX-License-Identifier: MIT
#pragma once

// Everything the artwork program draws, one function per picture.

#include <cstdint>
#include <string>
#include <vector>

#include "Raster.h"

namespace qv::art {

// Cell strips, 522 × 58: the empty cell repeated, and the three digit colours.
TImageF DrawCellStrip();
TImageF DrawDigitStrip(TRgbF ink);
// The notes' strip, 522 × 58: the empty cell with the small digit d in its
// place (TNoteLayout::CellArea), for d = 1 to 9.
TImageF DrawNoteStrip();
// The note pad, 156 × 78: every key up on the left, every key down on the
// right, the keys at TNoteLayout::PadKey.
TImageF DrawNotePad();
// The text alphabet strip, 2095 × 39.
TImageF DrawTextAlphabet();
// The capitals alphabet strip of the text fields, 1339 × 36.
TImageF DrawCapitalsAlphabet();
// A status LED, 11 × 10.
TImageF DrawLed();

// The board picture, 710 × 768.
TImageF DrawBoard();
// The right panel background, 314 × 768.
TImageF DrawRightPanel();
// The new-game panel, 671 × 674.
TImageF DrawNewGamePanel();

enum class TButtonLook { Normal, Hot };
// A button of the given size and label; `ground` is what lies around its
// rounded corners.
TImageF DrawButton(int width, int height, const char* label, TButtonLook look, TRgbF ground);

// The splash medallion, 476 × 476.
TImageF DrawSplash();

// Straight (not premultiplied) RGBA bytes, row by row.
struct TRgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
};
// The desktop icon, size × size: the disc of the splash medallion (as drawn
// by DrawSplash) on a transparent ground.
TRgbaImage DrawIcon(const TImageF& splash, int size);
// Writes an RGBA PNG, making its folder first; on failure says why in error.
bool SaveRgbaPng(const std::string& path, const TRgbaImage& image, std::string& error);

// Paints capitals the way the text fields show them, glyph by glyph as in the
// capitals strip but over whatever ground is there, glyph tops at row y.
void PaintCapitals(TImageF& target, int x, int y, const char* text);
int CapitalsWidth(const char* text);

// The whole window as it looks in play, and below it with the new-game panel
// open, built from the PNG files in assetDir, for judging the artwork.
TImageF ComposePreview(const char* assetDir);

}  // namespace qv::art
