// SPDX-License-Identifier: MIT
#include "SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace qv {

namespace {

// Whatever lies beyond these is ignored, so a foreign or runaway file can
// never make us read unbounded memory.
constexpr std::size_t kMaxFileBytes = 1u << 20;
// A longer line is skipped on read, and Write refuses a value whose line would encode longer.
constexpr std::size_t kMaxLineBytes = 64u << 10;
constexpr std::size_t kMaxKeyNameBytes = 255;
constexpr std::size_t kMaxPathBytes = 4096;

// Only ASCII letters fold, so every other byte compares exactly.
char FoldChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Fold(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = FoldChar(c);
    return out;
}

// Splits on backslashes, drops empty parts (so leading, trailing and doubled
// separators are harmless) and rejects what a section header could not hold.
std::optional<std::string> TidyPath(std::string_view path) {
    std::string out;
    std::size_t start = 0;
    // The <= lets the text after the last separator count as a part; leading, doubled and trailing
    // separators in "\Software\\Q\" vanish, giving "Software\Q".
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (!part.empty()) {
            if (part.size() > kMaxKeyNameBytes) return std::nullopt;
            // Only printable ASCII is allowed, so the path can stand unescaped between the
            // header's brackets.
            for (unsigned char c : part)
                if (c < 0x20 || c > 0x7E) return std::nullopt;
            if (!out.empty()) out += '\\';
            out += part;
        }
        start = end + 1;
    }
    // A path of nothing but separators tidies to empty and is rejected like an overlong one.
    if (out.empty() || out.size() > kMaxPathBytes) return std::nullopt;
    return out;
}

// Names also escape the characters that would make their line look like a
// header, a comment or a different split at '='.
std::string Escape(std::string_view s, bool isName) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '\t':
                out += "\\t";
                continue;
            default:
                break;
        }
        bool special = isName && (c == '=' || c == '[' || c == ']' || c == ';' || c == '#');
        // Bytes outside printable ASCII, and the special name characters, become two hex digits:
        // 0xE9 gives \xE9 and, in a name, '=' gives \x3D.
        if (c < 0x20 || c >= 0x7F || special) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Fails on a lone trailing backslash, an unknown escape or a short or non-hex \x, and ReadModel
// then drops that line whole.
std::optional<std::string> Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size()) return std::nullopt;
        switch (s[i]) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'x': {
                // Both hex digits must lie inside s, at i + 1 and i + 2.
                if (i + 2 >= s.size()) return std::nullopt;
                int hi = HexDigit(s[i + 1]);
                int lo = HexDigit(s[i + 2]);
                if (hi < 0 || lo < 0) return std::nullopt;
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return out;
}

// from_chars takes no leading '+' or blanks and reports values beyond int as out of range, so
// those fail like trailing junk.
std::optional<int> ParseInteger(std::string_view s) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// The whole value line, without its newline.
std::string EncodeLine(const std::string& name, const std::variant<std::string, int>& data) {
    // For example name "Size" with 9 gives "Size=i:9", and with the text a, tab, b gives
    // "Size=s:a\tb".
    std::string line = Escape(name, true);
    if (const auto* text = std::get_if<std::string>(&data)) {
        line += "=s:";
        line += Escape(*text, false);
    } else {
        line += "=i:";
        line += std::to_string(std::get<int>(data));
    }
    return line;
}

// Reads at most kMaxFileBytes of a regular file; anything else (missing,
// unreadable, a directory, a pipe) reads as nothing. `cut` tells whether the
// file went on beyond what was read.
std::string ReadCapped(const std::string& file, bool& cut) {
    cut = false;
    std::string data;
    if (file.empty()) return data;
    // Non-blocking, so a FIFO in the file's place cannot hang the program.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return data;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return data;
    }
    // One byte beyond the cap is read so that a file longer than the cap can be told from one
    // exactly as long.
    data.resize(kMaxFileBytes + 1);
    std::size_t got = 0;
    while (got < data.size()) {
        ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        // Zero is end of file; any other error keeps what was read so far.
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > kMaxFileBytes) {
        cut = true;
        got = kMaxFileBytes;
    }
    data.resize(got);
    return data;
}

