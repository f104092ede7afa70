// SPDX-License-Identifier: MIT
#include "game/model/ScoreFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace qv {

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// What an editor may put before the first line; readers pass over it.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Opens the score file only when it is a plain file. A named pipe, a device or
// a directory of that name counts as a file that cannot be opened, and the
// open never waits: a pipe with nobody at the other end would block for ever.
// -1 on failure, with errno 0 when the name is there but no plain file.
int OpenRegularFile(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = 0;
        return -1;
    }
    // A plain file never blocks; reads and writes go on as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

std::string FormatRecordTime(int tenths) {
    int hh = tenths / 36000;
    int mm = (tenths - hh * 36000) / 600;
    int ss = (tenths - hh * 36000 - mm * 600) / 10;
    int tt = tenths - hh * 36000 - mm * 600 - ss * 10;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d:%02d", hh, mm, ss, tt);
    return buf;
}

std::string FormatScoreRecord(const TScoreRecord& r) {
    std::string text = (r.PlayerName + std::string(16, ' ')).substr(0, kRecordNameWidth);
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    text += r.Outcome == TGameOutcome::Solved ? ",1," : ",0,";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d,%07d,", r.Level, r.TableNumber);
    text += buf;
    text += FormatRecordTime(r.ElapsedTenths);
    std::snprintf(buf, sizeof buf, ",%d", r.ChecksLeft);
    text += buf;
    text += "\r\n";
    return text;
}

int TScoreFileIo::Open(const std::string& path, int flags) { return ::open(path.c_str(), flags, 0644); }
ssize_t TScoreFileIo::Write(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }
int TScoreFileIo::Sync(int fd) { return ::fdatasync(fd); }
int TScoreFileIo::Truncate(int fd, off_t size) { return ::ftruncate(fd, size); }
int TScoreFileIo::Close(int fd) { return ::close(fd); }

TScoreFileIo& TScoreFileIo::System() {
    static TScoreFileIo io;
    return io;
}

namespace {

TScoreFault FaultOf(int err, const std::string& path) {
    switch (err) {
        case ENOSPC:
            return TScoreFault::DiskFull;
        case EDQUOT:
            return TScoreFault::QuotaUsedUp;
        case EROFS:
            return TScoreFault::ReadOnlyDisk;
        case EACCES:
        case EPERM: {
            // Refused: the file itself when it is there, else the folder
            // that would have to take a new one.
            struct stat st {};
            return ::lstat(path.c_str(), &st) == 0 ? TScoreFault::FileNotWritable : TScoreFault::FolderNotWritable;
        }
        case EISDIR:
            return TScoreFault::FolderInTheWay;
        case ENXIO:
        case ENODEV:
            return TScoreFault::NotAFile;
        case ENOENT:
        case ENOTDIR:
            return TScoreFault::FolderMissing;
        case EFBIG:
            return TScoreFault::FileTooLarge;
        case EIO:
            return TScoreFault::DiskError;
        default:
            return TScoreFault::Other;
    }
}

// The file as the player can find it: the name is relative to the folder the
// game was started in.
std::string FullPath(const std::string& path) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.string();
}

// Other instances of the game append under the same lock, so a record taken
// back never takes theirs along. A lock held for a second means a stuck
// holder: the record goes in without it.
void LockForAppend(int fd) {
    for (int i = 0; i < 100; ++i) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
        ::usleep(10000);
    }
}

// What must go before a record so that it starts a line of its own: nothing
// after a line end or a lone byte-order mark, the missing line feed after a
// carriage return, else a whole line end. A file that cannot be read back
// gets one whenever it is not empty: an empty line is skipped by every reader.
std::string LineEndBefore(int fd, off_t size, bool readable) {
    if (size == 0) return {};
    char tail[3] = {};
    const off_t n = std::min<off_t>(size, 3);
    if (!readable || ::pread(fd, tail, static_cast<std::size_t>(n), size - n) != n) return "\r\n";
    const char last = tail[n - 1];
    if (last == '\n') return {};
    if (last == '\r') return "\n";
    if (size == 3 && std::string_view(tail, 3) == kUtf8Bom) return {};
    return "\r\n";
}

}  // namespace

TScoreWriteResult AppendScoreLine(const std::string& path, const std::string& line, TScoreFileIo& io) {
    TScoreWriteResult result;
    auto fail = [&](TScoreFault fault, int err, const char* doing) {
        result.Fault = fault;
        result.Error = err;
        result.Path = FullPath(path);
        std::fprintf(stderr, "quorvastel: score not saved, cannot %s %s: %s\n", doing, path.c_str(),
                     err ? std::strerror(err) : "not a plain file");
        return result;
    };
    // Opened without waiting (a pipe of that name would block for ever) and
    // for reading too, to look at the file's last bytes.
    const int flags = O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    bool readable = true;
    int fd = io.Open(path, O_RDWR | flags);
    if (fd < 0 && (errno == EACCES || errno == EPERM)) {
        readable = false;
        fd = io.Open(path, O_WRONLY | flags);
    }
    if (fd < 0) {
        const int err = errno;
        return fail(FaultOf(err, path), err, "open");
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        io.Close(fd);
        return fail(S_ISDIR(st.st_mode) ? TScoreFault::FolderInTheWay : TScoreFault::NotAFile, 0, "open");
    }
    // A plain file never blocks; writes go on as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    LockForAppend(fd);
    // The size under the lock is where the record begins.
    const off_t before = ::fstat(fd, &st) == 0 ? st.st_size : 0;
    const std::string bytes = LineEndBefore(fd, before, readable) + line;

    int err = 0;
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = io.Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Nothing more goes in: a write of nothing means no room either.
            err = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Some disks (network, quota) say no only when the data is flushed.
    if (!err && io.Sync(fd) != 0 && errno != EINVAL) err = errno;
    if (err) {
        // Whatever part of the record went in comes out again.
        if (io.Truncate(fd, before) != 0)
            std::fprintf(stderr, "quorvastel: cannot take a partial record back out of %s: %s\n", path.c_str(),
                         std::strerror(errno));
        io.Close(fd);
        return fail(FaultOf(err, path), err, "write");
    }
    if (io.Close(fd) != 0) {
        err = errno;
        return fail(FaultOf(err, path), err, "write");
    }
    return result;
}

