#pragma once

struct SDL_Window;

namespace qv {

// SDL 2.26's own wait on Wayland leaks a wl_callback each time an event
// wakes it (its wake-up asks the compositor for a sync and drops the
// answer's object): the backend waits on the connection itself there and
// lets SDL only read.

// The file descriptor of the Wayland connection the window lives on; -1
// where it is no Wayland window.
int WaylandConnectionOf(SDL_Window* window);
// Waits until the connection has something to read or timeoutMs passes;
// true when it has.
bool WaitReadable(int fd, int timeoutMs);

}  // namespace qv
