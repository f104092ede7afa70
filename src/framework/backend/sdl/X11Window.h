// SPDX-License-Identifier: MIT
#pragma once
// The X11 display and window behind an SDL window, for the files that talk
// to Xlib themselves. Brings in Xlib's macros: include it only there.

#include <SDL.h>
#include <SDL_syswm.h>

namespace qv {

struct TXWindow {
    Display* Dpy = nullptr;
    Window Id = 0;
};

// Empty where the window is not an X11 one.
inline TXWindow XWindowOf(SDL_Window* window) {
    if (!window) return {};
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return {info.info.x11.display, info.info.x11.window};
}

}  // namespace qv
