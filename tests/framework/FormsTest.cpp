// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "framework/Button.h"
#include "framework/MessageForm.h"
#include "framework/Panel.h"
#include "framework/Region.h"
#include "framework/Timer.h"
#include "support/HeadlessForm.h"
#include "support/Pixels.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

class Focus : public HeadlessForm {
protected:
    void TrackFocus(TWinControl* c) {
        std::string n = c->Name();
        c->OnEnter = [this, n](TComponent*) { log.push_back("enter " + n); };
        c->OnExit = [this, n](TComponent*) { log.push_back("exit " + n); };
    }
};

TEST_F(Focus, Moving_the_focus_exits_the_old_control_before_entering_the_new_one) {
    auto* a = Place<TPanel>(form, "A", 10, 10, 30, 30);
    auto* b = Place<TPanel>(form, "B", 50, 10, 30, 30);
    TrackFocus(a);
    TrackFocus(b);

    a->SetFocus();
    EXPECT_EQ(TakeLog(), Strings{"enter A"});
    EXPECT_TRUE(a->Focused());
    a->SetFocus();
    EXPECT_EQ(TakeLog(), Strings{});

    b->SetFocus();
    EXPECT_EQ(TakeLog(), (Strings{"exit A", "enter B"}));
    EXPECT_EQ(form->ActiveControl(), b);
    EXPECT_FALSE(a->Focused());

    // Handing the focus back to the form leaves no control focused.
    form->SetFocus();
    EXPECT_EQ(TakeLog(), Strings{"exit B"});
    EXPECT_EQ(form->ActiveControl(), nullptr);

    a->Hide();
    a->SetFocus();
    b->SetEnabled(false);
    b->SetFocus();
    EXPECT_EQ(TakeLog(), Strings{});
    EXPECT_EQ(form->ActiveControl(), nullptr);
}

TEST_F(Focus, A_leaving_control_that_hands_the_focus_on_decides_where_it_goes) {
    auto* a = Place<TPanel>(form, "A", 10, 10, 30, 30);
    auto* b = Place<TPanel>(form, "B", 50, 10, 30, 30);
    auto* c = Place<TPanel>(form, "C", 90, 10, 30, 30);
    TrackFocus(a);
    TrackFocus(b);
    TrackFocus(c);
    a->SetFocus();
    TakeLog();
    a->OnExit = [&](TComponent*) {
        log.push_back("exit A");
        c->SetFocus();
    };
    b->SetFocus();
    // B never had the focus, so it neither enters nor exits.
    EXPECT_EQ(TakeLog(), (Strings{"exit A", "enter C"}));
    EXPECT_EQ(form->ActiveControl(), c);
}

TEST_F(Focus, A_press_focuses_a_tab_stop_control_only) {
    auto* button = Place<TButton>(form, "Btn", 10, 10, 60, 25);
    auto* panel = Place<TPanel>(form, "P", 10, 50, 60, 25);
    TrackFocus(button);
    TrackFocus(panel);
    hb->ClickAt(*form, 20, 20);
    EXPECT_TRUE(button->Focused());
    hb->ClickAt(*form, 20, 60);
    EXPECT_TRUE(button->Focused());
    EXPECT_EQ(TakeLog(), Strings{"enter Btn"});
}

TEST_F(Focus, A_disabled_or_hidden_control_is_never_given_the_focus) {
    auto* a = Place<TButton>(form, "A", 10, 10, 60, 25);
    auto* off = Place<TButton>(form, "Off", 10, 40, 60, 25);
    off->SetEnabled(false);
    auto* hidden = Place<TButton>(form, "Hidden", 10, 70, 60, 25);
    hidden->SetVisible(false);
    form->SetActiveControl(a);
    for (TWinControl* c : {static_cast<TWinControl*>(off), static_cast<TWinControl*>(hidden)}) {
        form->SetActiveControl(c);
        EXPECT_EQ(form->ActiveControl(), a) << c->Name();
    }
}

TEST_F(Focus, Hiding_the_panel_around_the_focused_control_drops_the_focus) {
    auto* panel = Place<TPanel>(form, "P", 10, 10, 100, 100);
    auto* button = Place<TButton>(panel, "Btn", 10, 10, 60, 25);
    button->SetFocus();
    ASSERT_TRUE(button->Focused());
    panel->Hide();
    EXPECT_EQ(form->ActiveControl(), nullptr);
    delete panel;
    delete button;
    int formKeys = 0;
    form->OnKeyDown = [&](TComponent*, int&, TShiftState) { ++formKeys; };
    hb->KeyHit(*form, 'A');
    EXPECT_EQ(formKeys, 1);
}

