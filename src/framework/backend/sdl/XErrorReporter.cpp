// SPDX-License-Identifier: MIT
#include "XErrorReporter.h"

// Xlib's macros (KeyPress, None, Status, …) stay in this file.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "X11Window.h"
#include "framework/backend/SystemClock.h"

namespace qv {

namespace {

std::atomic<bool> gDisplayLost{false};

// Errors that are part of normal work: SDL still addresses a message box's
// window the server destroyed a moment ago, and some window managers have
// not mapped a new window yet when it is given the keyboard.
bool Expected(const XErrorEvent& e) {
    return (e.error_code == BadWindow && e.request_code == X_SendEvent) ||
           (e.error_code == BadWindow && e.request_code == X_SetInputFocus) ||
           (e.error_code == BadMatch && e.request_code == X_SetInputFocus);
}

struct TNoted {
    int Code = 0;
    int Request = 0;
    std::uint64_t At = 0;
};

// How long an error waits to see whether the display is going away.
constexpr std::uint64_t kSettleMs = 2000;

std::mutex gGuard;
std::vector<TNoted> gNoted;

int ReportXError(Display*, XErrorEvent* e) {
    if (Expected(*e)) return 0;
    // Once each: an error that repeats on every frame would bury the rest.
    static std::set<std::pair<int, int>> seen;
    std::lock_guard<std::mutex> lock(gGuard);
    if (seen.insert({e->error_code, e->request_code}).second)
        gNoted.push_back({e->error_code, e->request_code, MonotonicMs()});
    return 0;
}

// Xlib calls this first when the connection breaks; the exit handler of the
// display decides what happens next.
int NoteBrokenConnection(Display*) {
    gDisplayLost = true;
    return 0;
}

// Instead of exit(1): every later call on the display does nothing, and the
// event loop ends the session as a logout would.
void KeepRunning(Display*, void*) { gDisplayLost = true; }

}  // namespace

void InstallXErrorReporter() {
    XSetErrorHandler(ReportXError);
    XSetIOErrorHandler(NoteBrokenConnection);
}

void WatchDisplayOf(SDL_Window* window) {
    if (const TXWindow w = XWindowOf(window); w.Dpy) XSetIOErrorExitHandler(w.Dpy, KeepRunning, nullptr);
}

bool DisplayLost() { return gDisplayLost; }

void TellXErrors(bool all) {
    std::lock_guard<std::mutex> lock(gGuard);
    if (gDisplayLost) {
        gNoted.clear();
        return;
    }
    const std::uint64_t now = MonotonicMs();
    auto settled = [&](const TNoted& n) { return all || now - n.At >= kSettleMs; };
    for (const TNoted& n : gNoted)
        if (settled(n)) std::fprintf(stderr, "quorvastel: X error %d (request %d) ignored\n", n.Code, n.Request);
    std::erase_if(gNoted, settled);
}

}  // namespace qv
