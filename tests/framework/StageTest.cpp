// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "framework/Button.h"
#include "framework/MessageForm.h"
#include "framework/Stage.h"
#include "support/HeadlessForm.h"

namespace qv::test {
namespace {

constexpr TColor kGround = RGB(10, 120, 30);

// A 1024 × 768 form at the screen's origin, as the game's window, with a
// button at (100, 100): what the stage puts on each kind of screen, and
// where a pointer on the window lands.
class Stage : public HeadlessApp<> {
protected:
    // The window's picture on a desktop of the given size that has the
    // 1024 × 768 mode applied (switched, or covered as on Wayland), or none.
    void Start(TPoint desktop, bool modeApplied, bool switchesModes) {
        hb->Screen = desktop;
        hb->SwitchesModes = switchesModes;
        if (modeApplied) hb->ApplyDisplayMode(1024, 768);
        ShowForm({.Width = 1024, .Height = 768, .Color = kGround});
        button = new TButton(form);
        button->SetParent(form);
        button->SetBounds(100, 100, 80, 30);
        button->OnClick = [this](TComponent*) { ++clicks; };
        hb->Flush();
    }
    const TBitmap& Screen() const { return hb->Window(*form)->Pixels; }
    TColor At(int x, int y) const { return PixelToColor(Screen().Pixel(x, y)); }
    // The form gone and the desktop's mode back, ready for the next case.
    void Done() {
        delete form;
        form = nullptr;
        clicks = 0;
        hb->RestoreDisplayMode();
    }
    // The centre of a box's button with this caption, in the box's own
    // coordinates.
    static TPoint ButtonCentre(TForm& box, const std::string& caption) {
        for (int i = 0; i < box.ControlCount(); ++i)
            if (TControl* c = box.Controls(i); c->Caption() == caption)
                return {c->Left() + c->Width() / 2, c->Top() + c->Height() / 2};
        ADD_FAILURE() << "no button " << caption;
        return {0, 0};
    }

    // Asks Yes or No over the form and leaves the box up; the answer, once
    // given, lands in `answer`.
    TMessageForm* Ask(int& answer, unsigned icon = MB_ICONQUESTION) {
        hb->LeaveBoxesOpen = true;
        app->MessageBox("Are You sure?", "Warning", MB_YESNO | icon, [&answer](int a) { answer = a; });
        hb->Flush();
        return hb->OpenBox();
    }

