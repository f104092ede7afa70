// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/FCustomButton.h"
#include "components/KelBtRound.h"
#include "components/KelBtSimple.h"
#include "components/KelBtWeb.h"
#include "components/KelBtWinControl.h"
#include "components/KelLink.h"
#include "framework/Bitmap.h"
#include "framework/Button.h"
#include "framework/Form.h"
#include "framework/Panel.h"
#include "support/HeadlessForm.h"
#include "support/Pixels.h"

// The form keeps the pointer's state for every control: what the pointer is
// over and what the left button holds down. Every button-like control draws
// from that state, so each follows the same rule: a control that loses the
// pointer without hearing of it (hidden, disabled, its parent freed, a
// release away from it) comes back at rest, neither hovered nor held.
namespace qv::test {
namespace {

constexpr TColor kGround = RGB(40, 120, 60);
constexpr TColor kPanel = RGB(90, 60, 140);

TBitmap Plain(int w, int h, TColor c) {
    TBitmap b(w, h);
    b.Fill(ColorToPixel(c));
    return b;
}

// A button-like control as a test places it, and whether its looks show the
// pointer over it and the left button holding it.
struct TControlRow {
    const char* Name;
    std::function<TControl*(TComponent* owner)> Make;
    bool ShowsHover;
    bool ShowsHeld;
    bool RaisesMouseDown = true;
};

const TControlRow kControls[] = {
    {"TButton",
     [](TComponent* owner) {
         auto* c = new TButton(owner);
         c->SetCaption("OK");
         c->SetBounds(0, 0, 75, 25);
         return c;
     },
     true, true},
    {"KelBtSimple",
     [](TComponent* owner) {
         auto* c = new KelBtSimple(owner);
         c->SetBounds(0, 0, 76, 33);
         c->SetImg_Normale(Plain(76, 33, RGB(200, 40, 40)));
         c->SetImg_Attivo(Plain(76, 33, RGB(250, 200, 40)));
         return c;
     },
     true, false},
    {"KelBtRound, Standard", [](TComponent* owner) { return new KelBtRound(owner); }, false, true},
    {"KelBtRound, Win95",
     [](TComponent* owner) {
         auto* c = new KelBtRound(owner);
         c->SetTipo(TTipo::Win95);
         return c;
     },
     true, true},
    {"KelBtWeb",
     [](TComponent* owner) {
         auto* c = new KelBtWeb(owner);
         c->SetCaption("Web");
         return c;
     },
     false, false},
    {"KelBtWinControl",
     [](TComponent* owner) {
         auto* c = new KelBtWinControl(owner);
         c->SetKind(TKindKelBtWinControl::wcClose);
         return c;
     },
     false, true},
    {"FCustomButton",
     [](TComponent* owner) {
         auto* c = new FCustomButton(owner);
         c->SetCaption("Header");
         c->SetBounds(0, 0, 120, 16);
         c->Show();
         return c;
     },
     true, true},
    {"KelLink, frame style 4",
     [](TComponent* owner) {
         auto* c = new KelLink(owner);
         c->SetTipoBordo(4);
         return c;
     },
     true, true, false},
};

// The scenarios below act on the fixture from outside, so all of it is public.
class PointerState : public HeadlessApp<> {
public:
    PointerState() {
        ShowForm({.Width = 400, .Height = 200, .Color = kGround});
        hb->Flush();
    }

    // The control at (10, 10) on a panel at (20, 20) of the form, owned by
    // the form so that it outlives its panel.
    void Build(const TControlRow& row) {
        NewPanel();
        control = row.Make(form);
        control->SetParent(panel);
        control->SetLeft(10);
        control->SetTop(10);
        control->OnClick = [this](TComponent*) { ++clicks; };
        clicks = 0;
        Away();
        rest = Look();
    }

    void NewPanel() {
        panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(20, 20, 300, 120);
        panel->SetColor(kPanel);
    }

    void TearDownCase() {
        delete control;
        delete panel;
        control = nullptr;
        panel = nullptr;
        // Keeps the next case's first press from pairing into a double click.
        hb->Advance(static_cast<unsigned>(app->DoubleClickTime()) + 1);
    }

    void Over() {
        at = control->ClientToForm({control->Width() / 2, control->Height() / 2});
        hb->MouseMove(*form, at.X, at.Y);
    }
    void Away() {
        at = {390, 190};
        hb->MouseMove(*form, at.X, at.Y);
    }
    void Down() { hb->MouseDown(*form, at.X, at.Y); }
    void Up() { hb->MouseUp(*form, at.X, at.Y); }

    // What the control shows now, without the focus frame a press may have
    // given it.
    TBitmap Look() {
        form->SetActiveControl(nullptr);
        hb->Flush();
        const TPoint o = control->FormOrigin();
        TBitmap b(control->Width(), control->Height());
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) b.SetPixel(x, y, form->BackBuffer().Pixel(o.X + x, o.Y + y));
        return b;
    }

