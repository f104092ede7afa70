// SPDX-License-Identifier: MIT
#include "WindowModeSwitch.h"

#include <algorithm>

#include "MainForm.h"
#include "framework/Application.h"

namespace qv {

namespace {
// The whole layout: in a window, or where the screen has room for it.
constexpr int kPictureWidth = 1024;
constexpr int kPictureHeight = 768;
}  // namespace

void TWindowModeSwitch::Start() {
    if (FMode == TWindowMode::FullScreen) {
        Form.SetDisplayMode(kPictureWidth, kPictureHeight, Form.SavedWidth, Form.SavedHeight);
        return;
    }
    // Centred on the screen when it first shows.
    Form.SetBorderStyle(TFormBorderStyle::bsSizeable);
    Form.SetBounds(Form.Left(), Form.Top(), kPictureWidth, kPictureHeight);
}

void TWindowModeSwitch::Toggle() {
    FMode = FMode == TWindowMode::FullScreen ? TWindowMode::Window : TWindowMode::FullScreen;
    if (FMode == TWindowMode::FullScreen)
        ShowFullScreen();
    else
        ShowInWindow();
    WriteWindowMode(FMode);
}

void TWindowModeSwitch::ShowFullScreen() {
    FWindowPlace = TPoint{Form.Left(), Form.Top()};
    // A maximized window first goes back to its normal size, then loses its
    // frame, then covers the screen: switched, or as it is.
    Form.SetWindowState(TWindowState::wsNormal);
    Form.SetBorderStyle(TFormBorderStyle::bsNone);
    Form.SetDisplayMode(kPictureWidth, kPictureHeight, Form.SavedWidth, Form.SavedHeight);
}

void TWindowModeSwitch::ShowInWindow() {
    // Out of full screen, the desktop's own mode back, then the frame.
    Form.SetWindowState(TWindowState::wsNormal);
    Application->Backend().RestoreDisplayMode();
    Form.SetBorderStyle(TFormBorderStyle::bsSizeable);
    const TPoint screen = Application->Backend().ScreenSize();
    const TPoint centred{std::max(0, (screen.X - kPictureWidth) / 2), std::max(0, (screen.Y - kPictureHeight) / 2)};
    const TPoint at = FWindowPlace.value_or(centred);
    Form.SetBounds(at.X, at.Y, kPictureWidth, kPictureHeight);
}

}  // namespace qv
