// SPDX-License-Identifier: MIT
// The canvas draws with the classic desktop's pixel rules: filled shapes cover
// left..right-1 × top..bottom-1, lines leave out their end point. These tests
// draw into small bitmaps and read the pixels back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "support/Pixels.h"

namespace qv {
namespace {

using namespace test;

constexpr TPixel kBlack = 0x000000;
constexpr TPixel kRed = 0xFF0000;  // pixel format 0x00RRGGBB
constexpr TPixel kBlue = 0x0000FF;
constexpr TPixel kGreen = 0x00FF00;  // clLime

TBitmap Black(int w, int h) { return TBitmap(w, h); }

// A source whose every pixel is different: 0x00YYXX plus a tag.
TBitmap Pattern(int w, int h, TPixel tag = 0x010000) {
    TBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.SetPixel(x, y, tag | static_cast<TPixel>(y << 8 | x));
    return b;
}

TEST(Rect, Right_and_bottom_are_exclusive) {
    TRect r(2, 3, 10, 7);
    EXPECT_EQ(r.Width(), 8);
    EXPECT_EQ(r.Height(), 4);
    EXPECT_TRUE(r.Contains(2, 3));
    EXPECT_TRUE(r.Contains(9, 6));
    EXPECT_FALSE(r.Contains(10, 6));
    EXPECT_FALSE(r.Contains(9, 7));
    EXPECT_EQ(Bounds(2, 3, 8, 4), r);
    EXPECT_TRUE(Rect(0, 0, 10, 10).Intersect(Rect(10, 0, 20, 10)).IsEmpty());  // touching edges share nothing
    EXPECT_EQ(Rect(0, 0, 10, 10).Union(Rect(10, 0, 20, 10)), Rect(0, 0, 20, 10));
}

TEST(Canvas, Fill_rect_covers_left_to_right_minus_one_and_reports_the_area) {
    TBitmap b = Black(20, 20);
    std::vector<TRect> changes;
    b.OnChange = [&](const TRect& r) { changes.push_back(r); };
    b.Canvas().Brush().Color = clRed;
    b.Canvas().FillRect(Rect(3, 4, 10, 12));
    EXPECT_EQ(InkBox(b), Rect(3, 4, 10, 12));
    EXPECT_EQ(CountPixels(b, kRed), 7 * 8);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], Rect(3, 4, 10, 12));

    b.Canvas().Brush().Color = clBlue;
    b.Canvas().FillRect(Rect(10, 12, 3, 4));  // given backwards: the same pixels, as the platform's pattern blit
    EXPECT_EQ(InkBox(b), Rect(3, 4, 10, 12));
    EXPECT_EQ(CountPixels(b, kBlue), 7 * 8);

    b.Canvas().Brush().Style = TBrushStyle::bsClear;
    b.Canvas().Brush().Color = clLime;
    b.Canvas().FillRect(Rect(0, 0, 20, 20));
    EXPECT_EQ(CountPixels(b, kGreen), 0);
}

// Whatever draws, the bitmap hears of every pixel it changed, so that a
// window or picture showing it repaints them all.
TEST(Canvas, Every_kind_of_drawing_reports_the_pixels_it_changed) {
    TBitmap source(12, 12);
    source.Fill(0x00FF00);
    source.SetPixel(3, 4, 0x0000FF);
    const std::array<TPoint, 4> points = {{{5, 5}, {30, 8}, {20, 33}, {5, 5}}};
    const struct {
        const char* Name;
        std::function<void(TCanvas&)> Draw;
    } draws[] = {
        {"fill", [](TCanvas& c) { c.FillRect(Rect(3, 4, 17, 12)); }},
        {"frame", [](TCanvas& c) { c.FrameRect(Rect(3, 4, 17, 12)); }},
        {"rectangle", [](TCanvas& c) { c.Rectangle(3, 4, 17, 12); }},
        {"line",
         [](TCanvas& c) {
             c.MoveTo(2, 30);
             c.LineTo(35, 3);
         }},
        {"polyline", [&](TCanvas& c) { c.Polyline(points); }},
        {"polygon", [&](TCanvas& c) { c.Polygon(points); }},
        {"ellipse", [](TCanvas& c) { c.Ellipse(4, 6, 31, 23); }},
        {"round rectangle", [](TCanvas& c) { c.RoundRect(4, 6, 31, 23, 9, 7); }},
        {"arc", [](TCanvas& c) { c.Arc(4, 6, 31, 23, 30, 6, 4, 22); }},
        {"draw", [&](TCanvas& c) { c.Draw(7, 9, source); }},
        {"copy", [&](TCanvas& c) { c.CopyRect(Rect(7, 9, 15, 14), source, Rect(1, 2, 9, 7)); }},
        {"stretch up", [&](TCanvas& c) { c.StretchDraw(Rect(2, 3, 37, 29), source); }},
        {"stretch down", [&](TCanvas& c) { c.StretchDraw(Rect(2, 3, 8, 7), source); }},
        {"text", [](TCanvas& c) { c.TextOut(3, 5, "Quorvastel"); }},
        {"text in a rectangle", [](TCanvas& c) { c.TextRect(Rect(3, 5, 25, 15), 3, 5, "Quorvastel"); }},
        {"pixel", [](TCanvas& c) { c.SetPixels(9, 11, clYellow); }},
    };
    for (const auto& d : draws)
        for (const int pen : {1, 3}) {  // a wide pen reaches out on both sides
            SCOPED_TRACE(d.Name + (" with pen " + std::to_string(pen)));
            TBitmap b = Black(40, 40);
            TRect reported;
            b.OnChange = [&](const TRect& r) { reported = reported.Union(r); };
            b.Canvas().Pen().Color = clRed;
            b.Canvas().Pen().Width = pen;
            b.Canvas().Brush().Color = clWhite;
            b.Canvas().Font().SetColor(clWhite);
            d.Draw(b.Canvas());
            const TRect changed = InkBox(b);
            ASSERT_FALSE(changed.IsEmpty());
            EXPECT_EQ(reported.Intersect(changed), changed);
        }
}

