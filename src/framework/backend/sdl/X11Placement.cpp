#include "X11Placement.h"

#include <SDL.h>
#include <SDL_syswm.h>

// Xlib's macros stay in this file.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace qv {

void KeepClientAreaInPlace(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    long supplied = 0;
    // SDL keeps the hints it set (size, position) and adds to them later.
    XGetWMNormalHints(info.info.x11.display, info.info.x11.window, hints, &supplied);
    hints->flags |= PWinGravity;
    hints->win_gravity = StaticGravity;
    XSetWMNormalHints(info.info.x11.display, info.info.x11.window, hints);
    XFree(hints);
}

}  // namespace qv
