// SPDX-License-Identifier: MIT
#include "XDesktopHints.h"

#include "X11Window.h"
#include "framework/Bitmap.h"

// Xlib's macros (None, Status, …), which SDL_syswm.h brings in, stay in
// this file.

namespace qv {

namespace {

void SetAtomProperty(const TXWindow& w, const char* property, const char* value) {
    Atom a = XInternAtom(w.Dpy, value, False);
    XChangeProperty(w.Dpy, w.Id, XInternAtom(w.Dpy, property, False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&a), 1);
}

// A property of 32-bit items of the given type; empty when it is missing
// or of another kind.
std::vector<unsigned long> CardinalsOf(Display* dpy, Window window, const char* name, Atom type) {
    std::vector<unsigned long> items;
    const Atom property = XInternAtom(dpy, name, True);
    if (property == None) return items;
    Atom got = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(dpy, window, property, 0, 1024, False, type, &got, &format, &count, &after, &value) ==
            Success &&
        value && got == type && format == 32) {
        // Format 32 items travel as longs, whatever their size.
        const auto* longs = reinterpret_cast<const unsigned long*>(value);
        items.assign(longs, longs + count);
    }
    if (value) XFree(value);
    return items;
}

}  // namespace

bool SetOwnerHint(SDL_Window* window, SDL_Window* owner) {
    TXWindow w = XWindowOf(window);
    if (!w.Dpy) return false;
    TXWindow o = XWindowOf(owner);
    if (o.Dpy) {
        XSetTransientForHint(w.Dpy, w.Id, o.Id);
        SetAtomProperty(w, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
    } else {
        XDeleteProperty(w.Dpy, w.Id, XA_WM_TRANSIENT_FOR);
        SetAtomProperty(w, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL");
    }
    XFlush(w.Dpy);
    return true;
}

bool SetIconHint(SDL_Window* window, const std::vector<TBitmap>& images) {
    TXWindow w = XWindowOf(window);
    if (!w.Dpy) return false;
    // Format 32 properties travel as longs, whatever their size.
    std::vector<unsigned long> data;
    for (const TBitmap& b : images) {
        if (b.Empty()) continue;
        data.push_back(static_cast<unsigned long>(b.Width()));
        data.push_back(static_cast<unsigned long>(b.Height()));
        for (int y = 0; y < b.Height(); ++y) {
            const TPixel* row = b.ScanLine(y);
            for (int x = 0; x < b.Width(); ++x) data.push_back(0xFF000000ul | (row[x] & 0xFFFFFFul));
        }
    }
    Atom icon = XInternAtom(w.Dpy, "_NET_WM_ICON", False);
    if (data.empty())
        XDeleteProperty(w.Dpy, w.Id, icon);
    else
        XChangeProperty(w.Dpy, w.Id, icon, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(data.data()), static_cast<int>(data.size()));
    XFlush(w.Dpy);
    return true;
}

bool WindowManagerRuns(SDL_Window* window) {
    TXWindow w = XWindowOf(window);
    if (!w.Dpy) return true;
    // A compliant window manager keeps a window of its own named on the root.
    const std::vector<unsigned long> check =
        CardinalsOf(w.Dpy, DefaultRootWindow(w.Dpy), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.size() != 1 || check[0] == 0) return false;
    XWindowAttributes attributes;
    // A window manager that died leaves the property naming a window gone.
    return XGetWindowAttributes(w.Dpy, check[0], &attributes) != 0;
}

bool WindowManagerMinimizes(SDL_Window* window) {
    TXWindow w = XWindowOf(window);
    if (!w.Dpy) return true;
    if (!WindowManagerRuns(window)) return false;
    // And it lists the hidden state among what it supports when it can
    // minimize a window.
    const Atom hidden = XInternAtom(w.Dpy, "_NET_WM_STATE_HIDDEN", False);
    for (unsigned long a : CardinalsOf(w.Dpy, DefaultRootWindow(w.Dpy), "_NET_SUPPORTED", XA_ATOM))
        if (a == hidden) return true;
    return false;
}

std::optional<bool> OnShownWorkspace(SDL_Window* window) {
    TXWindow w = XWindowOf(window);
    if (!w.Dpy) return std::nullopt;
    const std::vector<unsigned long> shown =
        CardinalsOf(w.Dpy, DefaultRootWindow(w.Dpy), "_NET_CURRENT_DESKTOP", XA_CARDINAL);
    const std::vector<unsigned long> own = CardinalsOf(w.Dpy, w.Id, "_NET_WM_DESKTOP", XA_CARDINAL);
    if (shown.size() != 1 || own.size() != 1) return std::nullopt;
    // On every workspace.
    if ((own[0] & 0xFFFFFFFFul) == 0xFFFFFFFFul) return true;
    return own[0] == shown[0];
}

bool BringBack(SDL_Window* window) {
    TXWindow w = XWindowOf(window);
    if (!w.Dpy) return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w.Id;
    e.xclient.message_type = XInternAtom(w.Dpy, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    // Source 2: on behalf of the player, as a pager or taskbar asks.
    e.xclient.data.l[0] = 2;
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(w.Dpy, DefaultRootWindow(w.Dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(w.Dpy);
    return true;
}

}  // namespace qv
