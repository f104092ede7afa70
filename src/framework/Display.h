// SPDX-License-Identifier: MIT
#pragma once

namespace qv {

// What became of a request to switch the screen.
enum class TDisplaySwitch {
    NoSuchMode,  // no display mode has the size: nothing changed, nothing shown
    Refused,     // the display refused it and the user was told why
    Switched,    // the screen has the new size for this run
};

// Switches the screen to width × height if one of the display's modes has
// that size (whatever its colour depth and refresh rate), for this run only,
// never as the user's setting. A refusal is told in an OK box captioned with
// the application's title: "E' necessario riavviare il sistema!" when a
// restart would be needed, "Modo non supportato dall'hardware." for any
// other failure. These messages are Italian whatever the program's language.
TDisplaySwitch SwitchDisplayMode(int width, int height);

}  // namespace qv