// Loops over partial writes and retries on EINTR; a write of zero bytes counts as failure rather
// than a reason to spin.
bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes a sibling temporary file, syncs it and renames it over the target,
// so a crash leaves either the old file or the new one, never half of one.
bool ReplaceFile(const std::string& file, const std::string& content) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = fs::path(file).parent_path();
    // A failure here is left for the open below to report.
    fs::create_directories(dir, ec);

    // The process id keeps two processes from sharing one temporary name.
    std::string temp = file + ".tmp." + std::to_string(::getpid());
    // O_NOFOLLOW keeps a symbolic link at the temporary name from redirecting the write, O_TRUNC
    // empties a leftover from an earlier run, and 0600 keeps the file to its owner.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    // The data is synced before the rename, or a crash could leave the target name on a file whose
    // contents never reached the disk.
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    // Close comes first in the expression so the descriptor is released even when the write
    // already failed.
    ok = (::close(fd) == 0) && ok;
    // rename replaces the target in one step; the temporary file sits beside it, so both are in
    // the same directory.
    if (ok) ok = ::rename(temp.c_str(), file.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable; a failure here no longer loses data.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace

TSettingsStore::~TSettingsStore() {
    try {
        // CloseKey flushes what is pending; a failed write only makes it return false, which is
        // dropped here.
        CloseKey();
    } catch (...) {
        // Nothing a destructor could do about it.
    }
}

std::string TSettingsStore::FilePath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // An empty or relative value fails the '/' test and falls back to HOME.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/quorvastel/settings";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/quorvastel/settings";
    return {};
}

TSettingsStore::TModel TSettingsStore::ReadModel(const std::string& file) {
    bool cut = false;
    const std::string data = ReadCapped(file, cut);
    TModel model;
    TSection* section = nullptr;  // none before the first good header or after a bad one

    std::size_t pos = 0;
    while (pos < data.size()) {
        std::size_t end = data.find('\n', pos);
        if (end == std::string::npos) {
            // After a cut, a last line without a newline is partial and is dropped; an uncut
            // file's unterminated last line still counts.
            if (cut) break;  // the cap cut this line short
            end = data.size();
        }
        std::string_view line(data.data() + pos, end - pos);
        pos = end + 1;
        // Overlong lines are skipped, never truncated, so a value is either read whole or missing.
        if (line.size() > kMaxLineBytes) continue;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;

        if (line[0] == '[') {
            // Any header line, good or bad, ends the previous section, so values under a bad
            // header are dropped until the next good one.
            section = nullptr;
            if (line.size() < 2 || line.back() != ']') continue;
            auto path = TidyPath(line.substr(1, line.size() - 2));
            if (!path) continue;
            // A repeated header with the same folded path merges into the first, which keeps its
            // spelling.
            auto [it, inserted] = model.try_emplace(Fold(*path));
            if (inserted) it->second.Path = *path;
            section = &it->second;
            continue;
        }
        if (!section) continue;

        // A raw control byte other than tab makes the line invalid, since Escape never writes one.
        bool control = false;
        for (unsigned char c : line)
            if (c < 0x20 && c != '\t') control = true;
        if (control) continue;
        // The first '=' splits name from value: names escape theirs, while texts may hold raw '='.
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view rest = line.substr(eq + 1);
        // The value must start with a type tag, "s:" for text or "i:" for integer; anything else
        // skips the line.
        if (rest.size() < 2 || rest[1] != ':') continue;
        auto name = Unescape(line.substr(0, eq));
        if (!name) continue;
        TData data;
        if (rest[0] == 's') {
            auto text = Unescape(rest.substr(2));
            if (!text) continue;
            data = std::move(*text);
        } else if (rest[0] == 'i') {
            auto number = ParseInteger(rest.substr(2));
            if (!number) continue;
            data = *number;
        } else {
            continue;
        }
        // Escaping widens bytes: a value whose line would come back too long
        // would vanish at the next rewrite, so it reads as missing already.
        if (EncodeLine(*name, data).size() > kMaxLineBytes) continue;
        // A later line with the same folded name replaces the data but keeps the first spelling.
        auto [it, inserted] = section->Values.try_emplace(Fold(*name));
        if (inserted) it->second.Name = std::move(*name);
        it->second.Data = std::move(data);
    }
    return model;
}

