// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "components/KelBtSimple.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Form.h"
#include "framework/backend/headless/HeadlessBackend.h"
#include "support/HeadlessForm.h"
#include "support/Pixels.h"

namespace qv {
namespace {

using namespace test;

// Each pixel names its image and its place in it, so a shifted or swapped
// picture shows.
TBitmap Picture(int w, int h, int tag) {
    // Each pixel packs the tag from bit 20 up, x from bit 8 and y in the low 8 bits. For example,
    // Picture(76, 33, 1) at (5, 7) is (1 << 20) | (5 << 8) | 7. Every size used here keeps x below
    // 4096 and y below 256, so the fields never overlap.
    TBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, (static_cast<TPixel>(tag) << 20) | (static_cast<TPixel>(x) << 8) | static_cast<TPixel>(y));
    return b;
}

// A 76 × 33 button at (20, 30) on a 200 × 120 form, like Bt_Check.
class KelBtSimpleOnForm : public test::HeadlessApp<> {
protected:
    KelBtSimpleOnForm() {
        // The form is shown and flushed before any test runs, so the button's first paint has
        // already landed on the back buffer when the assertions read it.
        ShowForm({.Width = 200, .Height = 120, .Position = TPosition::poScreenCenter});
        bt = new KelBtSimple(form);
        bt->SetParent(form);
        // The button covers x 20 to 95 and y 30 to 62. The right and bottom edges at 96 and 63 are
        // the first form pixels outside it.
        bt->SetBounds(20, 30, 76, 33);
        bt->OnClick = [this](TComponent* sender) {
            ++clicks;
            EXPECT_EQ(sender, bt);
        };
        hb->Flush();
    }

    void LoadBoth() {
        bt->SetImg_Normale(normal);
        bt->SetImg_Attivo(active);
        hb->Flush();
    }

    const TBitmap& Screen() { return form->BackBuffer(); }
    TPixel Ground() { return ColorToPixel(form->Color()); }
    // (50, 45) lies inside the button's rectangle and (150, 100) lies outside it. Moving between
    // the two produces the enter and leave events.
    void PointerOver() { hb->MouseMove(*form, 50, 45); }
    void PointerAway() { hb->MouseMove(*form, 150, 100); }

    KelBtSimple* bt = nullptr;
    int clicks = 0;
    // Both images have the button's size and carry different tags, so Shows compares the whole
    // face and can tell which state image is on screen.
    const TBitmap normal = Picture(76, 33, 1);
    const TBitmap active = Picture(76, 33, 2);
};

// With no owner or parent, the constructor's defaults can be checked without any painting.
TEST(KelBtSimple, A_new_button_is_240_by_200_without_images_and_not_hovered) {
    KelBtSimple bt(nullptr);
    EXPECT_EQ(bt.Width(), 240);
    EXPECT_EQ(bt.Height(), 200);
    EXPECT_TRUE(bt.Visible());
    EXPECT_FALSE(bt.Hover());
    EXPECT_FALSE(bt.Img_Normale().Present());
    EXPECT_FALSE(bt.Img_Attivo().Present());
}

TEST_F(KelBtSimpleOnForm, The_pointer_entering_and_leaving_swaps_the_images) {
    LoadBoth();
    EXPECT_TRUE(Shows(Screen(), 20, 30, normal));
    PointerOver();
    EXPECT_TRUE(bt->Hover());
    EXPECT_TRUE(Shows(Screen(), 20, 30, active));
    PointerAway();
    EXPECT_FALSE(bt->Hover());
    EXPECT_TRUE(Shows(Screen(), 20, 30, normal));
    // A repaint draws the state's image again.
    form->Invalidate();
    hb->Flush();
    EXPECT_TRUE(Shows(Screen(), 20, 30, normal));
}

TEST_F(KelBtSimpleOnForm, A_click_raises_OnClick_once_and_keeps_the_hover_image_until_the_pointer_leaves) {
    LoadBoth();
    hb->ClickAt(*form, 50, 45);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Shows(Screen(), 20, 30, active));
    // A right click at the same point must neither count nor disturb the hover image.
    hb->ClickAt(*form, 50, 45, TMouseButton::mbRight);
    EXPECT_EQ(clicks, 1) << "only the left button clicks";
    PointerAway();
    EXPECT_TRUE(Shows(Screen(), 20, 30, normal));
}

