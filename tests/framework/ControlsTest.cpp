// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/Button.h"
#include "framework/Image.h"
#include "framework/Label.h"
#include "framework/Memo.h"
#include "framework/Panel.h"
#include "framework/Timer.h"
#include "support/HeadlessForm.h"
#include "support/Pixels.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

class Mouse : public HeadlessForm {};

TEST_F(Mouse, Enter_and_leave_follow_the_topmost_control_under_the_pointer) {
    auto* a = Place<TSwatch>(form, "A", 10, 10, 40, 40);
    // A covers 10..49 and B covers 30..69, so they overlap between 30 and 49.
    auto* b = Place<TSwatch>(form, "B", 30, 30, 40, 40);  // above A where they overlap
    auto* p = Place<TPanel>(form, "P", 110, 10, 60, 60);
    // G and P overlap at x 110..129 and y 30..49, where the pointer must find P.
    auto* g = Place<TSwatch>(form, "G", 90, 30, 40, 20);  // created after P, still below it
    // Its coordinates are relative to P.
    auto* i = Place<TSwatch>(p, "I", 10, 40, 20, 15);     // form (120, 50)..(140, 65)
    for (TControl* c : {static_cast<TControl*>(form), static_cast<TControl*>(a), static_cast<TControl*>(b),
                        static_cast<TControl*>(p), static_cast<TControl*>(g), static_cast<TControl*>(i)})
        TrackHover(c);

    struct Step {
        int X, Y;
        Strings Events;
    };
    // Each step expects exactly these events, with the old control's leave before the new
    // control's enter. The form appears as F. (60, 60) is still over B, so hovering does not
    // change. (95, 40) is over G alone. (120, 40) is over both G and P, and P wins.
    const Step steps[] = {
        {5, 5, {"enter F"}},
        {20, 20, {"leave F", "enter A"}},
        {40, 40, {"leave A", "enter B"}},
        {60, 60, {}},
        {80, 80, {"leave B", "enter F"}},
        {95, 40, {"leave F", "enter G"}},
        {120, 40, {"leave G", "enter P"}},
        {125, 55, {"leave P", "enter I"}},
        {180, 100, {"leave I", "enter F"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "pointer at " << s.X << "," << s.Y);
        hb->MouseMove(*form, s.X, s.Y);
        EXPECT_EQ(TakeLog(), s.Events);
    }
    // When the pointer leaves the form, the control last hovered gets the leave, which here is the
    // form itself.
    app->DispatchMouseLeave(*form);
    EXPECT_EQ(TakeLog(), Strings{"leave F"});
    // No move comes first. The wheel event alone makes A the hovered control again.
    hb->MouseWheel(*form, 20, 20, 1);
    EXPECT_EQ(TakeLog(), Strings{"enter A"}) << "a wheel turns where the pointer is";
}

TEST_F(Mouse, Click_is_a_left_release_over_the_control_that_got_the_press) {
    auto* a = Place<TSwatch>(form, "A", 10, 10, 40, 40);
    auto* b = Place<TSwatch>(form, "B", 60, 10, 40, 40);
    for (TControl* c : {static_cast<TControl*>(form), static_cast<TControl*>(a), static_cast<TControl*>(b)}) {
        std::string n = c->Name();
        // The name is copied into each handler, so every click is logged under the control that
        // raised it.
        c->OnClick = [this, n](TComponent*) { log.push_back("click " + n); };
    }
    // ground lies outside both swatches, so presses there go to the form itself.
    const TPoint onA{20, 20}, onB{70, 20}, ground{150, 100};
    struct Case {
        const char* What;
        TPoint Press;
        // An optional point the pointer passes through between the press and the release.
        std::optional<TPoint> Via;
        TPoint Release;
        TMouseButton Button;
        Strings Clicks;
    };
    // A click needs a left press and a left release over the same control. Passing over B on the
    // way does not stop "left A and came back" from clicking A. The right and middle buttons never
    // click.
    const Case cases[] = {
        {"press and release on A", onA, {}, onA, TMouseButton::mbLeft, {"click A"}},
        {"released on B", onA, {}, onB, TMouseButton::mbLeft, {}},
        {"released on the form", onA, {}, ground, TMouseButton::mbLeft, {}},
        {"pressed on B, released on A", onB, {}, onA, TMouseButton::mbLeft, {}},
        {"left A and came back", onA, onB, TPoint{25, 25}, TMouseButton::mbLeft, {"click A"}},
        {"on the form itself", ground, {}, ground, TMouseButton::mbLeft, {"click F"}},
        {"right button", onA, {}, onA, TMouseButton::mbRight, {}},
        {"middle button", onA, {}, onA, TMouseButton::mbMiddle, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        hb->MouseDown(*form, c.Press.X, c.Press.Y, c.Button);
        if (c.Via) hb->MouseMove(*form, c.Via->X, c.Via->Y);
        // The pointer is moved to the release point first, so what it hovers matches where the
        // release happens.
        hb->MouseMove(*form, c.Release.X, c.Release.Y);
        hb->MouseUp(*form, c.Release.X, c.Release.Y, c.Button);
        EXPECT_EQ(TakeLog(), c.Clicks);
        hb->Advance(app->DoubleClickTime() + 1);  // keep the cases from pairing into double clicks
    }
}

TEST_F(Mouse, Moves_and_the_release_after_a_press_go_to_the_pressed_control) {
    auto* a = Place<TSwatch>(form, "A", 10, 10, 40, 40);
    auto* b = Place<TSwatch>(form, "B", 60, 10, 40, 40);
    // A logs coordinates relative to itself, and A's top-left is at form (10, 10).
    a->OnMouseMove = [this](TComponent*, TShiftState, int x, int y) {
        log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    a->OnMouseUp = [this](TComponent*, TMouseButton, TShiftState, int x, int y) {
        log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    };
    int bMoves = 0, bUps = 0;
    b->OnMouseMove = [&](TComponent*, TShiftState, int, int) { ++bMoves; };
    b->OnMouseUp = [&](TComponent*, TMouseButton, TShiftState, int, int) { ++bUps; };

    // The press on A makes A the pressed control. TakeLog then clears whatever the press logged.
    hb->MouseDown(*form, 20, 20);
    TakeLog();
    hb->MouseMove(*form, 70, 30);
    hb->MouseMove(*form, 5, 5);
    EXPECT_EQ(bMoves, 0);
    hb->MouseUp(*form, 75, 35);
    // Each form point minus A's origin (10, 10): (70, 30) gives (60, 20). (5, 5) gives (-5, -5),
    // outside A to its upper left. The release at (75, 35) gives (65, 25).
    EXPECT_EQ(TakeLog(), (Strings{"move 60,20", "move -5,-5", "up 65,25"}));
    EXPECT_EQ(bUps, 0);
    hb->MouseMove(*form, 80, 30);
    // After the release, moves over B reach B again.
    EXPECT_GE(bMoves, 1);
    // Nothing reaches A once it is released and the pointer is elsewhere.
    EXPECT_EQ(TakeLog(), Strings{});
}

TEST_F(Mouse, Double_click_raises_dbl_click_and_still_delivers_the_second_press) {
    auto* a = Place<TSwatch>(form, "A", 10, 10, 40, 40);
    a->OnMouseDown = [this](TComponent*, TMouseButton, TShiftState shift, int, int) {
        // Only the second press of a pair carries ssDouble.
        log.push_back(shift & ssDouble ? "down double" : "down");
    };
    a->OnMouseUp = [this](TComponent*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };
    a->OnClick = [this](TComponent*) { log.push_back("click"); };
    a->OnDblClick = [this](TComponent*) { log.push_back("dbl"); };

    hb->DoubleClickAt(*form, 20, 20);
    // The second press raises dbl before its own down event, and its release raises no second
    // click.
    EXPECT_EQ(TakeLog(), (Strings{"down", "up", "click", "dbl", "down double", "up"}));
}

TEST_F(Mouse, Presses_pair_into_double_clicks_only_within_the_double_click_time) {
    auto* a = Place<TSwatch>(form, "A", 10, 10, 40, 40);
    int clicks = 0, doubles = 0, downs = 0;
    a->OnClick = [&](TComponent*) { ++clicks; };
    a->OnDblClick = [&](TComponent*) { ++doubles; };
    a->OnMouseDown = [&](TComponent*, TMouseButton, TShiftState, int, int) { ++downs; };
    // Half a second, as desktops have it by default.
    const unsigned t = 500;
    // Ensures the cases below really measure against 500.
    EXPECT_EQ(app->DoubleClickTime(), 500);
    struct Case {
        std::vector<unsigned> Gaps;  // between consecutive presses
        int Doubles, Clicks;
        // By default the later presses land one pixel off the first, so pairing must tolerate a
        // small move.
        TPoint Moved{1, -1};  // where the later presses land from the first
    };
    // A gap of exactly t still pairs and t + 1 does not. A pair counts one click, so three quick
    // presses give one double and two clicks, and four give two and two. Moves up to 4 pixels on
    // each axis pair; 5 does not.
    const Case cases[] = {
        {{0}, 1, 1},
        {{t - 100}, 1, 1},
        {{t}, 1, 1},
        {{t + 1}, 0, 2},
        {{0, 0}, 1, 2},  // a third press starts a new pair
        {{0, 0, 0}, 2, 2},
        // Within four pixels either way of the first press, and no further.
        {{0}, 1, 1, {4, -4}},
        {{0}, 0, 2, {5, 0}},
        {{0}, 0, 2, {0, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "presses: " << c.Gaps.size() + 1 << ", first gap " << c.Gaps[0] << ", moved "
                                        << c.Moved.X << "," << c.Moved.Y);
        clicks = doubles = downs = 0;
        // Waiting past the double-click time keeps this case's first press from pairing with the
        // last press of the previous case.
        hb->Advance(t + 1);
        hb->ClickAt(*form, 20, 20);
        for (unsigned gap : c.Gaps) {
            hb->Advance(gap);
            hb->ClickAt(*form, 20 + c.Moved.X, 20 + c.Moved.Y);
        }
        EXPECT_EQ(doubles, c.Doubles);
        EXPECT_EQ(clicks, c.Clicks);
        // Every press reaches OnMouseDown, whether or not it paired.
        EXPECT_EQ(downs, static_cast<int>(c.Gaps.size()) + 1);
    }
}

TEST_F(Mouse, Hidden_or_disabled_controls_let_the_pointer_through_to_what_lies_below) {
    struct Case {
        const char* What;
        std::function<void(TControl* panel, TControl* top)> Act;
        const char* Receiver;
    };
    // Hiding or disabling T sends the press to its panel. Hiding or disabling the panel takes T
    // with it, so the press falls through to L.
    const Case cases[] = {
        {"top hidden", [](TControl*, TControl* t) { t->Hide(); }, "P"},
        {"top disabled", [](TControl*, TControl* t) { t->SetEnabled(false); }, "P"},
        {"panel hidden", [](TControl* p, TControl*) { p->Hide(); }, "L"},
        {"panel disabled", [](TControl* p, TControl*) { p->SetEnabled(false); }, "L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto* low = Place<TSwatch>(form, "L", 10, 10, 80, 80);
        auto* panel = Place<TPanel>(form, "P", 20, 20, 40, 40);
        auto* top = Place<TSwatch>(panel, "T", 0, 0, 40, 40);
        for (TControl* x : {static_cast<TControl*>(low), static_cast<TControl*>(panel), static_cast<TControl*>(top)}) {
            std::string n = x->Name();
            x->OnMouseDown = [this, n](TComponent*, TMouseButton, TShiftState, int, int) {
                log.push_back("down " + n);
            };
            x->OnClick = [this, n](TComponent*) { log.push_back("click " + n); };
        }
        c.Act(panel, top);
        // (30, 30) lies within all three controls: L spans 10..89, P spans 20..59, and T fills P.
        hb->ClickAt(*form, 30, 30);
        EXPECT_EQ(TakeLog(), (Strings{std::string("down ") + c.Receiver, std::string("click ") + c.Receiver}));
        // Freed child first, then its panel, then the control below, so the next case places all
        // three anew.
        delete top;
        delete panel;
        delete low;
        hb->Advance(app->DoubleClickTime() + 1);
    }
}

// Logs each change of its pointer state as the form tells it.
class TPointerProbe : public TGraphicControl {
public:
    explicit TPointerProbe(TComponent* owner) : TGraphicControl(owner) {}
    // Must point at a log before the probe's pointer state first changes, because
    // PointerStateChanged writes to it without checking.
    std::vector<std::string>* Log = nullptr;

protected:
    // The argument says which of the two states changed. The log records the new value of that
    // state alone.
    void PointerStateChanged(TPointerState changed) override {
        if (changed == TPointerState::Hover)
            Log->push_back(Hover() ? "over" : "not over");
        else
            Log->push_back(Pressed() ? "held" : "not held");
    }
};

TEST_F(Mouse, The_form_tells_a_control_of_each_change_of_its_pointer_state_before_the_event) {
    auto* panel = Place<TPanel>(form, "P", 10, 10, 100, 100);
    auto* a = Place<TPointerProbe>(panel, "A", 10, 10, 40, 40);  // form (20, 20)..(60, 60)
    a->Log = &log;
    TrackHover(a);
    a->OnMouseDown = [this](TComponent*, TMouseButton, TShiftState, int, int) { log.push_back("down"); };
    a->OnMouseUp = [this](TComponent*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };
    a->OnClick = [this](TComponent*) { log.push_back("click"); };
    // Brings the pointer over A and presses left, leaving A held and hovered.
    auto overAndHeld = [&] {
        hb->MouseMove(*form, 30, 30);
        hb->MouseDown(*form, 30, 30);
    };
    // What the log shows when A is held and then hidden, disabled or cut off. It records "not
    // held" before "not over" and the leave. No up or click event is sent.
    const Strings dropped = {"over", "enter A", "held", "down", "not held", "not over", "leave A"};
    struct Step {
        const char* What;
        std::function<void()> Act;
        Strings Events;
        // Whether A should still report Pressed once the step is done.
        bool Held = false;
    };
    // Each pair of state changes comes before the matching event. A right press never sets held.
    // Released outside after leaving, A still gets up but no click. A right press elsewhere drops
    // the hold, and A gets no up.
    const Step steps[] = {
        {"enter", [&] { hb->MouseMove(*form, 30, 30); }, {"over", "enter A"}},
        {"right press and release",
         [&] {
             hb->MouseDown(*form, 30, 30, TMouseButton::mbRight);
             hb->MouseUp(*form, 30, 30, TMouseButton::mbRight);
         },
         {"down", "up"}},
        {"left press", [&] { hb->MouseDown(*form, 30, 30); }, {"held", "down"}, true},
        {"release", [&] { hb->MouseUp(*form, 30, 30); }, {"not held", "up", "click"}},
        {"leave", [&] { hb->MouseMove(*form, 150, 130); }, {"not over", "leave A"}},
        {"left while held, released outside",
         [&] {
             overAndHeld();
             hb->MouseMove(*form, 80, 80);
             hb->MouseUp(*form, 80, 80);
         },
         {"over", "enter A", "held", "down", "not over", "leave A", "not held", "up"}},
        {"a right press on the panel while held",
         [&] {
             overAndHeld();
             hb->MouseMove(*form, 80, 80);
             hb->MouseDown(*form, 80, 80, TMouseButton::mbRight);
             hb->MouseUp(*form, 80, 80, TMouseButton::mbRight);
         },
         {"over", "enter A", "held", "down", "not over", "leave A", "not held"}},
        {"hidden while held",
         [&] {
             overAndHeld();
             a->Hide();
             hb->MouseUp(*form, 30, 30);
             a->Show();
         },
         dropped},
        {"disabled while held",
         [&] {
             overAndHeld();
             a->SetEnabled(false);
             hb->MouseUp(*form, 30, 30);
             a->SetEnabled(true);
         },
         dropped},
        {"its panel hidden while held",
         [&] {
             overAndHeld();
             panel->Hide();
             hb->MouseUp(*form, 30, 30);
             panel->Show();
         },
         dropped},
        {"its form hidden while held",
         [&] {
             overAndHeld();
             form->Hide();
             hb->MouseUp(*form, 30, 30);
             form->Show();
         },
         dropped},
        {"its panel freed while held",
         [&] {
             overAndHeld();
             delete panel;
             // Cleared so the lambda no longer holds the freed panel.
             panel = nullptr;
             hb->MouseUp(*form, 30, 30);
         },
         dropped},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.What);
        s.Act();
        EXPECT_EQ(TakeLog(), s.Events);
        EXPECT_EQ(a->Pressed(), s.Held);
        hb->Advance(app->DoubleClickTime() + 1);  // keep the presses from pairing into double clicks
    }
    // After every step the probe has been left, so nothing still reports it hovered.
    EXPECT_FALSE(a->Hover());
    delete a;
}

TEST_F(Mouse, A_control_freed_under_the_pointer_or_while_pressed_is_forgotten) {
    TSwatch* a = nullptr;
    // Nulling a lets the test confirm afterwards that each case really freed A.
    auto freeA = [&] {
        delete a;
        a = nullptr;
    };
    struct Case {
        const char* What;
        std::function<void()> Act;
    };
    const Case cases[] = {
        {"under the pointer",
         [&] {
             hb->MouseMove(*form, 30, 30);
             freeA();
             // A second move after the free must find B without reaching the freed A.
             hb->MouseMove(*form, 31, 31);
         }},
        {"pressed, then freed by a timer",
         [&] {
             // Ten milliseconds after the press, the timer frees A, and the timer then frees
             // itself, while A still holds the press.
             auto* t = new TTimer(form);
             t->SetInterval(10);
             t->OnTimer = [&, t](TComponent*) {
                 freeA();
                 delete t;
             };
             hb->MouseDown(*form, 30, 30);
             hb->Advance(10);
             hb->MouseMove(*form, 32, 32);
             hb->MouseUp(*form, 32, 32);
         }},
        {"in its own mouse-down handler",
         [&] {
             a->OnMouseDown = [&](TComponent*, TMouseButton, TShiftState, int, int) { freeA(); };
             hb->MouseDown(*form, 30, 30);
             hb->MouseMove(*form, 32, 32);
             hb->MouseUp(*form, 32, 32);
         }},
        {"in its own mouse-up handler",
         [&] {
             a->OnMouseUp = [&](TComponent*, TMouseButton, TShiftState, int, int) { freeA(); };
             hb->ClickAt(*form, 30, 30);
         }},
        {"in its own click handler",
         [&] {
             a->OnClick = [&](TComponent*) { freeA(); };
             hb->ClickAt(*form, 30, 30);
         }},
        {"in its own double-click handler",
         [&] {
             a->OnDblClick = [&](TComponent*) { freeA(); };
             hb->DoubleClickAt(*form, 30, 30);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto* b = Place<TSwatch>(form, "B", 10, 10, 60, 60);
        // A covers 20..49, inside B at 10..69, so pointing at (30, 30) hits A.
        a = Place<TSwatch>(form, "A", 20, 20, 30, 30);  // above B
        int bClicks = 0;
        b->OnClick = [&](TComponent*) { ++bClicks; };
        c.Act();
        EXPECT_EQ(a, nullptr);
        EXPECT_EQ(bClicks, 0) << "a press on A must not click B";
        hb->MouseMove(*form, 33, 33);
        // With A gone, the point (33, 33) is over B alone.
        EXPECT_EQ(form->HoverControl(), b);
        hb->Advance(app->DoubleClickTime() + 1);
        // The wait keeps this click from pairing with presses made in the case.
        hb->ClickAt(*form, 33, 33);
        EXPECT_EQ(bClicks, 1);
        // a is null by now, so this delete does nothing. Only B remains to be freed.
        delete a;
        delete b;
        hb->Advance(app->DoubleClickTime() + 1);
    }
}

class Sizes : public HeadlessForm {};

// Code that places a control without giving it bounds gets the sizes the
// classic framework's designer gave them; a negative size is none.
TEST_F(Sizes, New_controls_take_their_default_sizes_and_never_a_negative_one) {
    struct Case {
        const char* Kind;
        TControl* Control;
        int Width, Height;
    } cases[] = {
        {"button", new TButton(form), 75, 25}, {"panel", new TPanel(form), 185, 41},
        {"image", new TImage(form), 105, 105}, {"label", new TLabel(form), 65, 13},
        {"memo", new TMemo(form), 185, 89},    {"form", app->CreateForm<TForm>(), 320, 240},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Control->Width(), c.Width) << c.Kind;
        EXPECT_EQ(c.Control->Height(), c.Height) << c.Kind;
    }
    // The panel is the second entry in the table.
    TControl* panel = cases[1].Control;
    // A negative width and height become zero, leaving an empty rectangle at (5, 6).
    panel->SetBounds(5, 6, -3, -1);
    EXPECT_EQ(panel->BoundsRect(), TRect(5, 6, 5, 6));
}

class Painting : public HeadlessForm {};

TEST_F(Painting, Invalidate_schedules_a_paint_and_repaint_paints_at_once) {
    auto* s = Place<TSwatch>(form, "S", 10, 10, 20, 20);
    hb->Flush();
    // A swatch starts out filled red.
    ASSERT_EQ(At(15, 15), clRed);

    s->Fill = clBlue;
    s->Invalidate();
    // Invalidate draws nothing yet; the paint waits for Flush.
    EXPECT_EQ(At(15, 15), clRed);
    hb->Flush();
    EXPECT_EQ(At(15, 15), clBlue);

    s->Fill = clLime;
    // Repaint draws at once, without a Flush.
    s->Repaint();
    EXPECT_EQ(At(15, 15), clLime);
}

TEST_F(Painting, A_repaint_reaches_the_screen_once_however_much_is_drawn_inside_it) {
    auto* s = Place<TSwatch>(form, "S", 10, 10, 20, 20);
    hb->Flush();
    // Counted only after the first paint, so the difference covers just the repaint that follows.
    const int before = hb->PresentCount();
    s->Invalidate();
    hb->Flush();
    EXPECT_EQ(hb->PresentCount() - before, 1) << "the form's ground and the swatch are drawn inside the one area";
}

// Paints far beyond its own bounds; only its own rectangle may change.
class TOverreach : public TGraphicControl {
public:
    explicit TOverreach(TComponent* owner) : TGraphicControl(owner) {}
    // Fills a 1000-pixel square around its own origin, far past every edge.
    void Paint() override {
        Canvas().Brush().Color = clYellow;
        Canvas().FillRect({-500, -500, 500, 500});
    }
};

TEST_F(Painting, A_graphic_control_paints_clipped_to_its_bounds_and_its_parent) {
    Place<TOverreach>(form, "O", 10, 10, 20, 20);
    auto* p = Place<TPanel>(form, "P", 50, 50, 60, 60);
    p->SetColor(clNavy);
    // Q ends 20 pixels past P's right and bottom edges, so its lower-right part must be cut off by
    // P.
    Place<TOverreach>(p, "Q", 40, 40, 40, 40);  // form (90, 90)..(130, 130), half outside P
    hb->Flush();

    struct Probe {
        int X, Y;
        TColor Expected;
    };
    // O spans 10..29, so (29, 30) and (30, 30) lie outside it. (85, 85) is inside P but above and
    // left of Q. At x 110, past P's last column 109, Q's paint is clipped away.
    const Probe probes[] = {
        {10, 10, clYellow}, {29, 29, clYellow}, {9, 9, kGround},      {30, 30, kGround},   {29, 30, kGround},
        {85, 85, clNavy},   {90, 90, clYellow}, {109, 109, clYellow}, {110, 100, kGround}, {120, 120, kGround},
    };
    for (const Probe& pr : probes) EXPECT_EQ(At(pr.X, pr.Y), pr.Expected) << "at " << pr.X << "," << pr.Y;
}

TEST_F(Painting, A_windowed_panel_stays_above_a_graphic_control_created_after_it) {
    auto* p = Place<TPanel>(form, "P", 20, 20, 40, 40);
    p->SetColor(clNavy);
    auto* g = Place<TSwatch>(form, "G", 40, 40, 40, 40);
    g->Fill = clYellow;
    hb->Flush();
    // At (50, 50) the panel and the swatch overlap, and the panel wins. (70, 70) lies in the
    // swatch alone.
    EXPECT_EQ(At(50, 50), clNavy);
    EXPECT_EQ(At(70, 70), clYellow);

    // A component that draws at once, outside a paint pass, must not stay
    // drawn over the panel.
    g->Fill = clLime;
    // Draws straight to the buffer, outside a paint pass, and even over the panel.
    g->Paint();
    EXPECT_EQ(At(70, 70), clLime);
    hb->Flush();
    // The next paint puts the panel back above the swatch.
    EXPECT_EQ(At(50, 50), clNavy);
    EXPECT_EQ(At(70, 70), clLime);
}

TEST_F(Painting, An_image_shows_its_picture_at_its_top_left_and_later_drawing_after_the_next_paint) {
    auto* img = Place<TImage>(form, "I", 30, 40, 50, 50);
    TCanvas& pc = img->Picture().Canvas();
    img->Picture().SetSize(20, 10);
    pc.Brush().Color = clGreen;
    pc.FillRect({0, 0, 20, 10});
    // The red top-left pixel marks where the picture's origin lands on screen.
    pc.SetPixels(0, 0, clRed);
    hb->Flush();
    EXPECT_EQ(At(30, 40), clRed);
    EXPECT_EQ(At(31, 41), clGreen);
    EXPECT_EQ(At(49, 49), clGreen);
    EXPECT_EQ(At(50, 45), kGround);  // the control is wider than its picture
    EXPECT_EQ(At(35, 50), kGround);

    pc.SetPixels(5, 5, clBlue);
    // Drawing on the picture does not reach the screen until the next paint.
    EXPECT_EQ(At(35, 45), clGreen);
    hb->Flush();
    EXPECT_EQ(At(35, 45), clBlue);

    // Sized by its picture, it follows a change of either side alone.
    img->SetAutoSize(true);
    // Changes one side at a time: height 10 to 30 first, then width 20 to 40.
    for (const TPoint size : {TPoint{20, 30}, TPoint{40, 30}}) {
        img->Picture().SetSize(size.X, size.Y);
        EXPECT_EQ(img->BoundsRect(), Bounds(30, 40, size.X, size.Y));
    }
    // Sizing turned off keeps the size it has; turned on with no picture,
    // the image keeps its size too.
    img->SetBounds(30, 40, 50, 60);
    img->SetAutoSize(false);
    EXPECT_EQ(img->BoundsRect(), Bounds(30, 40, 50, 60));
    // Empties the picture before auto-sizing is turned back on.
    img->Picture().SetSize(0, 0);
    img->SetAutoSize(true);
    EXPECT_EQ(img->BoundsRect(), Bounds(30, 40, 50, 60));
}

// The caption in the label's font at the left, the middle or the right
// edge, over the label's colour unless it is transparent.
TEST_F(Painting, A_label_writes_its_caption_at_its_alignment_over_its_colour_unless_transparent) {
    auto* label = Place<TLabel>(form, "L", 10, 20, 150, 24);
    label->SetCaption("Wide");
    label->SetColor(clNavy);
    label->Font().SetHeight(-16);
    label->Font().SetColor(clYellow);
    // The caption's measured width sets where the expected text starts in each case.
    const int w = label->Font().TextWidth("Wide");
    ASSERT_GT(w, 10);
    // X is the text's left edge inside the label. It is 0 for left, (150 - w) / 2 rounded down for
    // centre, and 150 - w for right.
    struct Case {
        TAlignment Alignment;
        bool Transparent;
        int X;
    } cases[] = {
        {TAlignment::taLeftJustify, false, 0},
        {TAlignment::taCenter, false, (150 - w) / 2},
        {TAlignment::taRightJustify, true, 150 - w},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.X);
        label->SetAlignment(c.Alignment);
        label->SetTransparent(c.Transparent);
        hb->Flush();
        // Renders the expected label into a bitmap of the label's size: ground or navy behind the
        // text, then the caption in the same font at X. Shows then compares it with the form at
        // the label's position.
        TBitmap expected(150, 24);
        expected.Fill(ColorToPixel(c.Transparent ? kGround : clNavy));
        label->Font().DrawText(expected, expected.BoundsRect(), c.X, 0, "Wide");
        EXPECT_TRUE(Shows(form->BackBuffer(), 10, 20, expected));
    }
}

}  // namespace
}  // namespace qv::test
