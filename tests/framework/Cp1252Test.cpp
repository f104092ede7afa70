// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "framework/Cp1252.h"

namespace qv {
namespace {

// Checks the conversions between single-byte code page text and Unicode: one byte to a code point,
// whole strings to UTF-8, and UTF-8 back to bytes. The table of the 32 bytes from 0x80 to 0x9F
// drives a check in both directions. Every other byte is checked as its own code point, and a
// 256-byte string must make the round trip unchanged, NUL included. The last test feeds UTF-8 that
// cannot map or is malformed, and expects only those characters dropped while the letters around
// them stay. Byte turns an int into a one-character string, so values above 0x7F become the
// matching char.
std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

// 0x80 to 0x9F, where the code page departs from Latin-1; the five undefined
// bytes stand for the C1 controls of the same value.
struct TSpecial {
    // The code page byte is kept as an int so that SCOPED_TRACE and the casts below print and pass
    // a plain number.
    int Byte;
    char32_t Code;
    // The expected UTF-8 form of Code is used twice: as the output of the forward conversion and
    // as the input of the reverse one.
    const char* Utf8;
};
// There is one entry per byte from 0x80 to 0x9F, 32 in all, in byte order.
constexpr TSpecial kSpecials[] = {
    {0x80, 0x20AC, "\xE2\x82\xAC"}, {0x81, 0x0081, "\xC2\x81"},     {0x82, 0x201A, "\xE2\x80\x9A"},
    {0x83, 0x0192, "\xC6\x92"},     {0x84, 0x201E, "\xE2\x80\x9E"}, {0x85, 0x2026, "\xE2\x80\xA6"},
    {0x86, 0x2020, "\xE2\x80\xA0"}, {0x87, 0x2021, "\xE2\x80\xA1"}, {0x88, 0x02C6, "\xCB\x86"},
    {0x89, 0x2030, "\xE2\x80\xB0"}, {0x8A, 0x0160, "\xC5\xA0"},     {0x8B, 0x2039, "\xE2\x80\xB9"},
    {0x8C, 0x0152, "\xC5\x92"},     {0x8D, 0x008D, "\xC2\x8D"},     {0x8E, 0x017D, "\xC5\xBD"},
    {0x8F, 0x008F, "\xC2\x8F"},     {0x90, 0x0090, "\xC2\x90"},     {0x91, 0x2018, "\xE2\x80\x98"},
    {0x92, 0x2019, "\xE2\x80\x99"}, {0x93, 0x201C, "\xE2\x80\x9C"}, {0x94, 0x201D, "\xE2\x80\x9D"},
    {0x95, 0x2022, "\xE2\x80\xA2"}, {0x96, 0x2013, "\xE2\x80\x93"}, {0x97, 0x2014, "\xE2\x80\x94"},
    {0x98, 0x02DC, "\xCB\x9C"},     {0x99, 0x2122, "\xE2\x84\xA2"}, {0x9A, 0x0161, "\xC5\xA1"},
    {0x9B, 0x203A, "\xE2\x80\xBA"}, {0x9C, 0x0153, "\xC5\x93"},     {0x9D, 0x009D, "\xC2\x9D"},
    {0x9E, 0x017E, "\xC5\xBE"},     {0x9F, 0x0178, "\xC5\xB8"},
};

TEST(Cp1252, the_bytes_0x80_to_0x9f_map_to_their_own_characters_and_back) {
    for (const TSpecial& s : kSpecials) {
        SCOPED_TRACE(s.Byte);
        EXPECT_EQ(Cp1252ToUnicode(static_cast<unsigned char>(s.Byte)), s.Code);
        EXPECT_EQ(Cp1252ToUtf8(Byte(s.Byte)), s.Utf8);
        // The reverse step must give back exactly the one byte, so each of these UTF-8 forms maps
        // to a single byte, the five undefined ones included.
        EXPECT_EQ(Utf8ToCp1252(s.Utf8), Byte(s.Byte));
    }
}

TEST(Cp1252, every_other_byte_is_its_own_code_point) {
    for (int b = 0; b < 256; ++b) {
        // This range is covered by the table test above.
        if (b >= 0x80 && b <= 0x9F) continue;
        EXPECT_EQ(Cp1252ToUnicode(static_cast<unsigned char>(b)), static_cast<char32_t>(b)) << b;
    }
    // In a mixed string, the Latin-1 byte 0xE0 becomes a two-byte sequence and 0x80 the three-byte
    // form from the table, while ASCII passes through unchanged.
    EXPECT_EQ(Cp1252ToUtf8("Citt\xe0 \x80 5"), "Citt\xc3\xa0 \xe2\x82\xac 5");
}

TEST(Cp1252, all_256_bytes_survive_the_trip_through_utf8) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(Byte(b))), Byte(b)) << b;
        all += Byte(b);
    }
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    // The explicit length 3 keeps the NUL inside the view, so a NUL must pass through rather than
    // end the text.
    EXPECT_EQ(Cp1252ToUtf8(std::string_view("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Cp1252, utf8_the_code_page_cannot_hold_or_that_is_broken_is_dropped) {
    struct {
        const char* Name;
        std::string_view Utf8;
        std::string_view Expected;
    } cases[] = {
        {"accented letters", "Citt\xC3\xA0 perch\xC3\xA9", "Citt\xE0 perch\xE9"},
        {"a character outside the code page", "a\xE6\xBC\xA2z", "az"},
        {"a three-byte one whose low bits name a byte of the page", "a\xE3\x80\xA6z", "az"},  // U+3026, not U+2026
        {"a four-byte character", "a\xF0\x9F\x98\x80z", "az"},
        {"one far out in the planes whose low bits name a byte of the page", "a\xF1\x80\x82\xACz", "az"},
        {"one whose first three bytes, read alone, would name one", "a\xF2\x80\x93\x80z", "az"},  // not U+2013
        {"U+0080, which no byte holds", "a\xC2\x80z", "az"},
        {"a stray continuation byte", "a\x80z", "az"},
        {"bytes that never start a character", "a\xFF\xFE\xF8z", "az"},
        {"a sequence cut short by the end", "az\xE2\x82", "az"},
        {"a sequence cut short by a letter", "a\xE2\x82z", "az"},
        {"a sequence cut short by another one", "a\xC3\xC3\xA9", "a\xE9"},
    };
    // Each case is converted on its own, and its Name labels any failure. In the last case only
    // the first, unfinished 0xC3 is lost; the second one starts a valid sequence and survives.
    for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1252(c.Utf8), c.Expected) << c.Name;
}

}  // namespace
}  // namespace qv
