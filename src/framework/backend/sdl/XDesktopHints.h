// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

struct SDL_Window;

namespace qv {

class TBitmap;

// What the window manager is told about a window beyond what SDL can say.
// On a display other than X11 these do nothing and answer false.

// An owned window is a dialog kept above its owner (WM_TRANSIENT_FOR);
// without an owner it is a plain window again. Set before the window shows.
bool SetOwnerHint(SDL_Window* window, SDL_Window* owner);
// The icon in every size given (_NET_WM_ICON), so a taskbar and a window
// switcher each pick the size they draw.
bool SetIconHint(SDL_Window* window, const std::vector<TBitmap>& images);
// False when the X display the window lives on has no window manager, so
// nobody would answer a request to minimize it; true elsewhere.
bool WindowManagerRuns(SDL_Window* window);

}  // namespace qv
