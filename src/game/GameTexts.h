#pragma once

namespace qv {

// The game's fixed texts, column 1 Italian and column 2 English; entries and
// columns count from 1.
inline constexpr int kGameTextCount = 8;
inline constexpr const char* kGameTexts[kGameTextCount + 1][3] = {
    {"", "", ""},
    {"", "Tempo:", "Time:"},
    {"", "Numeri:", "Numbers:"},
    {"", "Errori:", "Errors:"},
    {"", "Livello:", "Level:"},
    {"", "Set:", "Table:"},
    {"", "Sei sicuro di voler terminare la partita?", "Are You sure you want to exit the game?"},
    {"", "Avvertimento", "Warning"},
    {"", "Nome Giocatore:", "Player Name:"},
};

}  // namespace qv
