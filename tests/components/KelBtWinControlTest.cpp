// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "components/KelBtWinControl.h"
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

using TPixelSet = std::set<std::pair<int, int>>;
using K = TKindKelBtWinControl;

// The system colours are resolved to RGB once, so they compare directly with pixels read back from
// bitmaps.
const TColor kInk = ColorToRGB(clBtnText);
const TColor kFace = ColorToRGB(clBtnFace);
const TColor kShadow = ColorToRGB(clBtnShadow);
const TColor kHighlight = ColorToRGB(clBtnHighlight);
const TColor kDarkShadow = ColorToRGB(cl3DDkShadow);

// A caption button drawn alone on a 16 × 14 bitmap.
TBitmap Drawn(unsigned state) {
    // The bitmap is first filled with a colour the button never uses, so any pixel the drawing
    // leaves alone is easy to spot.
    TBitmap b(16, 14);
    b.Fill(0x00FF00FF);
    KelBtWinControl::DrawCaptionButton(b.Canvas(), {0, 0, 16, 14}, state);
    return b;
}

// PixelsOf gathers the (x, y) coordinates of every pixel exactly equal to the colour. Comparing
// such sets checks a glyph's shape and its position together.
TPixelSet PixelsOf(const TBitmap& b, TColor color) {
    TPixelSet set;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (PixelToColor(b.Pixel(x, y)) == color) set.insert({x, y});
    return set;
}

TPixelSet Shifted(const TPixelSet& s, int dx, int dy) {
    TPixelSet out;
    for (auto [x, y] : s) out.insert({x + dx, y + dy});
    return out;
}

// A button at (60, 40) on a 200 × 120 form.
class KelBtWinControlOnForm : public test::HeadlessApp<> {
protected:
    static constexpr int X = 60;
    static constexpr int Y = 40;

    KelBtWinControlOnForm() {
        // The form colour differs from every button colour, so a repaint that skips the button's
        // rectangle would show.
        ShowForm({.Width = 200, .Height = 120, .Color = RGB(30, 60, 90)});
        bt = new KelBtWinControl(form);
        bt->SetParent(form);
        bt->SetBounds(X, Y, 16, 14);
        bt->OnClick = [this](TComponent*) { ++clicks; };
        bt->OnMouseDown = [this](TComponent*, TMouseButton, TShiftState, int, int) { ++downs; };
        hb->Flush();
    }

    // The button's area of the form's back buffer.
    TBitmap Shown() const {
        // Shown copies the button's 16 × 14 rectangle out of the form's back buffer so it can be
        // compared with Drawn.
        TBitmap b(16, 14);
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 16; ++x) b.SetPixel(x, y, form->BackBuffer().Pixel(X + x, Y + y));
        return b;
    }
    // Scribble overwrites the button's area, so a pixel that matches afterwards must have been
    // drawn again.
    void Scribble() { test::Scribble(form->BackBuffer(), Bounds(X, Y, 16, 14)); }
    // The press and release go to the button's centre, (X + 8, Y + 7).
    void Down(TMouseButton b = TMouseButton::mbLeft) { hb->MouseDown(*form, X + 8, Y + 7, b); }
    void Up(TMouseButton b = TMouseButton::mbLeft) { hb->MouseUp(*form, X + 8, Y + 7, b); }

    KelBtWinControl* bt = nullptr;
    int clicks = 0;
    int downs = 0;
};

TEST(KelBtWinControl, A_new_button_is_a_16_by_14_minimise_button_and_stays_that_size) {
    KelBtWinControl b(nullptr);
    EXPECT_EQ(b.Kind(), K::wcMinimize);
    EXPECT_TRUE(b.Enabled());
    EXPECT_FALSE(b.Pressed());
    EXPECT_EQ(b.DrawState(), 1u);
    EXPECT_EQ(b.BoundsRect(), (TRect{0, 0, 16, 14}));
    // The size stays 16 × 14 whatever is asked. SetBounds(5, 6, 40, 40) gives right 21 and bottom
    // 20, and SetWidth(3) changes nothing.
    b.SetBounds(5, 6, 40, 40);
    EXPECT_EQ(b.BoundsRect(), (TRect{5, 6, 21, 20}));
    b.SetWidth(3);
    EXPECT_EQ(b.BoundsRect(), (TRect{5, 6, 21, 20}));
}

