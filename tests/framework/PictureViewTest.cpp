// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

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
        {1024, 768, 1024, 768, Rect(0, 0, 1024, 768)},    {1024, 768, 1920, 1080, Bounds(448, 156, 1024, 768)},
        {1016, 704, 800, 600, Bounds(0, 23, 800, 554)},    // width-bound
        {1024, 768, 1280, 600, Bounds(240, 0, 800, 600)},  // height-bound
        {1024, 768, 512, 384, Bounds(0, 0, 512, 384)},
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
