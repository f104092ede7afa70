#pragma once

namespace qv {

// The game's fixed texts, by name.
enum class TGameText {
    Time = 1,
    Numbers,
    Errors,
    Level,
    Table,
    ExitQuestion,
    ExitCaption,
    PlayerLabel,
};

// The languages of the text table; the game shows English.
enum class TLanguage { Italian = 1, English = 2 };

// Column 1 Italian and column 2 English; row and column 0 are unused, so a
// text's row is its TGameText value and its column its TLanguage value.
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

constexpr const char* GameText(TGameText text, TLanguage language) {
    return kGameTexts[static_cast<int>(text)][static_cast<int>(language)];
}

}  // namespace qv
