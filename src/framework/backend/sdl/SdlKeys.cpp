// SPDX-License-Identifier: MIT
#include "SdlKeys.h"

#include "framework/Cp1252.h"

namespace qv {

int VirtualKey(const SDL_Keysym& key) {
    SDL_Keycode s = key.sym;
    // SDL keycodes for letters are the lowercase ASCII codes, so the offset gives the uppercase
    // code: SDLK_c gives 'C', whether or not Shift is held.
    if (s >= SDLK_a && s <= SDLK_z) return 'A' + (s - SDLK_a);
    if (s >= SDLK_0 && s <= SDLK_9) return '0' + (s - SDLK_0);
    // Keypad 1 to 9 are consecutive in SDL but keypad 0 comes after 9, so it has its own case
    // below; SDLK_KP_3 gives VK_NUMPAD0 + 3.
    if (s >= SDLK_KP_1 && s <= SDLK_KP_9) return VK_NUMPAD0 + 1 + (s - SDLK_KP_1);
    if (s >= SDLK_F1 && s <= SDLK_F12) return VK_F1 + (s - SDLK_F1);
    switch (s) {
        case SDLK_KP_0:
            return VK_NUMPAD0;
        case SDLK_ESCAPE:
            return VK_ESCAPE;
        case SDLK_RETURN:
        // Keypad Enter becomes VK_RETURN too, so Dispatch also sends it on as a typed Return
        // character.
        case SDLK_KP_ENTER:
            return VK_RETURN;
        case SDLK_BACKSPACE:
            return VK_BACK;
        case SDLK_TAB:
            return VK_TAB;
        case SDLK_SPACE:
            return VK_SPACE;
        case SDLK_DELETE:
            return VK_DELETE;
        case SDLK_INSERT:
            return VK_INSERT;
        case SDLK_HOME:
            return VK_HOME;
        case SDLK_END:
            return VK_END;
        case SDLK_PAGEUP:
            return VK_PRIOR;
        case SDLK_PAGEDOWN:
            return VK_NEXT;
        case SDLK_LEFT:
            return VK_LEFT;
        case SDLK_RIGHT:
            return VK_RIGHT;
        case SDLK_UP:
            return VK_UP;
        case SDLK_DOWN:
            return VK_DOWN;
        // Left and right modifier keys share one code, so the sink cannot tell them apart.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return VK_CONTROL;
        case SDLK_LALT:
        case SDLK_RALT:
            return VK_MENU;
        case SDLK_KP_MULTIPLY:
            return VK_MULTIPLY;
        case SDLK_KP_PLUS:
            return VK_ADD;
        case SDLK_KP_MINUS:
            return VK_SUBTRACT;
        case SDLK_KP_DIVIDE:
            return VK_DIVIDE;
        case SDLK_KP_PERIOD:
            return VK_DECIMAL;
        // Dispatch drops any key that maps to 0, both press and release.
        default:
            return 0;
    }
}

// Key events pass 0 for buttons, so only mouse events carry ssLeft, ssRight or ssMiddle.
TShiftState ShiftState(Uint16 mod, Uint32 buttons) {
    TShiftState s = 0;
    if (mod & KMOD_SHIFT) s |= ssShift;
    if (mod & KMOD_CTRL) s |= ssCtrl;
    if (mod & KMOD_ALT) s |= ssAlt;
    if (buttons & SDL_BUTTON_LMASK) s |= ssLeft;
    if (buttons & SDL_BUTTON_RMASK) s |= ssRight;
    if (buttons & SDL_BUTTON_MMASK) s |= ssMiddle;
    return s;
}

std::string TypedCharacters(const char* utf8) {
    std::string out;
    for (char ch : Utf8ToCp1252(utf8)) {
        const auto b = static_cast<unsigned char>(ch);
        // Drops control bytes below 0x20 and DEL, which Dispatch already sends with their key
        // presses, so none arrives twice: "a\t" gives "a".
        if (b >= 0x20 && b != 0x7F) out.push_back(ch);
    }
    return out;
}

}  // namespace qv
