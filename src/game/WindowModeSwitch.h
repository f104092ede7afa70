// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "WindowMode.h"
#include "framework/Geometry.h"

namespace qv {

class TForm1;

// The game window's two ways of showing, and F11 between them. Full screen:
// the screen switched to 1024 × 768 where it has that mode, else the window
// covers the screen as it is and the picture is scaled up to fill it. In a
// window: an ordinary framed one the player moves, resizes and maximizes,
// the picture scaled to it and the desktop's mode never changed. The
// picture keeps its 1024 × 768 either way.
class TWindowModeSwitch {
public:
    TWindowModeSwitch(TForm1& form, TWindowMode mode) : Form(form), FMode(mode) {}
    TWindowModeSwitch(const TWindowModeSwitch&) = delete;
    TWindowModeSwitch& operator=(const TWindowModeSwitch&) = delete;

    TWindowMode Mode() const { return FMode; }
    // Before the window first shows: as chosen for this start.
    void Start();
    // F11: the other way, remembered in the settings for the next start.
    void Toggle();

private:
    void ShowFullScreen();
    void ShowInWindow();

    TForm1& Form;
    TWindowMode FMode;
    // Where the framed window was when it went full screen: it comes back
    // there.
    std::optional<TPoint> FWindowPlace;
};

}  // namespace qv
