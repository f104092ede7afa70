// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "components/KelGraphic.h"
#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Font.h"
#include "support/Pixels.h"

namespace qv {
namespace {

using namespace test;

struct THsl {
    int H, S, L;
    bool operator==(const THsl&) const = default;
};

void PrintTo(const THsl& c, std::ostream* os) { *os << "HSL(" << c.H << ", " << c.S << ", " << c.L << ")"; }

THsl ToHsl(TColor c) {
    THsl r{};
    KelGraphic::RGB2HSL(GetRValue(c), GetGValue(c), GetBValue(c), r.H, r.S, r.L);
    return r;
}

TColor FromHsl(int h, int s, int l) {
    int r = 0, g = 0, b = 0;
    KelGraphic::HSL2RGB(h, s, l, r, g, b);
    return RGB(r, g, b);
}

TBitmap Filled(int w, int h, TColor c) {
    TBitmap b(w, h);
    b.Fill(ColorToPixel(c));
    return b;
}

// ---- colour model ----------------------------------------------------------

// Every component rounds to the nearest value, fractions of a half and more
// going up: the last four rows round all three up (H 5.71, S 152.73, L 25.88),
// then S alone below and above half lightness, then H alone; the last row's
// lightest and darkest sum to 256, just into the light half's saturation.
TEST(KelGraphicColourModel, RGB2HSL_gives_hue_saturation_and_lightness_on_the_240_scale) {
    struct Case {
        int R, G, B;
        THsl Expected;
    } cases[] = {
        {255, 0, 0, {0, 240, 120}},     {255, 255, 255, {160, 0, 240}}, {0, 0, 255, {160, 240, 120}},
        {0, 255, 0, {80, 240, 120}},    {0, 0, 0, {160, 0, 0}},         {128, 128, 128, {160, 0, 120}},
        {200, 100, 50, {13, 144, 118}}, {50, 200, 100, {93, 144, 118}}, {255, 213, 213, {0, 240, 220}},
        {45, 15, 10, {6, 153, 26}},     {10, 160, 40, {88, 212, 80}},   {80, 80, 250, {160, 227, 155}},
        {0, 50, 160, {148, 240, 75}},   {200, 56, 56, {0, 136, 120}},
    };
    auto check = [](const Case& c) {
        THsl got{};
        KelGraphic::RGB2HSL(c.R, c.G, c.B, got.H, got.S, got.L);
        EXPECT_EQ(got, c.Expected) << "RGB " << c.R << ", " << c.G << ", " << c.B;
    };
    for (const auto& c : cases) check(c);
    // Components outside 0 to 255 count as the nearest end: red, cyan, black.
    for (const Case& c :
         {Case{300, -5, 0, {0, 240, 120}}, Case{-1, 300, 256, {120, 240, 120}}, Case{0, 0, -7, {160, 0, 0}}})
        check(c);
}

TEST(KelGraphicColourModel, HSL2RGB_gives_the_colour) {
    struct Case {
        int H, S, L;
        TColor Expected;
    } cases[] = {
        {160, 0, 240, clWhite},
        {0, 240, 120, RGB(255, 0, 0)},
        {80, 240, 120, RGB(0, 255, 0)},
        {160, 240, 120, RGB(0, 0, 255)},
        {40, 240, 120, RGB(255, 255, 0)},
        {0, 0, 120, RGB(128, 128, 128)},
        {0, 240, 0, clBlack},
        {20, 240, 120, RGB(255, 128, 0)},
        {160, 120, 180, RGB(159, 159, 223)},
    };
    for (const auto& c : cases) EXPECT_EQ(FromHsl(c.H, c.S, c.L), c.Expected) << c.H << ", " << c.S << ", " << c.L;
}

TEST(KelGraphicColourModel, HSL2RGB_clamps_its_inputs_and_hands_them_back) {
    struct Case {
        THsl In, Clamped;
    } cases[] = {
        {{240, 240, 120}, {239, 240, 120}},
        {{100, 300, 999}, {100, 240, 240}},
        {{-5, -1, -30}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        THsl v = c.In;
        int r = 0, g = 0, b = 0;
        KelGraphic::HSL2RGB(v.H, v.S, v.L, r, g, b);
        EXPECT_EQ(v, c.Clamped);
        EXPECT_EQ(RGB(r, g, b), FromHsl(c.Clamped.H, c.Clamped.S, c.Clamped.L));
    }
}

TEST(KelGraphicColourModel, A_colour_survives_the_round_trip_within_the_scale_s_precision) {
    int worst = 0;
    for (int r = 0; r <= 255; r += 15)
        for (int g = 0; g <= 255; g += 15)
            for (int b = 0; b <= 255; b += 15) {
                THsl c{};
                KelGraphic::RGB2HSL(r, g, b, c.H, c.S, c.L);
                const TColor back = FromHsl(c.H, c.S, c.L);
                worst = std::max({worst, std::abs(GetRValue(back) - r), std::abs(GetGValue(back) - g),
                                  std::abs(GetBValue(back) - b)});
            }
    // A hue step is 1.5 degrees, a lightness step about one colour unit.
    EXPECT_LE(worst, 5);
}

// ---- gradients -------------------------------------------------------------

constexpr TColor kPaper = RGB(10, 120, 30);
constexpr TColor kBlue = RGB(0, 0, 200);  // H 160, S 240, L 94
// Lightness the last line of a run reaches; float sums may stop just short.
constexpr int kNearTarget = -1;

::testing::AssertionResult LineHasLightness(const TBitmap& b, int y, int l, int left, int right) {
    for (int x = left; x < right; ++x) {
        const TColor got = At(b, x, y);
        const bool ok = l == kNearTarget ? got == FromHsl(160, 240, 220) || got == FromHsl(160, 240, 219)
                                         : got == FromHsl(160, 240, l);
        if (!ok)
            return ::testing::AssertionFailure()
                   << "row " << y << " x " << x << " has L " << ToHsl(got).L << ", wanted " << l;
    }
    return ::testing::AssertionSuccess();
}

TEST(KelGraphicGradient, A_colour_already_at_the_target_paints_every_line_alike) {
    const TColor pink = RGB(255, 213, 213);  // L 220
    for (int mode = 0; mode < 4; ++mode) {
        TBitmap b = Filled(30, 12, kPaper);
        KelGraphic::Gradient(b.Canvas(), pink, mode, 0, 0, 30, 12);
        ASSERT_TRUE(FilledWith(b, {0, 0, 29, 12}, FromHsl(0, 240, 220))) << mode;
    }
}

TEST(KelGraphicGradient, Modes_shade_the_whole_or_the_two_halves_and_leave_the_last_column) {
    // Over (0, 0, 100, 41) the halves are rows 0..19 and 20..40. The first line
    // of a run is one step from the colour's L 94: 97 over 41 rows, 100 over
    // 20 or 21 rows.
    struct Case {
        int Mode;
        int Row0, Row19, Row20, Row40;
    } cases[] = {
        {0, kNearTarget, 0, 0, 97},
        {1, 97, 0, 0, kNearTarget},
        {2, kNearTarget, 100, 100, kNearTarget},
        {3, 100, kNearTarget, kNearTarget, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mode);
        TBitmap b = Filled(101, 42, kPaper);
        KelGraphic::Gradient(b.Canvas(), kBlue, c.Mode, 0, 0, 100, 41);
        const int rows[4][2] = {{0, c.Row0}, {19, c.Row19}, {20, c.Row20}, {40, c.Row40}};
        for (const auto& [y, l] : rows)
            if (l != 0) {
                EXPECT_TRUE(LineHasLightness(b, y, l, 0, 99));
            }
        ASSERT_TRUE(FilledWith(b, {99, 0, 101, 42}, kPaper)) << "x 99 is right - 1";
        ASSERT_TRUE(FilledWith(b, {0, 41, 101, 42}, kPaper));
    }
}

TEST(KelGraphicGradient, An_unknown_mode_or_an_empty_rectangle_draws_nothing) {
    TBitmap b = Filled(20, 20, kPaper);
    KelGraphic::Gradient(b.Canvas(), kBlue, 4, 0, 0, 20, 20);
    KelGraphic::Gradient(b.Canvas(), kBlue, -1, 0, 0, 20, 20);
    KelGraphic::Gradient(b.Canvas(), kBlue, 1, 0, 10, 20, 10);
    KelGraphic::Gradient(b.Canvas(), kBlue, 1, 5, 0, 5, 20);
    KelGraphic::Gradient(b.Canvas(), kBlue, 1, 5, 0, 6, 20);
    ASSERT_TRUE(FilledWith(b, b.BoundsRect(), kPaper));
    // Two columns wide: the lines stop short of the last, so one is shaded.
    KelGraphic::Gradient(b.Canvas(), kBlue, 1, 5, 0, 7, 20);
    EXPECT_TRUE(FilledWith(b, {0, 0, 5, 20}, kPaper));
    EXPECT_TRUE(FilledWith(b, {6, 0, 20, 20}, kPaper));
    EXPECT_FALSE(FilledWith(b, {5, 0, 6, 20}, kPaper));
    // One row high: that row is shaded.
    TBitmap row = Filled(20, 3, kPaper);
    KelGraphic::Gradient(row.Canvas(), kBlue, 1, 0, 1, 20, 2);
    EXPECT_TRUE(FilledWith(row, {0, 0, 20, 1}, kPaper));
    EXPECT_FALSE(FilledWith(row, {0, 1, 19, 2}, kPaper));
    EXPECT_TRUE(FilledWith(row, {0, 2, 20, 3}, kPaper));
}

TEST(KelGraphicGradient, Office_types_split_a_quarter_from_the_top_or_the_bottom) {
    // 40 rows: q = 10. A 10-row run starts one step from L 94 at 106, a
    // 30-row run at 98.
    struct Case {
        int Type;
        int Split;
        int Above, Below;  // lightness of the rows either side of the split
    } cases[] = {
        {0, 10, 106, kNearTarget}, {1, 10, kNearTarget, 98},  {2, 10, 106, 98}, {3, 10, kNearTarget, kNearTarget},
        {4, 30, 98, kNearTarget},  {5, 30, kNearTarget, 106}, {6, 30, 98, 106}, {7, 30, kNearTarget, kNearTarget},
    };
    const TColor outline = RGB(255, 0, 255), corner = RGB(255, 255, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        TBitmap b = Filled(60, 40, kPaper);
        KelGraphic::GradientOffice(b.Canvas(), kBlue, outline, corner, c.Type, 0, 0, 60, 40);
        EXPECT_TRUE(LineHasLightness(b, c.Split - 1, c.Above, 1, 59));
        EXPECT_TRUE(LineHasLightness(b, c.Split, c.Below, 1, 59));
        EXPECT_EQ(At(b, 0, 20), outline);
        EXPECT_EQ(At(b, 59, 20), outline);
        EXPECT_EQ(At(b, 30, 0), outline);
        EXPECT_EQ(At(b, 30, 39), outline);
        for (int x : {1, 2, 57, 58}) {
            EXPECT_EQ(At(b, x, 0), corner) << x;
            EXPECT_EQ(At(b, x, 39), corner) << x;
        }
    }
    for (int unknown : {-1, 8}) {
        SCOPED_TRACE(unknown);
        TBitmap b = Filled(60, 40, kPaper);
        KelGraphic::GradientOffice(b.Canvas(), kBlue, outline, corner, unknown, 0, 0, 60, 40);
        EXPECT_EQ(At(b, 30, 20), kPaper) << "an unknown type draws only the outline";
        EXPECT_EQ(At(b, 0, 20), outline);
    }
}

TEST(KelGraphicGray, Turns_only_the_rectangle_grey) {
    TBitmap b = Filled(10, 10, RGB(30, 60, 200));
    b.SetPixel(4, 4, ColorToPixel(RGB(255, 255, 254)));
    b.SetPixel(5, 5, ColorToPixel(RGB(101, 101, 101)));
    KelGraphic::Gray(b.Canvas(), 2, 2, 8, 8);
    EXPECT_EQ(At(b, 2, 2), RGB(96, 96, 96));
    EXPECT_EQ(At(b, 7, 7), RGB(96, 96, 96));
    EXPECT_EQ(At(b, 4, 4), RGB(254, 254, 254));
    EXPECT_EQ(At(b, 5, 5), RGB(101, 101, 101)) << "a grey stays the same grey";
    EXPECT_EQ(At(b, 1, 5), RGB(30, 60, 200));
    EXPECT_EQ(At(b, 8, 5), RGB(30, 60, 200));
    EXPECT_EQ(At(b, 5, 8), RGB(30, 60, 200));
}

// ---- web button ------------------------------------------------------------

constexpr TColor kRed = RGB(200, 0, 0);
constexpr TColor kGreen = RGB(0, 128, 0);
// A grey background: its lightness can be read back exactly after darkening.
constexpr TColor kBackground = RGB(200, 200, 200);  // L 188
constexpr TColor kPill = RGB(40, 90, 220);

TEST(KelGraphicWebButton, Face_height_and_split_follow_the_button_height) {
    struct Case {
        int Height, Y1, Y2;
    } cases[] = {{34, 14, 27}, {80, 32, 63}};
    const TFont font;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Height);
        TBitmap b = Filled(120, c.Height, kBackground);
        KelGraphic::ButtonWebNormal(b.Canvas(), kRed, kBlue, kGreen, "", font, 0, 20, 0, 0, 120, c.Height);
        EXPECT_EQ(At(b, 60, 0), kGreen);
        EXPECT_EQ(ToHsl(At(b, 60, c.Y1 - 1)).H, 0) << "upper colour above the split";
        EXPECT_EQ(ToHsl(At(b, 60, c.Y1)).H, 160) << "lower colour from the split";
        EXPECT_EQ(At(b, 60, c.Y2 - 1), kGreen) << "last face row is the outline";
        EXPECT_EQ(At(b, 60, c.Y2), kBackground);
    }
}

TEST(KelGraphicWebButton, The_shadow_lies_down_and_right_and_deepens_towards_the_face) {
    // Face (0, 0, 117, 27); shadow 3 deep, 20 lightness per pass.
    TBitmap b = Filled(120, 34, kBackground);
    KelGraphic::ButtonWebNormal(b.Canvas(), kRed, kBlue, kGreen, "", TFont(), 3, 20, 0, 0, 120, 34);
    struct Case {
        int X, Y, L;
    } cases[] = {
        {117, 14, 128}, {118, 14, 148}, {119, 14, 168}, {60, 27, 128}, {60, 28, 148},
        {60, 29, 168},  {60, 30, 188},  {0, 30, 188},   {119, 1, 188}, {2, 33, 188},
    };
    for (const auto& c : cases) EXPECT_EQ(At(b, c.X, c.Y), FromHsl(160, 0, c.L)) << c.X << "," << c.Y;
}

// A shadow deeper than the gap under the face: the rows it is cast from stop
// g rows above the bottom, so the face's last rows (24 to 26) add no shade.
TEST(KelGraphicWebButton, A_deep_shadow_is_cast_from_all_but_the_last_rows) {
    TBitmap b = Filled(120, 34, kBackground);
    KelGraphic::ButtonWebNormal(b.Canvas(), kRed, kBlue, kGreen, "", TFont(), 10, 20, 0, 0, 120, 34);
    // Background L 188, 20 less for each pass that reaches the pixel.
    for (auto [y, l] : {std::pair{27, 48}, {30, 108}, {33, 168}}) EXPECT_EQ(ToHsl(At(b, 60, y)).L, l) << y;
}

TEST(KelGraphicWebButton, Shadow_size_zero_leaves_the_background_around_the_face) {
    TBitmap b = Filled(140, 50, kBackground);
    KelGraphic::ButtonWebNormal(b.Canvas(), kRed, kBlue, kGreen, "", TFont(), 0, 60, 10, 8, 130, 42);
    // The face covers rows 8..34 of the button's 34.
    ASSERT_TRUE(FilledOutsideWith(b, {10, 8, 130, 35}, kBackground));
}

TEST(KelGraphicWebButton, Caption_is_centred_in_black_or_in_the_font_colour) {
    // Large and bold, so that some pixels are fully covered.
    TFont font;
    font.SetHeight(-20);
    font.SetStyle(fsBold);
    font.SetColor(RGB(255, 0, 0));
    TBitmap probe = Filled(200, 60, clWhite);
    probe.Canvas().Font() = font;
    const int tw = probe.Canvas().TextWidth("Go"), th = probe.Canvas().TextHeight("Go");
    probe.Canvas().Brush().Style = TBrushStyle::bsClear;
    probe.Canvas().TextOut(0, 0, "Go");
    // Fully covered pixels take the ink exactly; find where they lie.
    auto inkBox = [](const TBitmap& b, TColor ink) {
        TRect box{1 << 20, 1 << 20, -1, -1};
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                if (At(b, x, y) == ink)
                    box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                           std::max(box.Bottom, y + 1)};
        return box;
    };
    const TRect glyphs = inkBox(probe, RGB(255, 0, 0));
    if (glyphs.Right < 0) GTEST_SKIP() << "no font to draw with";

