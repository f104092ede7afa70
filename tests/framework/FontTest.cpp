// SPDX-License-Identifier: MIT
#include <ft2build.h>
#include <gtest/gtest.h>

#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/Bitmap.h"
#include "framework/Font.h"
#include "framework/FontEngine.h"
#include "support/Pixels.h"
#include "support/ProbeFont.h"
#include "support/ScratchDir.h"

using namespace qv;
using namespace qv::test;
using namespace std::string_literals;

namespace {

// Tests TFont and the fontengine face lookup against installed fonts, and against probe fonts
// written into a scratch folder and registered with fontconfig. MakeFont builds a font from a
// name, pixel height, style and colour. InstallProbe writes a probe file and adds it to
// fontconfig's current configuration, so later lookups by its family resolve to it. Most tests
// draw onto a white TBitmap and inspect the result through the pixel helpers: counts of one
// colour, the box around all non-background ink, or whole-picture comparisons. Others check
// metrics: width as a plain sum of advances, point and pixel conversion at 96 dpi, ascent, descent
// and line placement.
constexpr TPixel kWhite = 0xFFFFFF;

// A negative height is an em size in pixels and a positive one a cell height; the tests below use
// both.
TFont MakeFont(const std::string& name, int height, TFontStyles style = 0, TColor color = clBlack) {
    TFont f;
    f.SetName(name);
    f.SetHeight(height);
    f.SetStyle(style);
    f.SetColor(color);
    return f;
}

// Writes a probe font into the folder and hands it to fontconfig; the file.
std::string InstallProbe(const TScratchDir& dir, const std::string& family, TProbeMap map,
                         const std::string& style = "Regular", unsigned ascender = 800, unsigned descender = 200) {
    // The file is named after the family inside the scratch folder, so each family gets its own
    // file, and the returned path is what ResolveFile checks compare against.
    const std::string file = (dir.Path() / (family + ".ttf")).string();
    const std::vector<std::uint8_t> bytes = ProbeFont(family, map, style, ascender, descender);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before fontconfig reads it on the next line.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The file is added to the application font set of the current configuration. A false return
    // fails the calling test, but the path is still returned.
    EXPECT_TRUE(FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(file.c_str())));
    return file;
}

}  // namespace

TEST(Font, Text_width_is_the_sum_of_the_character_widths_without_kerning) {
    TFont f = MakeFont("Verdana", -11);
    EXPECT_GT(f.TextWidth("A"), 0);
    // A pair such as AV would measure less if kerning were applied, so equality with the separate
    // widths shows that only advances are added.
    EXPECT_EQ(f.TextWidth("AV"), f.TextWidth("A") + f.TextWidth("V"));
    EXPECT_EQ(f.TextWidth("AB"), f.TextWidth("A") + f.TextWidth("B"));
    const std::string text = "Tavolo 12, Livello 3: 00:01:23";
    int sum = 0;
    // Each character is measured on its own, for a string with digits, punctuation and spaces.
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
            // Pure black needs at least one fully covered pixel, because anti-aliased edges alone
            // come out grey.
            EXPECT_GT(CountPixels(b, 0x000000u), 0);
        }
    }
}

