// SPDX-License-Identifier: MIT
#pragma once

namespace qv {

// How the game window shows: full screen (the screen switched to 1024 × 768
// where it has that mode, else the picture enlarged to fill it), or an
// ordinary framed window the player can move and resize, the desktop's mode
// untouched.
enum class TWindowMode { FullScreen, Window };

// The game's key in the settings store, beside the player's values.
inline constexpr const char* kGameSettingsKey = "Software\\Quorvastel\\Sudoku";
// The integer value under it that remembers the player's last choice for
// the next start: 1 a window, 0 full screen.
inline constexpr const char* kWindowModeValue = "Finestra";

// The remembered choice; full screen when none is stored, or anything but 1
// (a text, another number).
TWindowMode ReadWindowMode();
// Remembers the choice, creating the key if it is missing; where it cannot
// be stored, it is lost without a word, as the other settings are.
void WriteWindowMode(TWindowMode mode);

}  // namespace qv