// The state word of every kind up, held down and disabled; a disabled button
// never shows pushed, whatever the mouse does.
TEST_F(KelBtWinControlOnForm, Each_kind_draws_its_state_word_up_pushed_and_inactive) {
    const struct {
        K Kind;
        unsigned Up, Pushed, Inactive;
    } rows[] = {
        {K::wcMinimize, 1, 513, 257},  {K::wcMaximize, 2, 514, 258}, {K::wcClose, 0, 512, 256},
        {K::wcNormalize, 3, 515, 259}, {K::wcHelp, 4, 516, 260},
    };
    for (const auto& r : rows) {
        bt->SetKind(r.Kind);
        EXPECT_EQ(bt->DrawState(), r.Up);
        // Pixel (3, 3) on screen must match a bitmap drawn directly with the same state word.
        EXPECT_EQ(Shown().Pixel(3, 3), Drawn(r.Up).Pixel(3, 3));
        Down();
        EXPECT_EQ(bt->DrawState(), r.Pushed);
        Up();
        EXPECT_EQ(bt->DrawState(), r.Up);
        bt->SetEnabled(false);
        EXPECT_EQ(bt->DrawState(), r.Inactive);
        // While disabled, a press keeps the inactive word and never adds the pushed flag.
        Down();
        EXPECT_EQ(bt->DrawState(), r.Inactive);
        Up();
        bt->SetEnabled(true);
    }
}

TEST_F(KelBtWinControlOnForm, The_button_shows_what_its_state_word_draws) {
    for (K kind : {K::wcClose, K::wcHelp}) {
        bt->SetKind(kind);
        // The three looks are up, held down and disabled. The press from look 1 is released before
        // look 2 disables the button.
        for (int look = 0; look < 3; ++look) {
            if (look == 1) Down();
            if (look == 2) bt->SetEnabled(false);
            const TBitmap want = Drawn(bt->DrawState());
            const TBitmap got = Shown();
            ASSERT_TRUE(SamePixels(got, want)) << "state " << bt->DrawState();
            if (look == 1) Up();
        }
        bt->SetEnabled(true);
    }
}

TEST(KelBtWinControl, The_pushed_look_moves_the_glyph_down_right_and_sinks_the_frame) {
    for (unsigned code = 0; code <= 4; ++code) {
        const TBitmap up = Drawn(code), pushed = Drawn(code | KelBtWinControl::kPushed);
        const TPixelSet glyph = PixelsOf(up, kInk);
        ASSERT_FALSE(glyph.empty()) << code;
        // Pushing moves every ink pixel of the glyph by exactly one down and one right.
        EXPECT_EQ(PixelsOf(pushed, kInk), Shifted(glyph, 1, 1)) << code;
        // Inside the frame even when moved.
        for (auto [x, y] : glyph)
            EXPECT_TRUE(x >= 2 && x < 13 && y >= 2 && y < 11) << "glyph of " << code << " at " << x << ", " << y;
        // Raised: light inner edge top-left, dark outer edge bottom-right;
        // sunken: the other way round.
        EXPECT_EQ(At(up, 1, 5), kHighlight) << code;
        EXPECT_EQ(At(up, 15, 5), kDarkShadow) << code;
        EXPECT_EQ(At(up, 7, 13), kDarkShadow) << code;
        // In the pushed frame, the outer left edge is shadow and the inner left edge dark shadow,
        // and the right and bottom edges turn highlight.
        EXPECT_EQ(At(pushed, 0, 5), kShadow) << code;
        EXPECT_EQ(At(pushed, 1, 5), kDarkShadow) << code;
        EXPECT_EQ(At(pushed, 15, 5), kHighlight) << code;
        EXPECT_EQ(At(pushed, 7, 13), kHighlight) << code;
        EXPECT_EQ(At(up, 7, 12), kShadow) << code;
        // The light edges run from the top left corner down.
        EXPECT_EQ(At(up, 0, 1), ColorToRGB(cl3DLight)) << code;
        EXPECT_EQ(At(up, 1, 2), kHighlight) << code;
        EXPECT_EQ(At(pushed, 0, 1), kShadow) << code;
        EXPECT_EQ(At(pushed, 7, 12), ColorToRGB(cl3DLight)) << code;
    }
}