    const int h = 40, g = 2;
    struct Case {
        int Width;
        KelGraphic::TCaptionInk Ink;
        TColor Colour;
    } cases[] = {
        {120, KelGraphic::TCaptionInk::Black, clBlack},
        {121, KelGraphic::TCaptionInk::Black, clBlack},
        {120, KelGraphic::TCaptionInk::FontColor, RGB(255, 0, 0)},
    };
    for (const auto& c : cases) {
        TBitmap b = Filled(c.Width, h, clWhite);
        KelGraphic::ButtonWebNormal(b.Canvas(), RGB(200, 220, 255), RGB(180, 200, 240), kGreen, "Go", font, g, 40, 0, 0,
                                    c.Width, h, c.Ink);
        EXPECT_EQ(inkBox(b, c.Colour), glyphs.Offset((c.Width - tw) / 2, (h - g - th) / 2)) << c.Width;
    }

    // The caption's shadow: every pixel the text leaves alone but the
    // caption changed is darker and lies one pixel down and right of text.
    const int w = 120, x0 = (w - tw) / 2, y0 = (h - g - th) / 2;
    const TColor face1 = RGB(200, 220, 255), face2 = RGB(180, 200, 240);
    TBitmap plain = Filled(w, h, clWhite), captioned = Filled(w, h, clWhite);
    KelGraphic::ButtonWebNormal(plain.Canvas(), face1, face2, kGreen, "", font, g, 40, 0, 0, w, h);
    KelGraphic::ButtonWebNormal(captioned.Canvas(), face1, face2, kGreen, "Go", font, g, 40, 0, 0, w, h);
    auto text = [&](int x, int y) { return At(probe, x - x0, y - y0) != clWhite && x >= x0 && y >= y0; };
    int shadowed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (text(x, y) || At(captioned, x, y) == At(plain, x, y)) continue;
            ++shadowed;
            EXPECT_LT(ToHsl(At(captioned, x, y)).L, ToHsl(At(plain, x, y)).L) << x << "," << y;
            EXPECT_TRUE(text(x - 1, y - 1)) << x << "," << y;
        }
    EXPECT_GT(shadowed, 0);
}

