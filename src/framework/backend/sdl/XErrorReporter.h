// SPDX-License-Identifier: MIT
#pragma once

struct SDL_Window;

namespace qv {

// Replaces Xlib's default error handlers, which end the process. A protocol
// error the program expects (a request about a window the server has just
// destroyed, a focus asked for a window not yet on the screen) is ignored
// without a word; any other is reported on stderr once and the program goes
// on. A broken connection to the X server is noted for DisplayLost instead of
// ending the process.
void InstallXErrorReporter();

// Reports the errors that came while the display stayed: those older than a
// moment, or all of them (at the end). Errors that come as the display goes
// away (its window manager ending first and taking the windows with it, as
// weston's does for XWayland) are part of its going and never reported.
void TellXErrors(bool all);

// Watches the X connection a window of SDL's lives on, so that its loss is
// noted instead of ending the process. Does nothing on other video drivers.
void WatchDisplayOf(SDL_Window* window);

// True once a watched X connection broke: the server is gone, and nothing
// drawn or asked can reach the player any more.
bool DisplayLost();

}  // namespace qv