TEST(KelBtWinControl, The_glyph_stays_centred_in_a_caption_button_of_any_size) {
    for (unsigned code = 0; code <= 4; ++code) {
        TBitmap large(40, 30);
        large.Fill(0x00FF00FF);
        KelBtWinControl::DrawCaptionButton(large.Canvas(), {0, 0, 40, 30}, code);
        // In a 40 × 30 button, the 16 × 14 glyph moves by (12, 8), the halved difference in each
        // dimension.
        EXPECT_EQ(PixelsOf(large, kInk), Shifted(PixelsOf(Drawn(code), kInk), (40 - 16) / 2, (30 - 14) / 2)) << code;
    }
}

TEST(KelBtWinControl, The_inactive_look_embosses_the_glyph_in_grey_over_white_in_a_raised_frame) {
    for (unsigned code = 0; code <= 4; ++code) {
        const TBitmap up = Drawn(code), inactive = Drawn(code | KelBtWinControl::kInactive);
        const TPixelSet glyph = PixelsOf(up, kInk);
        // No ink remains in the inactive look; the glyph is drawn only in shadow grey and
        // highlight.
        EXPECT_TRUE(PixelsOf(inactive, kInk).empty()) << code;
        // Grey where the glyph is; white one pixel down and right of it where
        // the grey does not cover it.
        TPixelSet grey;
        for (auto p : PixelsOf(inactive, kShadow))
            if (p.first >= 2 && p.first < 14 && p.second >= 2 && p.second < 12) grey.insert(p);
        EXPECT_EQ(grey, glyph) << code;
        for (auto [x, y] : Shifted(glyph, 1, 1)) {
            // Highlight pixels that the grey glyph itself covers are skipped.
            if (glyph.count({x, y})) continue;
            EXPECT_EQ(At(inactive, x, y), kHighlight) << code << " at " << x << ", " << y;
        }
        EXPECT_EQ(At(inactive, 1, 5), kHighlight) << code;
        EXPECT_EQ(At(inactive, 15, 5), kDarkShadow) << code;
    }
}

TEST(KelBtWinControl, The_five_glyphs_differ_and_an_unknown_code_draws_a_bare_button) {
    std::vector<TPixelSet> glyphs;
    for (unsigned code = 0; code <= 4; ++code) glyphs.push_back(PixelsOf(Drawn(code), kInk));
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        for (std::size_t j = i + 1; j < glyphs.size(); ++j) EXPECT_NE(glyphs[i], glyphs[j]) << i << " and " << j;
    // A code outside 0 to 4 draws the frame and face with no glyph, so the centre shows the button
    // face colour.
    EXPECT_TRUE(PixelsOf(Drawn(9), kInk).empty());
    EXPECT_EQ(At(Drawn(9), 7, 6), kFace);
}

TEST_F(KelBtWinControlOnForm, Only_a_left_press_on_an_enabled_button_pushes_it_and_a_release_over_it_clicks) {
    Down(TMouseButton::mbRight);
    EXPECT_FALSE(bt->Pressed());
    Up(TMouseButton::mbRight);
    Down();
    EXPECT_TRUE(bt->Pressed());
    Up();
    EXPECT_FALSE(bt->Pressed());
    EXPECT_EQ(clicks, 1);
    // OnMouseDown fires for the right press as well as the left, which gives 2, but only the left
    // press pushes the button.
    EXPECT_EQ(downs, 2);

    bt->SetEnabled(false);
    Down();
    Up();
    EXPECT_FALSE(bt->Pressed());
    EXPECT_EQ(clicks, 1) << "a disabled button does not click";
}

TEST_F(KelBtWinControlOnForm, Kind_and_Enabled_draw_at_once_even_when_unchanged) {
    const TBitmap up = Shown();
    Scribble();
    bt->SetKind(K::wcMinimize);
    // Setting the current kind, or Enabled to its current value, still redraws at once. The
    // scribbled pixel (8, 10) returns to its earlier look without a flush.
    EXPECT_EQ(Shown().Pixel(8, 10), up.Pixel(8, 10));
    Scribble();
    bt->SetEnabled(true);
    EXPECT_EQ(Shown().Pixel(8, 10), up.Pixel(8, 10));
}

}  // namespace
}  // namespace qv