TEST(Canvas, Frame_rect_draws_one_pixel_just_inside) {
    TBitmap b = Black(20, 20);
    b.Canvas().Brush().Color = clRed;
    b.Canvas().FrameRect(Rect(3, 4, 10, 12));
    EXPECT_EQ(InkBox(b), Rect(3, 4, 10, 12));
    EXPECT_EQ(CountPixels(b, kRed), 2 * 7 + 2 * 6);
    EXPECT_EQ(b.Pixel(4, 5), kBlack);  // interior untouched
    EXPECT_EQ(b.Pixel(9, 11), kRed);
    b.Canvas().Brush().Color = clBlue;
    b.Canvas().FrameRect(Rect(10, 12, 3, 4));  // backwards: nothing, as on the platform
    EXPECT_EQ(CountPixels(b, kBlue), 0);
}

TEST(Canvas, Rectangle_outlines_with_pen_inside_and_fills_with_brush) {
    TBitmap b = Black(20, 20);
    TCanvas& c = b.Canvas();
    c.Pen().Color = clRed;
    c.Brush().Color = clBlue;
    c.Rectangle(3, 4, 10, 12);
    EXPECT_EQ(InkBox(b), Rect(3, 4, 10, 12));
    EXPECT_EQ(CountPixels(b, kRed), 2 * 7 + 2 * 6);
    EXPECT_EQ(CountPixels(b, kBlue), 5 * 6);
    EXPECT_EQ(b.Pixel(9, 11), kRed);
    EXPECT_EQ(b.Pixel(4, 5), kBlue);
}

// The platform centres a 2-pixel pen on the geometric line; we keep it inside
// the rectangle instead, so the shape still covers exactly l..r-1 × t..b-1.
TEST(Canvas, Rectangle_with_two_pixel_pen_keeps_the_frame_inside) {
    TBitmap b = Black(20, 20);
    TCanvas& c = b.Canvas();
    c.Pen().Color = clRed;
    c.Pen().Width = 2;
    c.Brush().Color = clBlue;
    c.Rectangle(3, 4, 10, 12);
    EXPECT_EQ(InkBox(b), Rect(3, 4, 10, 12));
    EXPECT_EQ(CountPixels(b, kBlue), 3 * 4);
    EXPECT_EQ(CountPixels(b, kRed), 7 * 8 - 3 * 4);
    EXPECT_EQ(b.Pixel(4, 8), kRed);
    EXPECT_EQ(b.Pixel(5, 8), kBlue);
}

TEST(Canvas, Rectangle_with_clear_brush_or_clear_pen) {
    TBitmap b = Black(20, 20);
    TCanvas& c = b.Canvas();
    c.Pen().Color = clRed;
    c.Brush().Style = TBrushStyle::bsClear;
    c.Rectangle(3, 4, 10, 12);
    EXPECT_EQ(b.Pixel(5, 6), kBlack);
    EXPECT_EQ(CountPixels(b, kRed), 2 * 7 + 2 * 6);

    TBitmap d = Black(20, 20);
    d.Canvas().Pen().Style = TPenStyle::psClear;
    d.Canvas().Brush().Color = clBlue;
    d.Canvas().Rectangle(10, 12, 3, 4);  // swapped corners mean the same rectangle
    EXPECT_EQ(InkBox(d), Rect(3, 4, 10, 12));
    EXPECT_EQ(CountPixels(d, kBlue), 7 * 8);
}

TEST(Canvas, Line_draws_the_start_but_not_the_end_and_moves_the_pen) {
    TBitmap b = Black(20, 20);
    TCanvas& c = b.Canvas();
    c.Pen().Color = clRed;
    c.MoveTo(2, 5);
    c.LineTo(9, 5);
    EXPECT_EQ(c.PenPos(), Point(9, 5));
    EXPECT_EQ(InkBox(b), Rect(2, 5, 9, 6));
    EXPECT_EQ(b.Pixel(9, 5), kBlack);

    TBitmap d = Black(20, 20);
    d.Canvas().Pen().Color = clRed;
    d.Canvas().MoveTo(12, 14);
    d.Canvas().LineTo(2, 3);  // steep, going up-left
    EXPECT_EQ(d.Pixel(12, 14), kRed);
    EXPECT_EQ(d.Pixel(2, 3), kBlack);
    EXPECT_EQ(CountPixels(d, kRed), 11);  // one pixel per row, end row left out
    d.Canvas().LineTo(2, 3);              // zero length draws nothing
    EXPECT_EQ(CountPixels(d, kRed), 11);
}