    TButton* button = nullptr;
    int clicks = 0;
};

TEST_F(Stage, Places_the_picture_on_each_screen_and_the_pointer_lands_on_what_is_drawn_under_it) {
    struct Case {
        const char* What;
        TPoint Desktop;
        bool Applied, Switches;
        TRect Placed;      // the picture in the window
        TPoint Window;     // the window's size
        TPoint OnButton;   // a window point over the button
        TPoint OffButton;  // one just beside it
    };
    const Case cases[] = {
        {"switched to the mode", {1024, 768}, true, true, Rect(0, 0, 1024, 768), {1024, 768}, {101, 101}, {99, 101}},
        {"covering a larger desktop that switches no modes",
         {1920, 1080},
         true,
         false,
         Bounds(448, 156, 1024, 768),
         {1920, 1080},
         {448 + 101, 156 + 101},
         {448 + 99, 156 + 101}},
        {"scaled down to a smaller screen",
         {800, 600},
         false,
         true,
         Rect(0, 0, 800, 600),
         {800, 600},
         {80, 80},  // (102, 102) of the picture
         {77, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Start(c.Desktop, c.Applied, c.Switches);
        ASSERT_NE(hb->Window(*form), nullptr);
        EXPECT_EQ(Screen().Width(), c.Window.X);
        EXPECT_EQ(Screen().Height(), c.Window.Y);
        EXPECT_EQ(app->Stage().ViewOf(*form)->Placed(), c.Placed);
        // The ground inside the picture, black around it.
        EXPECT_EQ(At(c.Placed.Left + 2, c.Placed.Top + 2), kGround);
        if (c.Placed.Left > 0) {
            EXPECT_EQ(At(c.Placed.Left - 1, c.Placed.Top + 2), clBlack);
        }
        // Clicks through the window reach the button only over it.
        hb->PointerClick(*form, c.OffButton.X, c.OffButton.Y);
        EXPECT_EQ(clicks, 0);
        hb->Advance(1000);  // no double click
        hb->PointerClick(*form, c.OnButton.X, c.OnButton.Y);
        EXPECT_EQ(clicks, 1);
        // A change of the picture reaches the window.
        form->SetColor(clNavy);
        hb->Flush();
        EXPECT_EQ(At(c.Placed.Left + 2, c.Placed.Top + 2), clNavy);
        Done();
    }
}

// The window of a picture shrunk to the screen stands where the stage put
// it: the window manager telling that place is no new size for the form.
TEST_F(Stage, A_picture_shrunk_to_a_smaller_screen_keeps_its_size_when_its_window_is_placed) {
    Start({800, 600}, false, true);
    hb->UserPlaces(*form, Bounds(0, 0, 800, 600));
    EXPECT_EQ(form->BoundsRect(), Rect(0, 0, 1024, 768));
    EXPECT_EQ(app->Stage().ViewOf(*form)->Placed(), Rect(0, 0, 800, 600));
    EXPECT_EQ(At(2, 2), kGround);
}

// On a desktop that neither places the program's windows nor hands the
// keyboard back, a question over the full-screen window is drawn in it; its
// buttons take the pointer, and a press on it keeps the pointer its own
// until released, wherever that is.
TEST_F(Stage, A_box_over_a_full_screen_window_that_stacks_no_windows_is_drawn_inside_it_and_takes_its_pointer) {
    Start({1920, 1080}, true, false);
    ASSERT_TRUE(hb->IsFullscreen(app->Stage().WindowOf(*form)));
    int answer = 0;
    TMessageForm* box = Ask(answer);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(hb->Window(*box), nullptr) << "no window of its own";
    EXPECT_EQ(app->Stage().InsetHostOf(*box), form);
    // Centred over the picture, which is centred on the screen.
    const TPoint at{448 + box->Left(), 156 + box->Top()};
    EXPECT_EQ(at.X + box->Width() / 2, 1920 / 2);
    EXPECT_EQ(At(at.X + 4, at.Y + box->Height() - 4), PixelToColor(box->BackBuffer().Pixel(4, box->Height() - 4)));

    // Pressed on No, released over the game's button: no answer, no click,
    // and No let go.
    const TPoint no = ButtonCentre(*box, "No");
    TControl* noButton = box->ControlAtPos(no.X, no.Y);
    hb->Events().PointerPressed(app->Stage().WindowOf(*form), TMouseButton::mbLeft, 0, at.X + no.X, at.Y + no.Y);
    hb->Flush();
    EXPECT_TRUE(noButton->Pressed());
    // Meanwhile the pointer over a window of ours of its own, opened after
    // the box, is that window's, not the box's.
    TForm* other = MakeForm("Other", 0, 0, 100, 100);
    other->Show();
    hb->Flush();
    ASSERT_NE(hb->Window(*other), nullptr);
    int otherMoves = 0, boxMoves = 0;
    other->OnMouseMove = [&](TComponent*, TShiftState, int, int) { ++otherMoves; };
    box->OnMouseMove = [&](TComponent*, TShiftState, int, int) { ++boxMoves; };
    hb->Events().PointerMoved(app->Stage().WindowOf(*other), 0, 10, 10);
    hb->Flush();
    EXPECT_EQ(otherMoves, 1);
    EXPECT_EQ(boxMoves, 0);
    delete other;
    hb->Events().PointerReleased(app->Stage().WindowOf(*form), TMouseButton::mbLeft, 0, 448 + 110, 156 + 110);
    hb->Flush();
    EXPECT_FALSE(noButton->Pressed());
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(hb->OpenBox(), box);
    // The game's button is out of reach while the box is up.
    hb->PointerClick(*form, 448 + 110, 156 + 110);
    EXPECT_EQ(clicks, 0);
    hb->Advance(1000);
    const TPoint yes = ButtonCentre(*box, "Yes");
    const int boxBottom = at.Y + box->Height();
    hb->PointerClick(*form, at.X + yes.X, at.Y + yes.Y);  // the box goes, freed
    EXPECT_EQ(answer, IDYES);
    EXPECT_EQ(hb->OpenBox(), nullptr);
    // The game's picture where the box was.
    EXPECT_EQ(At(at.X + 4, boxBottom - 4), kGround);
}

// A window drawn inside the full-screen one that is only hidden, not
// freed, or freed while up: the game's picture is back where it stood at
// once.
TEST_F(Stage, A_window_drawn_inside_a_full_screen_one_hidden_or_freed_gives_its_place_back_at_once) {
    Start({1920, 1080}, true, false);
    TForm* dialog = MakeForm("Dialog", 300, 300, 200, 100);
    dialog->SetColor(clRed);
    dialog->ShowModal();
    hb->Flush();
    ASSERT_EQ(app->Stage().InsetHostOf(*dialog), form);
    const TPoint middle{448 + 400, 156 + 350};
    EXPECT_EQ(At(middle.X, middle.Y), clRed);
    dialog->SetModalResult(mrOk);
    hb->Flush();
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(app->Stage().InsetHostOf(*dialog), nullptr);
    EXPECT_EQ(At(middle.X, middle.Y), kGround);
    // Freed while up, likewise.
    dialog->Show();
    hb->Flush();
    ASSERT_EQ(At(middle.X, middle.Y), clRed);
    delete dialog;
    hb->Flush();
    EXPECT_EQ(At(middle.X, middle.Y), kGround);
}

// The pointer leaving a window drawn inside the full-screen one tells its
// control so, whatever other window went meanwhile; and once that window
// itself goes, nothing of it is told anything.
TEST_F(Stage, The_pointer_leaving_a_window_drawn_inside_another_is_told_after_other_windows_went) {
    Start({1920, 1080}, true, false);
    const auto inside = [this](const std::string& name, const TRect& bounds) {
        TForm* f = MakeForm(name, bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        f->SetPopupParent(form);
        f->Show();
        return f;
    };
    TForm* dialog = inside("Dialog", Bounds(300, 300, 200, 100));
    TForm* other = inside("Other", Bounds(600, 300, 100, 100));
    auto* hot = new TButton(dialog);
    hot->SetParent(dialog);
    hot->SetBounds(10, 10, 80, 30);
    int left = 0;
    hot->OnMouseLeave = [&left](TComponent*) { ++left; };
    hb->Flush();
    ASSERT_EQ(app->Stage().InsetHostOf(*dialog), form);
    ASSERT_EQ(app->Stage().InsetHostOf(*other), form);
    const TPoint onHot{448 + 300 + 20, 156 + 300 + 20}, onGame{448 + 20, 156 + 20};
    for (TForm* going : {other, dialog}) {
        hb->PointerMove(*form, onHot.X, onHot.Y);
        delete going;
        hb->Flush();
        hb->PointerMove(*form, onGame.X, onGame.Y);
        EXPECT_EQ(left, 1);
    }
}

// A box answered by a key while a button of it is held down: the pointer
// is the game's again, the release and the next click land there.
TEST_F(Stage, A_box_answered_while_pressed_hands_the_pointer_back) {
    Start({1920, 1080}, true, false);
    int answer = 0;
    TMessageForm* box = Ask(answer);
    ASSERT_NE(box, nullptr);
    const TPoint at{448 + box->Left(), 156 + box->Top()};
    const TPoint no = ButtonCentre(*box, "No");
    const TWindowId window = app->Stage().WindowOf(*form);
    hb->Events().PointerPressed(window, TMouseButton::mbLeft, 0, at.X + no.X, at.Y + no.Y);
    hb->Flush();
    hb->Events().KeyPressed(window, 'N', 0);
    hb->Flush();
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(hb->OpenBox(), nullptr);
    hb->Events().PointerReleased(window, TMouseButton::mbLeft, 0, 448 + 110, 156 + 110);
    hb->Flush();
    hb->Advance(1000);
    hb->PointerClick(*form, 448 + 110, 156 + 110);
    EXPECT_EQ(clicks, 1);
}

// Over a full-screen window in a switched mode the box is drawn inside it
// too: the player who switches away and back finds one window, the question
// still over the game and the keyboard answering it, whatever the window
// manager does with owned windows.
TEST_F(Stage, A_box_over_a_full_screen_window_in_a_switched_mode_is_drawn_inside_it_and_takes_its_keys) {
    // Switched to the picture's own size, or covering a desktop that
    // switches none: the picture fills the screen one to one, or sits in
    // the middle of it.
    for (const bool switches : {true, false}) {
        SCOPED_TRACE(switches ? "switched" : "covered");
        Start({1920, 1080}, true, switches);
        ASSERT_TRUE(hb->IsFullscreen(app->Stage().WindowOf(*form)));
        EXPECT_EQ(app->Stage().ViewOf(*form)->Identity(), switches);
        int answer = 0;
        TMessageForm* box = Ask(answer);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(hb->Window(*box), nullptr) << "no window of its own";
        EXPECT_EQ(app->Stage().InsetHostOf(*box), form);
        const TRect corner =
            app->Stage().ViewOf(*form)->ToWindow(Bounds(box->Left() + 4, box->Top() + box->Height() - 4, 1, 1));
        EXPECT_EQ(At(corner.Left, corner.Top), PixelToColor(box->BackBuffer().Pixel(4, box->Height() - 4)));
        // A key for the game's window answers the box.
        hb->Events().KeyPressed(app->Stage().WindowOf(*form), 'N', 0);
        hb->Flush();
        EXPECT_EQ(answer, IDNO);
        EXPECT_EQ(hb->OpenBox(), nullptr);
        EXPECT_EQ(At(corner.Left, corner.Top), kGround);
        Done();
    }
}

TEST(HeadlessDisplayModes, Are_listed_by_index_and_there_is_none_outside_the_list) {
    THeadlessBackend backend;
    backend.Modes = {{800, 600, 32, 60}};
    EXPECT_TRUE(backend.DisplayMode(0));
    EXPECT_FALSE(backend.DisplayMode(1));
    EXPECT_FALSE(backend.DisplayMode(-1));
}

// A window freed under its box (a program closing as the session ends): the
// stage no longer takes it for the box's host.
TEST_F(Stage, A_box_whose_window_is_freed_has_no_host_left) {
    Start({1920, 1080}, true, false);
    int answer = 0;
    TMessageForm* box = Ask(answer, 0);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(app->Stage().InsetHostOf(*box), form);
    delete form;
    form = nullptr;
    EXPECT_EQ(app->Stage().InsetHostOf(*box), nullptr);
    app->DispatchKeyDown(*box, VK_ESCAPE, 0);
    hb->Flush();
    EXPECT_EQ(answer, IDNO);
}

// Where windows stack (X11), a box over a window that is not full screen is
// a window of its own above the one that asked: a window smaller than the
// screen, or one covering a desktop that already was in the window's mode.
class StackedBox : public Stage, public testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Desktops, StackedBox, testing::Bool(),
                         [](const auto& info) { return info.param ? "already_in_the_mode" : "larger"; });

TEST_P(StackedBox, A_box_over_a_window_on_a_desktop_that_stacks_windows_gets_its_own_window_above_it) {
    if (GetParam())
        Start({1024, 768}, true, true);
    else
        Start({1920, 1080}, false, true);
    ASSERT_FALSE(hb->IsFullscreen(app->Stage().WindowOf(*form)));
    hb->LeaveBoxesOpen = true;
    app->MessageBox("Done", "Info", MB_OK);
    hb->Flush();
    TMessageForm* box = hb->OpenBox();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(hb->Window(*box), nullptr);
    EXPECT_EQ(hb->Window(*box)->Owner, app->Stage().WindowOf(*form));
    EXPECT_FALSE(hb->Window(*box)->InTaskbar);
    EXPECT_EQ(app->Stage().InsetHostOf(*box), nullptr);
}

// The game's kind of form: a 1024 × 768 picture that scales to its window
// (TPictureFit::ScaleToFit), shown full screen without a change of mode or
// in a framed window the player sizes.
class ScaledStage : public Stage {
protected:
    enum class TCover {
        Borderless,  // a borderless window maximized: X11 without the mode
        Mode,        // covering an applied mode on a desktop that switches none (Wayland)
    };
    void StartScaled(TPoint desktop, TCover cover) {
        hb->Screen = desktop;
        hb->SwitchesModes = cover != TCover::Mode;
        if (cover == TCover::Mode) hb->ApplyDisplayMode(1024, 768);
        form = app->CreateForm<TForm>();
        form->SetPosition(TPosition::poDesigned);
        form->SetBounds(0, 0, 1024, 768);
        form->SetColor(kGround);
        form->SetPictureFit(TPictureFit::ScaleToFit);
        if (cover == TCover::Borderless) form->SetWindowState(TWindowState::wsMaximized);
        form->Show();
        AddButton();
        hb->Flush();
    }
    // A framed window the player may resize on a desktop of this size, at
    // the picture's size at `at`, shown and not yet flushed.
    void ShowFramed(TPoint desktop, TPoint at) {
        hb->Screen = desktop;
        form = app->CreateForm<TForm>();
        form->SetPosition(TPosition::poDesigned);
        form->SetBorderStyle(TFormBorderStyle::bsSizeable);
        form->SetBounds(at.X, at.Y, 1024, 768);
        form->SetColor(kGround);
        form->SetPictureFit(TPictureFit::ScaleToFit);
        form->Show();
    }
    void AddButton() {
        button = new TButton(form);
        button->SetParent(form);
        button->SetBounds(100, 100, 80, 30);
        button->OnClick = [this](TComponent*) { ++clicks; };
    }
    const TPictureView& View() const { return *app->Stage().ViewOf(*form); }
    // The window pixel at the middle of what a picture area shows on.
    TPoint Middle(const TRect& pictureArea) const {
        const TRect r = View().ToWindow(pictureArea);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
};

// Full screen without a switch, the picture fills the screen as far as its
// proportions let it, centred on black, sharp; a click lands on the control
// drawn under it and not beside it; a change shows, and only the window
// pixels it touches are drawn and put on the screen.
TEST_F(ScaledStage, Fills_each_screen_without_a_switch_and_the_pointer_lands_on_what_is_drawn_under_it) {
    struct Case {
        TPoint Desktop;
        TRect Placed;
    } cases[] = {
        {{800, 600}, Bounds(0, 0, 800, 600)},       {{1024, 768}, Bounds(0, 0, 1024, 768)},
        {{1280, 1024}, Bounds(0, 32, 1280, 960)},   {{1366, 768}, Bounds(171, 0, 1024, 768)},
        {{1920, 1080}, Bounds(240, 0, 1440, 1080)}, {{2560, 1440}, Bounds(320, 0, 1920, 1440)},
        {{3840, 2160}, Bounds(480, 0, 2880, 2160)}, {{1080, 1920}, Bounds(0, 555, 1080, 810)},
    };
    // New window pixels hold the test backend's fresh colour until drawn on.
    hb->FreshPixel = ColorToPixel(clFuchsia);
    TWindowDesc probe;
    probe.Bounds = Bounds(0, 0, 4, 4);
    const TWindowId probed = hb->CreateWindow(probe);
    hb->ShowWindow(probed, 0);
    const TWindowPixels fresh = hb->WindowPixels(probed);
    ASSERT_NE(fresh.Pixels, nullptr);
    EXPECT_EQ(fresh.Pixels[0], ColorToPixel(clFuchsia));
    hb->DestroyWindow(probed);
    for (const Case& c : cases) {
        for (const TCover cover : {TCover::Borderless, TCover::Mode}) {
            SCOPED_TRACE(testing::Message() << c.Desktop.X << "x" << c.Desktop.Y
                                            << (cover == TCover::Mode ? " covering the mode" : " maximized"));
            hb->FreshPixel = ColorToPixel(clFuchsia);  // whatever the display had there
            StartScaled(c.Desktop, cover);
            ASSERT_NE(hb->Window(*form), nullptr);
            EXPECT_EQ(Screen().Width(), c.Desktop.X);
            EXPECT_EQ(Screen().Height(), c.Desktop.Y);
            EXPECT_EQ(View().Placed(), c.Placed);
            EXPECT_EQ(form->BoundsRect(), Rect(0, 0, 1024, 768)) << "the picture keeps its size";
            EXPECT_EQ(At(c.Placed.Left + 1, c.Placed.Top + 1), kGround);
            int notBlack = 0;
            for (int y = 0; y < Screen().Height(); ++y)
                for (int x = 0; x < Screen().Width(); ++x)
                    notBlack += !c.Placed.Contains({x, y}) && Screen().Pixel(x, y) != 0;
            EXPECT_EQ(notBlack, 0) << "every pixel beside the picture is black";
            const TRect shown = View().ToWindow(button->BoundsRect());
            hb->PointerClick(*form, shown.Left - 1, Middle(button->BoundsRect()).Y);
            EXPECT_EQ(clicks, 0);
            hb->Advance(1000);  // no double click
            const TPoint on = Middle(button->BoundsRect());
            hb->PointerClick(*form, on.X, on.Y);
            EXPECT_EQ(clicks, 1);
            // Only what a change touches is scaled and shown.
            hb->Advance(1000);
            hb->Presented.clear();
            button->SetCaption("Changed");
            hb->Flush();
            ASSERT_FALSE(hb->Presented.empty());
            for (const TRect& r : hb->Presented) EXPECT_EQ(r.Intersect(shown), r);
            // What the window shows, changes and all, is the whole picture
            // scaled at once.
            TBitmap whole;
            View().Render(form->BackBuffer(), c.Placed, whole);
            int differing = 0;
            for (int y = 0; y < whole.Height(); ++y)
                for (int x = 0; x < whole.Width(); ++x)
                    differing += whole.Pixel(x, y) != Screen().Pixel(c.Placed.Left + x, c.Placed.Top + y);
            EXPECT_EQ(differing, 0);
            Done();
        }
    }
}

// A question over the scaled picture is drawn in it, centred over the
// picture and scaled with it, and takes the pointer where it shows.
TEST_F(ScaledStage, A_box_over_a_scaled_picture_is_drawn_in_it_scaled_and_answers_the_pointer) {
    StartScaled({2560, 1440}, TCover::Borderless);
    int answer = 0;
    TMessageForm* box = Ask(answer);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(hb->Window(*box), nullptr) << "no window of its own";
    EXPECT_EQ(app->Stage().InsetHostOf(*box), form);
    const TRect place = box->BoundsRect();  // in the picture
    EXPECT_EQ(place.Left + place.Width() / 2, 512);
    const TRect shown = View().ToWindow(place);
    EXPECT_EQ((shown.Left + shown.Right) / 2, 1280);
    const TPoint corner = Middle(Bounds(place.Left + 6, place.Bottom - 6, 1, 1));
    EXPECT_EQ(At(corner.X, corner.Y), PixelToColor(box->BackBuffer().Pixel(6, box->Height() - 6)));
    const TPoint no = ButtonCentre(*box, "No");
    const TPoint at = Middle(Bounds(place.Left + no.X, place.Top + no.Y, 1, 1));
    hb->PointerClick(*form, at.X, at.Y);
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(hb->OpenBox(), nullptr);
    EXPECT_EQ(At(corner.X, corner.Y), kGround);
}

// In a framed window the player sizes and moves, the picture keeps its size
// and scales to the window; the form follows the window's moves only, and
// a click lands at every size. Full screen and back, the window has the
// size the player gave it.
TEST_F(ScaledStage, A_framed_window_the_player_resizes_scales_the_picture_and_keeps_the_size_it_was_given) {
    // As SDL's: the form paints straight into the window while the picture
    // fills it one to one.
    hb->SharedPixels = true;
    ShowFramed({1920, 1080}, {200, 100});
    AddButton();
    hb->Flush();
    EXPECT_EQ(hb->Window(*form)->Bounds, Bounds(200, 100, 1024, 768));
    EXPECT_TRUE(View().Identity());
    struct Case {
        TRect Window;
        TRect Placed;
    } cases[] = {
        {Bounds(50, 60, 1400, 1050), Bounds(0, 0, 1400, 1050)},
        {Bounds(50, 60, 1600, 900), Bounds(200, 0, 1200, 900)},
        {Bounds(10, 20, 640, 700), Bounds(0, 110, 640, 480)},
        {Bounds(200, 100, 1024, 768), Bounds(0, 0, 1024, 768)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Window.Width() << "x" << c.Window.Height());
        hb->UserPlaces(*form, c.Window);
        EXPECT_EQ(form->BoundsRect(), Bounds(c.Window.Left, c.Window.Top, 1024, 768));
        EXPECT_EQ(Screen().Width(), c.Window.Width());
        EXPECT_EQ(View().Placed(), c.Placed);
        EXPECT_EQ(At(c.Placed.Left + 1, c.Placed.Top + 1), kGround);
        hb->Advance(1000);
        const TPoint on = Middle(button->BoundsRect());
        hb->PointerClick(*form, on.X, on.Y);
        EXPECT_EQ(clicks, 1);
        clicks = 0;
    }
    hb->UserPlaces(*form, Bounds(30, 40, 1400, 1050));
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetWindowState(TWindowState::wsMaximized);
    hb->Flush();
    EXPECT_EQ(Screen().Width(), 1920);
    EXPECT_EQ(View().Placed(), Bounds(240, 0, 1440, 1080));
    form->SetWindowState(TWindowState::wsNormal);
    form->SetBorderStyle(TFormBorderStyle::bsSizeable);
    hb->Flush();
    EXPECT_EQ(hb->Window(*form)->Bounds, Bounds(30, 40, 1400, 1050));
    EXPECT_EQ(View().Placed(), Bounds(0, 0, 1400, 1050));
}

// Changed while shown, the fit applies at once: the picture grows to fill
// the screen or goes back to its own size.
TEST_F(ScaledStage, A_fit_changed_while_shown_applies_at_once) {
    StartScaled({1920, 1080}, TCover::Borderless);
    EXPECT_EQ(View().Placed(), Bounds(240, 0, 1440, 1080));
    form->SetPictureFit(TPictureFit::ShrinkToFit);
    hb->Flush();
    EXPECT_EQ(View().Placed(), Bounds(448, 156, 1024, 768));
    EXPECT_EQ(At(447, 500), clBlack);
    form->SetPictureFit(TPictureFit::ScaleToFit);
    hb->Flush();
    EXPECT_EQ(View().Placed(), Bounds(240, 0, 1440, 1080));
    EXPECT_EQ(At(447, 500), kGround);
    Done();
}

// A window the player sized that loses its frame shows the picture at its
// own size at once, and framed again it has the player's size back.
TEST_F(ScaledStage, A_sized_window_losing_or_gaining_its_frame_refits_its_picture_at_once) {
    ShowFramed({1920, 1080}, {50, 60});
    hb->UserPlaces(*form, Bounds(50, 60, 1400, 1050));
    hb->Flush();
    struct Step {
        TFormBorderStyle Border;
        TRect Window;
    } steps[] = {{TFormBorderStyle::bsNone, Bounds(50, 60, 1024, 768)},
                 {TFormBorderStyle::bsSizeable, Bounds(50, 60, 1400, 1050)}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Border == TFormBorderStyle::bsNone ? "without a frame" : "framed again");
        form->SetBorderStyle(step.Border);
        hb->Flush();
        EXPECT_EQ(hb->Window(*form)->Bounds, step.Window);
        EXPECT_EQ(View().Placed(), Bounds(0, 0, step.Window.Width(), step.Window.Height()));
        EXPECT_EQ(At(step.Window.Width() - 2, step.Window.Height() - 2), kGround);
    }
    Done();
}

// A framed window opens at the picture's size where nine tenths of the
// screen hold it, else as large as they allow with the picture's shape,
// centred on the screen: its frame and the desktop's panels fit around it.
TEST_F(ScaledStage, A_framed_window_opens_inside_nine_tenths_of_the_screen) {
    struct Case {
        TPoint Desktop;
        TRect Window;
    } cases[] = {
        {{1920, 1080}, Bounds(200, 100, 1024, 768)},  // room to spare
        {{1200, 1920}, Bounds(200, 100, 1024, 768)},  // 1080 across
        {{1920, 900}, Bounds(200, 100, 1024, 768)},   // 810 down
        {{1138, 854}, Bounds(200, 100, 1024, 768)},   // exactly nine tenths each way
        {{1024, 768}, Bounds(51, 39, 921, 690)},      // as wide as nine tenths allow
        {{1366, 768}, Bounds(222, 38, 921, 691)},     // as high as they allow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Desktop.X << "x" << c.Desktop.Y);
        ShowFramed(c.Desktop, {200, 100});
        hb->Flush();
        ASSERT_NE(hb->Window(*form), nullptr);
        EXPECT_EQ(hb->Window(*form)->Bounds, c.Window);
        Done();
    }
}

// A form painting straight into its window's pixels, when the desktop gives
// the window other pixels of another size (as a window manager resizing a
// full-screen window does): the picture is redrawn, none of it read from
// the memory the window had before.
TEST_F(Stage, A_form_painting_in_its_windows_pixels_paints_anew_when_the_window_gets_other_pixels) {
    hb->SharedPixels = true;
    Start({1024, 768}, true, false);
    ASSERT_EQ(app->Stage().ViewOf(*form)->Placed(), Rect(0, 0, 1024, 768));
    ASSERT_EQ(std::as_const(form->BackBuffer()).Data(), Screen().Data()) << "painted straight into the window";
    hb->Screen = {1920, 1080};
    hb->UserPlaces(*form, form->BoundsRect());
    ASSERT_EQ(Screen().Width(), 1920);
    EXPECT_EQ(app->Stage().ViewOf(*form)->Placed(), Bounds(448, 156, 1024, 768));
    EXPECT_NE(std::as_const(form->BackBuffer()).Data(), Screen().Data());
    EXPECT_EQ(At(448 + 2, 156 + 2), kGround);
    EXPECT_EQ(At(448 - 1, 156 + 2), clBlack);
    form->SetColor(clNavy);
    hb->Flush();
    EXPECT_EQ(At(448 + 2, 156 + 2), clNavy);
}

}  // namespace
}  // namespace qv::test
