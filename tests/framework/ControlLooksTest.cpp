// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "framework/Button.h"
#include "framework/Image.h"
#include "framework/Label.h"
#include "framework/Memo.h"
#include "framework/Panel.h"
#include "support/Golden.h"
#include "support/HeadlessForm.h"
#include "support/Pixels.h"

namespace qv::test {
namespace {

constexpr TColor kFace = RGB(225, 225, 225), kHoverFace = RGB(229, 241, 251);
constexpr TColor kRim = RGB(173, 173, 173), kAccent = RGB(0, 120, 215), kPressedRim = RGB(0, 84, 153);

class Looks : public HeadlessForm {};

// What a player reads a button's state from: its face, its rim, and a second
// rim inside it for the button that Enter or Space would press. The caption
// sits in the middle, and a pixel lower and to the right while pressed.
TEST_F(Looks, A_button_shows_hover_focus_default_and_press_in_its_face_and_rims) {
    // The five states a case can put its fresh button into. Each case uses exactly one of them.
    enum class How { Plain, Hovered, Focused, Default, Pressed };
    struct Case {
        const char* Name;
        How State;
        // Face is sampled well inside the button, Rim on its outermost pixels, and Inside on the
        // ring one pixel in from the rim.
        TColor Face, Rim, Inside;
    } cases[] = {
        {"plain", How::Plain, kFace, kRim, kFace},
        {"hovered", How::Hovered, kHoverFace, kAccent, kHoverFace},
        {"focused", How::Focused, kFace, kAccent, kAccent},
        {"default", How::Default, kFace, kAccent, kAccent},
        {"pressed", How::Pressed, kHoverFace, kPressedRim, kHoverFace},
    };
    // Set by the plain case, which comes first in the table, so every later case can compare its
    // caption box against it.
    TRect plain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Unfocusable, so that only the focused case holds the keyboard.
        auto* b = Place<TButton>(form, "B", 20, 30, 60, 24);
        b->SetCaption("Ok");
        // Only the focused case may take the keyboard. Otherwise the first tab stop could show a
        // focus ring in the other cases.
        b->SetTabStop(c.State == How::Focused);
        if (c.State == How::Focused) b->SetFocus();
        if (c.State == How::Default) {
            // The first Flush paints the button as not default. SetDefault then has to show as a
            // change to a button already drawn.
            hb->Flush();  // made default once drawn, it shows so
            b->SetDefault(true);
        }
        // Point (40, 40) lies inside the button, which spans x 20..79 and y 30..53.
        if (c.State == How::Hovered) hb->MouseMove(*form, 40, 40);
        if (c.State == How::Pressed) {
            hb->MouseDown(*form, 40, 40, TMouseButton::mbLeft, {});
            // Checked before any Flush, so the press itself must repaint the button.
            EXPECT_EQ(At(20, 42), kPressedRim) << "pressed, it shows so at once";
        }
        // Paints whatever the state change left pending before the pixels are read.
        hb->Flush();
        // The rim, and the ring just inside it, on all four sides.
        for (const auto& [x, y] : {std::pair{20, 42}, {79, 42}, {40, 30}, {40, 53}}) EXPECT_EQ(At(x, y), c.Rim);
        // The button's edges are x 20 and 79 and y 30 and 53, and the probes sit mid-edge. The
        // inner ring is one pixel in, at x 21 and 78 and y 31 and 52. For the focused and default
        // cases this second ring is also accent.
        for (const auto& [x, y] : {std::pair{21, 42}, {78, 42}, {40, 31}, {40, 52}}) EXPECT_EQ(At(x, y), c.Inside);
        // (24, 34) lies inside both rings and left of the caption, so it shows the bare face.
        EXPECT_EQ(At(24, 34), c.Face);
        TRect caption;
        // The scan skips the rim, the inner ring and one more pixel. It grows an empty rectangle
        // by every pixel that differs from the face, giving the caption's bounding box.
        for (int y = 33; y < 51; ++y)
            for (int x = 23; x < 77; ++x)
                if (At(x, y) != c.Face) caption = caption.Union({x, y, x + 1, y + 1});
        if (c.State == How::Plain) {
            plain = caption;
            // Left plus Right is twice the centre. The button spans 20..80, so the sum should be
            // 100; vertically it spans 30..54, so the sum should be 84. A difference of up to 2
            // allows a one-pixel offset.
            EXPECT_LE(std::abs(caption.Left + caption.Right - 100), 2) << "centred across the button";
            EXPECT_LE(std::abs(caption.Top + caption.Bottom - 84), 2) << "and down it";
        }
        // Only the pressed caption moves, by one pixel right and down. Every other state must
        // leave it exactly where the plain case drew it.
        const int shift = c.State == How::Pressed ? 1 : 0;
        EXPECT_EQ(caption, plain.Offset(shift, shift));
        if (c.State == How::Pressed) {
            hb->MouseUp(*form, 40, 40, TMouseButton::mbLeft, {});
            // The pointer is still over the button, so on release it returns to the hovered accent
            // rim without a Flush.
            EXPECT_EQ(At(20, 42), kAccent) << "let go, it shows hovered at once";
        }
        // Moves the pointer off the button so the next case starts with nothing hovered.
        hb->MouseMove(*form, 150, 120);
        delete b;
    }
}

TEST_F(Looks, A_memo_is_framed_in_grey_and_in_the_accent_colour_while_it_has_the_keyboard) {
    auto* m = Place<TMemo>(form, "M", 20, 30, 80, 40);
    hb->Flush();
    // (20, 50) is on the memo's left edge, halfway down its 30..69 span.
    EXPECT_EQ(At(20, 50), RGB(122, 122, 122));
    m->SetFocus();
    hb->Flush();
    EXPECT_EQ(At(20, 50), kAccent);
    // The right edge is at 20 + 80 - 1.
    EXPECT_EQ(At(99, 50), kAccent);
    // Takes the keyboard away without handing it to another control.
    form->SetActiveControl(nullptr);
    hb->Flush();
    EXPECT_EQ(At(20, 50), RGB(122, 122, 122)) << "the keyboard gone, the frame is grey again";
}

// Whatever changes how a drawn control looks shows at the next paint, with
// no repaint asked for: just as a whole repaint would draw it.
TEST_F(Looks, A_change_to_a_drawn_control_shows_at_the_next_paint) {
    // Make builds a control in its starting look. Change alters one thing about it without asking
    // for a repaint.
    struct Case {
        const char* Name;
        std::function<TControl*()> Make;
        std::function<void(TControl&)> Change;
    };
    // The factories are called anew in every case, so each case works on a control of its own.
    auto label = [this] {
        auto* l = Place<TLabel>(form, "L", 20, 20, 100, 16);
        l->SetCaption("Label");
        l->SetColor(clYellow);
        return l;
    };
    auto panel = [this] {
        auto* p = Place<TPanel>(form, "P", 20, 20, 60, 40);
        p->SetBevelOuter(TPanelBevel::bvRaised);
        return p;
    };
    auto button = [this] {
        auto* b = Place<TButton>(form, "B", 20, 20, 60, 24);
        b->SetCaption("Ok");
        return b;
    };
    // Draws a 10×10 single-colour picture in a 40×40 control. Stretch then decides whether the
    // picture fills the control or sits in its corner, so toggling it changes pixels.
    auto image = [this](bool stretch) {
        auto* i = Place<TImage>(form, "I", 20, 20, 40, 40);
        i->Picture().SetSize(10, 10);
        i->Picture().Fill(0x123456u);
        i->SetStretch(stretch);
        return i;
    };
    const Case cases[] = {
        {"caption", label, [](TControl& c) { c.SetCaption("Other"); }},
        {"alignment", label, [](TControl& c) { static_cast<TLabel&>(c).SetAlignment(TAlignment::taRightJustify); }},
        {"see-through", label, [](TControl& c) { static_cast<TLabel&>(c).SetTransparent(true); }},
        {"colour", panel, [](TControl& c) { c.SetColor(clRed); }},
        {"bevel", panel, [](TControl& c) { static_cast<TPanel&>(c).SetBevelOuter(TPanelBevel::bvLowered); }},
        {"moved", panel, [](TControl& c) { c.SetBounds(50, 30, 60, 40); }},
        {"hidden", panel, [](TControl& c) { c.SetVisible(false); }},
        {"taken off its parent", panel, [](TControl& c) { c.SetParent(nullptr); }},
        {"given a parent",
         [this] {
             // Created without Place and given no parent, so it draws nothing until Change gives
             // it the form.
             auto* p = new TPanel(form);
             p->SetBounds(20, 20, 60, 40);
             p->SetColor(clRed);
             return p;
         },
         [this](TControl& c) { c.SetParent(form); }},
        {"disabled", button, [](TControl& c) { c.SetEnabled(false); }},
        {"focused", button, [](TControl& c) { static_cast<TButton&>(c).SetFocus(); }},
        {"stretched", [&] { return image(false); }, [](TControl& c) { static_cast<TImage&>(c).SetStretch(true); }},
        {"drawn on, stretched", [&] { return image(true); },
         [](TControl& c) {
             TCanvas& canvas = static_cast<TImage&>(c).Picture().Canvas();
             canvas.Brush().Color = clRed;
             canvas.FillRect({2, 2, 5, 5});
         }},
        {"focus gone",
         [&] {
             // Focus is taken before the first Flush, so the "before" snapshot already shows the
             // focused look.
             auto* b = button();
             b->SetFocus();
             return b;
         },
         [this](TControl&) { form->SetActiveControl(nullptr); }},
        {"shown",
         [&] {
             // Hidden before the first Flush, so the "before" snapshot has no panel in it.
             auto* p = panel();
             p->SetVisible(false);
             return p;
         },
         [](TControl& c) { c.SetVisible(true); }},
    };
    // Paint, snapshot, change, paint again and compare. Then invalidate the whole form and require
    // the same pixels, so a change painted on its own matches a full repaint.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TControl* control = c.Make();
        hb->Flush();
        // A copy, kept so it can be compared with the buffer after the change.
        const TBitmap before = form->BackBuffer();
        c.Change(*control);
        hb->Flush();
        const TBitmap shown = form->BackBuffer();
        EXPECT_FALSE(SamePixels(shown, before)) << "the change shows";
        form->Invalidate();
        hb->Flush();
        EXPECT_TRUE(SamePixels(shown, form->BackBuffer())) << "as a whole repaint draws it";
        delete control;
        // Paints the area the deleted control leaves behind, so the next case's "before" snapshot
        // carries nothing from this one.
        hb->Flush();
    }
}