// Taking a control away forgets the pointer and the focus only where they
// were on it or inside it, never on another control.
TEST_F(Focus, A_control_taken_away_leaves_the_pointer_and_focus_on_another_alone) {
    auto* a = Place<TButton>(form, "A", 10, 10, 60, 30);
    auto* panel = Place<TPanel>(form, "P", 100, 10, 60, 60);
    auto* inner = new TButton(panel);
    inner->SetParent(panel);
    inner->SetBounds(5, 5, 20, 20);
    auto* b = Place<TButton>(form, "B", 10, 60, 60, 30);
    int clicks = 0;
    a->OnClick = [&](TComponent*) { ++clicks; };
    a->SetFocus();
    hb->MouseMove(*form, 20, 20);
    ASSERT_EQ(form->HoverControl(), a);
    hb->MouseDown(*form, 20, 20);
    b->SetParent(nullptr);
    delete b;
    EXPECT_EQ(form->HoverControl(), a);
    EXPECT_EQ(form->ActiveControl(), a);
    EXPECT_TRUE(a->Hover());
    hb->MouseUp(*form, 20, 20);
    EXPECT_EQ(clicks, 1) << "the press on it still makes its click";
    // Inside a panel taken away: forgotten with it.
    inner->SetFocus();
    hb->MouseMove(*form, 110, 20);
    ASSERT_EQ(form->HoverControl(), inner);
    panel->SetParent(nullptr);
    EXPECT_EQ(form->HoverControl(), nullptr);
    EXPECT_EQ(form->ActiveControl(), nullptr);
    delete panel;
}

class Keys : public HeadlessForm {};

TEST_F(Keys, Go_to_the_focused_control_and_through_the_form_first_with_key_preview) {
    struct Case {
        const char* What;
        bool Preview;
        bool Focus;
        bool FormConsumes;
        Strings Expected;
    };
    const Case cases[] = {
        {"focused control", false, true, false, {"A"}},
        {"focused control, form would consume", false, true, true, {"A"}},
        {"no focus", false, false, false, {"F"}},
        {"preview", true, true, false, {"F", "A"}},
        {"preview consumes", true, true, true, {"F"}},
        {"preview without focus", true, false, false, {"F"}},
    };
    // Presses and releases go the same way as the key going down.
    auto* a = Place<TPanel>(form, "A", 10, 10, 30, 30);
    bool consume = false;
    auto logKey = [&](const char* what) {
        return [this, &consume, what](TComponent*, int& key, TShiftState) {
            EXPECT_EQ(key, 'Q');
            log.push_back(what);
            if (consume) key = 0;
        };
    };
    auto logPress = [&](const char* what) {
        return [this, &consume, what](TComponent*, char& ch) {
            EXPECT_EQ(ch, 'q');
            log.push_back(what);
            if (consume) ch = 0;
        };
    };
    form->OnKeyDown = logKey("F down");
    form->OnKeyPress = logPress("F press");
    form->OnKeyUp = logKey("F up");
    a->OnKeyDown = logKey("A down");
    a->OnKeyPress = logPress("A press");
    a->OnKeyUp = logKey("A up");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        form->SetKeyPreview(c.Preview);
        consume = c.FormConsumes;
        if (c.Focus)
            a->SetFocus();
        else
            form->SetFocus();
        hb->KeyHit('Q');
        Strings expected;
        for (const char* kind : {" down", " press", " up"})
            for (const std::string& who : c.Expected) expected.push_back(who + kind);
        EXPECT_EQ(TakeLog(), expected);
    }
}

TEST_F(Keys, Typed_characters_and_releases_follow_the_focus_too) {
    auto* a = Place<TPanel>(form, "A", 10, 10, 30, 30);
    a->OnKeyPress = [&](TComponent*, char& ch) { log.push_back(std::string("press ") + ch); };
    a->OnKeyUp = [&](TComponent*, int& key, TShiftState) { log.push_back("up " + std::to_string(key)); };
    form->OnKeyPress = [&](TComponent*, char& ch) { log.push_back(std::string("form press ") + ch); };
    a->SetFocus();
    hb->KeyHit('Q');
    EXPECT_EQ(TakeLog(), (Strings{"press q", "up 81"}));
    form->SetFocus();
    hb->KeyHit('Q', ssShift);
    for (const int key : {int('A'), int('Z'), int('0'), int('9'), int(VK_NUMPAD0), int(VK_NUMPAD9)})
        hb->KeyHit(key);  // the keypad types its digits too
    EXPECT_EQ(TakeLog(), (Strings{"form press Q", "form press a", "form press z", "form press 0", "form press 9",
                                  "form press 0", "form press 9"}));
    // The space and the control keys type their characters, as on the screen.
    for (const int key : {VK_SPACE, VK_RETURN, VK_BACK, VK_ESCAPE, VK_TAB}) hb->KeyHit(key);
    hb->KeyHit(VK_F1);  // types nothing
    EXPECT_EQ(TakeLog(),
              (Strings{"form press  ", "form press \r", "form press \b", "form press \x1b", "form press \t"}));
}