bool ForEachScoreLine(const std::string& path, const std::function<void(std::string_view)>& f) {
    int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0) return false;
    FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        return false;
    }
    // Pieces as a 256-byte line buffer would give them: up to 255 bytes,
    // ending after a line feed.
    static constexpr std::size_t kPiece = 255;
    std::vector<char> buf(1 << 16);
    std::string carry;
    std::size_t got;
    bool first = true;
    while ((got = std::fread(buf.data(), 1, buf.size(), file)) > 0) {
        std::size_t pos = 0;
        if (first && std::string_view(buf.data(), got).starts_with(kUtf8Bom)) pos = kUtf8Bom.size();
        first = false;
        while (pos < got) {
            std::size_t room = kPiece - carry.size();
            std::size_t avail = std::min(room, got - pos);
            const char* start = buf.data() + pos;
            const void* nl = std::memchr(start, '\n', avail);
            if (nl) {
                std::size_t len = static_cast<const char*>(nl) - start + 1;
                if (carry.empty()) {
                    f(std::string_view(start, len));
                } else {
                    carry.append(start, len);
                    f(carry);
                    carry.clear();
                }
                pos += len;
            } else if (avail == room) {
                carry.append(start, avail);
                f(carry);
                carry.clear();
                pos += avail;
            } else {
                carry.append(start, avail);
                pos += avail;
            }
        }
    }
    if (!carry.empty()) f(carry);
    std::fclose(file);
    return true;
}

bool HighScoreKeyLess(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(Upper(a[i])), y = static_cast<unsigned char>(Upper(b[i]));
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

std::optional<std::vector<std::string>> ReadHighScoreKeys(const std::string& path, int level, std::size_t limit) {
    std::vector<std::string> best;  // sorted, at most `limit`
    if (limit == 0) return best;
    std::string key;
    bool opened = ForEachScoreLine(path, [&](std::string_view line) {
        if (line.empty() || line[0] == '/' || line.size() < 36) return;
        if (line[13] != '1') return;
        if (!(line[15] >= '0' && line[15] <= '9') || line[15] - '0' != level) return;
        key.assign(line.substr(25, 11));
        key.append(line.substr(0, line.size() - 2));
        if (best.size() == limit && !HighScoreKeyLess(key, best.back())) return;
        // After equal keys already kept, so the file's order stands.
        auto at = std::upper_bound(best.begin(), best.end(), key,
                                   [](const std::string& a, const std::string& b) { return HighScoreKeyLess(a, b); });
        best.insert(at, key);
        if (best.size() > limit) best.pop_back();
    });
    if (!opened) return std::nullopt;
    return best;
}

std::vector<std::string> BuildHighScoreRows(const std::vector<std::string>& keys,
                                            const std::function<int(std::string_view)>& textWidth) {
    static const char* const kColours[4] = {"&c255,255,0;", "&c255,255,255;", "&c255,0,0;", "&c0,255,0;"};
    std::vector<std::string> rows;
    int wSpace = std::max(1, textWidth(" "));
    for (int i = 0; i < kHighScoreRows; ++i) {
        std::string name, time;
        if (i < static_cast<int>(keys.size())) {
            const std::string& k = keys[static_cast<std::size_t>(i)];
            name = k.size() > 11 ? k.substr(11, 12) : std::string();
            time = k.substr(0, 11);
        } else {
            char buf[32];
            std::snprintf(buf, sizeof buf, "Player %2d", i + 1);
            name = buf;
            time = "99:99:99:99";
        }
        int n = (205 - textWidth(name) - textWidth(time)) / wSpace;
        if (n > 0) name.append(static_cast<std::size_t>(n), ' ');
        rows.push_back(kColours[i % 4] + name + time);
    }
    return rows;
}

std::optional<TPlayerStats> CountPlayerStats(const std::string& path, const std::string& playerName) {
    std::string key = playerName + std::string(20, ' ');
    key.resize(12);
    for (char& c : key) c = Upper(c);
    TPlayerStats stats;
    bool opened = ForEachScoreLine(path, [&](std::string_view line) {
        if (line.size() < 12) return;
        for (std::size_t i = 0; i < 12; ++i)
            if (Upper(line[i]) != key[i]) return;
        ++stats.Played;
        if (line.size() > 13 && line[13] == '1') ++stats.Won;
    });
    if (!opened) return std::nullopt;
    return stats;
}

int LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(v);
}

std::string CleanPlayerName(std::string_view name) {
    std::string clean;
    for (char c : name) {
        if (clean.size() == kRecordNameWidth) break;
        c = Upper(c);
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') clean += c;
    }
    return clean;
}

namespace {

std::optional<int> StoredNumber(std::string_view text, int lowest, int highest) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos || text[i] < '0' || text[i] > '9') return std::nullopt;
    int value = LeadingNumber(text);
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> StoredLevel(std::string_view text) { return StoredNumber(text, kLowestLevel, kHighestLevel); }

std::optional<int> StoredTableNumber(std::string_view text) { return StoredNumber(text, 0, kLargestTableNumber); }

}  // namespace qv