void TSettingsStore::ApplyChanges(TModel& model, const std::string& folded, const std::string& path, bool create,
                                  const std::map<std::string, std::optional<TEntry>>& changes) {
    // The section is made only for a creating open or at least one written value, so pure
    // deletions never bring back a section another writer removed.
    bool writes = create;
    for (const auto& [name, change] : changes)
        if (change) writes = true;
    if (writes) {
        auto [it, inserted] = model.try_emplace(folded);
        if (inserted) it->second.Path = path;
    }
    auto it = model.find(folded);
    if (it == model.end()) return;
    auto& values = it->second.Values;
    for (const auto& [name, change] : changes) {
        if (!change) {
            values.erase(name);
            continue;
        }
        auto [v, inserted] = values.try_emplace(name, *change);
        // An existing entry keeps the file's spelling of its name; only the data changes.
        if (!inserted) v->second.Data = change->Data;
    }
}

bool TSettingsStore::KeyPresent(const TModel& model, const std::string& folded) {
    if (model.count(folded)) return true;
    // A key also exists when only keys below it hold something.
    std::string prefix = folded + '\\';
    // Keys starting with prefix sort together right at lower_bound(prefix), so testing that one
    // entry is enough; for "software\q" it finds "software\q\sudoku" when that exists.
    auto it = model.lower_bound(prefix);
    return it != model.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

void TSettingsStore::Reset() {
    FKeyOpen = false;
    FFile.clear();
    FCurrentPath.clear();
    FCurrentFolded.clear();
    FModel.clear();
    FCreatePending = false;
    FChanges.clear();
}

bool TSettingsStore::OpenKey(const std::string& path, bool canCreate) {
    // The previous key is flushed by CloseKey; whether that write failed is not reported here.
    if (FKeyOpen) CloseKey();
    auto tidy = TidyPath(path);
    if (!tidy) return false;
    std::string file = FilePath();
    if (file.empty()) return false;  // nowhere to read from or write to

    TModel model = ReadModel(file);
    std::string folded = Fold(*tidy);
    bool exists = KeyPresent(model, folded);
    if (!exists && !canCreate) return false;

    FKeyOpen = true;
    FFile = std::move(file);
    FCurrentPath = std::move(*tidy);
    FCurrentFolded = std::move(folded);
    FModel = std::move(model);
    // A created key is only marked pending and given an empty section in FModel; the file is
    // untouched until Flush, which writes its header even with no values.
    FCreatePending = !exists;
    FChanges.clear();
    if (FCreatePending) FModel[FCurrentFolded].Path = FCurrentPath;
    return true;
}

bool TSettingsStore::Flush() {
    // Nothing pending means nothing to write, which counts as success.
    if (!FKeyOpen || (!FCreatePending && FChanges.empty())) return true;
    // Re-read just before replacing, so what others wrote since we opened survives.
    TModel merged = ReadModel(FFile);
    ApplyChanges(merged, FCurrentFolded, FCurrentPath, FCreatePending, FChanges);

    std::string content;
    // Sections come out in folded-path order with a blank line between them, values in folded-name
    // order, each under its first spelling.
    for (const auto& [folded, section] : merged) {
        if (!content.empty()) content += '\n';
        content += '[' + section.Path + "]\n";
        for (const auto& [name, entry] : section.Values) content += EncodeLine(entry.Name, entry.Data) + '\n';
    }
    // A file we could not read back whole would lose values on the next read.
    if (content.size() > kMaxFileBytes || !ReplaceFile(FFile, content)) return false;

    // Only a successful replace gets here; on failure FModel, FChanges and FCreatePending stay as
    // they were for the next try. Taking the merged model makes values others wrote since opening
    // readable.
    FModel = std::move(merged);
    FCreatePending = false;
    FChanges.clear();
    return true;
}

bool TSettingsStore::CloseKey() {
    bool ok = Flush();
    // Reset runs even after a failed Flush, so those changes are gone.
    Reset();
    return ok;
}

bool TSettingsStore::KeyExists(const std::string& path) const {
    auto tidy = TidyPath(path);
    if (!tidy) return false;
    // With no key open and no home, FilePath is empty and ReadCapped reads nothing, so every key
    // reads as missing.
    TModel model = ReadModel(FKeyOpen ? FFile : FilePath());
    // Pending changes count, so a key created by OpenKey but not yet flushed already exists.
    if (FKeyOpen) ApplyChanges(model, FCurrentFolded, FCurrentPath, FCreatePending, FChanges);
    return KeyPresent(model, Fold(*tidy));
}

const TSettingsStore::TEntry* TSettingsStore::Find(const std::string& name) const {
    // With no key open FModel is empty, so this finds nothing.
    auto section = FModel.find(FCurrentFolded);
    if (section == FModel.end()) return nullptr;
    auto value = section->second.Values.find(Fold(name));
    return value == section->second.Values.end() ? nullptr : &value->second;
}

const TSettingsStore::TEntry* TSettingsStore::FindOpen(const std::string& name) const {
    if (!FKeyOpen)
        throw ESettingsError(TSettingsErrorKind::NoKeyOpen, "no settings key is open to read '" + name + "'");
    return Find(name);
}

bool TSettingsStore::ValueExists(const std::string& name) const { return FKeyOpen && Find(name); }

bool TSettingsStore::DeleteValue(const std::string& name) {
    // Only a value seen in FModel can be deleted; the nullopt in FChanges makes Flush erase it
    // from the re-read file too.
    if (!FKeyOpen || !Find(name)) return false;
    std::string folded = Fold(name);
    FModel[FCurrentFolded].Values.erase(folded);
    FChanges[folded] = std::nullopt;
    return true;
}

std::string TSettingsStore::ReadString(const std::string& name) const {
    const TEntry* entry = FindOpen(name);
    // A missing value is the empty text, whereas ReadInteger throws.
    if (!entry) return {};
    if (const auto* text = std::get_if<std::string>(&entry->Data)) return *text;
    throw ESettingsError(TSettingsErrorKind::WrongType, "settings value '" + name + "' is an integer, not a text");
}

int TSettingsStore::ReadInteger(const std::string& name) const {
    const TEntry* entry = FindOpen(name);
    if (!entry) throw ESettingsError(TSettingsErrorKind::NotFound, "settings value '" + name + "' does not exist");
    if (const auto* number = std::get_if<int>(&entry->Data)) return *number;
    throw ESettingsError(TSettingsErrorKind::WrongType, "settings value '" + name + "' is a text, not an integer");
}

std::optional<std::string> TSettingsStore::TryReadString(const std::string& name) const {
    const TEntry* entry = FKeyOpen ? Find(name) : nullptr;
    if (!entry) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&entry->Data)) return *text;
    return std::nullopt;
}

