// SPDX-License-Identifier: MIT
// quorvastel-artwork OUTPUT_DIR [--preview FILE]
// quorvastel-artwork --icons THEME_DIR
// Draws every bitmap of the game and writes them as PNG files into
// OUTPUT_DIR; with --preview it also composes the whole window from them.
// With --icons it writes the desktop icons into an icon theme's folder
// layout instead (THEME_DIR/<n>x<n>/apps/quorvastel-sudoku.png).

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Artwork.h"
#include "Palette.h"
#include "framework/Png.h"

namespace {

using namespace qv::art;

struct TOutput {
    const char* Name;
    int Width;
    int Height;
    std::function<TImageF()> Draw;
};

bool Write(const std::string& dir, const TOutput& out) {
    TImageF img = out.Draw();
    if (img.Width() != out.Width || img.Height() != out.Height) {
        std::fprintf(stderr, "quorvastel-artwork: %s came out %d x %d instead of %d x %d\n", out.Name, img.Width(),
                     img.Height(), out.Width, out.Height);
        return false;
    }
    qv::TPngResult r = qv::SavePng(dir + "/" + out.Name, img.ToBitmap());
    if (!r) {
        std::fprintf(stderr, "quorvastel-artwork: %s\n", r.Error.c_str());
        return false;
    }
    return true;
}

// The program's window icon among the game's pictures: the splash
// medallion boxed down to size × size on its white ground, one of 128, 64,
// 32 or 16 (512 divided evenly).
TImageF DrawAssetIcon(int size) {
    TImageF splash = DrawSplash();
    // The medallion fills the middle 474 pixels of the 512 square.
    TImageF square(512, 512, Rgb(255, 255, 255));
    square.PasteRect(splash, 2, 2, 474, 474, 19, 19);
    return square.Downsample(512 / size);
}

// The sizes desktops look for in an icon theme.
int WriteIcons(const std::string& themeDir) {
    const TImageF splash = DrawSplash();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string path =
            themeDir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/quorvastel-sudoku.png";
        std::string error;
        if (!SaveRgbaPng(path, DrawIcon(splash, size), error)) {
            std::fprintf(stderr, "quorvastel-artwork: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--icons") == 0) return WriteIcons(argv[2]);
    if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--preview") == 0)) {
        std::fprintf(stderr,
                     "usage: quorvastel-artwork OUTPUT_DIR [--preview FILE]\n"
                     "       quorvastel-artwork --icons THEME_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);

    // The OK button sits on the new-game panel, the others on the right panel.
    const std::vector<TOutput> outputs = {
        {"cell.png", 522, 58, DrawCellStrip},
        {"digits-blue.png", 522, 58, [] { return DrawDigitStrip(kDigitBlue); }},
        {"digits-red.png", 522, 58, [] { return DrawDigitStrip(kDigitRed); }},
        {"digits-green.png", 522, 58, [] { return DrawDigitStrip(kDigitGreen); }},
        {"notes.png", 522, 58, DrawNoteStrip},
        {"note-pad.png", 156, 78, DrawNotePad},
        {"alphabet.png", 2095, 39, DrawTextAlphabet},
        {"capitals.png", 1339, 36, DrawCapitalsAlphabet},
        {"led.png", 11, 10, DrawLed},
        {"board.png", 710, 768, DrawBoard},
        {"panel.png", 314, 768, DrawRightPanel},
        {"newgame-panel.png", 671, 674, DrawNewGamePanel},
        {"button-newgame.png", 272, 58, [] { return DrawButton(272, 58, "NEW GAME", TButtonLook::Normal, kGround); }},
        {"button-newgame-hot.png", 272, 58, [] { return DrawButton(272, 58, "NEW GAME", TButtonLook::Hot, kGround); }},
        {"button-check.png", 76, 33, [] { return DrawButton(76, 33, "CHECK", TButtonLook::Normal, kGround); }},
        {"button-check-hot.png", 76, 33, [] { return DrawButton(76, 33, "CHECK", TButtonLook::Hot, kGround); }},
        {"button-hint.png", 76, 33, [] { return DrawButton(76, 33, "HINT", TButtonLook::Normal, kGround); }},
        {"button-hint-hot.png", 76, 33, [] { return DrawButton(76, 33, "HINT", TButtonLook::Hot, kGround); }},
        {"button-ok.png", 76, 33, [] { return DrawButton(76, 33, "OK", TButtonLook::Normal, kFieldGrey); }},
        {"button-ok-hot.png", 76, 33, [] { return DrawButton(76, 33, "OK", TButtonLook::Hot, kFieldGrey); }},
        {"splash.png", 476, 476, DrawSplash},
        {"icon.png", 128, 128, [] { return DrawAssetIcon(128); }},
        {"icon-64.png", 64, 64, [] { return DrawAssetIcon(64); }},
        {"icon-32.png", 32, 32, [] { return DrawAssetIcon(32); }},
        {"icon-16.png", 16, 16, [] { return DrawAssetIcon(16); }},
    };
    bool ok = true;
    for (const TOutput& out : outputs) ok = Write(dir, out) && ok;
    if (!ok) return 1;

    if (argc == 4) {
        qv::TPngResult r = qv::SavePng(argv[3], ComposePreview(dir.c_str()).ToBitmap());
        if (!r) {
            std::fprintf(stderr, "quorvastel-artwork: %s\n", r.Error.c_str());
            return 1;
        }
    }
    return 0;
}
