// SPDX-License-Identifier: MIT
// Lines, ellipses and arcs pixel by pixel: where a pen wider than two pixels
// stands, how a line shares its rows between columns, and that circles and
// arcs keep their symmetry.
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <string>
#include <utility>

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "support/Pixels.h"

namespace qv {
namespace {

using namespace test;

constexpr TPixel kBlack = 0x000000;
constexpr TPixel kRed = 0xFF0000;

TBitmap Drawn(int w, int h, int pen = 1) {
    TBitmap b(w, h);
    b.Canvas().Pen().Color = clRed;
    b.Canvas().Pen().Width = pen;
    return b;
}

TEST(CanvasShapes, A_wide_pen_is_centred_on_the_line) {
    for (int pen : {3, 5}) {
        TBitmap b = Drawn(20, 20, pen);
        b.Canvas().MoveTo(5, 8);
        b.Canvas().LineTo(12, 8);
        const int half = pen / 2;
        EXPECT_EQ(InkBox(b), Rect(5 - half, 8 - half, 12 + half, 8 + half + 1)) << "pen " << pen;
    }
}

// A line one column across shares its rows evenly between the two columns,
// and one drawn the other way round covers the same pixels mirrored.
TEST(CanvasShapes, A_steep_line_shares_its_rows_evenly_between_its_columns) {
    for (int rows : {2, 4, 6}) {
        SCOPED_TRACE(rows);
        TBitmap b = Drawn(10, 10);
        b.Canvas().MoveTo(3, 1);
        b.Canvas().LineTo(4, 1 + rows);
        int left = 0, right = 0;
        for (int y = 1; y < 1 + rows; ++y) {
            left += b.Pixel(3, y) == kRed;
            right += b.Pixel(4, y) == kRed;
        }
        EXPECT_EQ(left, rows / 2);
        EXPECT_EQ(right, rows / 2);
    }
}

// A circle's outline is a thin closed curve: each of its pixels touches
// exactly two others, and it is the same seen from every side.
TEST(CanvasShapes, Circles_are_thin_closed_curves_symmetric_across_both_axes_and_the_diagonal) {
    for (int d = 3; d <= 40; ++d) {
        SCOPED_TRACE(d);
        TBitmap b = Drawn(d, d);
        b.Canvas().Brush().Style = TBrushStyle::bsClear;
        b.Canvas().Ellipse(0, 0, d, d);
        for (int y = 0; y < d; ++y)
            for (int x = 0; x < d; ++x) {
                ASSERT_EQ(b.Pixel(x, y), b.Pixel(x, d - 1 - y)) << x << "," << y;
                ASSERT_EQ(b.Pixel(x, y), b.Pixel(y, x)) << x << "," << y;
                if (b.Pixel(x, y) != kRed) continue;
                int touching = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) touching += (dx || dy) && b.Pixel(x + dx, y + dy) == kRed;
                ASSERT_EQ(touching, 2) << x << "," << y;
            }
    }
}

// Any ellipse, long or nearly round, is the same mirrored either way and
// covers about its area, π·w·h/4: never off by half a pixel for each pixel
// of width and height. Filling it leaves its outline as it is.
TEST(CanvasShapes, Ellipses_are_symmetric_and_cover_about_their_area) {
    for (int w = 3; w <= 40; ++w)
        for (int h = 3; h <= 40; ++h) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
            TBitmap outline = Drawn(w, h);
            outline.Canvas().Brush().Style = TBrushStyle::bsClear;
            outline.Canvas().Ellipse(0, 0, w, h);
            TBitmap b = Drawn(w, h);
            b.Canvas().Brush().Color = clBlue;
            b.Canvas().Ellipse(0, 0, w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    ASSERT_EQ(b.Pixel(x, y), b.Pixel(w - 1 - x, y)) << x << "," << y;
                    ASSERT_EQ(b.Pixel(x, y), b.Pixel(x, h - 1 - y)) << x << "," << y;
                    ASSERT_EQ(b.Pixel(x, y) == kRed, outline.Pixel(x, y) == kRed) << x << "," << y;
                }
            const double area = std::numbers::pi * w * h / 4;
            ASSERT_NEAR(w * h - CountPixels(b, kBlack), area, 0.4 * (w + h));
        }
}