TEST(Canvas, Two_pixel_pen_draws_a_two_pixel_line) {
    TBitmap b = Black(20, 20);
    TCanvas& c = b.Canvas();
    c.Pen().Color = clRed;
    c.Pen().Width = 2;
    c.MoveTo(2, 5);
    c.LineTo(9, 5);
    EXPECT_EQ(InkBox(b), Rect(2, 5, 10, 7));
    EXPECT_EQ(CountPixels(b, kRed), 16);
    c.MoveTo(15, 2);
    c.LineTo(15, 12);
    EXPECT_EQ(b.Pixel(15, 8), kRed);
    EXPECT_EQ(b.Pixel(16, 8), kRed);
    EXPECT_EQ(b.Pixel(14, 8), kBlack);
    EXPECT_EQ(b.Pixel(17, 8), kBlack);
}

TEST(Canvas, Polyline_joins_points_and_leaves_out_only_the_last_end) {
    TBitmap b = Black(20, 20);
    TCanvas& c = b.Canvas();
    c.Pen().Color = clRed;
    c.MoveTo(1, 1);
    const std::array<TPoint, 3> pts{Point(2, 2), Point(10, 2), Point(10, 9)};
    c.Polyline(pts);
    EXPECT_EQ(b.Pixel(2, 2), kRed);
    EXPECT_EQ(b.Pixel(10, 2), kRed);
    EXPECT_EQ(b.Pixel(10, 8), kRed);
    EXPECT_EQ(b.Pixel(10, 9), kBlack);
    EXPECT_EQ(CountPixels(b, kRed), 8 + 7);
    EXPECT_EQ(c.PenPos(), Point(1, 1));  // as on the platform, Polyline leaves the pen where it was

    // Two points are one line.
    TBitmap two = Black(20, 20);
    two.Canvas().Pen().Color = clRed;
    const std::array<TPoint, 2> ends{Point(2, 2), Point(10, 2)};
    two.Canvas().Polyline(ends);
    EXPECT_EQ(CountPixels(two, kRed), 8);
}

TEST(Canvas, Ellipse_covers_exactly_its_rectangle_for_every_small_size) {
    for (int pen = 1; pen <= 2; ++pen)
        for (int w = 1; w <= 24; ++w)
            for (int h = 1; h <= 24; ++h) {
                TBitmap b = Black(30, 30);
                b.Canvas().Pen().Color = clRed;
                b.Canvas().Pen().Width = pen;
                b.Canvas().Brush().Color = clBlue;
                b.Canvas().Ellipse(3, 2, 3 + w, 2 + h);
                ASSERT_EQ(InkBox(b), Rect(3, 2, 3 + w, 2 + h)) << w << "x" << h << " pen " << pen;
                for (int y = 2; y < 2 + h; ++y)  // left-right mirror image
                    for (int x = 3; x < 3 + w; ++x) ASSERT_EQ(b.Pixel(x, y), b.Pixel(3 + w - 1 - (x - 3), y));
            }
    TBitmap b = Black(30, 30);
    b.Canvas().Pen().Color = clRed;
    b.Canvas().Brush().Color = clBlue;
    b.Canvas().Ellipse(0, 0, 21, 15);
    EXPECT_EQ(b.Pixel(10, 7), kBlue);
    EXPECT_EQ(b.Pixel(0, 7), kRed);
    EXPECT_EQ(b.Pixel(10, 0), kRed);
    EXPECT_EQ(b.Pixel(0, 0), kBlack);
    EXPECT_EQ(b.Pixel(1, 7), kBlue);  // the outline is one pixel
}

TEST(Canvas, Very_flat_and_thin_ellipses_keep_their_bounds) {
    for (auto [w, h] : {std::pair{200, 2}, {200, 3}, {2, 150}, {97, 5}, {300, 300}}) {
        TBitmap b = Black(310, 310);
        b.Canvas().Pen().Color = clRed;
        b.Canvas().Ellipse(5, 5, 5 + w, 5 + h);
        EXPECT_EQ(InkBox(b), Rect(5, 5, 5 + w, 5 + h)) << w << "x" << h;
    }
}

TEST(Canvas, Round_rect_covers_its_rectangle_with_rounded_corners) {
    TBitmap b = Black(40, 40);
    TCanvas& c = b.Canvas();
    c.Pen().Color = clRed;
    c.Brush().Color = clBlue;
    c.RoundRect(2, 3, 32, 23, 8, 8);
    EXPECT_EQ(InkBox(b), Rect(2, 3, 32, 23));
    EXPECT_EQ(b.Pixel(2, 3), kBlack);  // corners cut off
    EXPECT_EQ(b.Pixel(31, 22), kBlack);
    EXPECT_EQ(b.Pixel(2, 13), kRed);  // straight edges
    EXPECT_EQ(b.Pixel(17, 3), kRed);
    EXPECT_EQ(b.Pixel(17, 22), kRed);
    EXPECT_EQ(b.Pixel(17, 13), kBlue);
    // Symmetric both ways, whatever the corners' size.
    for (const auto& [w, h] : {std::pair{8, 8}, {6, 12}, {12, 5}, {3, 9}, {15, 15}, {20, 20}, {30, 19}}) {
        TBitmap s = Black(40, 40);
        s.Canvas().Pen().Color = clRed;
        s.Canvas().Brush().Color = clBlue;
        s.Canvas().RoundRect(2, 3, 32, 23, w, h);
        for (int y = 3; y < 23; ++y)
            for (int x = 2; x < 32; ++x) {
                ASSERT_EQ(s.Pixel(x, y), s.Pixel(33 - x, y)) << w << "x" << h << " at " << x << ", " << y;
                ASSERT_EQ(s.Pixel(x, y), s.Pixel(x, 25 - y)) << w << "x" << h << " at " << x << ", " << y;
            }
        EXPECT_EQ(s.Pixel(2, 3), kBlack) << w << "x" << h;
    }

    // Corner ellipses larger than the rectangle are clamped: an ellipse.
    TBitmap e = Black(40, 40), r = Black(40, 40);
    e.Canvas().Ellipse(1, 1, 30, 20);
    r.Canvas().RoundRect(1, 1, 30, 20, 100, 100);
    EXPECT_EQ(e.Data()[0], r.Data()[0]);
    EXPECT_TRUE(std::equal(e.Data(), e.Data() + 1600, r.Data()));
    // Odd sizes too.
    for (int w = 1; w <= 9; ++w) {
        TBitmap o = Black(40, 40);
        o.Canvas().Pen().Color = clRed;
        o.Canvas().RoundRect(1, 1, 14, 10, w, w + 1);
        ASSERT_EQ(InkBox(o), Rect(1, 1, 14, 10)) << w;
    }
    // Corners of no width or no height: a plain rectangle.
    TBitmap plain = Black(40, 40);
    plain.Canvas().Pen().Color = clRed;
    plain.Canvas().Rectangle(2, 3, 32, 23);
    for (const auto& [w, h] : {std::pair{0, 8}, {8, 0}}) {
        TBitmap z = Black(40, 40);
        z.Canvas().Pen().Color = clRed;
        z.Canvas().RoundRect(2, 3, 32, 23, w, h);
        EXPECT_TRUE(SamePixels(z, plain)) << w << "x" << h;
    }
}