TEST(Font, Size_in_points_and_height_in_pixels_convert_at_96_dpi) {
    TFont f;
    EXPECT_EQ(f.Height(), -11);
    EXPECT_EQ(f.Size(), 8);
    EXPECT_EQ(f.Name(), "MS Sans Serif");
    // A height of 0 is the default size: it draws as -11 does.
    TFont zero;
    zero.SetHeight(0);
    EXPECT_EQ(zero.TextHeight(), f.TextHeight());
    EXPECT_EQ(zero.TextWidth("Quorvastel"), f.TextWidth("Quorvastel"));
    // Points convert to pixels at 96/72. For example, 8 points is 10.67 pixels, giving -11; 9
    // points is 12 pixels; 10 points is 13.33, giving -13; 12 points is 16 pixels.
    f.SetSize(8);
    EXPECT_EQ(f.Height(), -11);
    f.SetSize(9);
    EXPECT_EQ(f.Height(), -12);
    f.SetSize(10);
    EXPECT_EQ(f.Height(), -13);
    f.SetSize(12);
    EXPECT_EQ(f.Height(), -16);
    EXPECT_EQ(f.Size(), 12);
    // Pixels convert back at 72/96. For example, 13 pixels is 9.75 points, rounded to 10, and 20
    // pixels is exactly 15.
    f.SetHeight(-13);
    EXPECT_EQ(f.Size(), 10);
    f.SetHeight(-20);
    EXPECT_EQ(f.Size(), 15);
    f.SetHeight(-14);
    EXPECT_EQ(f.Size(), 11) << "10.5 points, a half rounded away from zero";
    // A positive height of 14 is 10.5 points, which is reported negated and rounded as -11.
    f.SetHeight(14);
    EXPECT_EQ(f.Size(), -11) << "a cell height: its negative size rounded away from zero too";
    f.SetHeight(-96);
    EXPECT_EQ(f.Size(), 72) << "an inch";
}