TEST_F(KelBtSimpleOnForm, Without_images_it_is_a_white_box_with_a_black_outline_that_hovering_leaves_alone) {
    const TPixel black = ColorToPixel(clBlack), white = ColorToPixel(clWhite);
    auto expectBox = [&] {
        // The outline rows are y 30 and 62 and its columns are x 20 and 95. The white fill is the
        // 74 × 31 interior in between. Columns 96 and 97 must stay the form colour, so nothing
        // spills past the right edge.
        EXPECT_TRUE(FilledWithPixel(Screen(), {20, 30, 96, 31}, black));
        EXPECT_TRUE(FilledWithPixel(Screen(), {20, 62, 96, 63}, black));
        EXPECT_TRUE(FilledWithPixel(Screen(), {20, 30, 21, 63}, black));
        EXPECT_TRUE(FilledWithPixel(Screen(), {95, 30, 96, 63}, black));
        EXPECT_TRUE(FilledWithPixel(Screen(), {21, 31, 95, 62}, white));
        EXPECT_TRUE(FilledWithPixel(Screen(), {96, 30, 98, 63}, Ground()));
    };
    expectBox();
    PointerOver();
    expectBox();
}

// With no hover image there is nothing to swap in, so the normal image stays until a repaint. The
// test expects that repaint, while hovered, to leave the whole rectangle the form colour.
TEST_F(KelBtSimpleOnForm, With_only_the_normal_image_hovering_keeps_it_until_a_repaint_clears_the_area) {
    bt->SetImg_Normale(normal);
    hb->Flush();
    PointerOver();
    EXPECT_TRUE(Shows(Screen(), 20, 30, normal));
    form->Invalidate();
    hb->Flush();
    EXPECT_TRUE(FilledWithPixel(Screen(), {20, 30, 96, 63}, Ground()));
}

TEST_F(KelBtSimpleOnForm, A_new_normal_image_shows_at_once_at_its_own_size) {
    LoadBoth();
    const TBitmap small = Picture(40, 20, 3);
    bt->SetImg_Normale(small);
    // The setter draws straight away, with no flush in between.
    EXPECT_TRUE(Shows(Screen(), 20, 30, small)) << "before any paint";
    form->Invalidate();
    hb->Flush();
    EXPECT_TRUE(Shows(Screen(), 20, 30, small));
    // The rest of the button is the parent's, and a larger image is clipped.
    EXPECT_TRUE(FilledWithPixel(Screen(), {60, 30, 96, 63}, Ground()));
    EXPECT_TRUE(FilledWithPixel(Screen(), {20, 50, 60, 63}, Ground()));
    // A 150 × 80 image would reach x 170 and y 110, but drawing is clipped to the 76 × 33 bounds.
    // The areas right of x 96 and below y 63 therefore stay the form colour.
    bt->SetImg_Normale(Picture(150, 80, 4));
    hb->Flush();
    EXPECT_TRUE(FilledWithPixel(Screen(), {96, 30, 150, 110}, Ground()));
    EXPECT_TRUE(FilledWithPixel(Screen(), {20, 63, 96, 110}, Ground()));
}

TEST_F(KelBtSimpleOnForm, A_new_hover_image_shows_at_once_under_the_pointer) {
    LoadBoth();
    PointerOver();
    const TBitmap small = Picture(40, 20, 5);
    bt->SetImg_Attivo(small);
    EXPECT_TRUE(Shows(Screen(), 20, 30, small)) << "before any paint";
}

// After Hide, the setters and a direct Disegna call draw nothing, and a later flush does not draw
// either.
TEST_F(KelBtSimpleOnForm, An_invisible_button_draws_nothing) {
    LoadBoth();
    bt->Hide();
    hb->Flush();
    bt->SetImg_Normale(normal);
    bt->SetImg_Attivo(active);
    bt->Disegna();
    EXPECT_TRUE(FilledWithPixel(Screen(), {20, 30, 96, 63}, Ground()));
    hb->Flush();
    EXPECT_TRUE(FilledWithPixel(Screen(), {20, 30, 96, 63}, Ground()));
}

}  // namespace
}  // namespace qv
