// SPDX-License-Identifier: MIT
#include "KelMp3ID.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <limits>

namespace qv {

namespace {

// Offsets inside the 128-byte tag.
constexpr int kTitle = 3, kArtist = 33, kAlbum = 63, kYear = 93, kComment = 97;
constexpr int kTextWidth = 30, kYearWidth = 4;

// The bytes of a field up to its first zero byte; padding spaces stay.
std::string Field(const unsigned char* tag, int offset, int width) {
    const char* start = reinterpret_cast<const char*>(tag + offset);
    return std::string(start, strnlen(start, static_cast<std::size_t>(width)));
}

// Digits, perhaps with spaces around them; anything else is no year.
int32_t YearOf(const std::string& field) {
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string::npos) return 0;
    const std::size_t last = field.find_last_not_of(' ');
    int32_t year = 0;
    for (std::size_t i = first; i <= last; ++i) {
        if (field[i] < '0' || field[i] > '9') return 0;
        year = year * 10 + (field[i] - '0');
    }
    return year;
}

// A regular file only: a pipe or a device has no end to read a tag from,
// and opening a pipe could wait forever.
int OpenRegular(const std::string& path, off_t& size) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    size = st.st_size;
    return fd;
}

int32_t SizeProperty(off_t size) {
    return size > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                      : static_cast<int32_t>(size);
}

}  // namespace

KelMp3ID::KelMp3ID(TComponent* owner) : TComponent(owner) {}

void KelMp3ID::SetFileName(const std::string& name) {
    FFileName = name;
    if (FFileName.empty()) return;
    // Measuring and reading the tag both open the file; one pass does both.
    ReadTag();
}

void KelMp3ID::ReadTag() const {
    if (FFileName.empty()) return;
    off_t size = 0;
    const int fd = OpenRegular(FFileName, size);
    FFileSize = fd < 0 ? -1 : SizeProperty(size);
    unsigned char tag[kTagSize] = {};
    bool hasTag = false;
    if (fd >= 0) {
        hasTag = size >= kTagSize && pread(fd, tag, kTagSize, size - kTagSize) == kTagSize &&
                 std::memcmp(tag, "TAG", 3) == 0;
        close(fd);
    }
    if (!hasTag) {
        FTitle.clear();
        FArtist.clear();
        FAlbum.clear();
        FComment.clear();
        FYear = 0;
        return;
    }
    FTitle = Field(tag, kTitle, kTextWidth);
    FArtist = Field(tag, kArtist, kTextWidth);
    FAlbum = Field(tag, kAlbum, kTextWidth);
    FComment = Field(tag, kComment, kTextWidth);
    FYear = YearOf(Field(tag, kYear, kYearWidth));
}

std::string KelMp3ID::Title() const {
    ReadTag();
    return FTitle;
}

std::string KelMp3ID::Artist() const {
    ReadTag();
    return FArtist;
}

std::string KelMp3ID::Album() const {
    ReadTag();
    return FAlbum;
}

std::string KelMp3ID::Comment() const {
    ReadTag();
    return FComment;
}

int32_t KelMp3ID::Year() const {
    ReadTag();
    return FYear;
}

}  // namespace qv