TEST(Font, Verdana_draws_in_the_font_colour_inside_its_cell) {
    TFont f = MakeFont("Verdana", -16, 0, clRed);
    TBitmap b(100, 40);
    b.Fill(kWhite);
    const int x = 10, y = 5;
    f.DrawText(b, b.BoundsRect(), x, y, "Hello");
    EXPECT_GT(CountPixels(b, 0xFF0000u), 5);  // fully covered pixels in pure red
    // InkBox is the box around every pixel that is not white. It must start no further left than a
    // pixel before the pen, end within the measured width plus a pixel, and lie between y and y
    // plus the text height.
    TRect changed = InkBox(b, kWhite);
    EXPECT_GE(changed.Left, x - 1);
    EXPECT_LE(changed.Right, x + f.TextWidth("Hello") + 1);
    EXPECT_GE(changed.Top, y);
    EXPECT_LE(changed.Bottom, y + f.TextHeight());
    // Anti-aliased edges blend white towards red: red stays full, green equals blue.
    for (int py = 0; py < b.Height(); ++py)
        for (int px = 0; px < b.Width(); ++px) {
            TPixel p = b.Pixel(px, py);
            // ASSERT stops at the first pixel that breaks the rule, rather than reporting every
            // one of the 4000 pixels.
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
    // H and E have no descenders, so the bottom of the ink box coincides with y plus Ascent. A Top
    // below 7 shows that capitals do not reach the full ascent.
    EXPECT_EQ(changed.Bottom, 7 + f.Ascent());
    EXPECT_GT(changed.Top, 7);
}

TEST(Font, Text_height_is_ascent_plus_descent) {
    for (int h : {-8, -11, -13, -16, -24, -40}) {
        TFont f = MakeFont("MS Sans Serif", h);
        EXPECT_GT(f.TextHeight(), 0);
        EXPECT_GT(f.Descent(), 0);
        EXPECT_EQ(f.TextHeight(), f.Ascent() + f.Descent());
        // For heights from -8 to -40, the cell is at least the em and at most half as much again
        // plus a pixel: for -16, between 16 and 25.
        EXPECT_GE(f.TextHeight(), -h);
        EXPECT_LE(f.TextHeight(), -h * 3 / 2 + 1);
    }
}

TEST(Font, Positive_height_is_the_cell_height) {
    for (int h : {2, 10, 13, 16, 24, 50}) {
        TFont f = MakeFont("Verdana", h);
        // A positive height is a cell. Ascent plus descent may fall short of it by up to 2 pixels,
        // but never exceed it.
        EXPECT_LE(f.TextHeight(), h) << h;
        EXPECT_GE(f.TextHeight(), h - 2) << h;
    }
}

// A cell height picks the largest face whose ascent and descent fit in it;
// also from a font whose line is a fifth of its em, where the guess from its
// design is many em pixels too large.
TEST(Font, A_cell_height_picks_the_largest_face_that_fits) {
    const TScratchDir dir;
    // Ascender 150 plus descender 50 give the short line described above.
    InstallProbe(dir, "Qv Short Line Probe", TProbeMap::Symbol, "Regular", 150, 50);
    for (const char* name : {"Verdana", "DejaVu Serif", "DejaVu Sans Mono", "Qv Short Line Probe"})
        for (int cell = 4; cell <= 60; ++cell) {
            const TFontFace* face = fontengine::FindFace(name, cell, false, false);
            ASSERT_TRUE(face->Valid());
            EXPECT_LE(face->Ascent + face->Descent, cell) << name << " " << cell;
            // One em pixel more, asked as a negative height, must overflow the cell, which shows
            // no larger face that fits was skipped.
            const TFontFace* larger = fontengine::FindFace(name, -(face->EmPixels + 1), false, false);
            EXPECT_GT(larger->Ascent + larger->Descent, cell) << name << " " << cell;
        }
}

// Text is its glyphs' ink over the paper: black on white, each pixel is as
// much darker as the glyph covers it, down to the faintest edge.
TEST(Font, Each_pixel_of_text_is_darkened_by_as_much_as_its_glyph_covers_it) {
    const TFontFace* face = fontengine::FindFace("Verdana", -40, false, false);
    const TFont f = MakeFont("Verdana", -40);
    bool faintest = false;
    for (const char c : std::string("W@g&%Qs")) {
        SCOPED_TRACE(std::string(1, c));
        std::map<unsigned, int> want, got;
        // Each nonzero coverage value a should give one pixel of grey level 255 - a; the map
        // counts the expected pixels per level.
        for (const std::uint8_t a : face->Glyph(static_cast<unsigned char>(c)).Coverage)
            if (a) {
                ++want[255u - a];
                // Coverage 1 must show up as level 254, so even the faintest edge is not rounded
                // away.
                faintest = faintest || a == 1;
            }
        TBitmap b(80, 80);
        b.Fill(kWhite);
        f.DrawText(b, b.BoundsRect(), 10, 10, std::string(1, c));
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                if (const TPixel p = b.Pixel(x, y); p != kWhite) {
                    // A changed pixel must be grey, with the same value in all three channels.
                    ASSERT_EQ(p, (p & 0xFF) * 0x010101u) << "grey at " << x << "," << y;
                    ++got[p & 0xFF];
                }
        // The maps are compared whole: the same grey levels in the same counts, wherever the
        // pixels sit.
        EXPECT_EQ(got, want);
    }
    EXPECT_TRUE(faintest) << "some edge is covered by a 255th only";
}

TEST(Font, Drawing_touches_only_the_clip_rectangle) {
    TFont f = MakeFont("Verdana", -30, fsBold | fsUnderline, clBlue);
    TBitmap b(200, 60);
    const TPixel background = 0x123456;
    b.Fill(background);
    const TRect clip(20, 10, 70, 30);
    // Ten wide bold letters drawn from 0,0 spill well past the clip on every side, so any pixel
    // outside it would lose the background colour.
    f.DrawText(b, clip, 0, 0, "WWWWWWWWWW");
    ASSERT_TRUE(FilledOutsideWithPixel(b, clip, background));
    // Full blue inside the clip shows that drawing was not suppressed altogether.
    EXPECT_GT(CountPixels(b, 0x0000FFu), 20);
}

TEST(Font, Underline_and_strike_out_are_full_lines_below_and_above_the_baseline_as_wide_as_the_text) {
    for (const TFontStyles style : {fsUnderline, fsStrikeOut}) {
        SCOPED_TRACE(style == fsUnderline ? "underline" : "strike-out");
        TFont f = MakeFont("Verdana", -16, style);
        TBitmap b(120, 40);
        b.Fill(kWhite);
        const int x = 4, y = 3;
        f.DrawText(b, b.BoundsRect(), x, y, "a a");
        int width = f.TextWidth("a a");
        // The underline is sought from the baseline down to the cell bottom, and the strike-out
        // from the cell top down to the baseline.
        const int from = style == fsUnderline ? y + f.Ascent() : y,
                  to = style == fsUnderline ? y + f.TextHeight() : y + f.Ascent();
        bool found = false;
        for (int row = from; row < to && !found; ++row) {
            bool full = true;
            for (int px = x; px < x + width; ++px) full = full && b.Pixel(px, row) == 0;
            // A row counts only if every pixel across the text width is black and the pixels just
            // left and right of it are still white. So the line spans the gap between the letters
            // and goes no further.
            found = full && b.Pixel(x - 1, row) == kWhite && b.Pixel(x + width, row) == kWhite;
        }
        EXPECT_TRUE(found);
    }
}

// The underline and the strike-out sit at the face's own positions, rounded
// to the nearest pixel (a half away from the baseline), at every size.
TEST(Font, Line_positions_round_to_the_nearest_pixel) {
    // FreeType metrics are 26.6 fixed point; dividing by 64 and using lround puts halves away from
    // zero.
    auto nearest = [](FT_Long v) { return static_cast<int>(std::lround(static_cast<double>(v) / 64.0)); };
    for (const char* name : {"Verdana", "Tahoma", "MS Sans Serif"})
        for (int em = 6; em <= 300; ++em) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(em) + " pixels");
            const TFontFace* face = fontengine::FindFace(name, -em, false, false);
            ASSERT_TRUE(face->Valid());
            auto* ft = static_cast<FT_Face>(face->Face);
            const FT_Fixed scale = static_cast<FT_Size>(face->Size)->metrics.y_scale;
            // Lines a fourteenth of the em thick, at least a pixel.
            const int thickness = face->LineThickness;
            // For example, 6 to 27 pixels give 1, 28 gives 2, and 300 gives 21.
            EXPECT_EQ(thickness, std::max(1, em / 14));
            // FreeType's underline position is negative below the baseline, so the negation turns
            // it into a distance downward. The offset is that centre minus half the thickness, and
            // at least 1.
            const int centre = -nearest(FT_MulFix(ft->underline_position, scale));
            EXPECT_EQ(face->UnderlineOffset, std::max(1, centre - thickness / 2));
            const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
            ASSERT_TRUE(os2 && os2->yStrikeoutPosition > 0);
            // The strike-out offset is the OS/2 position above the baseline plus half the
            // thickness.
            EXPECT_EQ(face->StrikeOutOffset, nearest(FT_MulFix(os2->yStrikeoutPosition, scale)) + thickness / 2);
        }
}