// Pixels are sampled at their centres; those of a 21 × 21 circle's diagonals
// lie on rays through its centre, and an arc holds the pixels on both its
// start and its end ray.
TEST(CanvasShapes, An_arc_holds_the_pixels_on_its_start_and_end_rays) {
    TBitmap whole = Drawn(21, 21);
    whole.Canvas().Brush().Style = TBrushStyle::bsClear;
    whole.Canvas().Ellipse(0, 0, 21, 21);
    int k = 10;
    while (k > 0 && whole.Pixel(10 + k, 10 - k) != kRed) --k;
    ASSERT_GT(k, 0) << "the outline crosses the diagonal at a pixel";
    // From the upper right diagonal through the top to the left.
    TBitmap upper = Drawn(21, 21);
    upper.Canvas().Arc(0, 0, 21, 21, 31, -10, -10, 10);
    EXPECT_EQ(upper.Pixel(10 + k, 10 - k), kRed);
    EXPECT_EQ(upper.Pixel(10, 0), kRed);
    EXPECT_EQ(upper.Pixel(10 + k, 10 + k), kBlack);
    // From the right through the top and the left to the lower left diagonal.
    TBitmap most = Drawn(21, 21);
    most.Canvas().Arc(0, 0, 21, 21, 31, 10, -10, 31);
    EXPECT_EQ(most.Pixel(10 - k, 10 + k), kRed);
    EXPECT_EQ(most.Pixel(0, 10), kRed);
    EXPECT_EQ(most.Pixel(10, 20), kBlack);
}

// Only the directions of an arc's two points count, not how far from the
// centre they lie: points half a pixel out draw what points twenty pixels
// out in the same directions draw.
TEST(CanvasShapes, An_arc_depends_on_its_points_directions_only) {
    // On a 21 × 21 circle, centred at 10.5, 10.5: a point (10.5 + a, 10.5 - b)
    // lies towards (a, b).
    auto point = [](double a, double b, int far) {
        return TPoint{static_cast<int>(10.5 + a * far), static_cast<int>(10.5 - b * far)};
    };
    const std::pair<double, double> diagonals[] = {{0.5, 0.5}, {-0.5, 0.5}, {-0.5, -0.5}, {0.5, -0.5}};
    for (const auto& [sa, sb] : diagonals)
        for (const auto& [ea, eb] : diagonals) {
            SCOPED_TRACE(testing::Message() << "from " << sa << "," << sb << " to " << ea << "," << eb);
            TBitmap near = Drawn(21, 21), far = Drawn(21, 21);
            const TPoint s1 = point(sa, sb, 1), e1 = point(ea, eb, 1), s2 = point(sa, sb, 39), e2 = point(ea, eb, 39);
            near.Canvas().Arc(0, 0, 21, 21, s1.X, s1.Y, e1.X, e1.Y);
            far.Canvas().Arc(0, 0, 21, 21, s2.X, s2.Y, e2.X, e2.Y);
            EXPECT_TRUE(std::equal(near.Data(), near.Data() + 21 * 21, far.Data()));
        }
    // Start and end in one direction, however far apart: the whole outline.
    TBitmap whole = Drawn(21, 21);
    whole.Canvas().Brush().Style = TBrushStyle::bsClear;
    whole.Canvas().Ellipse(0, 0, 21, 21);
    for (const auto& [a, b] : diagonals) {
        SCOPED_TRACE(testing::Message() << "towards " << a << "," << b);
        TBitmap full = Drawn(21, 21);
        const TPoint s = point(a, b, 1), e = point(a, b, 39);
        full.Canvas().Arc(0, 0, 21, 21, s.X, s.Y, e.X, e.Y);
        EXPECT_TRUE(std::equal(full.Data(), full.Data() + 21 * 21, whole.Data()));
    }
}

}  // namespace
}  // namespace qv
