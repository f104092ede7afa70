// SPDX-License-Identifier: MIT
#include "Display.h"

#include <optional>

#include "Application.h"

namespace qv {

namespace {
// Shown to the user as they stand, whatever the program's language.
constexpr const char* kRestartNeeded = "E' necessario riavviare il sistema!";
constexpr const char* kModeUnsupported = "Modo non supportato dall'hardware.";
}  // namespace

// Asks the backend for mode 0, 1, 2 and so on until one has this size or it answers with no mode;
// only then is the mode tested and applied. Without an application nothing is tried and no box is
// shown.
TDisplaySwitch SwitchDisplayMode(int width, int height) {
    if (!Application) return TDisplaySwitch::NoSuchMode;
    IBackend& display = Application->Backend();
    for (int i = 0;; ++i) {
        const std::optional<TDisplayMode> mode = display.DisplayMode(i);
        if (!mode) return TDisplaySwitch::NoSuchMode;
        if (mode->Width == width && mode->Height == height) break;
    }
    const char* refusal = nullptr;
    switch (display.TestDisplayMode(width, height)) {
        case TDisplayChangeResult::Successful:
            // A display can still fail the switch after a good test.
            if (!display.ApplyDisplayMode(width, height)) refusal = kModeUnsupported;
            break;
        case TDisplayChangeResult::RestartRequired:
            refusal = kRestartNeeded;
            break;
        case TDisplayChangeResult::Failed:
            refusal = kModeUnsupported;
            break;
    }
    // Only a refusal shows a box; NoSuchMode has returned earlier without one.
    if (!refusal) return TDisplaySwitch::Switched;
    Application->MessageBox(refusal, Application->Title(), MB_OK);
    return TDisplaySwitch::Refused;
}

}  // namespace qv
