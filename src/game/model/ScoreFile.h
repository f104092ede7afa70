// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The score file: one line per ended game, appended and never rewritten.
// Lines are read as fixed-size pieces of at most 255 characters, each piece
// ending at (and including) a line feed, so every reader sees the same lines.
inline constexpr const char* kScoreFileName = "punteggi.txt";
inline constexpr int kHighScoreRows = 20;

enum class TGameOutcome { Abandoned, Solved };

struct TScoreRecord {
    std::string PlayerName;
    TGameOutcome Outcome = TGameOutcome::Abandoned;
    int Level = 0;
    int TableNumber = 0;
    int ElapsedTenths = 0;
    int ChecksLeft = 0;
};

// The record's line, CR LF included.
std::string FormatScoreRecord(const TScoreRecord& r);
// "HH:MM:SS:TT" of a time in tenths of a second.
std::string FormatRecordTime(int tenths);

// Appends one line with a single write, so records of two games ending at
// once never interleave. On failure says so on stderr and returns false.
bool AppendScoreLine(const std::string& path, const std::string& line);

// Calls f for each line piece of the file; false when it cannot be opened.
bool ForEachScoreLine(const std::string& path, const std::function<void(std::string_view)>& f);

// The sort keys of the solved games of a level, fastest first, at most
// `limit` of them; equal keys (ignoring case) keep the file's order.
// nullopt when the file cannot be read.
std::optional<std::vector<std::string>> ReadHighScoreKeys(const std::string& path, int level,
                                                          std::size_t limit = kHighScoreRows);

// Case-insensitive order of two keys, as the high-score list sorts them.
bool HighScoreKeyLess(std::string_view a, std::string_view b);

// The 20 rows of the list, colour code included, with the name padded by
// whole spaces so the time ends at most 205 pixels from the text's start.
std::vector<std::string> BuildHighScoreRows(const std::vector<std::string>& keys,
                                            const std::function<int(std::string_view)>& textWidth);

struct TPlayerStats {
    int Played = 0;
    int Won = 0;
};
// Games played and won by a name (first 12 characters, ignoring case), over
// every level and table. nullopt when the file cannot be read.
std::optional<TPlayerStats> CountPlayerStats(const std::string& path, const std::string& playerName);

// The decimal value of a text's leading digits after leading spaces; 0 when
// there are none. Saturates instead of overflowing.
int LeadingNumber(std::string_view text);

}  // namespace qv
