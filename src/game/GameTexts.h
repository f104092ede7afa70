// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>

namespace qv {

// Every text the game shows or asks, by name. The first eight keep the
// numbers of the original text table.
enum class TGameText {
    // The captions of the status panel.
    Time = 1,
    Numbers,
    Errors,
    Level,
    Table,
    // The question before a running game is left, and its box's caption.
    ExitQuestion,
    ExitCaption,
    // The player line under the board, before the name.
    PlayerLabel,
    // The caption over the high-score list.
    HighScores,
    // The new-game panel: the name field before it is filled, and the
    // labels of the player's statistics.
    PlayerField,
    PlayerStats,
    Played,
    Success,
    Percentage,
    // The box of a failed generation: its text and its caption.
    GenerationError,
    GenerationErrorCaption,
    // The program's title: the windows' and the message boxes' caption.
    Title,
    // Start-up fails without the artwork folder.
    ArtworkMissing,
    // The box of a record that could not be stored: its caption, the text
    // before the file's name, the word before the reason, and the reasons.
    RecordNotStoredCaption,
    RecordNotStored,
    RecordNotStoredBecause,
    ReasonDiskFull,
    ReasonQuotaUsedUp,
    ReasonReadOnlyDisk,
    ReasonFolderNotWritable,
    ReasonFileNotWritable,
    ReasonFolderInTheWay,
    ReasonNotAFile,
    ReasonFolderMissing,
    ReasonFileTooLarge,
    ReasonDiskError,
    // Before the system's own words, for a reason without a text of ours.
    ReasonOther,
    // The word over the board while the game is paused.
    Paused,
};
// The last name; a new one goes before it or moves this along.
inline constexpr TGameText kLastGameText = TGameText::Paused;

// The languages of the table, numbered as its columns. The game chooses one
// at start-up, from the player's environment (GameLanguage.h).
enum class TLanguage { Italian = 1, English = 2 };
inline constexpr int kLanguageCount = 2;

struct TGameTextRow {
    TGameText Name;
    std::array<const char*, kLanguageCount> Text;  // Italian, English
};

// Texts the game has in one language only stand the same in every column.
// The display-mode messages are not here: they are the display switch's own
// (framework/Display.h), in Italian whatever the language.
inline constexpr TGameTextRow kGameTexts[] = {
    {TGameText::Time, {"Tempo:", "Time:"}},
    {TGameText::Numbers, {"Numeri:", "Numbers:"}},
    {TGameText::Errors, {"Errori:", "Errors:"}},
    {TGameText::Level, {"Livello:", "Level:"}},
    {TGameText::Table, {"Set:", "Table:"}},
    {TGameText::ExitQuestion, {"Sei sicuro di voler terminare la partita?", "Are You sure you want to exit the game?"}},
    {TGameText::ExitCaption, {"Avvertimento", "Warning"}},
    {TGameText::PlayerLabel, {"Nome Giocatore:", "Player Name:"}},
    {TGameText::HighScores, {"High Scores", "High Scores"}},
    {TGameText::PlayerField, {"PLAYER", "PLAYER"}},
    {TGameText::PlayerStats, {"PLAYER Stats", "PLAYER Stats"}},
    {TGameText::Played, {"PLAYED", "PLAYED"}},
    {TGameText::Success, {"SUCCESS", "SUCCESS"}},
    {TGameText::Percentage, {"Percentual", "Percentual"}},
    {TGameText::GenerationError, {"Errore", "Errore"}},
    {TGameText::GenerationErrorCaption, {"Errore", "Errore"}},
    {TGameText::Title, {"Quorvastel Sudoku Version 1.00", "Quorvastel Sudoku Version 1.00"}},
    {TGameText::ArtworkMissing,
     {"artwork folder \"assets\" not found next to the program",
      "artwork folder \"assets\" not found next to the program"}},
    {TGameText::RecordNotStoredCaption, {"Punteggio non salvato", "Score not saved"}},
    {TGameText::RecordNotStored,
     {"Il risultato di questa partita non \xE8 stato salvato nel file",
      "The result of this game could not be saved in the file"}},
    {TGameText::RecordNotStoredBecause, {"perch\xE9", "because"}},
    {TGameText::ReasonDiskFull, {"il disco \xE8 pieno", "the disk is full"}},
    {TGameText::ReasonQuotaUsedUp,
     {"lo spazio su disco concesso all'utente \xE8 esaurito", "your share of the disk is used up"}},
    {TGameText::ReasonReadOnlyDisk, {"il disco si pu\xF2 solo leggere", "the disk can only be read"}},
    {TGameText::ReasonFolderNotWritable, {"la cartella non si pu\xF2 scrivere", "the folder cannot be written"}},
    {TGameText::ReasonFileNotWritable, {"il file non si pu\xF2 scrivere", "the file cannot be written"}},
    {TGameText::ReasonFolderInTheWay,
     {"al suo posto c'\xE8 una cartella con lo stesso nome", "a folder of the same name stands in its place"}},
    {TGameText::ReasonNotAFile,
     {"con quel nome c'\xE8 qualcosa che non \xE8 un file", "what stands under that name is not a file"}},
    {TGameText::ReasonFolderMissing, {"la cartella non esiste pi\xF9", "the folder no longer exists"}},
    {TGameText::ReasonFileTooLarge, {"il file \xE8 troppo grande", "the file is too large"}},
    {TGameText::ReasonDiskError, {"il disco ha segnalato un errore", "the disk reported an error"}},
    {TGameText::ReasonOther, {"il sistema ha risposto:", "the system answered:"}},
    {TGameText::Paused, {"In pausa", "Paused"}},
};

// A text in the given language.
constexpr const char* GameText(TGameText text, TLanguage language) {
    return kGameTexts[static_cast<int>(text) - 1].Text[static_cast<std::size_t>(static_cast<int>(language) - 1)];
}

// Each row sits where its name says, every name has a row and every row
// every language, so a forgotten entry stops the build.
constexpr bool GameTextTableIsWhole() {
    constexpr int rows = static_cast<int>(sizeof kGameTexts / sizeof kGameTexts[0]);
    if (rows != static_cast<int>(kLastGameText)) return false;
    for (int i = 0; i < rows; ++i) {
        if (static_cast<int>(kGameTexts[i].Name) != i + 1) return false;
        for (const char* t : kGameTexts[i].Text)
            if (!t || !*t) return false;
    }
    return true;
}
static_assert(GameTextTableIsWhole());

}  // namespace qv