// Letters, digits and the space go down and up as keys; anything else is
// only typed.
TEST_F(Keys, Typing_text_hits_the_keys_a_keyboard_has_and_types_the_rest) {
    form->OnKeyDown = [&](TComponent*, int& key, TShiftState) { log.push_back("down " + std::to_string(key)); };
    form->OnKeyPress = [&](TComponent*, char& ch) { log.push_back(std::string("press ") + ch); };
    hb->TypeText(*form, "az 0-9AZ/");
    EXPECT_EQ(TakeLog(),
              (Strings{"down 65", "press a", "down 90", "press z", "down 32", "press  ", "down 48", "press 0",
                       "press -", "down 57", "press 9", "down 65", "press A", "down 90", "press Z", "press /"}));
    // What it changes shows at once, as after a key hit.
    form->OnKeyPress = [this](TComponent*, char&) { form->SetColor(clRed); };
    hb->TypeText(*form, "/");
    EXPECT_EQ(At(5, 5), clRed);
}

// What the platform reports for a window reaches its form: keys going down
// and up, and the characters they type.
TEST_F(Keys, Keys_and_characters_the_platform_reports_reach_the_windows_form) {
    form->OnKeyDown = [&](TComponent*, int& key, TShiftState) { log.push_back("down " + std::to_string(key)); };
    form->OnKeyUp = [&](TComponent*, int& key, TShiftState) { log.push_back("up " + std::to_string(key)); };
    form->OnKeyPress = [&](TComponent*, char& ch) { log.push_back(std::string("press ") + ch); };
    const TWindowId window = app->Stage().WindowOf(*form);
    hb->Events().KeyPressed(window, 'Q', 0);
    hb->Events().CharTyped(window, 'q');
    hb->Events().KeyReleased(window, 'Q', 0);
    hb->Flush();
    EXPECT_EQ(TakeLog(), (Strings{"down 81", "press q", "up 81"}));
}

// The test backend's pointer goes through the window as a player's would:
// at the place given, with no key held, moving there before it presses.
TEST_F(Keys, The_pointer_moves_and_clicks_through_the_window_with_no_key_held) {
    auto* a = Place<TPanel>(form, "A", 10, 10, 30, 30);
    auto note = [this](const char* what, TShiftState shift, int x, int y) {
        log.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                      std::to_string(shift));
    };
    a->OnMouseMove = [note](TComponent*, TShiftState shift, int x, int y) { note("move", shift, x, y); };
    a->OnMouseDown = [note](TComponent*, TMouseButton, TShiftState shift, int x, int y) { note("down", shift, x, y); };
    a->OnMouseUp = [note](TComponent*, TMouseButton, TShiftState shift, int x, int y) { note("up", shift, x, y); };
    hb->PointerMove(*form, 15, 16);
    EXPECT_EQ(TakeLog(), Strings{"move 5,6 0"});
    hb->PointerClick(*form, 20, 21);
    EXPECT_EQ(TakeLog(), (Strings{"move 10,11 0", "down 10,11 0", "up 10,11 0"}));
    // Pressed or wheeled straight at the form, it moves there first too.
    hb->Advance(1000);
    hb->ClickAt(*form, 25, 26);
    hb->MouseWheel(*form, 30, 31, 1);
    EXPECT_EQ(TakeLog(), (Strings{"move 15,16 0", "down 15,16 0", "up 15,16 0", "move 20,21 0"}));
}

// Moving about inside a window, the pointer enters a control once and
// leaves it once.
TEST_F(Keys, The_pointer_moving_inside_a_window_enters_and_leaves_a_control_once) {
    auto* a = Place<TPanel>(form, "A", 10, 10, 30, 30);
    a->OnMouseEnter = [this](TComponent*) { log.push_back("enter"); };
    a->OnMouseLeave = [this](TComponent*) { log.push_back("leave"); };
    for (int x : {15, 20, 25, 30}) hb->PointerMove(*form, x, 20);
    hb->PointerMove(*form, 60, 20);
    hb->PointerMove(*form, 70, 20);
    EXPECT_EQ(TakeLog(), (Strings{"enter", "leave"}));
}

// Only the left button holds a control down. Another button pressed on the
// held control leaves it held; pressed elsewhere, it takes the hold away.
TEST_F(Keys, Only_the_left_button_holds_a_control_down) {
    auto* a = Place<TButton>(form, "A", 10, 10, 60, 30);
    auto* b = Place<TButton>(form, "B", 100, 10, 60, 30);
    hb->MouseDown(*form, 20, 20);
    EXPECT_TRUE(a->Pressed());
    hb->MouseDown(*form, 25, 20, TMouseButton::mbRight);
    EXPECT_TRUE(a->Pressed());
    hb->MouseDown(*form, 110, 20, TMouseButton::mbRight);
    EXPECT_FALSE(a->Pressed());
    EXPECT_FALSE(b->Pressed());
}