TEST(Canvas, Arc_goes_counter_clockwise_from_start_ray_to_end_ray) {
    auto arc = [](int x1, int y1, int x2, int y2) {
        TBitmap b = Black(30, 30);
        b.Canvas().Pen().Color = clRed;
        b.Canvas().Arc(0, 0, 20, 20, x1, y1, x2, y2);
        return b;
    };
    TBitmap top = arc(20, 10, 0, 10);  // right point to left point: through the top
    EXPECT_EQ(InkBox(top), Rect(0, 0, 20, 10));
    TBitmap bottom = arc(0, 10, 20, 10);
    EXPECT_EQ(InkBox(bottom), Rect(0, 10, 20, 20));
    TBitmap whole = arc(5, 0, 5, 0);
    EXPECT_EQ(InkBox(whole), Rect(0, 0, 20, 20));
    EXPECT_EQ(CountPixels(whole, kRed), CountPixels(top, kRed) + CountPixels(bottom, kRed));
    EXPECT_EQ(whole.Pixel(10, 10), kBlack);  // outline only, no brush

    // The same outline as an unfilled ellipse.
    TBitmap e = Black(30, 30);
    e.Canvas().Pen().Color = clRed;
    e.Canvas().Brush().Style = TBrushStyle::bsClear;
    e.Canvas().Ellipse(0, 0, 20, 20);
    EXPECT_TRUE(std::equal(e.Data(), e.Data() + 900, whole.Data()));

    // The toggle switch's bevel: from up-right round to down-left is the upper-left half.
    TBitmap ul = Black(32, 64);
    ul.Canvas().Pen().Color = clRed;
    ul.Canvas().Arc(7, 23, 25, 41, 32, 16, 0, 48);
    EXPECT_EQ(ul.Pixel(7, 32), kRed);     // left
    EXPECT_EQ(ul.Pixel(16, 23), kRed);    // top
    EXPECT_EQ(ul.Pixel(24, 32), kBlack);  // right
    EXPECT_EQ(ul.Pixel(16, 40), kBlack);  // bottom
}

// An arc is the ellipse's outline where the pixel's centre lies on the
// counter-clockwise sweep from the start ray to the end ray, both rays
// included: checked against angles, for arcs of every kind.
TEST(Canvas, Arc_keeps_the_outline_pixels_whose_centres_lie_on_its_sweep) {
    std::mt19937 random(11);
    auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    const double turn = 2 * std::numbers::pi;
    // Rays through pixel centres first: square boxes of even size, rays to
    // the corners, on the diagonals; then arcs of any kind.
    struct TArc {
        int W, H, X1, Y1, X2, Y2;
    };
    std::vector<TArc> arcs;
    for (const int w : {6, 10, 16})
        for (const TPoint start : {TPoint{0, 0}, {w, 0}, {w, w}, {0, w}})
            for (const TPoint end : {TPoint{0, 0}, {w, 0}, {w, w}, {0, w}, {w, w / 2}})
                arcs.push_back({w, w, start.X, start.Y, end.X, end.Y});
    for (int round = 0; round < 400; ++round) {
        const int w = pick(2, 17), h = pick(2, 17);
        arcs.push_back({w, h, pick(-2, w + 2), pick(-2, h + 2), pick(-2, w + 2), pick(-2, h + 2)});
    }
    for (const TArc& each : arcs) {
        const int w = each.W, h = each.H, x1 = each.X1, y1 = each.Y1, x2 = each.X2, y2 = each.Y2;
        const double cx = w / 2.0, cy = h / 2.0;
        if ((x1 == cx && y1 == cy) || (x2 == cx && y2 == cy) || (x1 == x2 && y1 == y2)) continue;
        TBitmap outline = Black(20, 20), arc = Black(20, 20);
        outline.Canvas().Pen().Color = clRed;
        outline.Canvas().Brush().Style = TBrushStyle::bsClear;
        outline.Canvas().Ellipse(0, 0, w, h);
        arc.Canvas().Pen().Color = clRed;
        arc.Canvas().Arc(0, 0, w, h, x1, y1, x2, y2);
        // Angles counter-clockwise on the screen, y pointing down.
        auto angle = [&](double x, double y) { return std::atan2(cy - y, x - cx); };
        auto from = [&](double a) {
            const double r = std::fmod(a - angle(x1, y1) + 2 * turn, turn);
            return r > turn - 1e-9 ? 0.0 : r;
        };
        const double sweep = from(angle(x2, y2));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (outline.Pixel(x, y) != kRed) continue;
                const bool on = sweep < 1e-9 || from(angle(x + 0.5, y + 0.5)) <= sweep + 1e-9;
                ASSERT_EQ(arc.Pixel(x, y) == kRed, on) << w << "x" << h << " from (" << x1 << ", " << y1 << ") to ("
                                                       << x2 << ", " << y2 << "), pixel " << x << ", " << y;
            }
    }
}

