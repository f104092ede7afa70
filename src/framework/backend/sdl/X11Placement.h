// SPDX-License-Identifier: MIT
#pragma once

struct SDL_Window;

namespace qv {

// Asks the X window manager to keep the window's client area where the
// program places it and to put the frame around it (static gravity).
// Otherwise the frame lands on the asked place and the client area one
// title bar lower, so a window stored and placed again creeps down at every
// start. Does nothing on other video drivers.
void KeepClientAreaInPlace(SDL_Window* window);

// Puts the window's client area at (x, y). SDL moves a framed window by the
// frame's size, as if the window manager placed the frame at the asked
// point; our windows ask it to keep the client area in place instead, so
// the frame SDL takes off is added back first.
void PlaceClientArea(SDL_Window* window, int x, int y);

// Without a window manager nobody acts on SDL's request for a full-screen
// window over the desktop as it is, nor on its way back: the window is put
// over its display, or back at (x, y) with the given size, by the program
// itself. Where a window manager runs, or on other video drivers, nothing.
void CoverDisplayUnmanaged(SDL_Window* window);
void PlaceUnmanaged(SDL_Window* window, int x, int y, int width, int height);

}  // namespace qv