// A press where no move came first (a touch, a window opened under a still
// pointer) lands on what is under it all the same.
TEST_F(Keys, A_press_with_no_move_before_it_lands_on_what_is_under_it) {
    auto* a = Place<TButton>(form, "A", 10, 10, 60, 30);
    int clicks = 0;
    a->OnClick = [&](TComponent*) { ++clicks; };
    const TWindowId window = app->Stage().WindowOf(*form);
    hb->Events().PointerPressed(window, TMouseButton::mbLeft, 0, 20, 20);
    hb->Events().PointerReleased(window, TMouseButton::mbLeft, 0, 20, 20);
    hb->Flush();
    EXPECT_EQ(clicks, 1);
}

class Closing : public HeadlessForm {};

class ClosingMain : public HeadlessForm, public testing::WithParamInterface<bool> {};

TEST_P(ClosingMain, Closing_the_main_form_ends_run_unless_the_close_query_refuses) {
    const bool canClose = GetParam();
    form->OnCloseQuery = [&](TComponent*, bool& ok) { ok = canClose; };
    auto* closer = new TTimer(form);
    closer->SetInterval(100);
    closer->OnTimer = [&](TComponent*) {
        closer->SetEnabled(false);
        form->Close();
    };
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(hb->Stalled, !canClose);  // a refused close leaves the loop with nothing to do
    EXPECT_EQ(form->Visible(), !canClose);
}

INSTANTIATE_TEST_SUITE_P(Closing, ClosingMain, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "allowed" : "refused"; });

TEST_F(Closing, A_form_can_close_and_free_itself_inside_its_own_click_handler) {
    for (bool viaButton : {false, true}) {
        SCOPED_TRACE(viaButton ? "button on the form" : "the form itself");
        TForm* dlg = MakeForm("Dlg", 300, 200, 120, 80);
        bool freed = false;
        dlg->OnDestroy = [&](TComponent*) { freed = true; };
        dlg->OnClose = [](TComponent*, TCloseAction& action) { action = TCloseAction::caFree; };
        auto* button = new TButton(dlg);
        button->SetParent(dlg);
        button->SetBounds(10, 10, 60, 25);
        int enteredAfterClose = 0;
        auto close = [&, dlg](TComponent*) {
            dlg->Close();
            auto count = [&](TComponent*) { ++enteredAfterClose; };
            button->OnMouseEnter = count;
            dlg->OnMouseEnter = count;
        };
        (viaButton ? button->OnClick : dlg->OnClick) = close;
        dlg->Show();
        hb->ClickAt(*dlg, viaButton ? 20 : 100, viaButton ? 20 : 60);
        EXPECT_TRUE(freed);
        EXPECT_EQ(std::count(app->Forms().begin(), app->Forms().end(), dlg), 0);
        EXPECT_EQ(enteredAfterClose, 0) << "a closed form takes no more pointer input";
        EXPECT_EQ(app->Forms().back(), form);
    }
}

// Records its destruction, reading its owner form as it goes. An owner
// freeing it has already taken it off its list.
class TWitness : public TComponent {
public:
    TWitness(TComponent* owner, const std::string& name, Strings& log) : TComponent(owner), FLog(log) { SetName(name); }
    ~TWitness() override {
        auto* f = dynamic_cast<TForm*>(Owner());
        const bool listed = Owner() && (Owner()->ComponentState() & csDestroying) && Owner()->FindComponent(Name());
        FLog.push_back(Name() + (f ? " sees " + f->Name() + " at " + std::to_string(f->Left()) : " has no owner form") +
                       (listed ? ", still on its owner's list" : ""));
    }

private:
    Strings& FLog;
};

class Lifetime : public HeadlessForm {};

TEST_F(Lifetime, A_form_frees_what_it_owns_newest_first_while_still_whole) {
    TForm* dlg = MakeForm("Dlg", 33, 44, 120, 80);
    new TWitness(dlg, "W1", log);
    auto* timer = new TTimer(dlg);
    timer->SetInterval(50);
    int ticks = 0;
    timer->OnTimer = [&](TComponent*) { ++ticks; };
    new TWitness(dlg, "W2", log);
    dlg->Show();
    hb->Advance(50);
    ASSERT_EQ(ticks, 1);

    delete dlg;
    EXPECT_EQ(TakeLog(), (Strings{"W2 sees Dlg at 33", "W1 sees Dlg at 33"}));
    hb->Advance(200);  // the freed timer must be gone from the loop
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(std::count(app->Forms().begin(), app->Forms().end(), dlg), 0);
}

// Any component frees what it owns, newest first, and what they own in turn.
TEST_F(Lifetime, A_component_frees_what_it_owns_and_what_they_own) {
    auto* owner = new TComponent(nullptr);
    auto* middle = new TWitness(owner, "M", log);
    new TWitness(middle, "M1", log);
    new TWitness(owner, "N", log);
    delete owner;
    // A witness speaks as its own destructor starts, before its components go.
    EXPECT_EQ(TakeLog(), (Strings{"N has no owner form", "M has no owner form", "M1 has no owner form"}));
}

