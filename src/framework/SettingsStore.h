// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace qv {

enum class TSettingsErrorKind {
    NotFound,   // the value does not exist
    WrongType,  // the value exists with the other type (text vs integer)
    NoKeyOpen,  // a value was read or written with no key open
    TooLarge,   // the name or text is too long to be stored
};

// Raised by the throwing reads and by writes the store cannot take; never
// raised for a file that cannot be read or written.
class ESettingsError : public std::runtime_error {
public:
    ESettingsError(TSettingsErrorKind kind, const std::string& message) : std::runtime_error(message), FKind(kind) {}
    TSettingsErrorKind Kind() const { return FKind; }

private:
    TSettingsErrorKind FKind;
};

// The per-user settings store: keys are backslash paths under the user's
// root (`Software\Quorvastel\Sudoku`) holding text and integer values. Key
// and value names compare without regard to ASCII case and keep the case they
// were first written with.
//
// Everything lives in one line-based text file, FilePath(). The file is read
// when a key is opened; changes stay in memory until Flush() or CloseKey(),
// which re-read the file, lay this key's changes over it (other keys and
// values written meanwhile by someone else survive) and replace it
// atomically. A damaged file reads as missing values and never crashes.
class TSettingsStore {
public:
    TSettingsStore() = default;
    TSettingsStore(const TSettingsStore&) = delete;
    TSettingsStore& operator=(const TSettingsStore&) = delete;
    // Writes what is pending, as CloseKey does; errors are lost here.
    ~TSettingsStore();

    // `$XDG_CONFIG_HOME/quorvastel/settings`, or `~/.config/...` when that
    // variable is unset, empty or relative; empty when there is no home either.
    static std::string FilePath();

    // Opens the key (a key exists when it or any key below it holds
    // something); creates it when missing and canCreate. False for a missing
    // key without canCreate, a malformed path, or creating with nowhere to
    // store it. Any key open before is closed first.
    bool OpenKey(const std::string& path, bool canCreate);
    // Writes the pending changes and closes the key. False when they could
    // not be written; the changes are dropped either way.
    bool CloseKey();
    // Writes the pending changes now and keeps the key open. True when there
    // was nothing to write or it was written; on failure the changes stay
    // pending for the next try.
    bool Flush();

    bool HasOpenKey() const { return FKeyOpen; }
    // The path of the open key as it was given to OpenKey, tidied.
    const std::string& CurrentPath() const { return FCurrentPath; }

    // Looks in the file (plus this store's pending changes), not only the open key.
    bool KeyExists(const std::string& path) const;
    bool ValueExists(const std::string& name) const;
    // False when there was no such value.
    bool DeleteValue(const std::string& name);

    // A missing value reads as the empty text; an integer value throws WrongType.
    std::string ReadString(const std::string& name) const;
    // A missing value throws NotFound; a text value throws WrongType.
    int ReadInteger(const std::string& name) const;
    // Nullopt for a missing value, a value of the other type, or no open key.
    std::optional<std::string> TryReadString(const std::string& name) const;
    std::optional<int> TryReadInteger(const std::string& name) const;

    // Texts are byte strings and are kept byte for byte. A write replaces a
    // value of either type; writing the value already there changes nothing.
    void WriteString(const std::string& name, const std::string& value);
    void WriteInteger(const std::string& name, int value);

private:
    using TData = std::variant<std::string, int>;
    struct TEntry {
        std::string Name;  // as first written
        TData Data;
    };
    struct TSection {
        std::string Path;                      // as first written
        std::map<std::string, TEntry> Values;  // by folded name
    };
    using TModel = std::map<std::string, TSection>;  // by folded path

    static TModel ReadModel(const std::string& file);
    static void ApplyChanges(TModel& model, const std::string& folded, const std::string& path, bool create,
                             const std::map<std::string, std::optional<TEntry>>& changes);
    static bool KeyPresent(const TModel& model, const std::string& folded);

    const TEntry* Find(const std::string& name) const;
    const TEntry* FindOpen(const std::string& name) const;
    void Write(const std::string& name, TData data);
    void Reset();

    bool FKeyOpen = false;
    std::string FFile;           // resolved when the key was opened
    std::string FCurrentPath;    // tidied path of the open key
    std::string FCurrentFolded;  // the same, case-folded
    TModel FModel;               // the file as read, with this store's changes
    bool FCreatePending = false;
    std::map<std::string, std::optional<TEntry>> FChanges;  // by folded name; nullopt deletes
};

}  // namespace qv
