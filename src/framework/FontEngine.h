// SPDX-License-Identifier: MIT
#pragma once

// Internal to the framework: the FreeType/fontconfig side of TFont. Only
// Font.cpp and FontEngine.cpp include this header; FreeType and fontconfig
// types stay in FontEngine.cpp.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// One rendered glyph: its rounded advance and its 8-bit coverage bitmap,
// placed relative to the pen position on the baseline (Left to the right,
// Top upwards).
struct TGlyph {
    bool Loaded = false;
    int Advance = 0;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Rows = 0;
    std::vector<std::uint8_t> Coverage;  // Width * Rows, row-major, top row first
};

// A face at one pixel size with its synthetic style, shared by every TFont
// that resolves to it. Owned by the process-wide cache and never freed.
struct TFontFace {
    void* Size = nullptr;  // FT_Size; null for the empty face (no font found)
    void* Face = nullptr;  // FT_Face the size belongs to
    std::string File;
    int EmPixels = 0;
    bool SynthBold = false;
    bool SynthOblique = false;
    int Ascent = 0;
    int Descent = 0;
    int UnderlineOffset = 1;  // top of the underline, pixels below the baseline
    int LineThickness = 1;
    int StrikeOutOffset = 0;  // top of the strike-out line, pixels above the baseline

    bool Valid() const { return Size != nullptr; }
    // The glyph of a Windows-1252 byte, rendered on first use.
    const TGlyph& Glyph(unsigned char c) const;

    mutable std::array<TGlyph, 256> Glyphs;
};

namespace fontengine {

// The face for a font description; never null (the empty face when no font
// file can be loaded at all). Cached for the life of the process.
const TFontFace* FindFace(const std::string& name, int height, bool bold, bool italic);

// The file fontconfig resolves a name to (for diagnostics and tests).
std::string ResolveFile(const std::string& name, bool bold, bool italic);

}  // namespace fontengine

}  // namespace qv