class TLoadProbe : public TComponent {
public:
    TLoadProbe(TComponent* owner, Strings& log) : TComponent(owner), FLog(log) {}
    void Loaded() override {
        TComponent::Loaded();
        FLog.push_back("component loaded");
    }

private:
    Strings& FLog;
};

class TLoadForm : public TForm {
public:
    TLoadForm(TComponent* owner, Strings& log) : TForm(owner), FLog(log) {
        new TLoadProbe(this, log);
        OnCreate = [this](TComponent*) { FLog.push_back("create"); };
    }
    void Loaded() override {
        TForm::Loaded();
        FLog.push_back("form loaded");
    }

private:
    Strings& FLog;
};

TEST_F(Lifetime, Loaded_runs_once_on_components_then_the_form_before_on_create) {
    auto* f = app->CreateForm<TLoadForm>(log);
    f->AfterConstruction();
    EXPECT_EQ(TakeLog(), (Strings{"component loaded", "form loaded", "create"}));
}

// Built in code, it sends the loaded notification itself at the end of its
// construction, as a form read from a layout gets it.
class TBuiltForm : public TLoadForm {
public:
    TBuiltForm(TComponent* owner, Strings& log) : TLoadForm(owner, log) { NotifyLoaded(); }
};

TEST_F(Lifetime, A_form_built_in_code_is_loaded_once_and_later_components_on_their_own) {
    auto* f = app->CreateForm<TBuiltForm>(log);
    EXPECT_EQ(TakeLog(), (Strings{"component loaded", "form loaded", "create"}));
    new TLoadProbe(f, log);
    f->NotifyLoaded();
    f->AfterConstruction();
    EXPECT_EQ(TakeLog(), (Strings{"component loaded"}));
}

class Shape : public HeadlessForm {};

std::vector<TPoint> Disc(int cx, int cy, int r, int n = 64) {
    std::vector<TPoint> pts;
    for (int i = 0; i < n; ++i) {
        double a = 2 * std::numbers::pi * i / n;
        pts.push_back(
            {cx + static_cast<int>(std::lround(r * std::cos(a))), cy + static_cast<int>(std::lround(r * std::sin(a)))});
    }
    return pts;
}

TEST_F(Shape, A_form_without_a_region_is_hit_on_its_own_pixels_only) {
    const std::pair<TPoint, bool> points[] = {
        {{0, 0}, true}, {{W - 1, H - 1}, true}, {{-1, 5}, false}, {{5, -1}, false}, {{W, 5}, false}, {{5, H}, false},
    };
    for (const auto& [p, hit] : points) EXPECT_EQ(form->HitTest(p.X, p.Y), hit) << p.X << "," << p.Y;
}

TEST_F(Shape, A_window_region_lets_clicks_outside_it_through_to_the_form_below) {
    int belowClicks = 0, discClicks = 0;
    form->OnClick = [&](TComponent*) { ++belowClicks; };
    TForm* disc = MakeForm("Disc", 10, 0, 100, 100);
    disc->SetWindowRegion(TRegion::FromPolygon(Disc(50, 50, 50)));
    disc->OnClick = [&](TComponent*) { ++discClicks; };
    TPoint pressedAt;
    disc->OnMouseDown = [&](TComponent*, TMouseButton, TShiftState, int x, int y) { pressedAt = {x, y}; };
    disc->Show();

    EXPECT_FALSE(disc->HitTest(2, 2));
    EXPECT_FALSE(disc->HitTest(97, 97));
    EXPECT_TRUE(disc->HitTest(50, 50));
    EXPECT_TRUE(disc->HitTest(50, 2));

    EXPECT_EQ(hb->ClickAtScreen(3, 3), form);
    EXPECT_EQ(hb->ClickAtScreen(50, 50), disc);
    EXPECT_EQ(pressedAt, (TPoint{40, 50}));  // in the disc's own coordinates
    EXPECT_EQ(hb->ClickAtScreen(250, 50), nullptr);
    EXPECT_EQ(belowClicks, 1);
    EXPECT_EQ(discClicks, 1);

    // The window takes the shape as it shows, and any change while shown.
    EXPECT_TRUE(hb->Window(*disc)->Shaped);
    disc->SetWindowRegion(std::nullopt);
    EXPECT_FALSE(hb->Window(*disc)->Shaped);
    disc->SetWindowRegion(TRegion::FromPolygon(Disc(50, 50, 40)));
    EXPECT_TRUE(hb->Window(*disc)->Shaped);
}

