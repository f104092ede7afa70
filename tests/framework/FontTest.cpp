// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "framework/Bitmap.h"
#include "framework/Font.h"
#include "support/Pixels.h"

using namespace qv;
using namespace qv::test;

namespace {

constexpr TPixel kWhite = 0xFFFFFF;

TFont MakeFont(const std::string& name, int height, TFontStyles style = 0, TColor color = clBlack) {
    TFont f;
    f.SetName(name);
    f.SetHeight(height);
    f.SetStyle(style);
    f.SetColor(color);
    return f;
}

}  // namespace

TEST(Font, Text_width_is_the_sum_of_the_character_widths_without_kerning) {
    TFont f = MakeFont("Verdana", -11);
    EXPECT_GT(f.TextWidth("A"), 0);
    EXPECT_EQ(f.TextWidth("AV"), f.TextWidth("A") + f.TextWidth("V"));
    EXPECT_EQ(f.TextWidth("AB"), f.TextWidth("A") + f.TextWidth("B"));
    const std::string text = "Tavolo 12, Livello 3: 00:01:23";
    int sum = 0;
    for (char c : text) sum += f.TextWidth(std::string(1, c));
    EXPECT_EQ(f.TextWidth(text), sum);
    EXPECT_EQ(f.TextWidth(""), 0);
}

TEST(Font, Bold_text_is_wider_than_regular_text) {
    TFont regular = MakeFont("Verdana", -13);
    TFont bold = MakeFont("Verdana", -13, fsBold);
    EXPECT_GT(bold.TextWidth("Sudoku Players"), regular.TextWidth("Sudoku Players"));
}

TEST(Font, Every_style_combination_resolves_and_draws) {
    for (TFontStyles style :
         {0u, unsigned(fsBold), unsigned(fsItalic), unsigned(fsBold | fsItalic), unsigned(fsUnderline | fsStrikeOut)}) {
        for (const char* name : {"Verdana", "Tahoma", "MS Sans Serif"}) {
            TFont f = MakeFont(name, -12, style, clBlack);
            SCOPED_TRACE(std::string(name) + " style " + std::to_string(style));
            EXPECT_FALSE(f.ResolvedFile().empty());
            EXPECT_TRUE(std::filesystem::exists(f.ResolvedFile()));
            EXPECT_GT(f.TextWidth("Hg"), 0);
            TBitmap b(60, 30);
            b.Fill(kWhite);
            f.DrawText(b, b.BoundsRect(), 2, 2, "Hg");
            EXPECT_GT(CountPixels(b, 0x000000u), 0);
        }
    }
}

TEST(Font, Size_in_points_and_height_in_pixels_convert_at_96_dpi) {
    TFont f;
    EXPECT_EQ(f.Height(), -11);
    EXPECT_EQ(f.Size(), 8);
    EXPECT_EQ(f.Name(), "MS Sans Serif");
    f.SetSize(8);
    EXPECT_EQ(f.Height(), -11);
    f.SetSize(9);
    EXPECT_EQ(f.Height(), -12);
    f.SetSize(10);
    EXPECT_EQ(f.Height(), -13);
    f.SetSize(12);
    EXPECT_EQ(f.Height(), -16);
    EXPECT_EQ(f.Size(), 12);
    f.SetHeight(-13);
    EXPECT_EQ(f.Size(), 10);
    f.SetHeight(-20);
    EXPECT_EQ(f.Size(), 15);
}

TEST(Font, Verdana_draws_in_the_font_colour_inside_its_cell) {
    TFont f = MakeFont("Verdana", -16, 0, clRed);
    TBitmap b(100, 40);
    b.Fill(kWhite);
    const int x = 10, y = 5;
    f.DrawText(b, b.BoundsRect(), x, y, "Hello");
    EXPECT_GT(CountPixels(b, 0xFF0000u), 5);  // fully covered pixels in pure red
    TRect changed = InkBox(b, kWhite);
    EXPECT_GE(changed.Left, x - 1);
    EXPECT_LE(changed.Right, x + f.TextWidth("Hello") + 1);
    EXPECT_GE(changed.Top, y);
    EXPECT_LE(changed.Bottom, y + f.TextHeight());
    // Anti-aliased edges blend white towards red: red stays full, green equals blue.
    for (int py = 0; py < b.Height(); ++py)
        for (int px = 0; px < b.Width(); ++px) {
            TPixel p = b.Pixel(px, py);
            ASSERT_EQ(p >> 16, 0xFFu);
            ASSERT_EQ((p >> 8) & 0xFF, p & 0xFF);
        }
}

TEST(Font, Capital_letters_stand_on_the_baseline_at_y_plus_ascent) {
    TFont f = MakeFont("Tahoma", -20);
    TBitmap b(60, 60);
    b.Fill(kWhite);
    f.DrawText(b, b.BoundsRect(), 5, 7, "HE");
    TRect changed = InkBox(b, kWhite);
    EXPECT_EQ(changed.Bottom, 7 + f.Ascent());
    EXPECT_GT(changed.Top, 7);
}