std::optional<int> TSettingsStore::TryReadInteger(const std::string& name) const {
    const TEntry* entry = FKeyOpen ? Find(name) : nullptr;
    if (!entry) return std::nullopt;
    if (const auto* number = std::get_if<int>(&entry->Data)) return *number;
    return std::nullopt;
}

void TSettingsStore::Write(const std::string& name, TData data) {
    // The overlong check below uses the name as given; an earlier spelling of the same folded name
    // encodes to the same length, since folding only changes ASCII letter case.
    if (!FKeyOpen)
        throw ESettingsError(TSettingsErrorKind::NoKeyOpen, "no settings key is open to write '" + name + "'");
    // A line the reader would skip as overlong would silently lose the value.
    if (EncodeLine(name, data).size() > kMaxLineBytes)
        throw ESettingsError(TSettingsErrorKind::TooLarge, "settings value '" + name + "' is too large to store");

    std::string folded = Fold(name);
    // operator[] makes the section when the key existed only through keys below it; the next line
    // gives it the open path.
    auto& section = FModel[FCurrentFolded];
    if (section.Path.empty()) section.Path = FCurrentPath;
    auto it = section.Values.find(folded);
    // The comparison is against FModel as of the open or the last Flush, so rewriting that value
    // records nothing even if another writer has changed the file since.
    if (it != section.Values.end() && it->second.Data == data) return;  // unchanged: nothing to write

    // An existing value keeps its first spelling; a new one takes the name as given.
    TEntry entry{it != section.Values.end() ? it->second.Name : name, std::move(data)};
    section.Values[folded] = entry;
    // Changes are keyed by folded name, so the last write or delete of a name is the one Flush
    // applies.
    FChanges[folded] = std::move(entry);
}

void TSettingsStore::WriteString(const std::string& name, const std::string& value) { Write(name, value); }

void TSettingsStore::WriteInteger(const std::string& name, int value) { Write(name, value); }

}  // namespace qv