TEST(Font, Euro_sign_byte_draws_a_glyph) {
    TFont f = MakeFont("Verdana", -16);
    EXPECT_GT(f.TextWidth("\x80"), 0);
    TBitmap b(40, 30);
    b.Fill(kWhite);
    f.DrawText(b, b.BoundsRect(), 2, 2, "\x80");
    // At least four black pixels show that the byte reached a real glyph.
    EXPECT_GT(CountPixels(b, 0u), 3);
    // Not the same picture as the letter C or a missing-glyph box.
    TBitmap c(40, 30);
    c.Fill(kWhite);
    f.DrawText(c, c.BoundsRect(), 2, 2, "C");
    EXPECT_FALSE(SamePixels(b, c));
}

// 0x80 to 0x9F are the code page's own characters, not the control codes
// Latin-1 has there, which a font draws only as its missing-glyph box: every
// defined byte draws a picture of its own, and the named ones the shape of
// their character, measured from the pen on the baseline.
TEST(Font, Bytes_0x80_to_0x9f_draw_the_windows_1252_characters) {
    const TFont f = MakeFont("Verdana", -40);
    constexpr int kPenX = 20, kPenY = 10;
    // Each picture is a fresh white bitmap with the text drawn at the same pen position.
    auto picture = [&](std::string_view s) {
        TBitmap b(120, 80);
        b.Fill(kWhite);
        f.DrawText(b, b.BoundsRect(), kPenX, kPenY, s);
        return b;
    };
    // Ink boxes are shifted so the origin is the pen on the baseline: negative y lies above the
    // baseline, and ink ending on the baseline has Bottom 0.
    auto ink = [&](std::string_view s) { return InkBox(picture(s), kWhite).Offset(-kPenX, -(kPenY + f.Ascent())); };

    // These are the five bytes the code page leaves undefined. They are left out of the uniqueness
    // checks, and the first of them serves as the missing-glyph picture.
    const std::string undefined = "\x81\x8D\x8F\x90\x9D";
    std::vector<std::pair<int, TBitmap>> defined;
    for (int c = 0x80; c <= 0x9F; ++c)
        if (undefined.find(static_cast<char>(c)) == std::string::npos)
            defined.push_back({c, picture(std::string(1, static_cast<char>(c)))});
    const TBitmap missing = picture("\x81");
    for (std::size_t i = 0; i < defined.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << defined[i].first);
        EXPECT_FALSE(SamePixels(defined[i].second, missing));
        // Every pair among the 27 defined bytes is compared, and no two pictures may be identical.
        for (std::size_t k = i + 1; k < defined.size(); ++k)
            EXPECT_FALSE(SamePixels(defined[i].second, defined[k].second)) << "the same as 0x" << defined[k].first;
    }

    const TRect x = ink("x"), cap = ink("H");
    // The shape checks rely on these two facts: the ink of H starts above that of x, and x ends
    // exactly on the baseline.
    ASSERT_LT(cap.Top, x.Top);
    ASSERT_EQ(x.Bottom, 0);
    const int high = x.Top / 2;  // above it: the upper half of the x-height and beyond
    struct Case {
        const char* What;
        std::string_view Byte;
        std::function<bool(const TRect&)> Shape;
    };
    // Each check uses only the glyph's ink box, compared with the x and cap boxes, the line high,
    // and the boxes of related glyphs.
    const Case cases[] = {
        {"euro sign, cap-high on the baseline", "\x80",
         [&](const TRect& r) { return std::abs(r.Top - cap.Top) <= 2 && std::abs(r.Bottom) <= 1; }},
        {"low single quote, through the baseline", "\x82",
         [&](const TRect& r) { return r.Top > high && r.Bottom > 0; }},
        {"low double quote, wider", "\x84",
         [&](const TRect& r) { return r.Top > high && r.Bottom > 0 && r.Width() > ink("\x82").Width(); }},
        {"ellipsis, three dots on the baseline", "\x85",
         [&](const TRect& r) { return std::abs(r.Bottom) <= 1 && r.Width() > 3 * r.Height(); }},
        {"left single quote, high", "\x91", [&](const TRect& r) { return r.Bottom < high; }},
        {"right single quote, high", "\x92", [&](const TRect& r) { return r.Bottom < high; }},
        {"left double quote, high and wider", "\x93",
         [&](const TRect& r) { return r.Bottom < high && r.Width() > ink("\x91").Width(); }},
        {"right double quote, high and wider", "\x94",
         [&](const TRect& r) { return r.Bottom < high && r.Width() > ink("\x92").Width(); }},
        {"bullet, floating", "\x95", [&](const TRect& r) { return r.Top > cap.Top && r.Bottom < -1; }},
        {"en dash, a thin bar", "\x96",
         [&](const TRect& r) { return r.Top > x.Top && r.Bottom < 0 && r.Width() > 4 * r.Height(); }},
        {"em dash, a longer bar", "\x97",
         [&](const TRect& r) { return r.Top > x.Top && r.Bottom < 0 && r.Width() > ink("\x96").Width(); }},
        {"S with caron", "\x8A", [&](const TRect& r) { return r.Bottom == ink("S").Bottom && r.Top < ink("S").Top; }},
        {"z with caron", "\x9E", [&](const TRect& r) { return r.Bottom == ink("z").Bottom && r.Top < ink("z").Top; }},
        {"Y with diaeresis", "\x9F",
         [&](const TRect& r) { return r.Bottom == ink("Y").Bottom && r.Top < ink("Y").Top; }},
        {"trade mark, high", "\x99", [&](const TRect& r) { return r.Bottom < high; }},
    };
    for (const Case& c : cases) {
        const TRect r = ink(c.Byte);
        // The ink box is printed on failure, to show where the glyph actually sat.
        EXPECT_TRUE(c.Shape(r)) << c.What << ": ink " << r.Left << "," << r.Top << " to " << r.Right << "," << r.Bottom;
    }
}