TEST(Canvas, Polygon_fills_a_pentagram_by_the_winding_rule_then_outlines_it) {
    TBitmap b = Black(60, 60);
    TCanvas& c = b.Canvas();
    c.Pen().Color = clRed;
    c.Brush().Color = clBlue;
    // Star through every second corner of a pentagon around (30, 30).
    std::array<TPoint, 5> star;
    for (int i = 0; i < 5; ++i) {
        double a = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
        star[i] = Point(static_cast<int>(std::lround(30 + 25 * std::cos(a))),
                        static_cast<int>(std::lround(30 + 25 * std::sin(a))));
    }
    c.Polygon(star);
    EXPECT_EQ(b.Pixel(30, 30), kBlue);               // winding number 2 in the middle: filled
    EXPECT_EQ(b.Pixel(30, 12), kBlue);               // inside the top arm
    EXPECT_EQ(b.Pixel(15, 12), kBlack);              // between two arms
    EXPECT_EQ(b.Pixel(star[0].X, star[0].Y), kRed);  // vertices lie on the outline
    EXPECT_EQ(b.Pixel(star[3].X, star[3].Y), kRed);
    EXPECT_EQ(c.PenPos(), Point(0, 0));
}

TEST(Canvas, Polygon_through_rectangle_corners_fills_like_fill_rect) {
    TBitmap p = Black(20, 20), f = Black(20, 20);
    p.Canvas().Pen().Style = TPenStyle::psClear;
    p.Canvas().Brush().Color = clBlue;
    const std::array<TPoint, 4> pts{Point(3, 4), Point(10, 4), Point(10, 12), Point(3, 12)};
    p.Canvas().Polygon(pts);
    f.Canvas().Brush().Color = clBlue;
    f.Canvas().FillRect(Rect(3, 4, 10, 12));
    EXPECT_TRUE(std::equal(p.Data(), p.Data() + 400, f.Data()));
    // With a pen the outline runs along the edges, the far ones included.
    p.Canvas().Pen().Style = TPenStyle::psSolid;
    p.Canvas().Pen().Color = clRed;
    p.Canvas().Brush().Style = TBrushStyle::bsClear;
    p.Canvas().Polygon(pts);
    EXPECT_EQ(InkBox(p), Rect(3, 4, 11, 13));
    // Two points enclose nothing: the pen runs there and back, both ends in.
    TBitmap two = Black(20, 20);
    two.Canvas().Pen().Color = clRed;
    two.Canvas().Brush().Color = clBlue;
    two.Canvas().Polygon(std::array{Point(2, 3), Point(9, 3)});
    EXPECT_EQ(InkBox(two), Rect(2, 3, 10, 4));
    EXPECT_EQ(CountPixels(two, kRed), 8);
}

// Where a slanted edge crosses a row between two pixel centres, the pixel
// whose centre lies inside is filled and the one outside is not.
TEST(Canvas, Polygon_fills_the_pixels_whose_centres_lie_inside_a_slanted_edge) {
    TBitmap b = Black(12, 22);
    b.Canvas().Pen().Style = TPenStyle::psClear;
    b.Canvas().Brush().Color = clBlue;
    const std::array<TPoint, 3> pts{Point(0, 0), Point(10, 0), Point(0, 20)};
    b.Canvas().Polygon(pts);
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 12; ++x) EXPECT_EQ(b.Pixel(x, y) == kBlue, y < 20 && 2 * x + y < 20) << x << "," << y;
}

// A notch cut into the top: a row through it is filled either side only,
// a row below it all across.
TEST(Canvas, Polygon_fills_around_a_notch) {
    TBitmap b = Black(20, 20);
    b.Canvas().Pen().Style = TPenStyle::psClear;
    b.Canvas().Brush().Color = clBlue;
    const std::array<TPoint, 5> pts{Point(0, 0), Point(10, 10), Point(20, 0), Point(20, 20), Point(0, 20)};
    b.Canvas().Polygon(pts);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inNotch = y < 10 && x >= y && x < 20 - y;
            EXPECT_EQ(b.Pixel(x, y) == kBlue, !inNotch) << x << "," << y;
        }
}

