// SPDX-License-Identifier: MIT
#include "game/model/ScoreFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace qv {

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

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
    std::string text = (r.PlayerName + std::string(16, ' ')).substr(0, 12);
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

bool AppendScoreLine(const std::string& path, const std::string& line) {
    // O_APPEND makes the single write land whole at the end, even with two
    // games ending at the same moment.
    int fd = OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT);
    if (fd < 0) {
        std::fprintf(stderr, "quorvastel: score not saved, cannot open %s: %s\n", path.c_str(),
                     errno ? std::strerror(errno) : "not a plain file");
        return false;
    }
    ssize_t n;
    do {
        n = ::write(fd, line.data(), line.size());
    } while (n < 0 && errno == EINTR);
    int err = errno;
    bool ok = n == static_cast<ssize_t>(line.size());
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok)
        std::fprintf(stderr, "quorvastel: score not saved, cannot write %s: %s\n", path.c_str(),
                     n >= 0 ? "short write" : std::strerror(err));
    return ok;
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
    while ((got = std::fread(buf.data(), 1, buf.size(), file)) > 0) {
        std::size_t pos = 0;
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

}  // namespace qv
