// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Bitmap.h"

namespace qv {

// A picture the game cannot do without is missing or unreadable.
class EAssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every bitmap of the game's windows, loaded once at start.
struct TGameAssets {
    TBitmap Board, Panel, Cell, DigitsBlue, DigitsRed, DigitsGreen, Alphabet, Capitals, Led;
    // The notes' small digits in their cells, and the note pad.
    TBitmap Notes, NotePad;
    TBitmap NewGamePanel, NewGame, NewGameHot, Check, CheckHot, Hint, HintHot, Ok, OkHot, Splash;
    // The program's icon, largest first.
    std::vector<TBitmap> Icon;

    // Loads from the folder; throws EAssetError naming the first bad file.
    static TGameAssets Load(const std::string& dir);
    // The artwork folder: next to the executable, in ../assets, or in the
    // installed share folder; empty when none exists.
    static std::string FindDir();
};

}  // namespace qv
