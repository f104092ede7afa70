// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "framework/Component.h"

namespace qv {

// Reads the song information of an MP3 file from the 128-byte ID3 version 1
// tag at its end: title, artist, album, year and comment, and the file's
// size. Every read of a tag property reads the file again, so the values
// follow the file as it is now. The tag is never written: the setters of
// the tag properties accept a value and discard it.
//
// A file without a tag (no "TAG" at 128 bytes from its end, shorter than 128
// bytes, not a regular file, or not readable) reads as empty texts and year
// 0. A year field that is not a number reads as 0. With an empty FileName the
// file is not touched and the last values read stay.
class KelMp3ID : public TComponent {
public:
    static constexpr int kTagSize = 128;

    explicit KelMp3ID(TComponent* owner);

    const std::string& FileName() const { return FFileName; }
    // Stores the name, measures the file and reads its tag.
    void SetFileName(const std::string& name);
    // Length in bytes from the last measurement or tag read; -1 when the
    // file could not be opened, 0 until a name is set. A file of 2 GiB or
    // more gives the largest 32-bit value.
    int32_t FileSize() const { return FFileSize; }

    std::string Title() const;
    std::string Artist() const;
    std::string Album() const;
    std::string Comment() const;
    int32_t Year() const;

    void SetTitle(const std::string&) {}
    void SetArtist(const std::string&) {}
    void SetAlbum(const std::string&) {}
    void SetComment(const std::string&) {}
    void SetYear(int32_t) {}

private:
    // Refreshes FileSize and the tag fields from the file.
    void ReadTag() const;

    std::string FFileName;
    mutable int32_t FFileSize = 0;
    mutable std::string FTitle;
    mutable std::string FArtist;
    mutable std::string FComment;
    mutable std::string FAlbum;
    mutable int32_t FYear = 0;
};

}  // namespace qv