TEST(Region, A_polygon_region_holds_the_pixels_whose_centres_it_winds_around) {
    // A triangle: exactly the pixels whose centres lie inside; a centre on
    // the slanted edge is outside.
    const TPoint corner[] = {{0, 0}, {10, 0}, {0, 10}};
    TRegion triangle = TRegion::FromPolygon(corner);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(triangle.Contains(x, y), x + y <= 8) << x << "," << y;

    // A five-pointed star drawn in one stroke: its centre is wound twice and
    // stays inside; the notches between the points are outside.
    std::vector<TPoint> star;
    for (int k = 0; k < 5; ++k) {
        double a = (-90 + 144 * k) * std::numbers::pi / 180;
        star.push_back({100 + static_cast<int>(std::lround(100 * std::cos(a))),
                        100 + static_cast<int>(std::lround(100 * std::sin(a)))});
    }
    TRegion r = TRegion::FromPolygon(star);
    EXPECT_TRUE(r.Contains(100, 100));
    EXPECT_TRUE(r.Contains(100, 10));  // inside the top point
    const double notch = -54 * std::numbers::pi / 180;
    EXPECT_FALSE(
        r.Contains(100 + static_cast<int>(70 * std::cos(notch)), 100 + static_cast<int>(70 * std::sin(notch))));
    EXPECT_FALSE(r.Contains(0, 0));

    // A U: the gap between its arms, with edges on both sides, is outside.
    const TPoint u[] = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    TRegion cup = TRegion::FromPolygon(u);
    EXPECT_TRUE(cup.Contains(5, 20));
    EXPECT_FALSE(cup.Contains(15, 20));
    EXPECT_TRUE(cup.Contains(25, 20));
    EXPECT_TRUE(cup.Contains(15, 5));

    // A square traced twice is still just the square.
    const TPoint twice[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}};
    TRegion sq = TRegion::FromPolygon(twice);
    EXPECT_TRUE(sq.Contains(5, 5));
    EXPECT_TRUE(sq.Contains(0, 0));
    EXPECT_TRUE(sq.Contains(9, 9));
    EXPECT_FALSE(sq.Contains(10, 5));
}

class Windows : public HeadlessForm {};

TEST_F(Windows, Border_and_state_reach_the_window_while_the_bounds_keep_the_normal_placement) {
    EXPECT_EQ(hb->Window(*form)->Border, TFormBorderStyle::bsNone);
    TForm* f = MakeForm("Framed", 40, 50, 300, 200);
    f->SetCaption("Framed one");
    f->SetBorderStyle(TFormBorderStyle::bsSingle);
    f->SetWindowState(TWindowState::wsMaximized);
    EXPECT_EQ(hb->Window(*f), nullptr);
    f->Show();
    const auto* w = hb->Window(*f);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Border, TFormBorderStyle::bsSingle);
    EXPECT_EQ(w->State, TWindowState::wsMaximized);
    EXPECT_EQ(w->Title, "Framed one");
    EXPECT_EQ(w->Owner, TWindowId{0}) << "a window of its own, above none";
    // The frame lies around the client area, which keeps the form's size.
    EXPECT_EQ(f->BoundsRect(), Bounds(40, 50, 300, 200));
    EXPECT_EQ(f->BackBuffer().Width(), 300);

    f->SetBorderStyle(TFormBorderStyle::bsSizeable);
    EXPECT_EQ(w->Border, TFormBorderStyle::bsSizeable);
    f->SetCaption("Renamed");
    EXPECT_EQ(w->Title, "Renamed");
    hb->UserSetsState(*f, TWindowState::wsNormal);
    EXPECT_EQ(f->WindowState(), TWindowState::wsNormal);
    hb->UserPlaces(*f, Bounds(60, 70, 320, 210));
    EXPECT_EQ(f->BoundsRect(), Bounds(60, 70, 320, 210));
    EXPECT_EQ(f->BackBuffer().Width(), 320);
    EXPECT_EQ(f->BackBuffer().Height(), 210);
    hb->UserSetsState(*f, TWindowState::wsMinimized);
    EXPECT_EQ(f->WindowState(), TWindowState::wsMinimized);
    EXPECT_EQ(f->BoundsRect(), Bounds(60, 70, 320, 210));
    f->SetWindowState(TWindowState::wsNormal);
    EXPECT_EQ(w->State, TWindowState::wsNormal);

    // Borderless and maximized by the desktop, it covers the screen at once;
    // back to normal, its own size.
    f->SetBorderStyle(TFormBorderStyle::bsNone);
    hb->UserSetsState(*f, TWindowState::wsMaximized);
    EXPECT_TRUE(hb->IsFullscreen(app->Stage().WindowOf(*f)));
    EXPECT_EQ(w->Pixels.Width(), hb->Screen.X);
    EXPECT_EQ(w->Pixels.Height(), hb->Screen.Y);
    hb->UserSetsState(*f, TWindowState::wsNormal);
    EXPECT_FALSE(hb->IsFullscreen(app->Stage().WindowOf(*f)));
    EXPECT_EQ(w->Pixels.Width(), 320);
    // Maximized with a frame, then losing it, likewise.
    f->SetBorderStyle(TFormBorderStyle::bsSizeable);
    hb->UserSetsState(*f, TWindowState::wsMaximized);
    EXPECT_FALSE(hb->IsFullscreen(app->Stage().WindowOf(*f)));
    f->SetBorderStyle(TFormBorderStyle::bsNone);
    EXPECT_TRUE(hb->IsFullscreen(app->Stage().WindowOf(*f)));
    EXPECT_EQ(w->Pixels.Width(), hb->Screen.X);
}