TEST(Font, A_face_found_by_name_is_the_one_that_draws) {
    TFont mono = MakeFont("DejaVu Sans Mono", -14);
    EXPECT_EQ(mono.TextWidth("iiii"), mono.TextWidth("mmmm"));
    TFont serif = MakeFont("DejaVu Serif", -14), sans = MakeFont("DejaVu Sans", -14);
    EXPECT_NE(serif.TextWidth("Quorvastel Sudoku"), sans.TextWidth("Quorvastel Sudoku"));
}

// A symbol font keeps its glyphs at U+F000 plus the byte; its bytes draw
// them. A Unicode font with a glyph there draws nothing for a byte it lacks:
// only symbol fonts are read that way.
TEST(Font, A_symbol_font_draws_its_glyphs_for_the_bytes) {
    TScratchDir dir{"qv-font"};
    for (const bool symbol : {true, false}) {
        const std::string family = symbol ? "QV Symbol Probe" : "QV Private Probe";
        SCOPED_TRACE(family);
        const std::string file = InstallProbe(dir, family, symbol ? TProbeMap::Symbol : TProbeMap::Unicode);
        // The family must resolve to the file just written rather than a fallback; otherwise the
        // drawing checks would test some other face.
        ASSERT_EQ(fontengine::ResolveFile(family, false, false), file);
        TBitmap b(60, 60);
        b.Fill(kWhite);
        // In the symbol case, the byte A must reach the glyph the probe keeps at U+F000 plus that
        // byte.
        MakeFont(family, -40).DrawText(b, b.BoundsRect(), 5, 5, "A");
        if (symbol) {
            // The square, 800 of the em's 1000 units high: 32 pixels.
            EXPECT_EQ(InkBox(b, kWhite).Height(), 32);
        } else {
            // The Unicode probe holds its glyph only in that range, so the plain byte finds
            // nothing.
            EXPECT_TRUE(InkBox(b, kWhite).IsEmpty());
        }
    }
}

