// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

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
// A UTF-8 byte-order mark an editor put at the start is passed over.
inline constexpr const char* kScoreFileName = "punteggi.txt";
inline constexpr int kHighScoreRows = 20;

// What a record's fields hold: a name of 12 characters, a level of one digit
// (0 to 5; a game with none known plays at 1), a table of seven digits.
inline constexpr std::size_t kRecordNameWidth = 12;
inline constexpr int kLowestLevel = 0;
inline constexpr int kHighestLevel = 5;
inline constexpr int kDefaultLevel = 1;
inline constexpr int kLargestTableNumber = 9999999;

enum class TGameOutcome { Abandoned, Solved };

struct TScoreRecord {
    std::string PlayerName;
    TGameOutcome Outcome = TGameOutcome::Abandoned;
    int Level = 0;
    int TableNumber = 0;
    int ElapsedTenths = 0;
    int ChecksLeft = 0;
};

// The record's line, CR LF included. A control character in the name (a line
// break, a NUL) is written as a space: nothing breaks the line.
std::string FormatScoreRecord(const TScoreRecord& r);
// "HH:MM:SS:TT" of a time in tenths of a second.
std::string FormatRecordTime(int tenths);

// Why a record could not be stored, as the player is told it.
enum class TScoreFault {
    None,
    DiskFull,
    QuotaUsedUp,
    ReadOnlyDisk,
    FolderNotWritable,
    FileNotWritable,
    FolderInTheWay,  // a folder stands under the file's name
    NotAFile,        // a device, a pipe, anything but a plain file
    FolderMissing,
    FileTooLarge,
    DiskError,
    Other,  // the system's own words (Error) tell the rest
};

struct TScoreWriteResult {
    TScoreFault Fault = TScoreFault::None;
    int Error = 0;     // the system's error number behind Fault, 0 when none
    std::string Path;  // the file the record was meant for, as a full path
    explicit operator bool() const { return Fault == TScoreFault::None; }
};

// The file operations an append goes through: the system's own, unless a
// test puts in one that fails where it likes. Each returns what the system
// call returns and sets errno as it does.
class TScoreFileIo {
public:
    virtual ~TScoreFileIo() = default;
    virtual int Open(const std::string& path, int flags);
    virtual ssize_t Write(int fd, const char* data, std::size_t size);
    virtual int Sync(int fd);
    virtual int Truncate(int fd, off_t size);
    virtual int Close(int fd);
    static TScoreFileIo& System();
};

// Appends one record whole or not at all: on a failed or short write the
// file is cut back to its size before, and a file whose last line has no
// line end gets one first, so a damaged line never runs into the record.
// Written with a single write under a lock shared by every instance of the
// game, so records of games ending at once never interleave. On failure says
// so on stderr and tells why.
TScoreWriteResult AppendScoreLine(const std::string& path, const std::string& line,
                                  TScoreFileIo& io = TScoreFileIo::System());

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

// A player name as a record can hold it, whatever it came from: only what
// the new-game panel's name field takes (capitals, digits and spaces; small
// letters become capitals), cut to the name field's width.
std::string CleanPlayerName(std::string_view name);
// A level or table number stored as text, read as its leading digits;
// nullopt when there are none or the value does not fit a record.
std::optional<int> StoredLevel(std::string_view text);
std::optional<int> StoredTableNumber(std::string_view text);

}  // namespace qv