    TPanel* panel = nullptr;
    TControl* control = nullptr;
    TPoint at{};
    TBitmap rest;
    int clicks = 0;
};

TEST_F(PointerState, Every_button_like_control_shows_the_pointer_over_it_and_the_left_button_holding_it) {
    for (const TControlRow& row : kControls) {
        SCOPED_TRACE(row.Name);
        Build(row);
        Over();
        EXPECT_TRUE(control->Hover());
        EXPECT_FALSE(control->Pressed());
        const TBitmap hovered = Look();
        EXPECT_EQ(!SamePixels(hovered, rest), row.ShowsHover) << "hovered";

        hb->MouseDown(*form, at.X, at.Y, TMouseButton::mbRight);
        EXPECT_FALSE(control->Pressed()) << "the right button holds nothing";
        hb->MouseUp(*form, at.X, at.Y, TMouseButton::mbRight);
        EXPECT_EQ(clicks, 0);

        Down();
        EXPECT_TRUE(control->Pressed());
        EXPECT_EQ(!SamePixels(Look(), hovered), row.ShowsHeld) << "held";
        Up();
        EXPECT_FALSE(control->Pressed());
        EXPECT_TRUE(control->Hover());
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(SamePixels(Look(), hovered)) << "released";

        Away();
        EXPECT_FALSE(control->Hover());
        EXPECT_TRUE(SamePixels(Look(), rest)) << "left";
        TearDownCase();
    }
}

// Each way of losing the pointer, for every control: afterwards it shows
// its look at rest and is neither hovered nor held.
TEST_F(PointerState, A_control_that_loses_the_pointer_unheard_comes_back_at_rest) {
    struct TScenario {
        const char* What;
        std::function<void(PointerState&)> Act;
        int Clicks;
        bool NeedsMouseDown = false;
    };
    const TScenario scenarios[] = {
        {"hidden while held, released, pointer moved away, shown again",
         [](PointerState& t) {
             t.Over();
             t.Down();
             t.control->Hide();
             t.Up();
             t.Away();
             t.control->Show();
         },
         0},
        {"disabled while held, released, enabled again",
         [](PointerState& t) {
             t.Over();
             t.Down();
             t.control->SetEnabled(false);
             EXPECT_FALSE(t.control->Pressed()) << "disabled";
             t.Up();
             t.control->SetEnabled(true);
         },
         0},
        {"left while held, back and off again, released outside",
         [](PointerState& t) {
             t.Over();
             t.Down();
             t.Away();
             EXPECT_FALSE(t.control->Hover()) << "off";
             EXPECT_TRUE(t.control->Pressed()) << "off: the left button is still down";
             t.Over();
             EXPECT_TRUE(t.control->Hover()) << "back";
             EXPECT_TRUE(t.control->Pressed()) << "back";
             t.Away();
             t.Up();
         },
         0},
        {"hidden under the pointer and shown again",
         [](PointerState& t) {
             t.Over();
             t.control->Hide();
             t.control->Show();
         },
         0},
        {"disabled under the pointer and enabled again",
         [](PointerState& t) {
             t.Over();
             t.control->SetEnabled(false);
             t.control->SetEnabled(true);
         },
         0},
        // A button that closes its own panel (the new-game panel's OkNew)
        // must look normal when the panel opens again.
        {"its panel hidden by its click handler, then shown",
         [](PointerState& t) {
             t.control->OnClick = [&t](TComponent*) {
                 ++t.clicks;
                 t.panel->Hide();
             };
             t.Over();
             t.Down();
             t.Up();
             EXPECT_FALSE(t.control->Hover()) << "hidden";
             t.panel->Show();
         },
         1},
        // A handler that hides its own button (a dialog closing, a panel
        // folding away) as the press arrives.
        {"hidden by its own mouse-down handler, released, shown",
         [](PointerState& t) {
             t.control->OnMouseDown = [&t](TComponent*, TMouseButton, TShiftState, int, int) { t.control->Hide(); };
             t.Over();
             t.Down();
             t.Up();
             EXPECT_FALSE(t.control->Pressed()) << "hidden";
             EXPECT_FALSE(t.control->Hover()) << "hidden";
             t.control->Show();
         },
         0, true},
        {"its panel freed while held, released, placed on a new panel",
         [](PointerState& t) {
             t.Over();
             t.Down();
             delete t.panel;
             t.panel = nullptr;
             EXPECT_FALSE(t.control->Pressed()) << "freed";
             EXPECT_FALSE(t.control->Hover()) << "freed";
             t.Up();
             t.NewPanel();
             t.control->SetParent(t.panel);
         },
         0},
    };
    for (const TControlRow& row : kControls)
        for (const TScenario& s : scenarios) {
            if (s.NeedsMouseDown && !row.RaisesMouseDown) continue;
            SCOPED_TRACE(std::string(row.Name) + ": " + s.What);
            Build(row);
            s.Act(*this);
            EXPECT_FALSE(control->Hover());
            EXPECT_FALSE(control->Pressed());
            EXPECT_EQ(clicks, s.Clicks);
            EXPECT_TRUE(SamePixels(Look(), rest));
            TearDownCase();
        }
}

}  // namespace
}  // namespace qv::test