// Bold asked of a family with no heavier face thickens it, unless the face
// is already semibold or heavier; italic asked of an upright face leans it.
// A desktop's own rules for faking styles, where it has them, change neither.
TEST(Font, A_face_lighter_than_semibold_is_thickened_for_bold_and_an_upright_one_leaned_for_italic) {
    TScratchDir dir{"qv-font"};
    const struct {
        const char* Style;
        bool Thickened, Leaned;
    } rows[] = {{"Regular", true, true},  {"Medium", true, true},       {"Semibold", false, true},
                {"Bold", false, true},    {"Black", false, true},       {"Italic", true, false},
                {"Oblique", true, false}, {"Bold Italic", false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Style);
        const std::string family = "QV Style Probe "s + row.Style;
        const std::string file = InstallProbe(dir, family, TProbeMap::Unicode, row.Style);
        const TFontFace* bold = fontengine::FindFace(family, -20, true, false);
        ASSERT_EQ(bold->File, file);
        EXPECT_EQ(bold->SynthBold, row.Thickened);
        // Each kind of synthesis appears only when its own style is asked for.
        EXPECT_FALSE(bold->SynthOblique);
        const TFontFace* italic = fontengine::FindFace(family, -20, false, true);
        EXPECT_EQ(italic->SynthOblique, row.Leaned);
        EXPECT_FALSE(italic->SynthBold);
        const TFontFace* both = fontengine::FindFace(family, -20, true, true);
        EXPECT_EQ(both->SynthBold, row.Thickened);
        EXPECT_EQ(both->SynthOblique, row.Leaned);
        const TFontFace* plain = fontengine::FindFace(family, -20, false, false);
        EXPECT_FALSE(plain->SynthBold || plain->SynthOblique);
    }
}

// A face with no character map reaches none of its glyphs: it draws nothing.
TEST(Font, A_face_without_a_character_map_draws_nothing) {
    TScratchDir dir{"qv-font"};
    const std::string family = "QV Mapless Probe";
    const std::string file = InstallProbe(dir, family, TProbeMap::None);
    ASSERT_EQ(fontengine::ResolveFile(family, false, false), file);
    TBitmap b(60, 60);
    b.Fill(kWhite);
    // The text mixes ASCII, a code page byte and a letter, so no path through the byte mapping
    // draws anything.
    MakeFont(family, -40).DrawText(b, b.BoundsRect(), 5, 5, "A\x80z");
    EXPECT_TRUE(InkBox(b, kWhite).IsEmpty());
}