TEST(KelGraphicButtons, Extreme_shadow_arguments_stay_inside_the_rectangle) {
    const int sizes[] = {INT_MIN, -1000, -1, 200, INT_MAX};
    const int strengths[] = {INT_MIN, -300, 300, INT_MAX};
    for (int g : sizes)
        for (int f : strengths) {
            SCOPED_TRACE(::testing::Message() << "g " << g << " f " << f);
            TBitmap b = Filled(200, 60, kBackground);
            KelGraphic::ButtonWebNormal(b.Canvas(), kRed, kBlue, kGreen, "Ok", TFont(), g, f, 10, 10, 130, 44);
            KelGraphic::AquaButton(b.Canvas(), kPill, 0, 0, g, 10, 10, 180, 50, f);
            ASSERT_TRUE(FilledOutsideWith(b, {10, 10, 180, 50}, kBackground));
        }
}

// ---- pill button -----------------------------------------------------------

TEST(KelGraphicAquaButton, Face_follows_the_lightness_maps_and_shadow_zero_adds_nothing) {
    // Drawn through a canvas origin: the button lands at device (5, 5).
    TBitmap b = Filled(170, 45, kBackground);
    const TColor marker = RGB(1, 2, 3);
    b.SetPixel(160, 40, ColorToPixel(marker));  // inside the rectangle, beside the pill
    b.Canvas().SetOrigin({3, 4});
    KelGraphic::AquaButton(b.Canvas(), kPill, 0, 0, 0, 2, 1, 162, 41, 50);
    const THsl pill = ToHsl(kPill);
    auto shade = [&](int l) { return FromHsl(pill.H, pill.S, l); };
    struct Case {
        int X, Y;  // in button coordinates
        TColor Expected;
    } cases[] = {
        {12, 0, kBackground},  {13, 0, shade(150)}, {60, 0, shade(150)},  {126, 0, shade(150)},
        {127, 0, kBackground}, {0, 16, shade(150)}, {1, 16, shade(90)},   {60, 16, shade(90)},
        {139, 16, shade(150)}, {60, 5, shade(225)}, {60, 31, shade(113)}, {19, 8, shade(185)},
    };
    for (const auto& c : cases) EXPECT_EQ(At(b, c.X + 5, c.Y + 5), c.Expected) << c.X << "," << c.Y;
    for (int y = 0; y < 45; ++y)
        for (int x = 0; x < 170; ++x)
            if (x < 5 || y < 5 || x >= 145 || y >= 37) {
                ASSERT_EQ(At(b, x, y), x == 160 && y == 40 ? marker : kBackground) << x << "," << y;
            }
}