TEST(Canvas, Origin_moves_drawing_and_clip_cuts_it) {
    TBitmap b = Black(20, 20);
    std::vector<TRect> changes;
    b.OnChange = [&](const TRect& r) { changes.push_back(r); };
    TCanvas& c = b.Canvas();
    c.Brush().Color = clRed;
    c.SetOrigin(Point(5, 6));
    c.FillRect(Rect(0, 0, 3, 2));
    EXPECT_EQ(InkBox(b), Rect(5, 6, 8, 8));
    EXPECT_EQ(c.Pixels(0, 0), clRed);  // reads go through the origin too

    c.SetClipRect(Rect(0, 0, 4, 4));  // logical: device 5..8 × 6..9
    EXPECT_EQ(c.ClipRect(), Rect(0, 0, 4, 4));
    c.Brush().Color = clBlue;
    changes.clear();
    c.FillRect(Rect(-10, -10, 100, 100));
    EXPECT_EQ(InkBox(b), Rect(5, 6, 9, 10));
    EXPECT_EQ(CountPixels(b, kBlue), 16);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], Rect(5, 6, 9, 10));
    c.SetPixels(5, 5, clLime);  // outside the clip: ignored
    EXPECT_EQ(CountPixels(b, kGreen), 0);
    EXPECT_EQ(c.Pixels(5, 5), clBlack);
    c.SetPixels(3, 3, clLime);
    EXPECT_EQ(b.Pixel(8, 9), kGreen);

    // Every shape respects the clip.
    c.Pen().Color = clLime;
    c.Ellipse(-20, -20, 40, 40);
    c.MoveTo(-50, 2);
    c.LineTo(50, 2);
    c.RoundRect(-3, -3, 30, 30, 5, 5);
    EXPECT_EQ(InkBox(b), Rect(5, 6, 9, 10));

    c.ResetClip();
    c.SetOrigin(Point(0, 0));
    EXPECT_EQ(c.ClipRect(), b.BoundsRect());
    c.FillRect(Rect(-100, -100, 1000, 1000));  // far outside the bitmap: clipped, no crash
    EXPECT_EQ(CountPixels(b, kBlue), 400);
}

TEST(Canvas, Copy_rect_of_equal_size_copies_pixel_for_pixel) {
    TBitmap src = Pattern(30, 30);
    TBitmap dst = Black(40, 40);
    dst.Canvas().CopyRect(Bounds(5, 7, 10, 12), src, Bounds(3, 4, 10, 12));
    EXPECT_EQ(InkBox(dst), Bounds(5, 7, 10, 12));
    ASSERT_TRUE(Copied(dst, Bounds(5, 7, 10, 12), src, 3, 4));

    // Source parts outside the source bitmap are not read; those pixels stay.
    TBitmap d2 = Black(40, 40);
    d2.Canvas().CopyRect(Bounds(0, 0, 20, 20), src, Bounds(20, -5, 20, 20));
    EXPECT_EQ(InkBox(d2), Rect(0, 5, 10, 20));
    EXPECT_EQ(d2.Pixel(0, 5), src.Pixel(20, 0));

    // From another canvas, whose origin applies to the source rectangle.
    src.Canvas().SetOrigin(Point(1, 1));
    TBitmap d3 = Black(40, 40);
    d3.Canvas().CopyRect(Bounds(0, 0, 4, 4), src.Canvas(), Bounds(0, 0, 4, 4));
    EXPECT_EQ(d3.Pixel(0, 0), src.Pixel(1, 1));
}

TEST(Canvas, Copy_rect_of_other_size_stretches_nearest_neighbour) {
    TBitmap src = Pattern(2, 2);
    TBitmap dst = Black(10, 10);
    dst.Canvas().CopyRect(Bounds(1, 1, 4, 4), src, src.BoundsRect());
    EXPECT_EQ(InkBox(dst), Bounds(1, 1, 4, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) ASSERT_EQ(dst.Pixel(1 + x, 1 + y), src.Pixel(x / 2, y / 2));

    TBitmap big = Pattern(8, 8);
    TBitmap small = Black(4, 4);
    small.Canvas().StretchDraw(small.BoundsRect(), big);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) ASSERT_EQ(small.Pixel(x, y), big.Pixel(2 * x + 1, 2 * y + 1));

    // Opposite signs mirror, across and down.
    for (const bool across : {true, false}) {
        TBitmap mirror = Black(8, 8);
        mirror.Canvas().CopyRect(across ? Rect(8, 0, 0, 8) : Rect(0, 8, 8, 0), big, big.BoundsRect());
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(mirror.Pixel(x, y), across ? big.Pixel(7 - x, y) : big.Pixel(x, 7 - y)) << x << "," << y;
    }
    // Mirrored and resized, each pixel's centre still maps into the source:
    // one column widened to three fills all three, and halved across, the
    // centres fall between two columns and take the one to the right.
    TBitmap widened = Black(3, 8);
    widened.Canvas().CopyRect(Rect(3, 0, 0, 8), big, Rect(4, 0, 5, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 3; ++x) ASSERT_EQ(widened.Pixel(x, y), big.Pixel(4, y)) << x << "," << y;
    TBitmap halved = Black(4, 4);
    halved.Canvas().CopyRect(Rect(4, 0, 0, 4), big, big.BoundsRect());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) ASSERT_EQ(halved.Pixel(x, y), big.Pixel(7 - 2 * x, 2 * y + 1)) << x << "," << y;

    // What would come from outside the source is left as it was.
    for (const auto& [from, ink] : {std::pair{Point(0, 0), Bounds(0, 0, 4, 4)}, {Point(-2, -2), Bounds(4, 4, 4, 4)}}) {
        TBitmap beyond = Black(8, 8);
        beyond.Canvas().CopyRect(beyond.BoundsRect(), src, Bounds(from.X, from.Y, 4, 4));
        EXPECT_EQ(InkBox(beyond), ink) << from.X;
    }

    // A source with no width or no height has nothing to stretch.
    for (TRect empty : {Rect(2, 0, 2, 8), Rect(0, 3, 8, 3)}) {
        TBitmap none = Black(10, 10);
        none.Canvas().CopyRect(Bounds(1, 1, 4, 4), big, empty);
        EXPECT_TRUE(InkBox(none).IsEmpty())
            << empty.Left << "," << empty.Top << " to " << empty.Right << "," << empty.Bottom;
    }
}

