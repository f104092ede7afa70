// SPDX-License-Identifier: MIT
// An MP3 file is outside data through and through: its last 128 bytes may
// hold anything, or the file may be too short to hold a tag at all.
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzUtil.h"
#include "components/KelMp3ID.h"

using namespace qv;

namespace {

bool Digits(const std::string& s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

void CheckText(const std::string& text, const std::string& area) {
    QV_FUZZ_CHECK(text.size() <= 30);
    QV_FUZZ_CHECK(text.find('\0') == std::string::npos);
    QV_FUZZ_CHECK(area.compare(0, text.size(), text) == 0);
    QV_FUZZ_CHECK(text.size() == 30 || area[text.size()] == '\0');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::ScratchDir() + "/song.mp3";
    fuzz::WriteFile(path, data, size);
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    KelMp3ID id(nullptr);
    id.SetFileName(path);
    QV_FUZZ_CHECK(id.FileSize() == static_cast<int32_t>(size));
    const std::string title = id.Title(), artist = id.Artist(), album = id.Album(), comment = id.Comment();
    const int32_t year = id.Year();
    QV_FUZZ_CHECK(year >= 0 && year <= 9999);

    const bool tagged = size >= 128 && std::memcmp(data + size - 128, "TAG", 3) == 0;
    if (!tagged) {
        QV_FUZZ_CHECK(title.empty() && artist.empty() && album.empty() && comment.empty() && year == 0);
        return 0;
    }
    const std::string tag = bytes.substr(size - 128);
    CheckText(title, tag.substr(3, 30));
    CheckText(artist, tag.substr(33, 30));
    CheckText(album, tag.substr(63, 30));
    CheckText(comment, tag.substr(97, 30));
    // A year field of four digits is read as it is.
    const std::string yearField = tag.substr(93, 4);
    if (Digits(yearField)) QV_FUZZ_CHECK(year == std::stoi(yearField));
    return 0;
}
