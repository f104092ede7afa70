// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace qv {

// Texts inside the program are Windows-1252 bytes; they become Unicode only
// where a glyph is looked up or a text crosses the program's edge (window
// titles, the clipboard, addresses, typed text, stderr).

// Maps one Windows-1252 byte to its Unicode code point. The five bytes the
// code page leaves undefined map to the C1 controls of the same value.
char32_t Cp1252ToUnicode(unsigned char c);
// Converts a Windows-1252 string to UTF-8, for texts leaving the program.
std::string Cp1252ToUtf8(std::string_view text);
// Converts UTF-8 to Windows-1252, for texts coming in. Characters the code
// page cannot hold and the bytes of broken sequences are dropped.
std::string Utf8ToCp1252(std::string_view utf8);

}  // namespace qv
