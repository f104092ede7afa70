// SPDX-License-Identifier: MIT
#pragma once

#include <SDL.h>

#include <string>

#include "framework/Keys.h"

namespace qv {

// The classic virtual-key code of an SDL key, or 0 for a key the framework
// does not know.
int VirtualKey(const SDL_Keysym& key);
// Shift, Ctrl and Alt from SDL's modifiers, with the mouse buttons held.
TShiftState ShiftState(Uint16 mod, Uint32 buttons);
// The Windows-1252 characters of SDL text input, one key press each.
// Control characters are left out: they arrive with their keys.
std::string TypedCharacters(const char* utf8);

}  // namespace qv