TEST(KelGraphicAquaButton, The_shadow_lies_down_and_right_darkest_next_to_the_pill) {
    // Shadow 3, 20 lightness per pass, on a background of L 188.
    TBitmap b = Filled(160, 40, kBackground);
    KelGraphic::AquaButton(b.Canvas(), kPill, 0, 0, 3, 0, 0, 160, 40, 20);
    struct Case {
        int X, Y, L;
    } cases[] = {
        {60, 32, 148}, {60, 33, 148}, {60, 34, 168}, {60, 35, 188}, {140, 16, 148}, {141, 16, 168}, {142, 16, 188},
    };
    for (const auto& c : cases) EXPECT_EQ(At(b, c.X, c.Y), FromHsl(160, 0, c.L)) << c.X << "," << c.Y;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 160; ++x)
            if (y >= 35 || x >= 143 || (y == 0 && x < 13)) {
                ASSERT_EQ(At(b, x, y), kBackground) << x << "," << y;
            }
}

TEST(KelGraphicAquaButton, A_narrow_rectangle_cuts_the_pill) {
    // Without a shadow the visible part equals the same columns of a whole pill.
    TBitmap whole = Filled(200, 60, kBackground);
    KelGraphic::AquaButton(whole.Canvas(), kPill, 0, 0, 0, 10, 10, 190, 50, 20);
    TBitmap cut = Filled(200, 60, kBackground);
    KelGraphic::AquaButton(cut.Canvas(), kPill, 0, 0, 0, 10, 10, 110, 50, 20);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(At(cut, x, y), x < 110 ? At(whole, x, y) : kBackground) << x << "," << y;

    // With one, the shadow has nothing to read beyond the cut, nor beyond the
    // surface, and stays a darkened background there instead of turning black.
    TBitmap shadowed = Filled(200, 60, kBackground);
    KelGraphic::AquaButton(shadowed.Canvas(), kPill, 0, 0, 3, 10, 10, 110, 50, 20);
    KelGraphic::AquaButton(shadowed.Canvas(), kPill, 0, 0, 3, 130, 26, 300, 100, 20);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool first = x >= 10 && y >= 10 && x < 110 && y < 50, second = x >= 130 && y >= 26;
            if (!first && !second) {
                ASSERT_EQ(At(shadowed, x, y), kBackground) << x << "," << y;
            }
            ASSERT_NE(At(shadowed, x, y), clBlack) << x << "," << y;
        }
}

}  // namespace
}  // namespace qv