// The framework's own controls look as kept: buttons plain, default,
// disabled and held down; a memo scrolled into its text, with the keyboard;
// labels in each alignment, opaque and clear; panels raised and lowered.
TEST_F(Looks, The_controls_look_as_kept) {
    // Enlarges the form to 420×240 so that every control below fits in the stored image.
    form->SetBounds(0, 0, 420, 240);
    auto* ok = Place<TButton>(form, "Ok", 10, 10, 75, 25);
    ok->SetCaption("Ok");
    ok->SetDefault(true);
    auto* off = Place<TButton>(form, "Off", 95, 10, 75, 25);
    off->SetCaption("Cancel");
    off->SetEnabled(false);
    auto* held = Place<TButton>(form, "Held", 180, 10, 75, 25);
    held->SetCaption("Held");
    auto* memo = Place<TMemo>(form, "Memo", 10, 45, 200, 120);
    std::vector<std::string> lines;
    for (int i = 1; i <= 30; ++i) lines.push_back("Line " + std::to_string(i) + " of the memo, long enough to wrap");
    memo->SetLines(lines);
    memo->SetTopLine(10);
    // The memo holds the keyboard while Ok is the default button, so both looks appear in one
    // image.
    memo->SetFocus();
    const TAlignment alignments[] = {TAlignment::taLeftJustify, TAlignment::taCenter, TAlignment::taRightJustify};
    // Three labels 20 pixels apart, at y 45, 65 and 85. Only the centred one is transparent.
    for (int i = 0; i < 3; ++i) {
        auto* label = Place<TLabel>(form, "Label" + std::to_string(i), 220, 45 + 20 * i, 190, 16);
        label->SetCaption("Label");
        label->SetAlignment(alignments[i]);
        label->SetTransparent(i == 1);
    }
    auto* raised = Place<TPanel>(form, "Raised", 220, 120, 90, 60);
    raised->SetBevelOuter(TPanelBevel::bvRaised);
    raised->SetCaption("Raised");
    auto* lowered = Place<TPanel>(form, "Lowered", 320, 120, 90, 60);
    lowered->SetBevelOuter(TPanelBevel::bvLowered);
    lowered->SetCaption("Lowered");
    // The Held button spans x 180..254 and y 10..34. The press is held while the buffer is
    // compared, so the stored image shows it held down.
    hb->MouseDown(*form, 200, 20, TMouseButton::mbLeft, {});
    EXPECT_TRUE(LooksAsKept(form->BackBuffer(), "framework-controls"));
    // Released after the comparison so the test does not end with a button held.
    hb->MouseUp(*form, 200, 20, TMouseButton::mbLeft, {});
}

}  // namespace
}  // namespace qv::test
