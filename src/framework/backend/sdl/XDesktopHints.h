// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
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
// False when the X display the window lives on has no window manager that
// can minimize a window (none at all, or one that does not say it can hide
// windows, as weston's for XWayland), so nobody would answer a request to
// minimize it, or answer it by taking the window out of full screen; true
// elsewhere.
bool WindowManagerMinimizes(SDL_Window* window);
// Whether a window manager runs on the X display the window lives on.
bool WindowManagerRuns(SDL_Window* window);
// Whether the window's workspace is the one the desktop shows; empty where
// the desktop has no workspaces or does not say.
std::optional<bool> OnShownWorkspace(SDL_Window* window);
// Asks the window manager to show a minimized window again with the
// keyboard, as a taskbar does when the player picks it: for a return the
// player made, which no rule against programs taking the keyboard should
// turn into a mere request for attention.
bool BringBack(SDL_Window* window);

}  // namespace qv