TEST(Font, Text_height_is_ascent_plus_descent) {
    for (int h : {-8, -11, -13, -16, -24, -40}) {
        TFont f = MakeFont("MS Sans Serif", h);
        EXPECT_GT(f.TextHeight(), 0);
        EXPECT_GT(f.Descent(), 0);
        EXPECT_EQ(f.TextHeight(), f.Ascent() + f.Descent());
        EXPECT_GE(f.TextHeight(), -h);
        EXPECT_LE(f.TextHeight(), -h * 3 / 2 + 1);
    }
}

TEST(Font, Positive_height_is_the_cell_height) {
    for (int h : {10, 13, 16, 24, 50}) {
        TFont f = MakeFont("Verdana", h);
        EXPECT_LE(f.TextHeight(), h) << h;
        EXPECT_GE(f.TextHeight(), h - 2) << h;
    }
}

TEST(Font, Drawing_touches_only_the_clip_rectangle) {
    TFont f = MakeFont("Verdana", -30, fsBold | fsUnderline, clBlue);
    TBitmap b(200, 60);
    const TPixel background = 0x123456;
    b.Fill(background);
    const TRect clip(20, 10, 70, 30);
    f.DrawText(b, clip, 0, 0, "WWWWWWWWWW");
    ASSERT_TRUE(FilledOutsideWithPixel(b, clip, background));
    EXPECT_GT(CountPixels(b, 0x0000FFu), 20);
}

TEST(Font, Underline_is_a_full_line_below_the_baseline_as_wide_as_the_text) {
    TFont f = MakeFont("Verdana", -16, fsUnderline);
    TBitmap b(120, 40);
    b.Fill(kWhite);
    const int x = 4, y = 3;
    f.DrawText(b, b.BoundsRect(), x, y, "a a");
    int width = f.TextWidth("a a");
    bool found = false;
    for (int row = y + f.Ascent(); row < y + f.TextHeight() && !found; ++row) {
        bool full = true;
        for (int px = x; px < x + width; ++px) full = full && b.Pixel(px, row) == 0;
        found = full && b.Pixel(x - 1, row) == kWhite && b.Pixel(x + width, row) == kWhite;
    }
    EXPECT_TRUE(found);
}

TEST(Font, Euro_sign_byte_draws_a_glyph) {
    TFont f = MakeFont("Verdana", -16);
    EXPECT_GT(f.TextWidth("\x80"), 0);
    TBitmap b(40, 30);
    b.Fill(kWhite);
    f.DrawText(b, b.BoundsRect(), 2, 2, "\x80");
    EXPECT_GT(CountPixels(b, 0u), 3);
    // Not the same picture as the letter C or a missing-glyph box.
    TBitmap c(40, 30);
    c.Fill(kWhite);
    f.DrawText(c, c.BoundsRect(), 2, 2, "C");
    EXPECT_FALSE(SamePixels(b, c));
}

TEST(Font, Unknown_face_name_falls_back_to_a_sans_face) {
    TFont f = MakeFont("No Such Face Qv", -12);
    EXPECT_FALSE(f.ResolvedFile().empty());
    EXPECT_GT(f.TextWidth("abc"), 0);
}

TEST(Font, Default_colour_is_window_text_black) {
    TFont f;
    f.SetHeight(-14);
    TBitmap b(40, 30);
    b.Fill(kWhite);
    f.DrawText(b, b.BoundsRect(), 1, 1, "M");
    int dark = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            TPixel p = b.Pixel(x, y);
            ASSERT_TRUE((p >> 16) == (p & 0xFF) && ((p >> 8) & 0xFF) == (p & 0xFF)) << std::hex << p;  // grey only
            dark += (p & 0xFF) < 0x60;
        }
    EXPECT_GT(dark, 6);
}

TEST(Font, Copies_are_independent) {
    TFont a = MakeFont("Verdana", -11);
    int w = a.TextWidth("Players");
    TFont b = a;
    EXPECT_EQ(b.TextWidth("Players"), w);
    b.SetHeight(-22);
    EXPECT_GT(b.TextWidth("Players"), w);
    EXPECT_EQ(a.TextWidth("Players"), w);
    a = b;
    EXPECT_EQ(a.TextWidth("Players"), b.TextWidth("Players"));
}

TEST(Font, Any_bytes_positions_sizes_and_clips_are_safe) {
    std::string all;
    for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
    TBitmap b(50, 50);
    TBitmap empty;
    for (int h : {INT_MIN, -100000, -1, 0, 1, 3, 100000, INT_MAX}) {
        TFont f = MakeFont("Verdana", h, fsBold | fsItalic | fsUnderline | fsStrikeOut);
        EXPECT_GE(f.TextWidth(all), 0);
        EXPECT_GE(f.TextHeight(), 0);
    }
    TFont f = MakeFont("Tahoma", -12, fsUnderline | fsStrikeOut);
    for (int x : {INT_MIN, -1000, -5, 0, 25, 49, 1000, INT_MAX})
        for (int y : {INT_MIN, -10, 0, 40, INT_MAX}) {
            f.DrawText(b, b.BoundsRect(), x, y, all);
            f.DrawText(b, TRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), x, y, all);
            f.DrawText(b, TRect(30, 30, 10, 10), x, y, all);
            f.DrawText(empty, TRect(0, 0, 100, 100), x, y, all);
        }
    TFont huge = MakeFont("Verdana", -5000);
    huge.DrawText(b, b.BoundsRect(), -100, -100, "W\x80");
    SUCCEED();
}