TEST(Canvas, Draw_places_the_whole_bitmap_and_clips_it) {
    TBitmap src = Pattern(6, 4);
    TBitmap dst = Black(10, 10);
    dst.Canvas().Draw(7, -1, src);
    EXPECT_EQ(InkBox(dst), Rect(7, 0, 10, 3));
    EXPECT_EQ(dst.Pixel(7, 0), src.Pixel(0, 1));
    EXPECT_EQ(dst.Pixel(9, 2), src.Pixel(2, 3));
}

TEST(Canvas, Copy_modes_combine_source_with_target) {
    TBitmap src(1, 1);
    src.SetPixel(0, 0, 0x0F0F00);
    auto combine = [&](TCopyMode m) {
        TBitmap dst(1, 1);
        dst.SetPixel(0, 0, 0x00FFF0);
        dst.Canvas().SetCopyMode(m);
        dst.Canvas().Draw(0, 0, src);
        return dst.Pixel(0, 0);
    };
    EXPECT_EQ(combine(TCopyMode::cmSrcCopy), 0x0F0F00u);
    EXPECT_EQ(combine(TCopyMode::cmSrcAnd), 0x000F00u);
    EXPECT_EQ(combine(TCopyMode::cmSrcInvert), 0x0FF0F0u);
    EXPECT_EQ(combine(TCopyMode::cmSrcPaint), 0x0FFFF0u);
    // Only the pixels copied to combine: those either side stay.
    for (const TCopyMode m : {TCopyMode::cmSrcAnd, TCopyMode::cmSrcInvert, TCopyMode::cmSrcPaint}) {
        SCOPED_TRACE(static_cast<int>(m));
        TBitmap wide(3, 1), into(3, 1);
        wide.Fill(0x0F0F00);
        into.Fill(0x00FFF0);
        into.Canvas().SetCopyMode(m);
        into.Canvas().CopyRect(Bounds(1, 0, 1, 1), wide, Bounds(1, 0, 1, 1));
        EXPECT_EQ(into.Pixel(0, 0), 0x00FFF0u);
        EXPECT_EQ(into.Pixel(1, 0), combine(m));
        EXPECT_EQ(into.Pixel(2, 0), 0x00FFF0u);
    }

    // XOR twice, stretched, restores the target.
    TBitmap pattern = Pattern(3, 3);
    TBitmap dst = Pattern(9, 9, 0x100000);
    TBitmap before = dst;
    dst.Canvas().SetCopyMode(TCopyMode::cmSrcInvert);
    dst.Canvas().StretchDraw(Rect(0, 0, 9, 9), pattern);
    EXPECT_EQ(dst.Pixel(4, 4), before.Pixel(4, 4) ^ pattern.Pixel(1, 1));
    dst.Canvas().StretchDraw(Rect(0, 0, 9, 9), pattern);
    EXPECT_TRUE(std::equal(dst.Data(), dst.Data() + 81, before.Data()));
}

TEST(Canvas, Copy_within_one_bitmap_handles_overlap) {
    for (int dy : {-3, 0, 3})
        for (int dx : {-2, 0, 2}) {
            TBitmap b = Pattern(20, 20);
            TBitmap original = b;
            b.Canvas().CopyRect(Bounds(5 + dx, 5 + dy, 10, 10), b, Bounds(5, 5, 10, 10));
            ASSERT_TRUE(Copied(b, Bounds(5 + dx, 5 + dy, 10, 10), original, 5, 5)) << dx << "," << dy;
        }
    TBitmap b = Pattern(20, 20);
    TBitmap original = b;
    b.Canvas().CopyRect(Bounds(0, 0, 20, 20), b.Canvas(), Bounds(0, 0, 10, 10));  // self-stretch
    TBitmap stretched(20, 20);
    stretched.Canvas().CopyRect(Bounds(0, 0, 20, 20), original.Canvas(), Bounds(0, 0, 10, 10));
    EXPECT_TRUE(SamePixels(b, stretched));
}

TEST(Canvas, Pixels_read_and_write_colours_and_ignore_the_outside) {
    TBitmap b = Black(4, 4);
    TCanvas& c = b.Canvas();
    c.SetPixels(1, 2, clRed);
    EXPECT_EQ(b.Pixel(1, 2), kRed);
    EXPECT_EQ(c.Pixels(1, 2), clRed);
    // System colours are stored as the classic scheme's RGB values; a
    // negative value that names none is black.
    const std::pair<TColor, TColor> system[] = {{clBtnFace, RGB(212, 208, 200)},
                                                {clBtnShadow, RGB(128, 128, 128)},
                                                {clBtnHighlight, RGB(255, 255, 255)},
                                                {clMenuBar, RGB(236, 233, 216)},  // the last of the scheme
                                                {SystemColor(31), clBlack},       // one past it
                                                {static_cast<TColor>(-65794), clBlack}};
    for (auto [color, rgb] : system) {
        c.SetPixels(2, 2, color);
        EXPECT_EQ(c.Pixels(2, 2), rgb) << std::hex << color;
    }
    c.SetPixels(-1, 0, clRed);
    c.SetPixels(4, 0, clRed);
    EXPECT_EQ(CountPixels(b, kRed), 1);
    b.Fill(0xFFFFFF);
    EXPECT_EQ(c.Pixels(-1, 0), clBlack);
    EXPECT_EQ(c.Pixels(0, 4), clBlack);
    EXPECT_EQ(c.Pixels(3, 3), clWhite);
}

