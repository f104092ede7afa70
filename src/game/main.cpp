// SPDX-License-Identifier: MIT
// Program entry: the splash window first (the application's main window),
// then the game window, shown modally by the splash after four seconds; the
// loop runs until the game window closes.
#include <malloc.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>

#include "CommandLine.h"
#include "GameAssets.h"
#include "GameLanguage.h"
#include "GameTexts.h"
#include "MainForm.h"
#include "Splash.h"
#include "framework/Application.h"
#include "framework/backend/sdl/SdlBackend.h"

using namespace qv;

int main(int argc, char** argv) {
    // Before any window: --help and a mistyped option need no display.
    const TCommandLine line = ParseCommandLine(argc, argv);
    if (const std::optional<int> code = AnswerCommandLine(line, std::cout, std::cerr)) return *code;
    const TWindowMode windowMode = line.WindowMode.value_or(ReadWindowMode());
    // Pictures (128 KiB and up) get pages of their own, given back to the
    // system as soon as they go. By default the first one freed would send
    // every later one to the heap, where what is freed stays resident.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // The player's language, once: every text after this is in it. Numbers
    // and the clock keep their format whatever the locale: the program never
    // takes the locale's conventions (no setlocale).
    const TLanguage language = LanguageFromEnvironment();
    TApplication app(std::make_unique<TSdlBackend>());
    app.SetTitle(GameText(TGameText::Title, language));
    // Logout, shutdown and Ctrl+C close the game without a question and
    // without losing the running game or the settings.
    app.CatchSessionEndSignals();
    // Nothing could ever show or be answered: the backend has said why on
    // stderr; end now instead of running unseen.
    if (!app.Backend().HasDisplay()) return 1;
    try {
        std::string dir = TGameAssets::FindDir();
        if (dir.empty()) throw EAssetError(GameText(TGameText::ArtworkMissing, language));
        TGameAssets assets = TGameAssets::Load(dir);
        app.SetIcon(assets.Icon);
        auto* splash = app.CreateForm<TFrmSplash>(assets);
        splash->GameForm = app.CreateForm<TForm1>(assets, windowMode, language);
    } catch (...) {
        // Unlike an error while playing, one while starting ends the
        // program, once the player has read why; no window but the box shows.
        app.DestroyComponents();
        app.HandleException(std::current_exception(), [&app] { app.TerminateWith(1); });
        return app.Run();
    }
    // The loaded artwork now lives in the windows; hand the decoding
    // leftovers back to the system.
    malloc_trim(0);
    return app.Run();
}
