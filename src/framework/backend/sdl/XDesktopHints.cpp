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
    Atom check = XInternAtom(w.Dpy, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    bool runs = false;
    if (XGetWindowProperty(w.Dpy, DefaultRootWindow(w.Dpy), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &value) == Success &&
        value && type == XA_WINDOW && format == 32 && count == 1) {
        Window wm = *reinterpret_cast<Window*>(value);
        XWindowAttributes attributes;
        // A window manager that died leaves the property naming a window gone.
        runs = wm != 0 && XGetWindowAttributes(w.Dpy, wm, &attributes) != 0;
    }
    if (value) XFree(value);
    return runs;
}

}  // namespace qv