// Small bars and stops come out one pixel wide.
TEST(Font, Glyphs_one_pixel_wide_still_draw) {
    // At these small heights the bar and the dots are about a pixel wide, yet the ink box must
    // still not be empty.
    for (const auto& [height, ch] : {std::pair{8, '|'}, {8, '!'}, {9, ':'}, {11, '\''}}) {
        TFont f = MakeFont("Tahoma", -height);
        TBitmap b(20, 30);
        b.Fill(kWhite);
        f.DrawText(b, b.BoundsRect(), 5, 5, std::string(1, ch));
        EXPECT_FALSE(InkBox(b, kWhite).IsEmpty()) << ch << " at " << height;
    }
}

// An italic face leans as its designer drew it (about a fifth of the height
// over the ascent), not once more on top.
TEST(Font, An_italic_face_leans_once) {
    for (const char* text : {"l", "I"}) {
        int width[2] = {};
        for (int italic : {0, 1}) {
            TFont f = MakeFont("Verdana", -40, italic ? TFontStyles(fsItalic) : TFontStyles(0));
            TBitmap b(80, 80);
            b.Fill(kWhite);
            f.DrawText(b, b.BoundsRect(), 20, 10, text);
            width[italic] = InkBox(b, kWhite).Width();
        }
        EXPECT_GT(width[1], width[0]) << text;
        // Leaning the face a second time would widen it past this bound, a fifth of the 40-pixel
        // em: 8 pixels.
        EXPECT_LE(width[1] - width[0], 40 / 5) << text;
    }
}

TEST(Font, Unknown_face_name_falls_back_to_a_sans_face) {
    // The name matches no face, yet resolution must still return a file and a usable face.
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
            // With no colour set, every pixel stays grey. More than six pixels darker than 0x60
            // show the text is black, not a pale default.
            ASSERT_TRUE((p >> 16) == (p & 0xFF) && ((p >> 8) & 0xFF) == (p & 0xFF)) << std::hex << p;  // grey only
            dark += (p & 0xFF) < 0x60;
        }
    EXPECT_GT(dark, 6);
}

TEST(Font, Copies_are_independent) {
    TFont a = MakeFont("Verdana", -11);
    int w = a.TextWidth("Players");
    // The copy is changed alone: the original's width must stay the same, and then assignment must
    // give the original the copy's size.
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
    // Extreme heights, INT_MIN among them (its negation overflows int), must still give widths and
    // heights that are not negative.
    for (int h : {INT_MIN, -100000, -1, 0, 1, 3, 100000, INT_MAX}) {
        TFont f = MakeFont("Verdana", h, fsBold | fsItalic | fsUnderline | fsStrikeOut);
        EXPECT_GE(f.TextWidth(all), 0);
        EXPECT_GE(f.TextHeight(), 0);
    }
    TFont f = MakeFont("Tahoma", -12, fsUnderline | fsStrikeOut);
    // Pen positions from INT_MIN to INT_MAX are tried against four targets: the bitmap's bounds, a
    // far larger clip, an inverted clip, and an empty bitmap. The test passes as long as nothing
    // crashes.
    for (int x : {INT_MIN, -1000, -5, 0, 25, 49, 1000, INT_MAX})
        for (int y : {INT_MIN, -10, 0, 40, INT_MAX}) {
            f.DrawText(b, b.BoundsRect(), x, y, all);
            f.DrawText(b, TRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), x, y, all);
            f.DrawText(b, TRect(30, 30, 10, 10), x, y, all);
            f.DrawText(empty, TRect(0, 0, 100, 100), x, y, all);
        }
    // A 5000-pixel em, with the pen above and left of the corner, is far larger than the 50 by 50
    // bitmap.
    TFont huge = MakeFont("Verdana", -5000);
    huge.DrawText(b, b.BoundsRect(), -100, -100, "W\x80");
    SUCCEED();
}