TEST_F(Windows, A_hidden_form_gives_its_window_back_and_gets_a_new_one_when_shown_again) {
    TForm* f = MakeForm("Once", 40, 50, 300, 200);
    f->SetCaption("Once");
    f->Show();
    f->DestroyHandle();
    EXPECT_NE(hb->Window(*f), nullptr) << "a shown form keeps its window";
    const TWindowId gone = app->Stage().WindowOf(*f);
    f->Hide();
    f->DestroyHandle();
    EXPECT_EQ(hb->Window(*f), nullptr);
    EXPECT_EQ(hb->WindowPixels(gone).Pixels, nullptr) << "a window given back has no pixels";
    f->Show();
    const auto* w = hb->Window(*f);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Shown);
    EXPECT_EQ(w->Title, "Once");
    EXPECT_EQ(f->BoundsRect(), Bounds(40, 50, 300, 200));
}

// A form is placed as it is first shown: where it was put, in the middle of
// the screen, or over the main form or the form it stays above.
TEST_F(Windows, A_form_is_first_shown_where_its_position_says) {
    TForm* above = MakeForm("Above", 500, 400, 300, 200);
    above->Show();
    const TPoint screen = hb->ScreenSize();
    const struct {
        TPosition Position;
        TForm* PopupParent;
        TPoint TopLeft;
    } cases[] = {
        {TPosition::poDesigned, nullptr, {40, 50}},
        {TPosition::poScreenCenter, nullptr, {(screen.X - 100) / 2, (screen.Y - 60) / 2}},
        {TPosition::poScreenCenter, above, {(screen.X - 100) / 2, (screen.Y - 60) / 2}},
        {TPosition::poMainFormCenter, nullptr, {(W - 100) / 2, (H - 60) / 2}},
        {TPosition::poMainFormCenter, above, {(W - 100) / 2, (H - 60) / 2}},
        {TPosition::poOwnerFormCenter, nullptr, {(W - 100) / 2, (H - 60) / 2}},
        {TPosition::poOwnerFormCenter, above, {500 + 100, 400 + 70}},
    };
    for (const auto& c : cases) {
        TForm* f = MakeForm("Placed", 40, 50, 100, 60);
        f->SetPosition(c.Position);
        f->SetPopupParent(c.PopupParent);
        f->Show();
        EXPECT_EQ(f->BoundsRect(), Bounds(c.TopLeft.X, c.TopLeft.Y, 100, 60))
            << static_cast<int>(c.Position) << (c.PopupParent ? " above a form" : "");
        f->Release();
        hb->Flush();
    }
}

// As with SDL, a window keeps its pixels while it only moves; another size
// gives it new ones.
TEST_F(Windows, A_window_moved_keeps_its_pixels_and_one_resized_gets_new_ones) {
    TForm* f = MakeForm("Moved", 10, 10, 100, 80);
    f->Show();
    hb->Flush();
    const TPixel* pixels = hb->Window(*f)->Pixels.ScanLine(0);
    f->SetBounds(30, 40, 100, 80);
    hb->Flush();
    EXPECT_EQ(hb->Window(*f)->Pixels.ScanLine(0), pixels);
    f->SetBounds(30, 40, 120, 80);
    hb->Flush();
    EXPECT_EQ(hb->Window(*f)->Pixels.Width(), 120);
    // A window a pixel wide or high has just that many, and one of no size
    // still a pixel.
    for (const auto& [w, h] : {std::pair{1, 80}, {120, 1}, {0, 0}}) {
        f->SetBounds(30, 40, w, h);
        hb->Flush();
        EXPECT_EQ(hb->Window(*f)->Pixels.Width(), std::max(w, 1)) << w << "x" << h;
        EXPECT_EQ(hb->Window(*f)->Pixels.Height(), std::max(h, 1)) << w << "x" << h;
    }
}

class Pixels : public HeadlessForm {};

// Its window's new pixels are painted whole, edges and corners included.
TEST_F(Pixels, A_resized_form_paints_all_of_its_new_pixels) {
    for (const TPoint size : {TPoint{W + 40, H + 20}, TPoint{W - 50, H - 30}}) {
        form->SetBounds(0, 0, size.X, size.Y);
        hb->Flush();
        const TBitmap& pixels = form->BackBuffer();
        ASSERT_EQ(pixels.Width(), size.X);
        EXPECT_TRUE(FilledWithPixel(pixels, pixels.BoundsRect(), ColorToPixel(kGround))) << size.X;
    }
}

