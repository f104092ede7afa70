// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "framework/Form.h"
#include "framework/InsetForms.h"
#include "framework/PictureView.h"
#include "support/HeadlessForm.h"

namespace qv::test {
namespace {

// Where the game's picture lands: centred at its own size on a desktop that
// kept a larger mode, scaled down to fit on one that is too small, untouched
// when it fits exactly.
TEST(PictureView, Centres_a_smaller_picture_and_scales_a_larger_one_down_keeping_its_shape) {
    struct Case {
        int pw, ph, ww, wh;
        TRect placed;
    } cases[] = {
        {1024, 768, 1024, 768, Rect(0, 0, 1024, 768)},
        {1024, 768, 1920, 1080, Bounds(448, 156, 1024, 768)},
        {1016, 704, 800, 600, Bounds(0, 23, 800, 554)},    // width-bound
        {1024, 768, 1280, 600, Bounds(240, 0, 800, 600)},  // height-bound
        {1024, 768, 512, 384, Bounds(0, 0, 512, 384)},
        // A picture or a window with no pixels places nothing.
        {0, 768, 1024, 768, Rect(0, 0, 0, 0)},
        {1024, 0, 1024, 768, Rect(0, 0, 0, 0)},
        {1024, 768, 0, 768, Rect(0, 0, 0, 0)},
        {1024, 768, 1024, 0, Rect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pw << "x" << c.ph << " in " << c.ww << "x" << c.wh);
        TPictureView view(c.pw, c.ph, c.ww, c.wh);
        EXPECT_EQ(view.Placed(), c.placed);
        EXPECT_EQ(view.Identity(), c.placed == Rect(0, 0, c.pw, c.ph));
    }
}

// A click on the screen reaches the control drawn there: the picture's
// corners come back as its corners, the black around it as outside.
TEST(PictureView, Maps_window_points_back_to_the_picture_point_drawn_there) {
    TPictureView centred(1024, 768, 1920, 1080);
    EXPECT_EQ(centred.ToPicture(448, 156), Point(0, 0));
    EXPECT_EQ(centred.ToPicture(448 + 1023, 156 + 767), Point(1023, 767));
    EXPECT_EQ(centred.ToPicture(447, 155), Point(-1, -1));

    TPictureView scaled(1016, 704, 800, 600);  // 800 x 554 at (0, 23)
    EXPECT_EQ(scaled.ToPicture(0, 23), Point(0, 0));
    EXPECT_EQ(scaled.ToPicture(799, 23 + 553), Point(1014, 702));
    EXPECT_EQ(scaled.ToPicture(400, 23 + 277), Point(508, 352));
    EXPECT_LT(scaled.ToPicture(0, 22).Y, 0);
    // Every picture area a window area shows maps back inside that area.
    for (int x : {0, 1, 137, 798, 799}) {
        const TPoint p = scaled.ToPicture(x, 300);
        EXPECT_TRUE(scaled.ToWindow(Bounds(p.X, p.Y, 1, 1)).Contains(x, 300)) << x;
    }
}

// Drawn scaled down, flat colours stay exactly themselves and a fine
// pattern averages out, instead of whole columns dropping away.
TEST(PictureView, Scales_down_by_averaging_what_each_window_pixel_covers) {
    TBitmap picture(100, 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            picture.ScanLine(y)[x] = x < 50 ? 0x336699u : ((x + y) % 2 ? 0xFFFFFFu : 0x000000u);
    TPictureView view(100, 50, 75, 40);  // 75 x 37 at (0, 1)
    ASSERT_TRUE(view.Scaled());
    TBitmap out;
    view.Render(picture, view.Placed(), out);
    ASSERT_EQ(out.Width(), 75);
    ASSERT_EQ(out.Height(), 37);
    EXPECT_EQ(out.ScanLine(10)[5], 0x336699u);
    EXPECT_EQ(out.ScanLine(36)[36], 0x336699u);
    for (int x = 40; x < 75; ++x) {
        const TPixel p = out.ScanLine(20)[x];
        EXPECT_NEAR(static_cast<int>(p & 0xFF), 128, 48) << x;
    }
    // Any part comes out as the same part of the whole.
    TBitmap part;
    view.Render(picture, Bounds(30, 11, 20, 9), part);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(part.ScanLine(y)[x], out.ScanLine(y + 10)[x + 30]);
}

// Four pixels into three: the first window pixel is three quarters of the
// first picture pixel and one quarter of the second, exactly.
TEST(PictureView, Scales_down_by_the_exact_share_each_picture_pixel_covers) {
    TBitmap picture(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) picture.ScanLine(y)[x] = x == 0 ? 0x0000FFu : 0u;
    TPictureView view(4, 4, 3, 3);
    ASSERT_EQ(view.Placed(), Bounds(0, 0, 3, 3));
    TBitmap out;
    view.Render(picture, view.Placed(), out);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(out.ScanLine(y)[0], 0x0000BFu) << y;  // 255 * 3 / 4, 191
        EXPECT_EQ(out.ScanLine(y)[1], 0u) << y;
    }
    // Five into three: the first window pixel takes 153/256 and 103/256 of
    // the first two picture pixels each way. These four make 117.49998: the
    // nearest value is 117, not one more. Alike in every channel.
    constexpr TPixel kGrey = 0x010101u;
    TBitmap five(5, 5);
    five.Fill(0);
    five.ScanLine(0)[0] = 180 * kGrey;
    five.ScanLine(0)[1] = 31 * kGrey;
    five.ScanLine(1)[0] = 26 * kGrey;
    five.ScanLine(1)[1] = 244 * kGrey;
    TPictureView third(5, 5, 3, 3);
    ASSERT_EQ(third.Placed(), Bounds(0, 0, 3, 3));
    third.Render(five, third.Placed(), out);
    EXPECT_EQ(out.ScanLine(0)[0], 117 * kGrey);
    // An exact half rounds up: 1, 1, 0 and 0 make one pixel of 0.5.
    TBitmap two(2, 2);
    two.Fill(0);
    two.ScanLine(0)[0] = kGrey;
    two.ScanLine(0)[1] = kGrey;
    TPictureView one(2, 2, 1, 1);
    one.Render(two, one.Placed(), out);
    EXPECT_EQ(out.ScanLine(0)[0], kGrey);
}

// Four pixels into five: the second window pixel covers a fifth of a
// picture pixel's width of the first and three fifths of the second, so it
// takes three quarters of the second, exactly.
TEST(PictureView, Enlarges_by_the_exact_share_each_picture_pixel_covers) {
    TBitmap picture(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) picture.ScanLine(y)[x] = x == 1 ? 0x0000FFu : 0u;
    TPictureView view(4, 4, 5, 5, TPictureFit::ScaleToFit);
    ASSERT_TRUE(view.Enlarged());
    TBitmap out;
    view.Render(picture, view.Placed(), out);
    for (int y = 0; y < 5; ++y) EXPECT_EQ(out.ScanLine(y)[1], 0x0000BFu) << y;  // 255 * 3 / 4, 191
    // Two into three: the middle takes a half of each, and an exact half
    // rounds up in every channel.
    TBitmap two(2, 2);
    two.Fill(0);
    two.ScanLine(0)[0] = two.ScanLine(1)[0] = 0x010101u;
    TPictureView half(2, 2, 3, 3, TPictureFit::ScaleToFit);
    ASSERT_TRUE(half.Enlarged());
    half.Render(two, half.Placed(), out);
    for (int y = 0; y < 3; ++y) EXPECT_EQ(out.ScanLine(y)[1], 0x010101u) << y;
    // 256 into 257: the second window pixel takes 1/256 of the first picture
    // pixel, which still counts.
    TBitmap square(256, 256);
    square.Fill(0);
    for (int y = 0; y < 256; ++y) square.ScanLine(y)[0] = 0xFFFFFFu;
    TPictureView wider(256, 256, 257, 257, TPictureFit::ScaleToFit);
    ASSERT_EQ(wider.Placed(), Bounds(0, 0, 257, 257));
    wider.Render(square, wider.Placed(), out);
    EXPECT_EQ(out.ScanLine(0)[1], 0x010101u);
}

// The game's 1024 × 768 picture on the screens players have: where it
// lands when it may be enlarged (a desktop that keeps its mode) and where it
// lands when it may not.
struct TScreen {
    int Width, Height;
    TRect Scaled, Shrunk;
};
const TScreen kScreens[] = {
    {800, 600, Bounds(0, 0, 800, 600), Bounds(0, 0, 800, 600)},
    {1024, 768, Bounds(0, 0, 1024, 768), Bounds(0, 0, 1024, 768)},
    {1280, 1024, Bounds(0, 32, 1280, 960), Bounds(128, 128, 1024, 768)},
    {1366, 768, Bounds(171, 0, 1024, 768), Bounds(171, 0, 1024, 768)},
    {1920, 1080, Bounds(240, 0, 1440, 1080), Bounds(448, 156, 1024, 768)},
    {2560, 1440, Bounds(320, 0, 1920, 1440), Bounds(768, 336, 1024, 768)},
    {3840, 2160, Bounds(480, 0, 2880, 2160), Bounds(1408, 696, 1024, 768)},
    {1080, 1920, Bounds(0, 555, 1080, 810), Bounds(28, 576, 1024, 768)},  // portrait
    {1025, 769, Bounds(0, 0, 1025, 768), Bounds(0, 0, 1024, 768)},        // grows across alone
};

std::string Name(const TScreen& s) { return std::to_string(s.Width) + "x" + std::to_string(s.Height); }

TBitmap Picture(int width, int height, const std::function<TPixel(int, int)>& pixel) {
    TBitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) b.ScanLine(y)[x] = pixel(x, y);
    return b;
}

constexpr TPixel kWhite = 0xFFFFFF;

TEST(PictureView, Fills_each_screen_as_far_as_the_picture_keeps_its_shape_or_only_fits_it_in) {
    for (const TScreen& s : kScreens) {
        SCOPED_TRACE(Name(s));
        const TPictureView scaled(1024, 768, s.Width, s.Height, TPictureFit::ScaleToFit);
        EXPECT_EQ(scaled.Placed(), s.Scaled);
        EXPECT_EQ(scaled.Enlarged(), s.Scaled.Width() > 1024);
        EXPECT_EQ(scaled.Scaled(), s.Scaled.Width() != 1024);
        EXPECT_EQ(TPictureView::FittedSize(1024, 768, s.Width, s.Height, TPictureFit::ScaleToFit),
                  Point(s.Scaled.Width(), s.Scaled.Height()));
        const TPictureView shrunk(1024, 768, s.Width, s.Height);
        EXPECT_EQ(shrunk.Placed(), s.Shrunk);
        EXPECT_FALSE(shrunk.Enlarged());
    }
    // A window of the picture's own size shows it as it is.
    EXPECT_TRUE(TPictureView(1016, 704, 1016, 704, TPictureFit::ScaleToFit).Identity());
}

// At a whole factor each picture pixel becomes a square of window pixels,
// exactly its colour: a one-pixel checkerboard stays a checkerboard.
TEST(PictureView, Enlarges_by_a_whole_factor_with_nearest_pixels_exactly) {
    const TBitmap board = Picture(1024, 768, [](int x, int y) { return (x + y) % 2 ? 0x204060u : 0xE0C0A0u; });
    struct Case {
        int w, h, factor;
        TRect placed;
    } cases[] = {
        {2048, 1536, 2, Bounds(0, 0, 2048, 1536)},
        {2048, 1600, 2, Bounds(0, 32, 2048, 1536)},
        {3200, 2304, 3, Bounds(64, 0, 3072, 2304)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const TPictureView view(1024, 768, c.w, c.h, TPictureFit::ScaleToFit);
        ASSERT_EQ(view.Placed(), c.placed);
        TBitmap out;
        view.Render(board, view.Placed(), out);
        int wrong = 0;
        for (int y = 0; y < out.Height(); ++y)
            for (int x = 0; x < out.Width(); ++x)
                wrong += out.ScanLine(y)[x] != board.ScanLine(y / c.factor)[x / c.factor];
        EXPECT_EQ(wrong, 0);
    }
}

// Stripes three picture pixels wide, black and white, along one axis; read
// back across them through the middle of the enlarged picture, every window
// pixel inside a stripe is exactly its colour, and one that straddles an
// edge mixes the two by how much of each it covers: no edge spreads over
// more than one window pixel.
TEST(PictureView, Enlarges_by_a_fraction_with_no_edge_spread_over_more_than_one_window_pixel) {
    const TBitmap columns = Picture(1024, 768, [](int x, int) { return (x / 3) % 2 ? kWhite : 0u; });
    const TBitmap rows = Picture(1024, 768, [](int, int y) { return (y / 3) % 2 ? kWhite : 0u; });
    for (const TScreen& s : kScreens) {
        const TPictureView view(1024, 768, s.Width, s.Height, TPictureFit::ScaleToFit);
        if (!view.Enlarged()) continue;
        const TRect p = view.Placed();
        for (const bool across : {true, false}) {
            SCOPED_TRACE(Name(s) + (across ? " across the columns" : " down the rows"));
            TBitmap line;
            view.Render(across ? columns : rows,
                        across ? Bounds(p.Left, p.Top + p.Height() / 2, p.Width(), 1)
                               : Bounds(p.Left + p.Width() / 2, p.Top, 1, p.Height()),
                        line);
            const int n = across ? p.Width() : p.Height(), picture = across ? 1024 : 768;
            auto level = [&](int i) { return static_cast<int>((across ? line.Pixel(i, 0) : line.Pixel(0, i)) & 0xFF); };
            const double step = static_cast<double>(picture) / n;  // a window pixel, in picture pixels
            auto pure = [&](int i) { return level(i) == 0 || level(i) == 255; };
            for (int i = 0; i < n; ++i) {
                if (!pure(i)) {
                    ASSERT_TRUE(i > 0 && i < n - 1) << i;
                    ASSERT_TRUE(pure(i - 1) && pure(i + 1)) << "an edge spread over two pixels at " << i;
                    ASSERT_NE(level(i - 1), level(i + 1)) << "mixed without an edge at " << i;
                }
                // What the window pixel covers: [from, to) of the picture.
                const double from = i * step, to = from + step;
                const int edge = (static_cast<int>(from) / 3 + 1) * 3;
                const auto colour = [](int at) { return (at / 3) % 2 ? 255 : 0; };
                const double after = edge < to ? (to - edge) / step : 0;
                const double want = colour(static_cast<int>(from)) * (1 - after) + colour(edge) * after;
                ASSERT_NEAR(level(i), want, 2.0) << i;
            }
        }
    }
}

// Red, green and blue are mixed each on its own, enlarged or reduced: other
// values in one channel of the picture change no other channel in the window.
TEST(PictureView, Mixes_each_colour_channel_on_its_own) {
    std::mt19937 random(7);
    const TBitmap first = Picture(1024, 768, [&](int, int) { return TPixel(random()) & 0xFFFFFFu; });
    for (const TPoint window : {TPoint{1500, 1125}, TPoint{1000, 700}}) {
        const TPictureView view(1024, 768, window.X, window.Y, TPictureFit::ScaleToFit);
        TBitmap plain;
        view.Render(first, view.Placed(), plain);
        for (const int shift : {0, 8, 16}) {
            SCOPED_TRACE(std::to_string(window.X) + " wide, channel at bit " + std::to_string(shift));
            const TPixel channel = TPixel(0xFF) << shift, others = 0xFFFFFFu & ~channel;
            const TBitmap second = Picture(
                1024, 768, [&](int x, int y) { return (first.Pixel(x, y) & others) | (TPixel(random()) & channel); });
            TBitmap changed;
            view.Render(second, view.Placed(), changed);
            for (int y = 0; y < plain.Height(); ++y)
                for (int x = 0; x < plain.Width(); ++x)
                    ASSERT_EQ(changed.Pixel(x, y) & others, plain.Pixel(x, y) & others) << x << ", " << y;
        }
    }
}

// A click lands on the picture pixel that shows most under the pointer: a
// window pixel inside a picture pixel maps to it, one mixing two maps to
// the one it takes more of, every picture pixel (every cell's edge) can be
// pointed at, and the black around maps outside the picture.
TEST(PictureView, Maps_each_window_pixel_back_to_the_picture_pixel_it_shows_at_every_scale) {
    const TBitmap columns = Picture(1024, 768, [](int x, int) { return x % 2 ? kWhite : 0u; });
    const TBitmap rows = Picture(1024, 768, [](int, int y) { return y % 2 ? kWhite : 0u; });
    for (const TScreen& s : kScreens) {
        for (const TPictureFit fit : {TPictureFit::ScaleToFit, TPictureFit::ShrinkToFit}) {
            const TPictureView view(1024, 768, s.Width, s.Height, fit);
            const TRect p = view.Placed();
            for (const bool across : {true, false}) {
                SCOPED_TRACE(Name(s) + (fit == TPictureFit::ScaleToFit ? " scaled" : " shrunk") +
                             (across ? " across" : " down"));
                const int n = across ? p.Width() : p.Height(), picture = across ? 1024 : 768;
                const int first = across ? p.Left : p.Top;
                const int middle = across ? p.Top + p.Height() / 2 : p.Left + p.Width() / 2;
                auto toPicture = [&](int i) {
                    const TPoint at = across ? view.ToPicture(i, middle) : view.ToPicture(middle, i);
                    return across ? at.X : at.Y;
                };
                EXPECT_LT(toPicture(first - 1), 0);
                EXPECT_GE(toPicture(first + n), picture);
                TBitmap line;
                view.Render(across ? columns : rows, across ? Bounds(first, middle, n, 1) : Bounds(middle, first, 1, n),
                            line);
                std::vector<bool> reached(static_cast<std::size_t>(picture));
                for (int i = 0; i < n; ++i) {
                    const int at = toPicture(first + i);
                    ASSERT_TRUE(at >= 0 && at < picture) << i;
                    reached[static_cast<std::size_t>(at)] = true;
                    const TRect back = across ? view.ToWindow(Bounds(at, 0, 1, 1)) : view.ToWindow(Bounds(0, at, 1, 1));
                    ASSERT_TRUE(across ? back.Left <= first + i && first + i < back.Right
                                       : back.Top <= first + i && first + i < back.Bottom)
                        << i;
                    if (view.Enlarged() || !view.Scaled()) {
                        const int shown = static_cast<int>((across ? line.Pixel(i, 0) : line.Pixel(0, i)) & 0xFF);
                        ASSERT_LE(std::abs(shown - (at % 2 ? 255 : 0)), 128) << i;
                    }
                }
                if (view.Enlarged() || !view.Scaled()) {
                    EXPECT_EQ(std::count(reached.begin(), reached.end(), false), 0);
                }
            }
        }
    }
}

// Only damaged areas are scaled and shown: a change of the picture shows
// on no window pixel outside what ToWindow names (the mixed fringe
// included), and a damaged area drawn alone matches the whole frame drawn
// at once, so repaints leave no seams.
TEST(PictureView, A_changed_picture_area_shows_only_within_its_window_area_and_without_seams) {
    const TBitmap noise = Picture(1024, 768, [](int x, int y) {
        return static_cast<TPixel>((x * 2654435761u) ^ (y * 40503u) ^ (x * y * 97u)) & 0xFFFFFFu;
    });
    const TRect areas[] = {Bounds(339, 324, 58, 58), Bounds(0, 0, 1, 1), Bounds(1023, 767, 1, 1),
                           Bounds(500, 401, 7, 3)};
    for (const TScreen& s : kScreens) {
        const TPictureView view(1024, 768, s.Width, s.Height, TPictureFit::ScaleToFit);
        TBitmap whole;
        view.Render(noise, view.Placed(), whole);
        for (const TRect& area : areas) {
            SCOPED_TRACE(testing::Message() << Name(s) << " area at " << area.Left << "," << area.Top);
            const TRect named = view.ToWindow(area);
            const TRect around = Rect(named.Left - 3, named.Top - 3, named.Right + 3, named.Bottom + 3);
            TBitmap changed = noise;
            for (int y = area.Top; y < area.Bottom; ++y)
                for (int x = area.Left; x < area.Right; ++x) changed.ScanLine(y)[x] ^= 0xFFFFFFu;
            TBitmap before, after;
            view.Render(noise, around, before);
            view.Render(changed, around, after);
            const TRect drawn = around.Intersect(view.Placed());
            TRect differs;
            for (int y = 0; y < before.Height(); ++y)
                for (int x = 0; x < before.Width(); ++x) {
                    ASSERT_EQ(before.ScanLine(y)[x],
                              whole.ScanLine(drawn.Top - view.Placed().Top + y)[drawn.Left - view.Placed().Left + x])
                        << "seam at " << x << "," << y;
                    if (before.ScanLine(y)[x] != after.ScanLine(y)[x])
                        differs = differs.Union(Bounds(drawn.Left + x, drawn.Top + y, 1, 1));
                }
            EXPECT_EQ(differs.Union(named), named);
            // And not more than a window pixel wider than the change shows.
            EXPECT_EQ(Rect(differs.Left - 1, differs.Top - 1, differs.Right + 1, differs.Bottom + 1).Union(named),
                      Rect(differs.Left - 1, differs.Top - 1, differs.Right + 1, differs.Bottom + 1));
        }
    }
}

using InsetForms = HeadlessForm;

// A box drawn inside the game's window: the window's picture shows it on
// top where it stands over the game, the pointer over it is its own, and
// once it goes the game's own picture is back.
TEST_F(InsetForms, Show_on_top_of_their_host_and_take_the_pointer_over_them) {
    form->SetBounds(0, 0, 200, 100);
    form->BackBuffer().SetSize(200, 100);
    form->BackBuffer().Canvas().Brush().Color = clBlue;
    form->BackBuffer().Canvas().FillRect({0, 0, 200, 100});
    TForm box(nullptr), above(nullptr);
    box.SetBounds(50, 20, 60, 40);
    box.BackBuffer().SetSize(60, 40);
    box.BackBuffer().Canvas().Brush().Color = clRed;
    box.BackBuffer().Canvas().FillRect({0, 0, 60, 40});
    above.SetBounds(100, 50, 20, 20);
    above.BackBuffer().SetSize(20, 20);

    TInsetForms insets;
    insets.Add(box, *form);
    insets.Add(above, *form);
    EXPECT_EQ(insets.HostOf(box), form);
    EXPECT_EQ(insets.PlaceOf(box), Bounds(50, 20, 60, 40));
    EXPECT_EQ(insets.At(*form, {50, 20}), &box);
    EXPECT_EQ(insets.At(*form, {49, 20}), nullptr);
    EXPECT_EQ(insets.At(*form, {105, 55}), &above);  // the later one on top

    TBitmap picture;
    insets.Compose(*form, {0, 0, 200, 100}, picture);
    EXPECT_EQ(PixelToColor(picture.ScanLine(20)[49]), clBlue);
    EXPECT_EQ(PixelToColor(picture.ScanLine(20)[50]), clRed);
    EXPECT_EQ(PixelToColor(picture.ScanLine(59)[109]), clBlack);  // `above` is black
    EXPECT_EQ(PixelToColor(picture.ScanLine(60)[125]), clBlue);

    // A picture of another width or height than the host's starts again as
    // the host's whole picture.
    for (const TPoint other : {TPoint{150, 100}, TPoint{200, 60}}) {
        TBitmap stale(other.X, other.Y);
        insets.Compose(*form, {0, 0, 10, 10}, stale);
        EXPECT_EQ(stale.Width(), 200);
        EXPECT_EQ(stale.Height(), 100);
        EXPECT_EQ(PixelToColor(stale.ScanLine(99)[199]), clBlue);
    }

    EXPECT_EQ(insets.Remove(box), Bounds(50, 20, 60, 40));
    insets.Compose(*form, {50, 20, 110, 60}, picture);
    EXPECT_EQ(PixelToColor(picture.ScanLine(20)[50]), clBlue);
    EXPECT_EQ(insets.At(*form, {50, 20}), nullptr);
    EXPECT_TRUE(insets.Hosts(*form));
    insets.DropHost(*form);
    EXPECT_FALSE(insets.Hosts(*form));
    EXPECT_EQ(insets.HostOf(above), nullptr);
}

}  // namespace
}  // namespace qv::test
