// SPDX-License-Identifier: MIT
#include "WindowMode.h"

#include "framework/SettingsStore.h"

namespace qv {

// Without creating the key, a missing key means nothing was ever stored, so a first start goes
// full screen.
TWindowMode ReadWindowMode() {
    TSettingsStore store;
    if (!store.OpenKey(kGameSettingsKey, false)) return TWindowMode::FullScreen;
    return store.TryReadInteger(kWindowModeValue) == 1 ? TWindowMode::Window : TWindowMode::FullScreen;
}

void WriteWindowMode(TWindowMode mode) {
    TSettingsStore store;
    if (!store.OpenKey(kGameSettingsKey, true)) return;
    // Window is stored as 1 and full screen as 0, the one value ReadWindowMode tells apart.
    store.WriteInteger(kWindowModeValue, mode == TWindowMode::Window ? 1 : 0);
    store.CloseKey();
}

}  // namespace qv