TEST_F(Pixels, A_form_holds_pixels_while_shown_and_paints_whole_in_a_window_it_may_paint_in) {
    TForm* f = MakeForm("G", 10, 10, 40, 30);
    f->SetColor(clNavy);
    EXPECT_TRUE(f->BackBuffer().Empty()) << "nothing held before it shows";
    f->Show();
    hb->Flush();
    ASSERT_EQ(f->BackBuffer().Width(), 40);
    EXPECT_FALSE(f->BackBuffer().UsesOthersPixels()) << "a window only copied into";
    EXPECT_EQ(f->BackBuffer().Pixel(39, 29), ColorToPixel(clNavy));
    f->Hide();
    EXPECT_TRUE(f->BackBuffer().Empty());

    // A window it may paint in: painted whole there, and later paints land there.
    hb->SharedPixels = true;
    f->Show();
    hb->Flush();
    const TBitmap& window = hb->Window(*f)->Pixels;
    EXPECT_EQ(std::as_const(f->BackBuffer()).Data(), window.Data());
    EXPECT_EQ(window.Pixel(0, 0), ColorToPixel(clNavy));
    EXPECT_EQ(window.Pixel(39, 29), ColorToPixel(clNavy));
    auto* s = new TSwatch(f);
    s->SetParent(f);
    s->SetBounds(5, 5, 10, 10);
    hb->Flush();
    EXPECT_EQ(window.Pixel(6, 6), ColorToPixel(clRed));

    // Hidden, it holds none, not even the window's; shown again, painted whole.
    f->Hide();
    EXPECT_TRUE(f->BackBuffer().Empty());
    f->Show();
    hb->Flush();
    EXPECT_EQ(hb->Window(*f)->Pixels.Pixel(6, 6), ColorToPixel(clRed));
    EXPECT_EQ(hb->Window(*f)->Pixels.Pixel(0, 0), ColorToPixel(clNavy));
}

// A change is painted and shown up to the form's edges and no further, even
// where a control hangs over them.
TEST_F(Pixels, Changes_are_painted_and_shown_to_the_form_edges_and_no_further) {
    TForm* f = MakeForm("G", 10, 10, 40, 30);
    f->Show();
    hb->Flush();
    f->SetColor(clMaroon);
    hb->Flush();
    for (const TPoint p : {TPoint{0, 0}, TPoint{39, 0}, TPoint{0, 29}, TPoint{39, 29}})
        EXPECT_EQ(f->BackBuffer().Pixel(p.X, p.Y), ColorToPixel(clMaroon)) << p.X << "," << p.Y;

    auto* s = new TSwatch(f);
    s->SetParent(f);
    const TRect form = f->ClientRect();
    for (const TRect over : {Bounds(-5, -6, 12, 12), Bounds(35, 25, 12, 12), Bounds(-3, -3, 50, 40)}) {
        SCOPED_TRACE(testing::Message() << over.Left << "," << over.Top);
        hb->Presented.clear();
        s->SetBounds(over.Left, over.Top, over.Width(), over.Height());
        hb->Flush();
        ASSERT_FALSE(hb->Presented.empty());
        for (const TRect& r : hb->Presented) EXPECT_EQ(r.Intersect(form), r);
        const TRect inside = over.Intersect(form);
        EXPECT_EQ(f->BackBuffer().Pixel(inside.Left, inside.Top), ColorToPixel(clRed));
        EXPECT_EQ(f->BackBuffer().Pixel(inside.Right - 1, inside.Bottom - 1), ColorToPixel(clRed));
    }
}

// Asks, the first time it paints, to be painted again at once.
class TRepaintingSwatch : public TSwatch {
public:
    using TSwatch::TSwatch;
    int Paints = 0, Depth = 0, Deepest = 0;
    void Paint() override {
        ++Paints;
        Deepest = std::max(Deepest, ++Depth);
        if (Paints == 1) Repaint();
        TSwatch::Paint();
        --Depth;
    }
};

// A paint never runs inside another; a repaint asked for by a paint of the
// same area is that paint.
TEST_F(Pixels, A_repaint_asked_for_while_painting_never_paints_inside_the_paint) {
    auto* s = new TRepaintingSwatch(form);
    s->SetParent(form);
    s->SetBounds(5, 5, 10, 10);
    hb->Flush();
    EXPECT_EQ(s->Deepest, 1);
    EXPECT_EQ(s->Paints, 1);
    EXPECT_EQ(form->BackBuffer().Pixel(6, 6), ColorToPixel(clRed));
}

}  // namespace
}  // namespace qv::test
