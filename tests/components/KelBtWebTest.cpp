// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "components/KelBtWeb.h"
#include "components/KelGraphic.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Form.h"
#include "framework/backend/headless/HeadlessBackend.h"
#include "support/HeadlessForm.h"
#include "support/Pixels.h"

namespace qv {
namespace {

using namespace test;

// The colours are far apart in each channel, so the tests can tell the upper colour, the lower
// colour, the outline and the ground apart pixel by pixel.
constexpr TColor kGround = RGB(40, 150, 90);
constexpr TColor kUpper = RGB(230, 40, 40);
constexpr TColor kLower = RGB(40, 40, 230);
constexpr TColor kOutline = RGB(250, 250, 0);
constexpr TColor kInk = RGB(255, 255, 255);

// Lightness goes down by `by` in the HSL space of KelGraphic and stops at 0. This predicts the
// shadow pixels, for example the ground darkened by 30 when the shadow strength is 30.
TColor Darker(TColor c, int by) {
    int h = 0, s = 0, l = 0, r = 0, g = 0, b = 0;
    KelGraphic::RGB2HSL(GetRValue(c), GetGValue(c), GetBValue(c), h, s, l);
    l = std::max(l - by, 0);
    KelGraphic::HSL2RGB(h, s, l, r, g, b);
    return RGB(r, g, b);
}

// These are the settings that reach the painter, in the order ButtonWebNormal takes them.
struct TWebLook {
    TColor Upper, Lower, Outline;
    std::string Caption;
    int Shadow, Strength;
};

// The web button the painter draws for these settings over the plain ground.
TBitmap WebButton(const TWebLook& look, const TFont& font, int w, int h) {
    // The bitmap is filled with the ground colour first, because the shadow darkens whatever lies
    // under it. The expected picture then matches the form.
    TBitmap b(w, h);
    b.Fill(ColorToPixel(kGround));
    // The face is painted at (0, 0) over the full size, so Shows can compare the result with the
    // button's bounds on the form.
    KelGraphic::ButtonWebNormal(b.Canvas(), look.Upper, look.Lower, look.Outline, look.Caption, font, look.Shadow,
                                look.Strength, 0, 0, w, h, KelGraphic::TCaptionInk::FontColor);
    return b;
}

// Counts the drawing requests a descendant would act on.
class TCountingBtWeb : public KelBtWeb {
public:
    using KelBtWeb::KelBtWeb;
    // Disegna is overridden to count calls instead of drawing, so the tests can see how many
    // redraws each setter or mouse event asks for.
    void Disegna() override { ++Drawn; }
    int Drawn = 0;
};

// A default-sized button at (30, 20) on a 260 × 160 form whose owner paints
// the face onto the form, as a program using it would.
class KelBtWebOnForm : public test::HeadlessApp<> {
protected:
    KelBtWebOnForm() {
        // The button keeps its default 120 × 80 size at (30, 20), so it spans x 30 to 149 and y 20
        // to 99.
        ShowForm({.Width = 260, .Height = 160, .Color = kGround, .Position = TPosition::poScreenCenter});
        bt = new TCountingBtWeb(form);
        bt->SetParent(form);
        bt->SetLeft(30);
        bt->SetTop(20);
        bt->OnClick = [this](TComponent* sender) {
            ++clicks;
            EXPECT_EQ(sender, bt);
        };
        form->OnPaint = [this](TComponent*) {
            // The owner paints the face only once ownerPaints is set. Until then the form shows
            // nothing but its ground colour.
            if (ownerPaints) bt->RigeneraImmagini(form->Canvas());
        };
        hb->Flush();
    }

    // The owner asks for the face again after changing settings.
    void Regenerate() {
        ownerPaints = true;
        form->Invalidate();
        hb->Flush();
    }

    // Only the state 0 colours, the outline, the caption and the shadow settings are set; these
    // are the ones WebButton passes to the painter.
    void Style(const TWebLook& look) {
        bt->SetColorStato0I(look.Upper);
        bt->SetColorStato0F(look.Lower);
        bt->SetColorBordo(look.Outline);
        bt->SetCaption(look.Caption);
        bt->SetOmbraDim(look.Shadow);
        bt->SetOmbraInt(look.Strength);
    }

