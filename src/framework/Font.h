// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Color.h"
#include "Forward.h"
#include "Geometry.h"

namespace qv {

struct TFontFace;

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// A font description: face name (resolved through fontconfig), pixel height
// or point size, style and colour. Faces are loaded once and cached.
// Texts are Windows-1252 byte strings.
class TFont {
public:
    TFont();
    TFont(const TFont&);
    TFont& operator=(const TFont&);
    ~TFont();

    const std::string& Name() const { return FName; }
    void SetName(const std::string& name);
    // Negative: character height in pixels (em size). Positive: cell height in pixels.
    int Height() const { return FHeight; }
    void SetHeight(int h);
    // Points at 96 dpi; setting the size sets Height = -round(size * 96 / 72).
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles s);
    TColor Color() const { return FColor; }
    void SetColor(TColor c) { FColor = c; }

    // Advance width of the text in pixels, no kerning.
    int TextWidth(std::string_view text) const;
    // Cell height: ascent plus descent.
    int TextHeight() const;
    int Ascent() const;
    // Pixels below the baseline; TextHeight() == Ascent() + Descent().
    int Descent() const;
    // The font file the name resolved to; empty when no font could be loaded.
    std::string ResolvedFile() const;
    // Draws the text with the top-left of its cell at (x, y) in bitmap
    // coordinates, anti-aliased over what is there, inside clip only.
    void DrawText(TBitmap& target, const TRect& clip, int x, int y, std::string_view text) const;

private:
    const TFontFace& Face() const;

    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TFontStyles FStyle = 0;
    TColor FColor = clWindowText;
    mutable const TFontFace* FFace = nullptr;
};

}  // namespace qv
