// SPDX-License-Identifier: MIT
#pragma once

struct SDL_Window;

namespace qv {

// The backend waits for events on the display connection itself and lets SDL
// only read them: SDL 2.26's own wait sends itself a wake-up whenever an
// event arrives while it waits, and on Wayland that wake-up leaks a
// wl_callback each time (it asks for a sync and drops the answer's object),
// while on X11 it goes through a second connection, whose loss, when the
// display goes away, ends the process before the running game is stored.

// The connection a window of SDL's lives on.
struct TDisplayConnection {
    int Fd = -1;
    void* XDisplay = nullptr;  // X11's, which queues events of its own
    bool Known() const { return Fd >= 0; }
};
TDisplayConnection ConnectionOf(SDL_Window* window);
// Whether events already read from the connection wait to be handled.
bool EventsWaiting(const TDisplayConnection& connection);
// Waits until the connection has something to read or timeoutMs passes;
// true when it has.
bool WaitReadable(const TDisplayConnection& connection, int timeoutMs);

}  // namespace qv