    const TBitmap& Screen() { return form->BackBuffer(); }
    // (90, 60) lies inside the button's rectangle and (240, 150) lies outside it.
    void PointerOver() { hb->MouseMove(*form, 90, 60); }
    void PointerAway() { hb->MouseMove(*form, 240, 150); }

    TCountingBtWeb* bt = nullptr;
    bool ownerPaints = false;
    int clicks = 0;
};

TEST(KelBtWeb, A_new_button_is_120_by_80_with_near_white_colours_and_a_one_pixel_shadow) {
    KelBtWeb bt(nullptr);
    EXPECT_EQ(bt.Width(), 120);
    EXPECT_EQ(bt.Height(), 80);
    EXPECT_TRUE(bt.Rendering());
    EXPECT_TRUE(bt.Visible());
    EXPECT_EQ(bt.Caption(), "");
    // All nine colours start as the same near-white, including the unused states 1 to 3.
    for (TColor c : {bt.ColorStato0I(), bt.ColorStato0F(), bt.ColorStato1I(), bt.ColorStato1F(), bt.ColorStato2I(),
                     bt.ColorStato2F(), bt.ColorStato3I(), bt.ColorStato3F(), bt.ColorBordo()})
        EXPECT_EQ(c, RGB(253, 253, 253));
    EXPECT_EQ(bt.OmbraDim(), 1);
    EXPECT_EQ(bt.OmbraInt(), 1);
    EXPECT_FALSE(bt.Hover());
    EXPECT_FALSE(bt.Pressed());
    EXPECT_FALSE(bt.ImageStato0().Present());
    EXPECT_FALSE(bt.ImageStato3().Present());
}

TEST_F(KelBtWebOnForm, Shows_only_the_parent_background_until_the_owner_regenerates_the_face) {
    // Before the owner regenerates, the button has put nothing on the form.
    EXPECT_TRUE(FilledWith(Screen(), {0, 0, 260, 160}, kGround));
    Regenerate();
    EXPECT_TRUE(
        Shows(Screen(), 30, 20,
              WebButton({RGB(253, 253, 253), RGB(253, 253, 253), RGB(253, 253, 253), "", 1, 1}, bt->Font(), 120, 80)));
}

// Strength 30 makes the shadow exactly Darker(kGround, 30). With size 1, the shadow is one row
// under the face and one column to its right.
TEST_F(KelBtWebOnForm, The_face_is_63_rows_split_at_32_over_the_shadowed_background_at_the_bounds) {
    Style({kUpper, kLower, kOutline, "", 1, 30});
    Regenerate();
    auto at = [&](int x, int y) { return At(Screen(), 30 + x, 20 + y); };
    // Red is compared with blue, not with an exact colour, so the gradient's shading within each
    // half does not matter.
    EXPECT_GT(GetRValue(at(10, 31)), GetBValue(at(10, 31))) << "upper colour down to row 31";
    EXPECT_GT(GetBValue(at(10, 32)), GetRValue(at(10, 32))) << "lower colour from row 32";
    EXPECT_EQ(at(60, 0), kOutline);
    EXPECT_EQ(at(60, 62), kOutline) << "last face row";
    // The face takes rows 0 to 62 although the button is 80 rows high, so the shadow lands on row
    // 63 and row 64 is ground again.
    EXPECT_EQ(at(60, 63), Darker(kGround, 30)) << "shadow one row below the face";
    EXPECT_EQ(at(119, 40), Darker(kGround, 30)) << "shadow one column right of the face";
    EXPECT_EQ(at(60, 64), kGround);
    // Nothing lands outside the button's bounds.
    EXPECT_TRUE(FilledWith(Screen(), {0, 0, 260, 20}, kGround));
    EXPECT_TRUE(FilledWith(Screen(), {0, 100, 260, 160}, kGround));
    EXPECT_TRUE(FilledWith(Screen(), {0, 20, 30, 100}, kGround));
    EXPECT_TRUE(FilledWith(Screen(), {150, 20, 260, 100}, kGround));
}

// Even at strength 80, shadow size 0 darkens nothing. Rows 83 to 99, below the 63-row face, keep
// the ground colour.
TEST_F(KelBtWebOnForm, Shadow_size_zero_leaves_everything_beside_the_face_untouched) {
    Style({kUpper, kLower, kOutline, "", 0, 80});
    Regenerate();
    EXPECT_TRUE(FilledWith(Screen(), {30, 83, 150, 100}, kGround));
    EXPECT_TRUE(Shows(Screen(), 30, 20, WebButton({kUpper, kLower, kOutline, "", 0, 80}, bt->Font(), 120, 80)));
}

TEST_F(KelBtWebOnForm, Only_state_0_colours_reach_the_face_and_the_other_states_change_nothing) {
    Style({kUpper, kLower, kOutline, "Go", 2, 40});
    Regenerate();
    const TBitmap before = Screen();
    // Every change below concerns state 1 to 3 colours, a state image or the Rendering flag. None
    // of them may alter the screen, either on the next flush or after a regeneration.
    bt->SetColorStato1I(RGB(0, 255, 0));
    bt->SetColorStato1F(RGB(0, 255, 0));
    bt->SetColorStato2I(RGB(255, 0, 255));
    bt->SetColorStato3F(RGB(0, 0, 0));
    bt->SetImageStato0(TBitmap(120, 80));
    bt->SetRendering(false);
    hb->Flush();
    EXPECT_TRUE(Shows(Screen(), 0, 0, before)) << "without a repaint";
    Regenerate();
    EXPECT_TRUE(Shows(Screen(), 0, 0, before)) << "after the owner regenerates";
}

// Each change the owner makes shows the next time the face is regenerated,
// with every setting in its own place.
TEST_F(KelBtWebOnForm, Regenerating_after_a_change_paints_the_new_settings) {
    // The font is set once, before the loop, so the expected and the actual face use the same font
    // in every case.
    bt->Font().SetName("DejaVu Sans");
    bt->Font().SetHeight(-16);
    bt->Font().SetStyle(fsBold);
    bt->Font().SetColor(kInk);
    const TWebLook base{kUpper, kLower, kOutline, "Play", 3, 25};
    struct Case {
        const char* What;
        std::function<void(KelBtWeb&)> Change;
        TWebLook Look;
    } cases[] = {
        {"upper colour",
         [](KelBtWeb& b) { b.SetColorStato0I(RGB(250, 200, 60)); },
         {RGB(250, 200, 60), kLower, kOutline, "Play", 3, 25}},
        {"lower colour",
         [](KelBtWeb& b) { b.SetColorStato0F(RGB(20, 120, 20)); },
         {kUpper, RGB(20, 120, 20), kOutline, "Play", 3, 25}},
        {"outline", [](KelBtWeb& b) { b.SetColorBordo(RGB(0, 0, 0)); }, {kUpper, kLower, RGB(0, 0, 0), "Play", 3, 25}},
        {"caption", [](KelBtWeb& b) { b.SetCaption("Stop"); }, {kUpper, kLower, kOutline, "Stop", 3, 25}},
        {"shadow size", [](KelBtWeb& b) { b.SetOmbraDim(6); }, {kUpper, kLower, kOutline, "Play", 6, 25}},
        {"shadow strength", [](KelBtWeb& b) { b.SetOmbraInt(70); }, {kUpper, kLower, kOutline, "Play", 3, 70}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case starts from the base look, and the ASSERT stops the case if that start does
        // not match. A mismatch after the change is then due to that single setting.
        ownerPaints = false;
        Style(base);
        Regenerate();
        ASSERT_TRUE(Shows(Screen(), 30, 20, WebButton(base, bt->Font(), 120, 80)));
        c.Change(*bt);
        Regenerate();
        EXPECT_TRUE(Shows(Screen(), 30, 20, WebButton(c.Look, bt->Font(), 120, 80)));
    }
}

TEST_F(KelBtWebOnForm, Moving_and_resizing_moves_the_face_with_the_bounds) {
    Style({kUpper, kLower, kOutline, "", 2, 40});
    // The new bounds are 140 × 34 at (100, 50), so the face ends at x 240 and y 84. The tests
    // check that the left and lower regions outside the new bounds stay ground.
    bt->SetBounds(100, 50, 140, 34);
    Regenerate();
    EXPECT_TRUE(Shows(Screen(), 100, 50, WebButton({kUpper, kLower, kOutline, "", 2, 40}, bt->Font(), 140, 34)));
    EXPECT_TRUE(FilledWith(Screen(), {0, 0, 100, 160}, kGround));
    EXPECT_TRUE(FilledWith(Screen(), {100, 84, 260, 160}, kGround));
}

TEST_F(KelBtWebOnForm, The_caption_takes_the_font_colour) {
    bt->Font().SetName("DejaVu Sans");
    bt->Font().SetHeight(-24);
    bt->Font().SetStyle(fsBold);
    bt->Font().SetColor(kInk);
    // Without a resolvable font file no glyphs are drawn, so the test is skipped rather than
    // failed.
    if (bt->Font().ResolvedFile().empty()) GTEST_SKIP() << "no font to draw with";
    Style({kUpper, kLower, kOutline, "WWW", 2, 40});
    Regenerate();
    // No other colour in this look is pure white, so every pixel equal to kInk inside the bounds
    // comes from the caption.
    int inked = 0;
    for (int y = 20; y < 100; ++y)
        for (int x = 30; x < 150; ++x) inked += At(Screen(), x, y) == kInk;
    EXPECT_GT(inked, 20) << "fully covered caption pixels are in the font's colour";
}

TEST_F(KelBtWebOnForm, Pointer_and_left_button_set_and_clear_hover_and_pressed_without_repainting) {
    Style({kUpper, kLower, kOutline, "Go", 2, 40});
    Regenerate();
    const TBitmap face = Screen();
    std::vector<std::string> events;
    // The enter handler must already see Hover set, and the leave handler must see it cleared.
    bt->OnMouseEnter = [&](TComponent* s) {
        EXPECT_EQ(s, bt);
        events.push_back(bt->Hover() ? "enter, hovered" : "enter, not hovered");
    };
    bt->OnMouseLeave = [&](TComponent* s) {
        EXPECT_EQ(s, bt);
        events.push_back(bt->Hover() ? "leave, hovered" : "leave, not hovered");
    };
    bt->Drawn = 0;

    PointerOver();
    EXPECT_TRUE(bt->Hover());
    EXPECT_FALSE(bt->Pressed());
    // The right button changes neither Pressed nor the click count.
    hb->MouseDown(*form, 90, 60, TMouseButton::mbRight);
    EXPECT_FALSE(bt->Pressed()) << "right button";
    hb->MouseUp(*form, 90, 60, TMouseButton::mbRight);
    EXPECT_EQ(clicks, 0);
    hb->MouseDown(*form, 90, 60);
    EXPECT_TRUE(bt->Pressed());
    hb->MouseUp(*form, 90, 60);
    EXPECT_FALSE(bt->Pressed());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(bt->Hover());
    PointerAway();
    EXPECT_FALSE(bt->Hover());

    EXPECT_EQ(events, (std::vector<std::string>{"enter, hovered", "leave, not hovered"}));
    // Only the left press and release ask for a redraw, together with enter and leave: four
    // requests. The right-button events make none.
    EXPECT_EQ(bt->Drawn, 4) << "enter, press, release, leave";
    hb->Flush();
    // Drawing requests go to the counting override, so the face on screen stays as the owner last
    // regenerated it.
    EXPECT_TRUE(Shows(Screen(), 0, 0, face)) << "the face does not follow the state";
}

TEST_F(KelBtWebOnForm, A_press_dragged_off_and_released_outside_ends_without_a_click) {
    hb->MouseDown(*form, 90, 60);
    // Leaving with the left button down clears Hover but keeps Pressed. Coming back sets Hover
    // again.
    hb->MouseMove(*form, 240, 150);
    EXPECT_FALSE(bt->Hover());
    EXPECT_TRUE(bt->Pressed()) << "the left button is still down";
    hb->MouseMove(*form, 90, 60);
    EXPECT_TRUE(bt->Hover());
    hb->MouseMove(*form, 240, 150);
    // The release happens outside the bounds, so it ends the press without a click.
    hb->MouseUp(*form, 240, 150);
    EXPECT_FALSE(bt->Pressed());
    EXPECT_EQ(clicks, 0);
}

TEST(KelBtWeb, Setters_redraw_only_on_a_change_and_pictures_always_redraw_as_copies) {
    TCountingBtWeb bt(nullptr);
    struct Case {
        const char* What;
        std::function<void()> Set;
    } cases[] = {
        {"Rendering", [&] { bt.SetRendering(false); }},
        {"ColorStato0I", [&] { bt.SetColorStato0I(clRed); }},
        {"ColorStato0F", [&] { bt.SetColorStato0F(clRed); }},
        {"ColorStato1I", [&] { bt.SetColorStato1I(clRed); }},
        {"ColorStato1F", [&] { bt.SetColorStato1F(clRed); }},
        {"ColorStato2I", [&] { bt.SetColorStato2I(clRed); }},
        {"ColorStato2F", [&] { bt.SetColorStato2F(clRed); }},
        {"ColorStato3I", [&] { bt.SetColorStato3I(clRed); }},
        {"ColorStato3F", [&] { bt.SetColorStato3F(clRed); }},
        {"ColorBordo", [&] { bt.SetColorBordo(clRed); }},
        {"OmbraDim", [&] { bt.SetOmbraDim(5); }},
        {"OmbraInt", [&] { bt.SetOmbraInt(5); }},
    };
    // Each first call moves a setting away from its default, such as near-white to clRed, 1 to 5
    // or true to false, and redraws once. The identical second call does not redraw.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        bt.Drawn = 0;
        c.Set();
        EXPECT_EQ(bt.Drawn, 1) << "a new value";
        c.Set();
        EXPECT_EQ(bt.Drawn, 1) << "the same value again";
    }
    EXPECT_FALSE(bt.Rendering());
    EXPECT_EQ(bt.ColorStato2F(), clRed);
    EXPECT_EQ(bt.OmbraDim(), 5);

    TBitmap picture(3, 2);
    picture.Fill(0x123456);
    bt.Drawn = 0;
    // Setting the same picture twice still redraws twice, so pictures are not compared for
    // equality.
    bt.SetImageStato2(picture);
    bt.SetImageStato2(picture);
    EXPECT_EQ(bt.Drawn, 2);
    // Clearing the caller's bitmap afterwards leaves the stored pixel at 0x123456, which shows the
    // button holds a copy.
    picture.Fill(0);
    EXPECT_EQ(bt.ImageStato2().Width(), 3);
    EXPECT_EQ(bt.ImageStato2().Pixel(2, 1), 0x123456u) << "the button keeps its own copy";
    EXPECT_FALSE(bt.ImageStato1().Present());
}

TEST(KelBtWeb, The_gradient_fades_towards_lightness_160_and_max_picks_the_larger) {
    EXPECT_EQ(KelBtWeb::max(-3, 2), 2);
    EXPECT_EQ(KelBtWeb::max(7, 7), 7);
    TBitmap b(10, 20);
    b.Fill(0);
    // A red of 200 with direction 1 is drawn down a 10 × 20 bitmap. The bottom row should reach
    // lightness 160 and keep hue 0.
    KelBtWeb::DisegnaGradient1(b.Canvas(), RGB(200, 0, 0), 1, 0, 0, 10, 20);
    int h = 0, s = 0, l = 0;
    const TColor last = At(b, 0, 19);
    KelBtWeb::RGB2HSL(GetRValue(last), GetGValue(last), GetBValue(last), h, s, l);
    EXPECT_EQ(l, 160) << "direction 1 ends on the target at the bottom";
    EXPECT_EQ(h, 0);
    // Column 9 keeps the black from Fill(0), so the gradient fills only the first 9 columns.
    EXPECT_EQ(At(b, 9, 19), RGB(0, 0, 0)) << "the last column is left alone";
}

}  // namespace
}  // namespace qv