TEST(Canvas, Text_out_fills_the_cell_with_a_solid_brush_and_moves_the_pen) {
    TBitmap b = Black(100, 40);
    TCanvas& c = b.Canvas();
    c.Brush().Color = clBlue;
    const int w = c.TextWidth("Ab"), h = c.TextHeight("Ab");
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    c.TextOut(3, 4, "Ab");
    EXPECT_EQ(InkBox(b), Bounds(3, 4, w, h));
    EXPECT_EQ(c.PenPos(), Point(3 + w, 4));

    TBitmap clear = Black(100, 40);
    clear.Canvas().Brush().Style = TBrushStyle::bsClear;
    clear.Canvas().Font().SetColor(clBlack);  // black on black: nothing may show
    clear.Canvas().TextOut(3, 4, "Ab");
    EXPECT_EQ(InkBox(clear), TRect());

    TBitmap r = Black(100, 40);
    r.Canvas().Brush().Color = clBlue;
    r.Canvas().TextRect(Rect(2, 2, 9, 8), 3, 4, "Ab");
    EXPECT_EQ(InkBox(r), Rect(2, 2, 9, 8));  // the platform fills the whole rectangle, clipped to it
}

TEST(Canvas, State_guard_restores_everything) {
    TBitmap b = Black(20, 20);
    TCanvas& c = b.Canvas();
    c.Pen().Color = clRed;
    c.MoveTo(1, 2);
    {
        TCanvasState saved(c);
        c.Pen().Color = clBlue;
        c.Pen().Width = 2;
        c.Brush().Style = TBrushStyle::bsClear;
        c.SetOrigin(Point(3, 3));
        c.SetClipRect(Rect(0, 0, 2, 2));
        c.SetCopyMode(TCopyMode::cmSrcAnd);
        c.Font().SetHeight(-30);
        c.MoveTo(7, 7);
    }
    EXPECT_EQ(c.Pen().Color, clRed);
    EXPECT_EQ(c.Pen().Width, 1);
    EXPECT_EQ(c.Brush().Style, TBrushStyle::bsSolid);
    EXPECT_EQ(c.Origin(), Point(0, 0));
    EXPECT_EQ(c.ClipRect(), b.BoundsRect());
    EXPECT_EQ(c.CopyMode(), TCopyMode::cmSrcCopy);
    EXPECT_EQ(c.Font().Height(), -11);
    EXPECT_EQ(c.PenPos(), Point(1, 2));

    // A bitmap that shrinks under the guard never gets a clip outside itself.
    {
        TCanvasState saved(c);
        b.SetSize(5, 5);
    }
    EXPECT_EQ(c.ClipRect(), Rect(0, 0, 5, 5));
    c.Brush().Color = clRed;
    c.FillRect(Rect(0, 0, 20, 20));
    EXPECT_EQ(CountPixels(b, kRed), 25);
}

// Under the sanitizers this catches any write outside the pixel buffer.
TEST(Canvas, Random_drawing_stays_inside_the_clip) {
    std::uint32_t seed = 12345;
    auto next = [&](int lo, int hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(hi - lo + 1));
    };
    TBitmap src = Pattern(13, 9);
    for (int round = 0; round < 400; ++round) {
        TBitmap b = Black(17, 11);
        TCanvas& c = b.Canvas();
        c.SetOrigin(Point(next(-20, 20), next(-20, 20)));
        c.SetClipRect(Rect(next(-30, 30), next(-30, 30), next(-30, 30), next(-30, 30)));
        const TRect clip = c.ClipRect().Offset(c.Origin().X, c.Origin().Y);
        const int far = round % 10 == 0 ? 3000 : 40;
        c.Pen().Color = clRed;
        c.Pen().Width = next(0, 3);
        c.Brush().Color = clBlue;
        c.SetCopyMode(static_cast<TCopyMode>(next(0, 3)));
        auto v = [&] { return next(-far, far); };
        switch (round % 9) {
            case 0:
                c.FillRect(Rect(v(), v(), v(), v()));
                c.FrameRect(Rect(v(), v(), v(), v()));
                break;
            case 1:
                c.Rectangle(v(), v(), v(), v());
                break;
            case 2:
                c.MoveTo(v(), v());
                c.LineTo(v(), v());
                break;
            case 3:
                c.Ellipse(v(), v(), v(), v());
                break;
            case 4:
                c.RoundRect(v(), v(), v(), v(), v(), v());
                break;
            case 5:
                c.Arc(v(), v(), v(), v(), v(), v(), v(), v());
                break;
            case 6: {
                std::array<TPoint, 6> pts;
                for (auto& p : pts) p = Point(v(), v());
                c.Polygon(pts);
                c.Polyline(pts);
                break;
            }
            case 7:
                c.CopyRect(Rect(v(), v(), v(), v()), src, Rect(v(), v(), v(), v()));
                break;
            case 8:
                c.CopyRect(Rect(v(), v(), v(), v()), b, Rect(v(), v(), v(), v()));
                c.Draw(v(), v(), src);
                break;
        }
        ASSERT_TRUE(FilledOutsideWithPixel(b, clip, kBlack)) << "round " << round;
    }
}

}  // namespace
}  // namespace qv
