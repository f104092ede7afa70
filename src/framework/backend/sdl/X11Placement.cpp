// SPDX-License-Identifier: MIT
#include "X11Placement.h"

// Xlib's macros stay in this file.
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "X11Window.h"
#include "XDesktopHints.h"

namespace qv {

void KeepClientAreaInPlace(SDL_Window* window) {
    const TXWindow w = XWindowOf(window);
    if (!w.Dpy) return;
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    long supplied = 0;
    // SDL keeps the hints it set (size, position) and adds to them later.
    XGetWMNormalHints(w.Dpy, w.Id, hints, &supplied);
    // Only the gravity flag and its value are added; every hint read back from the window is kept.
    hints->flags |= PWinGravity;
    hints->win_gravity = StaticGravity;
    XSetWMNormalHints(w.Dpy, w.Id, hints);
    XFree(hints);
}

void PlaceClientArea(SDL_Window* window, int x, int y) {
    int top = 0, left = 0, bottom = 0, right = 0;
    // Where SDL cannot tell the border sizes, the point is used as given.
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = 0;
    // For a 30-pixel title bar and a 2-pixel side border, a client area wanted at (100, 50) is
    // asked for at (102, 80).
    SDL_SetWindowPosition(window, x + left, y + top);
}

void PlaceUnmanaged(SDL_Window* window, int x, int y, int width, int height) {
    const TXWindow w = XWindowOf(window);
    // Does nothing for a non-X11 window, an empty size, or where a window manager runs and acts on
    // SDL's request itself.
    if (!w.Dpy || width <= 0 || height <= 0 || WindowManagerRuns(window)) return;
    XMoveResizeWindow(w.Dpy, w.Id, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // Flushed so the move reaches the server now, not with some later request.
    XFlush(w.Dpy);
}

void CoverDisplayUnmanaged(SDL_Window* window) {
    SDL_Rect display{};
    const int index = SDL_GetWindowDisplayIndex(window);
    // Gives up when the window's display or that display's bounds cannot be found.
    if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) return;
    PlaceUnmanaged(window, display.x, display.y, display.w, display.h);
}

}  // namespace qv
