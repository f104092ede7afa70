// Placeholder until the FreeType renderer lands.
#include "Font.h"

namespace qv {
struct TFontFace {};
TFont::TFont() = default;
TFont::TFont(const TFont&) = default;
TFont& TFont::operator=(const TFont&) = default;
TFont::~TFont() = default;
void TFont::SetName(const std::string& name) { FName = name; }
void TFont::SetHeight(int h) { FHeight = h; }
int TFont::Size() const { return -FHeight * 72 / 96; }
void TFont::SetSize(int points) { FHeight = -(points * 96 + 36) / 72; }
void TFont::SetStyle(TFontStyles s) { FStyle = s; }
int TFont::TextWidth(std::string_view text) const { return static_cast<int>(text.size()) * 7; }
int TFont::TextHeight() const { return 13; }
int TFont::Ascent() const { return 10; }
void TFont::DrawText(TBitmap&, const TRect&, int, int, std::string_view) const {}
char32_t Cp1252ToUnicode(unsigned char c) { return c; }
std::string Cp1252ToUtf8(std::string_view text) { return std::string(text); }
}  // namespace qv
