// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "components/KelMp3ID.h"
#include "support/ClosedStdin.h"
#include "support/FileBytes.h"
#include "support/ScratchDir.h"

namespace qv {
namespace {

using namespace test;

using namespace std::string_literals;

// Pads with fill, or cuts, to exactly width bytes. Zero padding marks where a field ends.
std::string Pad(std::string s, std::size_t width, char fill = '\0') {
    s.resize(width, fill);
    return s;
}

// A 128-byte ID3 version 1 tag.
std::string Tag(const std::string& title, const std::string& artist, const std::string& album, const std::string& year,
                const std::string& comment, const std::string& id = "TAG") {
    // The layout is "TAG" (3 bytes), title, artist and album of 30 each, year of 4, comment of 30
    // and one last byte in the genre slot. That makes 128 bytes.
    return id + Pad(title, 30) + Pad(artist, 30) + Pad(album, 30) + Pad(year, 4) + Pad(comment, 30) + "\x0C";
}

// Some bytes that could be audio, then the tag.
std::string Song(const std::string& tag, std::size_t audio = 1000) {
    std::string bytes;
    // The filler bytes are never zero, so they cannot end a field by accident.
    for (std::size_t i = 0; i < audio; ++i) bytes += static_cast<char>(0xFF - (i % 7));
    return bytes + tag;
}

struct TRead {
    std::string Title, Artist, Album, Comment;
    // The year is compared as a number, so "0042" and "42" are equal.
    int32_t Year;
    bool operator==(const TRead&) const = default;
};

void PrintTo(const TRead& r, std::ostream* os) {
    *os << testing::PrintToString(r.Title) << ", " << testing::PrintToString(r.Artist) << ", "
        << testing::PrintToString(r.Album) << ", " << testing::PrintToString(r.Comment) << ", " << r.Year;
}

// Each getter is called separately, and each one reads the file again.
TRead ReadAll(const KelMp3ID& id) { return {id.Title(), id.Artist(), id.Album(), id.Comment(), id.Year()}; }

class KelMp3IDTest : public testing::Test {
protected:
    std::string File() const { return dir / "canzone.mp3"; }
    TScratchDir dir;
    KelMp3ID id{nullptr};
};

TEST_F(KelMp3IDTest, Reads_each_field_up_to_its_first_zero_byte) {
    const std::string full30 = "Thirty characters of title!!!!";
    ASSERT_EQ(full30.size(), 30u);
    const struct Case {
        const char* What;
        std::string Tag;
        TRead Expected;
    } cases[] = {
        {"plain", Tag("Abc", "Artista", "Album", "1999", "Commento"), {"Abc", "Artista", "Album", "Commento", 1999}},
        {"a field of 30 bytes without a zero",
         Tag(full30, full30, full30, "2024", full30),
         {full30, full30, full30, full30, 2024}},
        {"space padding stays",
         Tag(Pad("Abc", 30, ' '), "B  ", "", "0042", ""),
         {Pad("Abc", 30, ' '), "B  ", "", "", 42}},
        {"text after a zero byte is not read", Tag("Ab\0cd"s, "", "", "1\0002"s, "x\0yz"s), {"Ab", "", "", "x", 1}},
        {"Windows-1252 letters", Tag("Perch\xE9", "Citt\xE0", "", "1980", ""), {"Perch\xE9", "Citt\xE0", "", "", 1980}},
        {"a track number after the comment",
         Tag("", "", "", "2001", Pad("Note", 28) + "\x07"),
         {"", "", "", "Note", 2001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        WriteBytes(File(), Song(c.Tag));
        id.SetFileName(File());
        EXPECT_EQ(ReadAll(id), c.Expected);
        // The size is 1000 filler bytes plus the 128-byte tag.
        EXPECT_EQ(id.FileSize(), 1128);
    }
    // Without standard input the file opens as descriptor 0, and reads.
    TRead read;
    int32_t size = 0;
    EXPECT_TRUE(WithStdinClosed([&] {
        id.SetFileName(File());
        size = id.FileSize();
        read = ReadAll(id);
    }));
    // std::end(cases)[-1] is the last row of the table.
    EXPECT_EQ(read, std::end(cases)[-1].Expected);
    EXPECT_EQ(size, 1128);
}

TEST_F(KelMp3IDTest, A_year_that_is_not_a_number_reads_as_0_and_the_texts_still_read) {
    // Blanks, letters, a minus sign, zero bytes and an inner blank all make the year 0. The four
    // text fields are read regardless.
    for (const std::string& year : {"    "s, "19a9"s, "abcd"s, "-199"s, "\0\0\0\0"s, "19 9"s}) {
        SCOPED_TRACE(testing::PrintToString(year));
        WriteBytes(File(), Song(Tag("Titolo", "Artista", "Album", year, "Commento")));
        EXPECT_NO_THROW(id.SetFileName(File()));
        EXPECT_EQ(ReadAll(id), (TRead{"Titolo", "Artista", "Album", "Commento", 0}));
    }
    // Spaces around digits are only padding.
    WriteBytes(File(), Song(Tag("", "", "", " 999", "")));
    EXPECT_EQ(id.Year(), 999);
}

TEST_F(KelMp3IDTest, Files_without_a_tag_read_as_empty_texts_and_year_0) {
    const TRead none{"", "", "", "", 0};
    const struct Case {
        const char* What;
        std::string Bytes;
        int32_t Size;
    } cases[] = {
        {"no TAG identifier", Song(Tag("Titolo", "Artista", "Album", "1999", "x", "XYZ")), 1128},
        {"lower-case identifier", Song(Tag("Titolo", "Artista", "Album", "1999", "x", "tag")), 1128},
        {"127 bytes", Tag("Titolo", "", "", "1999", "").substr(1), 127},
        {"exactly a tag", Tag("Titolo", "", "", "1999", ""), 128},
        {"3 bytes", "TAG", 3},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A song with a tag first, so that stale values would show.
        WriteBytes(File(), Song(Tag("Vecchio", "Vecchio", "Vecchio", "1111", "Vecchio")));
        id.SetFileName(File());
        ASSERT_EQ(id.Title(), "Vecchio");
        // The file is rewritten under the same name without calling SetFileName. The getters must
        // see the new bytes.
        WriteBytes(File(), c.Bytes);
        // Only the 128-byte row holds a whole tag, read from offset 0. Shorter files, or tags
        // without "TAG" in upper case, read as empty.
        const TRead expected = c.Bytes.size() == 128 ? TRead{"Titolo", "", "", "", 1999} : none;
        EXPECT_EQ(ReadAll(id), expected);
        EXPECT_EQ(id.FileSize(), c.Size);
    }
}

// The names are a missing file, a directory, a FIFO and a 5000-byte name longer than the system
// accepts. Each one resets the size to -1 and clears every field.
TEST_F(KelMp3IDTest, Names_that_cannot_be_read_give_size_minus_1_and_no_tag) {
    const std::string pipe = dir / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& name :
         std::vector<std::string>{dir / "missing.mp3", dir.Path(), pipe, std::string(5000, 'x')}) {
        SCOPED_TRACE(name.substr(0, 80));
        WriteBytes(File(), Song(Tag("Titolo", "", "", "1999", "")));
        id.SetFileName(File());
        ASSERT_EQ(id.Year(), 1999);
        // Looked at as descriptor 0, and let go.
        EXPECT_TRUE(WithStdinClosed([&] { id.SetFileName(name); }));
        EXPECT_EQ(id.FileSize(), -1);
        EXPECT_EQ(ReadAll(id), (TRead{"", "", "", "", 0}));
    }
}

TEST_F(KelMp3IDTest, Every_read_reads_the_file_as_it_is_now) {
    // Before any name is set, the size reads 0.
    EXPECT_EQ(id.FileSize(), 0);
    WriteBytes(File(), Song(Tag("Primo", "A", "B", "2000", "C")));
    id.SetFileName(File());
    EXPECT_EQ(id.Title(), "Primo");
    WriteBytes(File(), Song(Tag("Secondo", "A2", "B2", "2001", "C2"), 50));
    // The cached size changes only with the next field read. Then it becomes 50 filler bytes plus
    // 128, which is 178.
    EXPECT_EQ(id.FileSize(), 1128) << "the size changes only with a read";
    EXPECT_EQ(ReadAll(id), (TRead{"Secondo", "A2", "B2", "C2", 2001}));
    EXPECT_EQ(id.FileSize(), 178);

    // Each field, asked for alone, reads the file anew.
    const struct {
        const char* Name;
        std::function<std::string()> Read;
        std::string Expected;
    } fields[] = {
        {"title", [&] { return id.Title(); }, "T1"},
        {"artist", [&] { return id.Artist(); }, "A2"},
        {"album", [&] { return id.Album(); }, "B3"},
        {"comment", [&] { return id.Comment(); }, "C4"},
        {"year", [&] { return std::to_string(id.Year()); }, "2015"},
    };
    int k = 0;
    for (const auto& f : fields) {
        SCOPED_TRACE(f.Name);
        const std::string n = std::to_string(++k);
        WriteBytes(File(), Song(Tag("T" + n, "A" + n, "B" + n, std::to_string(2010 + k), "C" + n)));
        EXPECT_EQ(f.Read(), f.Expected);
    }

    // An empty name touches no file: the last values stay.
    id.SetFileName("");
    std::remove(File().c_str());
    EXPECT_EQ(ReadAll(id), (TRead{"T5", "A5", "B5", "C5", 2015}));
    EXPECT_EQ(id.FileSize(), 1128);
}

TEST_F(KelMp3IDTest, Setting_a_tag_property_changes_neither_file_nor_property) {
    const std::string bytes = Song(Tag("Titolo", "Artista", "Album", "1999", "Commento"));
    WriteBytes(File(), bytes);
    id.SetFileName(File());
    // The setters leave both the getters' results and the file's bytes as they were.
    id.SetTitle("Nuovo");
    id.SetArtist("Nuovo");
    id.SetAlbum("Nuovo");
    id.SetComment("Nuovo");
    id.SetYear(2020);
    EXPECT_EQ(ReadAll(id), (TRead{"Titolo", "Artista", "Album", "Commento", 1999}));
    EXPECT_EQ(ReadBytes(File()), bytes);
}

TEST_F(KelMp3IDTest, A_file_past_2_GiB_reads_its_tag_and_gives_the_largest_size) {
    // Sparse: only the tag takes room on the disk.
    const int fd = open(File().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const off_t size = off_t{3} << 30;
    const std::string tag = Tag("Lungo", "", "", "2010", "");
    // A file system without files this large makes the write fail, and the test is skipped.
    const bool written = pwrite(fd, tag.data(), tag.size(), size - 128) == 128;
    close(fd);
    if (!written) GTEST_SKIP() << "no room for a sparse 3 GiB file here";
    id.SetFileName(File());
    // A size of 3221225472 does not fit in int32_t, so it is reported as INT32_MAX. The tag is
    // still found at the real end of the file.
    EXPECT_EQ(id.FileSize(), INT32_MAX);
    EXPECT_EQ(id.Title(), "Lungo");
    EXPECT_EQ(id.Year(), 2010);
}

}  // namespace
}  // namespace qv
