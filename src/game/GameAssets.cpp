// SPDX-License-Identifier: MIT
#include "GameAssets.h"

#include <unistd.h>

#include <filesystem>

#include "framework/Png.h"

namespace qv {

namespace {
void LoadOne(const std::string& dir, const char* name, TBitmap& into) {
    // The path is the folder and the name joined by a slash; a failed load throws with the
    // loader's error text, which ends Load at that file.
    auto result = LoadPng(dir + "/" + name, into);
    if (!result) throw EAssetError(result.Error);
}
}  // namespace

TGameAssets TGameAssets::Load(const std::string& dir) {
    TGameAssets a;
    // Each file name is paired with the member it fills, so the loop below loads them all in this
    // order.
    const std::pair<const char*, TBitmap*> files[] = {
        {"board.png", &a.Board},
        {"panel.png", &a.Panel},
        {"cell.png", &a.Cell},
        {"digits-blue.png", &a.DigitsBlue},
        {"digits-red.png", &a.DigitsRed},
        {"digits-green.png", &a.DigitsGreen},
        {"notes.png", &a.Notes},
        {"note-pad.png", &a.NotePad},
        {"alphabet.png", &a.Alphabet},
        {"capitals.png", &a.Capitals},
        {"led.png", &a.Led},
        {"newgame-panel.png", &a.NewGamePanel},
        {"button-newgame.png", &a.NewGame},
        {"button-newgame-hot.png", &a.NewGameHot},
        {"button-check.png", &a.Check},
        {"button-check-hot.png", &a.CheckHot},
        {"button-hint.png", &a.Hint},
        {"button-hint-hot.png", &a.HintHot},
        {"button-ok.png", &a.Ok},
        {"button-ok-hot.png", &a.OkHot},
        {"splash.png", &a.Splash},
    };
    for (auto& [name, bitmap] : files) LoadOne(dir, name, *bitmap);
    // Each icon is loaded into a new element appended to Icon, in this order, largest first.
    for (const char* name : {"icon.png", "icon-64.png", "icon-32.png", "icon-16.png"})
        LoadOne(dir, name, a.Icon.emplace_back());
    return a;
}

std::string TGameAssets::FindDir() {
    std::error_code ec;
    // The running executable is found through /proc; where that link cannot be read, the current
    // directory serves as the base.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::filesystem::path base = ec ? std::filesystem::path(".") : exe.parent_path();
    const std::filesystem::path candidates[] = {
        base / "assets",
        base / ".." / "assets",
        base / ".." / "share" / "quorvastel-sudoku" / "assets",
    };
    // The first candidate that is a directory wins, and an error from the check counts as not
    // found. For an executable in /usr/bin, the third candidate normalises to
    // /usr/share/quorvastel-sudoku/assets.
    for (const auto& c : candidates)
        if (std::filesystem::is_directory(c, ec)) return c.lexically_normal().string();
    return {};
}

}  // namespace qv
