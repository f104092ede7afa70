// SPDX-License-Identifier: MIT
#include <optional>

#include "GameFixture.h"
#include "components/KelEditorGraph.h"
#include "components/KelSudoku.h"
#include "framework/MessageForm.h"
#include "game/Splash.h"
#include "support/Pixels.h"

using namespace qv;

namespace {

const TPixel kCursor = ColorToPixel(TKeyboardPlay::kCursorColour);

}  // namespace

// The game window full screen or in a window, on screens with and without
// the 1024 × 768 mode, driven as the platform reports input: in the
// window's own pixels, through the stage.
class WindowModeTest : public GameFixture {
protected:
    // A 1920 × 1080 desktop, with or without the mode to switch to.
    void Desktop(TPoint size, bool hasMode, bool switchesModes = true) {
        hb->Screen = size;
        hb->Modes = {{size.X, size.Y, 32, 60}};
        if (hasMode) hb->Modes.push_back({1024, 768, 32, 60});
        hb->SwitchesModes = switchesModes;
    }
    TForm1* Start(TWindowMode mode) {
        form = app->CreateForm<TForm1>(SharedAssets(), mode);
        form->Show();
        hb->Flush();
        return form;
    }
    const THeadlessBackend::TWindowRecord& Window() { return *hb->Window(*form); }
    const TPictureView& View() { return *app->Stage().ViewOf(*form); }
    // The window pixel in the middle of what a picture area shows on.
    TPoint Middle(const TRect& pictureArea) {
        const TRect r = View().ToWindow(pictureArea);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // A click where the player sees a point of the game's picture.
    void Click(TPoint picture, TMouseButton button = TMouseButton::mbLeft) {
        const TPoint at = Middle(Bounds(picture.X, picture.Y, 1, 1));
        hb->PointerClick(*form, at.X, at.Y, button);
        hb->Advance(600);  // no double click
    }
    TPoint CellMiddle(int box, int slot) {
        const TPoint p = TForm1::CellOrigin(box, slot);
        return {p.X + KelSudoku::CellSize / 2, p.Y + KelSudoku::CellSize / 2};
    }
    // A game of table 1, level 1 (box 1: a given 1 in slot 1, slot 2 open),
    // started by the mouse through the panel.
    void StartTable1ByClicks() {
        hb->Time = {0, 0, 0, 1};  // the panel proposes table 0; typed over below
        Click({716 + 136, 96 + 29});
        ASSERT_TRUE(form->Panel1->Visible());
        form->NumeroTabella->SetCaption("000001");
        form->NumeroLivello->SetCaption("1");
        Click({32 + 576 + 38, 16 + 616 + 16});
        ASSERT_FALSE(form->Panel1->Visible());
        hb->Advance(3600);
        ASSERT_TRUE(form->Game.Running());
        ASSERT_EQ(form->Game.Board()[1][2].State, TCellState::Open);
    }
};

// --window: an ordinary framed window the player can resize, the picture's
// own size in the middle of the screen; the screen's mode is never touched,
// at start or at close.
TEST_F(WindowModeTest, In_a_window_the_screens_mode_is_never_changed) {
    Desktop({1920, 1080}, true);
    Start(TWindowMode::Window);
    EXPECT_EQ(form->WindowMode(), TWindowMode::Window);
    EXPECT_EQ(Window().Border, TFormBorderStyle::bsSizeable);
    EXPECT_FALSE(Window().Fullscreen);
    EXPECT_EQ(Window().Bounds, Bounds(448, 156, 1024, 768));
    EXPECT_TRUE(View().Identity());
    EXPECT_EQ(hb->ApplyCount, 0);
    form->Close();
    EXPECT_EQ(hb->ApplyCount, 0);
    EXPECT_FALSE(hb->AppliedMode.has_value());
    EXPECT_EQ(ReadWindowMode(), TWindowMode::FullScreen) << "a choice for one start is not remembered";
}

// F11 goes full screen as designed (the switch where the mode exists, else
// the picture scaled over the screen as it is) and back to the framed
// window where it was; the game goes on throughout, and the choice is the
// next start's.
TEST_F(WindowModeTest, F11_goes_full_screen_and_back_to_the_window_and_is_remembered) {
    struct Case {
        const char* What;
        bool HasMode, Switches;
        TPoint Pixels;  // full screen
        TRect Placed;
    } cases[] = {
        {"switched", true, true, {1024, 768}, Bounds(0, 0, 1024, 768)},
        {"no mode", false, true, {1920, 1080}, Bounds(240, 0, 1440, 1080)},
        {"a desktop that switches none", true, false, {1920, 1080}, Bounds(240, 0, 1440, 1080)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Desktop({1920, 1080}, c.HasMode, c.Switches);
        hb->AppliedMode.reset();
        hb->ModeOnScreen = false;
        Start(TWindowMode::Window);
        StartTable1ByClicks();
        Click(CellMiddle(1, 2));
        ASSERT_EQ(form->Game.Board()[1][2].Value, 1);
        hb->UserPlaces(*form, Bounds(100, 50, 1400, 1050));

        hb->KeyHit(*form, VK_F11);
        EXPECT_EQ(form->WindowMode(), TWindowMode::FullScreen);
        EXPECT_EQ(Window().Border, TFormBorderStyle::bsNone);
        EXPECT_EQ(Window().Pixels.Width(), c.Pixels.X);
        EXPECT_EQ(Window().Pixels.Height(), c.Pixels.Y);
        EXPECT_EQ(View().Placed(), c.Placed);
        EXPECT_EQ(ReadWindowMode(), TWindowMode::FullScreen);
        Click(CellMiddle(1, 2));
        EXPECT_EQ(form->Game.Board()[1][2].Value, 2);

        hb->KeyHit(*form, VK_F11);
        EXPECT_EQ(form->WindowMode(), TWindowMode::Window);
        EXPECT_EQ(Window().Border, TFormBorderStyle::bsSizeable);
        EXPECT_FALSE(Window().Fullscreen);
        EXPECT_EQ(Window().Bounds, Bounds(100, 50, 1400, 1050)) << "where and as large as the player left it";
        EXPECT_EQ(hb->ScreenSize(), Point(1920, 1080));
        EXPECT_FALSE(hb->AppliedMode.has_value());
        EXPECT_EQ(ReadWindowMode(), TWindowMode::Window);
        Click(CellMiddle(1, 2), TMouseButton::mbRight);
        EXPECT_EQ(form->Game.Board()[1][2].Value, 1);
        EXPECT_TRUE(form->Game.Running());
        form->Game.SetRunning(false);
        delete form;
        form = nullptr;
    }
}

// A maximized window goes full screen as a normal one does: no longer
// maximized for the desktop, borderless, the screen switched to the picture.
TEST_F(WindowModeTest, F11_from_a_maximized_window_leaves_it_maximized_no_more) {
    Desktop({1920, 1080}, true, true);
    Start(TWindowMode::Window);
    form->SetWindowState(TWindowState::wsMaximized);
    hb->Flush();
    hb->KeyHit(*form, VK_F11);
    EXPECT_EQ(form->WindowMode(), TWindowMode::FullScreen);
    EXPECT_EQ(form->WindowState(), TWindowState::wsNormal);
    EXPECT_EQ(Window().Border, TFormBorderStyle::bsNone);
    EXPECT_EQ(Window().Pixels.Width(), 1024);
    EXPECT_EQ(Window().Pixels.Height(), 768);
}

// Started full screen, F11 gives a window of the picture's size in the
// middle of the screen, the desktop's mode back.
TEST_F(WindowModeTest, F11_from_a_switched_screen_gives_a_window_in_the_middle_of_the_desktop) {
    Desktop({1920, 1080}, true);
    Start(TWindowMode::FullScreen);
    ASSERT_EQ(hb->ScreenSize(), Point(1024, 768));
    hb->KeyHit(*form, VK_F11);
    EXPECT_EQ(hb->ScreenSize(), Point(1920, 1080));
    EXPECT_EQ(Window().Border, TFormBorderStyle::bsSizeable);
    EXPECT_EQ(Window().Bounds, Bounds(448, 156, 1024, 768));
    EXPECT_TRUE(View().Identity());
    // Closed in a window, nothing is switched back: nothing is switched.
    const int applied = hb->ApplyCount;
    form->Close();
    EXPECT_EQ(hb->ApplyCount, applied);
}

// F11 is no key of the board or the panel: a field being edited takes
// nothing from it, and the panel stays as it was.
TEST_F(WindowModeTest, F11_types_nothing_into_the_panel) {
    Desktop({1920, 1080}, true);
    Start(TWindowMode::Window);
    hb->KeyHit(*form, 'N');
    ASSERT_TRUE(form->NomeGiocatore->Editing());
    const std::string name = form->NomeGiocatore->Caption();
    hb->KeyHit(*form, VK_F11);
    EXPECT_EQ(form->WindowMode(), TWindowMode::FullScreen);
    EXPECT_TRUE(form->Panel1->Visible());
    EXPECT_TRUE(form->NomeGiocatore->Editing());
    EXPECT_EQ(form->NomeGiocatore->Caption(), name);
}

// A 4K screen without the mode: the picture as tall as the screen, the board
// with it; clicks land on the cells and buttons drawn under them, the
// keyboard's frame shows on its cell, and the exit question is drawn over
// the scaled picture, its No keeping the game.
TEST_F(WindowModeTest, Full_screen_on_a_large_screen_without_the_mode_plays_at_its_scale) {
    Desktop({3840, 2160}, false);
    hb->SharedPixels = true;
    Start(TWindowMode::FullScreen);
    EXPECT_TRUE(Window().Fullscreen);
    EXPECT_EQ(Window().Pixels.Width(), 3840);
    EXPECT_EQ(View().Placed(), Bounds(480, 0, 2880, 2160));
    EXPECT_GE(View().ToWindow(form->Image1->BoundsRect()).Height() * 100, 80 * 2160);
    StartTable1ByClicks();
    Click(CellMiddle(1, 2));
    EXPECT_EQ(form->Game.Board()[1][2].Value, 1);
    // Just beside it, between the wells: nothing.
    Click({179, CellMiddle(1, 2).Y});
    EXPECT_EQ(form->Game.Board()[1][2].Value, 1);

    hb->KeyHit(*form, VK_RIGHT);
    ASSERT_TRUE(form->Keyboard.CursorShown());
    const TPoint frame = TForm1::CellOrigin(1, 1);
    const TPoint ring = Middle(Bounds(frame.X + TKeyboardPlay::kCursorInset + 1, frame.Y + 29, 1, 1));
    EXPECT_EQ(Window().Pixels.Pixel(ring.X, ring.Y), kCursor);

    hb->LeaveBoxesOpen = true;
    hb->KeyHit(*form, VK_ESCAPE);
    TMessageForm* box = hb->OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(hb->Window(*box), nullptr) << "drawn in the game's window";
    // Centred over the game's picture, where it is drawn.
    const TPoint place{box->Left() - form->Left(), box->Top() - form->Top()};
    EXPECT_NEAR(place.X + box->Width() / 2, 512, 1);
    // Where No is, read before the click: the answered box goes.
    std::optional<TPoint> no;
    for (int i = 0; i < box->ControlCount(); ++i)
        if (TControl* b = box->Controls(i); b->Caption() == "No")
            no = TPoint{place.X + b->Left() + b->Width() / 2, place.Y + b->Top() + b->Height() / 2};
    ASSERT_TRUE(no.has_value());
    Click(*no);
    EXPECT_EQ(hb->OpenBox(), nullptr);
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(form->Game.Running());
    form->Game.SetRunning(false);

    // F11 gives a framed window again, maximized no more.
    hb->KeyHit(*form, VK_F11);
    EXPECT_EQ(form->WindowMode(), TWindowMode::Window);
    EXPECT_EQ(form->WindowState(), TWindowState::wsNormal);
    EXPECT_EQ(Window().Border, TFormBorderStyle::bsSizeable);
    EXPECT_FALSE(Window().Fullscreen);
}

// The splash keeps its own size on any screen: a helper window, centred.
TEST_F(WindowModeTest, The_splash_keeps_its_size_on_a_large_screen) {
    Desktop({3840, 2160}, false);
    auto* splash = app->CreateForm<TFrmSplash>(SharedAssets());
    splash->Show();
    hb->Flush();
    ASSERT_NE(hb->Window(*splash), nullptr);
    EXPECT_EQ(hb->Window(*splash)->Bounds, Bounds((3840 - 522) / 2, (2160 - 499) / 2, 522, 499));
    EXPECT_TRUE(app->Stage().ViewOf(*splash)->Identity());
}
