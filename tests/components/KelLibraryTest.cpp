// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/KelLibrary.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/backend/headless/HeadlessBackend.h"
#include "support/ClosedStdin.h"
#include "support/FileBytes.h"
#include "support/ScratchDir.h"

namespace qv {
namespace {

using namespace test;

using namespace std::string_literals;

// ---- text ------------------------------------------------------------------

TEST(KelLibraryText, Trims_remove_bytes_0_to_32_and_keep_accented_letters) {
    struct Case {
        std::string In, Right, Left;
    } cases[] = {
        {"perch\xE9", "perch\xE9", "perch\xE9"},
        {"\xE9t\xE9 ", "\xE9t\xE9", "\xE9t\xE9 "},
        {"  a b  ", "  a b", "a b  "},
        {"\t\r\nriga\r\n", "\t\r\nriga", "riga\r\n"},
        {"\x01\x1F x \x7F\xA0", "\x01\x1F x \x7F\xA0", "x \x7F\xA0"},
        {"ab\0\0"s, "ab", "ab\0\0"s},
        {"   ", "", ""},
        {"", "", ""},
    };
    // The library gets no owner. The text functions below need no application and no form, so a
    // null owner is enough for them.
    KelLibrary lib(nullptr);
    for (const Case& c : cases) {
        // Printing the input through gtest shows embedded zero bytes and high bytes, so a failing
        // row can still be told apart.
        SCOPED_TRACE(testing::PrintToString(c.In));
        // Both trims change their argument in place, so each one gets its own copy of the same
        // input.
        std::string right = c.In, left = c.In;
        lib.Rtrim(right);
        lib.Ltrim(left);
        // For example, Rtrim on "  a b  " keeps the leading blanks and gives "  a b". Ltrim on the
        // same input gives "a b  ".
        EXPECT_EQ(right, c.Right);
        EXPECT_EQ(left, c.Left);
    }
}

// Start counts from 1, so start 3 for 4 bytes on "abcdefghij" gives "cdef". A length that runs
// past the end is cut there, so 8 for 10 gives "hij". A line feed or a zero byte ends the copy
// early, so "abc\ndef" from 2 gives only "bc".
TEST(KelLibraryText, Substr_copies_within_the_text_and_stops_at_a_line_feed) {
    struct Case {
        std::string In;
        int Start, Length;
        std::string Out;
    } cases[] = {
        {"abcdefghij", 3, 4, "cdef"},
        {"abcdefghij", 1, 10, "abcdefghij"},
        {"abcdefghij", 8, 10, "hij"},
        {"abcdefghij", 11, 5, ""},
        {"abc\ndef", 2, 5, "bc"},
        {"ab\0cd"s, 1, 5, "ab"},
        {"abcdefghij", 3, INT_MAX, "cdefghij"},
        // Outside the caller's limits: an empty text.
        {"abcdefghij", 0, 4, ""},
        {"abcdefghij", -5, 8, ""},
        {"abcdefghij", 12, 4, ""},
        {"abcdefghij", INT_MAX, INT_MAX, ""},
        {"abcdefghij", INT_MIN, 3, ""},
    };
    KelLibrary lib(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.In) + " from " + std::to_string(c.Start) + " for " +
                     std::to_string(c.Length));
        // The output starts as "old" to show that a call which copies replaces the text rather
        // than appending. An out-of-range start still writes, leaving it empty.
        std::string out = "old";
        lib.Substr(c.In, out, c.Start, c.Length);
        EXPECT_EQ(out, c.Out);
    }
    // A length of 0 or less writes nothing at all.
    for (int length : {0, -1, INT_MIN}) {
        std::string out = "old";
        lib.Substr("abcdefghij", out, 3, length);
        EXPECT_EQ(out, "old") << length;
    }
}

// The result always ends up Len-1 bytes long. A short text is padded with spaces: "ab" with 5
// becomes "ab" plus two blanks. A long one is cut: "abcdef" with 5 becomes "abcd". A Len of 1 or
// less leaves an empty text.
TEST(KelLibraryText, Mettispazi_gives_exactly_len_minus_1_bytes) {
    struct Case {
        std::string In;
        int Len;
        std::string Out;
    } cases[] = {
        {"ab", 5, "ab  "}, {"abcdef", 5, "abcd"}, {"abcd", 5, "abcd"}, {"", 3, "  "},
        {"ab", 1, ""},     {"ab", 0, ""},         {"ab", INT_MIN, ""},
    };
    KelLibrary lib(nullptr);
    for (const Case& c : cases) {
        std::string s = c.In;
        lib.Mettispazi(s, c.Len);
        EXPECT_EQ(s, c.Out) << c.In << ", " << c.Len;
    }
}

// Type 1 pads with zeros, type 2 with blanks, and type 3 not at all. Type 4 puts a dot between
// groups of three, right-aligned in a field. Any other type, here 0 and 99, behaves like type 1.
// In every type-4 row the field is Digits plus Digits/3 wide. For example, 9 gives 12 and 6 gives
// 8. A clamped 1 becomes 3 and gives 4, and a clamped 1000 becomes 30 and gives 40. Zero in type 4
// comes out as blanks only.
TEST(KelLibraryText, NumToStr_pads_blanks_or_groups_the_digits) {
    struct Case {
        uint32_t Number;
        int Digits, Type;
        std::string Out;
    } cases[] = {
        {1234567, 9, 1, "001234567"},
        {1234567, 9, 2, "  1234567"},
        {1234567, 9, 3, "1234567"},
        {1234567, 9, 4, "   1.234.567"},
        {0, 5, 1, "00000"},
        {0, 5, 2, "    0"},
        {0, 5, 3, "0"},
        {1000, 6, 4, "   1.000"},
        {0, 6, 4, "        "},
        {1000, 7, 4, "    1.000"},
        {7, 3, 0, "007"},
        {7, 3, 99, "007"},
        {4294967295u, 10, 4, "4.294.967.295"},
        {4294967295u, 12, 4, "   4.294.967.295"},
        // Outside the caller's limits: the width is taken as 1..40 (3..30
        // for groups), and no digit is ever lost.
        {123456, 3, 1, "123456"},
        {123456, 3, 2, "123456"},
        {1234567, 3, 4, "1.234.567"},
        {5, 0, 1, "5"},
        {5, -7, 2, "5"},
        {0, 0, 2, "0"},
        {5, 1000, 1, std::string(39, '0') + "5"},
        {5, 1000, 4, std::string(39, ' ') + "5"},
        {5, 1, 4, "   5"},
    };
    KelLibrary lib(nullptr);
    // The message gives the number, width and type, because one combined loop covers all four
    // types.
    for (const Case& c : cases)
        EXPECT_EQ(lib.NumToStr(c.Number, c.Digits, c.Type), c.Out)
            << c.Number << ", cifre " << c.Digits << ", tipo " << c.Type;
}

// Blanks and control bytes around the digits are trimmed first. Each remaining byte then adds its
// value minus '0' to ten times the total, in unsigned 32-bit arithmetic, so overflow wraps modulo
// 2^32.
TEST(KelLibraryText, StrToNum_reads_the_trimmed_text_digit_by_digit) {
    struct Case {
        std::string In;
        uint32_t Out;
    } cases[] = {
        {"42", 42},
        {"  42 \t\r\n", 42},
        {"", 0},
        {" \t ", 0},
        {"0000123", 123},
        {"4294967295", 4294967295u},
        {"4294967296", 0},  // wraps
        {"12a", 169},       // 1, 12, 120 + 49
        {std::string(500, ' ') + "7" + std::string(500, ' '), 7},
        {"11111111111", 2521176519u},  // 11,111,111,111 less twice 2^32
    };
    KelLibrary lib(nullptr);
    // Only the first 40 bytes are printed, so the 1001-byte padded row does not flood a failure
    // message.
    for (const Case& c : cases) EXPECT_EQ(lib.StrToNum(c.In), c.Out) << testing::PrintToString(c.In.substr(0, 40));
}

// ---- files -----------------------------------------------------------------

TEST(KelLibraryFiles, CreaDirMultipla_creates_every_folder_along_the_path) {
    // Every path below is built under this scratch folder, so the test never touches real folders.
    TScratchDir dir;
    KelLibrary lib(nullptr);
    lib.CreaDirMultipla(dir / "a/b/c");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
    // A trailing slash must not make the last folder fail or be skipped.
    lib.CreaDirMultipla(dir / "a/b/d/");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/d"));
    // Existing folders and a file in the way are passed over without a word.
    WriteBytes(dir / "file", "x");
    EXPECT_NO_THROW(lib.CreaDirMultipla(dir / "a/b/c"));
    // This path runs through a regular file. The call must neither throw nor replace the file,
    // which the next check confirms by its unchanged byte.
    EXPECT_NO_THROW(lib.CreaDirMultipla(dir / "file/sub"));
    EXPECT_EQ(ReadBytes(dir / "file"), "x");
    // An empty path is accepted and creates nothing.
    EXPECT_NO_THROW(lib.CreaDirMultipla(""));
}

TEST(KelLibraryFiles, CopiaFile_copies_every_byte_over_an_existing_target) {
    TScratchDir dir;
    KelLibrary lib(nullptr);
    std::string bytes;
    // The (i*31)&0xFF pattern cycles through every byte value, so a dropped, doubled or shifted
    // block would change the result.
    for (int i = 0; i < 300'000; ++i) bytes += static_cast<char>((i * 31) & 0xFF);
    WriteBytes(dir / "ori", bytes);
    // The target starts out 500,000 bytes long, longer than the source. Matching afterwards proves
    // the copy truncates it and does not just overwrite its start.
    WriteBytes(dir / "dest", std::string(500'000, 'z'));
    lib.CopiaFile(dir / "ori", dir / "dest");
    EXPECT_EQ(ReadBytes(dir / "dest"), bytes);
    // An empty source must leave an empty target, not the previous contents.
    WriteBytes(dir / "empty", "");
    lib.CopiaFile(dir / "empty", dir / "dest");
    EXPECT_EQ(ReadBytes(dir / "dest"), "");
    // With standard input closed the source opens as descriptor 0: copied,
    // and closed again.
    EXPECT_TRUE(WithStdinClosed([&] { lib.CopiaFile(dir / "ori", dir / "dest"); }));
    EXPECT_EQ(ReadBytes(dir / "dest"), bytes);
}

// Runs f and expects an exception of type E whose message contains its FileName(). It returns that
// name, or nullopt when nothing is thrown. Another std::exception type also gives nullopt and
// records a failure.
template <class E>
std::optional<std::string> ThrownFor(const std::function<void()>& f) {
    try {
        f();
    } catch (const E& e) {
        EXPECT_NE(std::string(e.what()).find(e.FileName()), std::string::npos) << e.what();
        return e.FileName();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "another error: " << e.what();
    }
    return std::nullopt;
}

// The three sources are a missing file, a directory and a FIFO. Each must fail with EFOpenError
// naming the source, before the target is created. A blocking open of a FIFO would wait for a
// writer, so the FIFO case passes only if it is refused without waiting.
TEST(KelLibraryFiles, CopiaFile_reports_what_fails_by_naming_the_file) {
    TScratchDir dir;
    KelLibrary lib(nullptr);
    WriteBytes(dir / "ori", "contenuto");
    const std::string pipe = dir / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    // Nothing readable at the source: the target is never created.
    for (const std::string& source : std::vector<std::string>{dir / "missing", dir.Path(), pipe}) {
        EXPECT_EQ(ThrownFor<EFOpenError>([&] { lib.CopiaFile(source, dir / "dest"); }), source);
        EXPECT_FALSE(Exists(dir / "dest")) << source;
    }
    // A target inside a missing folder, and a target that is itself a directory, both raise
    // EFCreateError naming the target.
    for (const std::string& target : std::vector<std::string>{dir / "no/such/folder/dest", dir.Path()})
        EXPECT_EQ(ThrownFor<EFCreateError>([&] { lib.CopiaFile(dir / "ori", target); }), target);
}

// A hard link, a symbolic link and a path with "/./" all reach the same file as the source.
// Opening any of them as the target with truncation would empty the source. Each must raise
// EFCreateError and leave "contenuto" intact.
TEST(KelLibraryFiles, CopiaFile_never_empties_its_own_source) {
    TScratchDir dir;
    KelLibrary lib(nullptr);
    WriteBytes(dir / "ori", "contenuto");
    ASSERT_EQ(link((dir / "ori").c_str(), (dir / "same").c_str()), 0);
    ASSERT_EQ(symlink((dir / "ori").c_str(), (dir / "alias").c_str()), 0);
    for (const std::string& target :
         std::vector<std::string>{dir / "ori", dir / "same", dir / "alias", dir.Path().string() + "/./ori"}) {
        EXPECT_EQ(ThrownFor<EFCreateError>([&] { lib.CopiaFile(dir / "ori", target); }), target);
        EXPECT_EQ(ReadBytes(dir / "ori"), "contenuto") << target;
    }
}

TEST(KelLibraryFiles, CopiaFile_reports_a_target_that_runs_out_of_room) {
    // On Linux every write to /dev/full fails for lack of space. Where that device is missing, the
    // test is skipped rather than failed.
    if (!Exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    TScratchDir dir;
    KelLibrary lib(nullptr);
    WriteBytes(dir / "ori", "contenuto");
    EXPECT_EQ(ThrownFor<EWriteError>([&] { lib.CopiaFile(dir / "ori", "/dev/full"); }), "/dev/full");
}

// ---- screen ----------------------------------------------------------------

class KelLibraryScreen : public testing::Test {
protected:
    // The backend is moved into the application, and hb is kept as a plain pointer to inspect it.
    // It stays valid while app lives. The mode list lacks 640x480, 1280x720 and 1600x768, which
    // the failure cases rely on. The designed bounds 100,100,300,200 make an untouched form easy
    // to detect.
    KelLibraryScreen() {
        auto backend = std::make_unique<THeadlessBackend>();
        hb = backend.get();
        hb->Screen = {1280, 1024};
        hb->Modes = {{1280, 1024, 32, 60}, {800, 600, 16, 60}, {1024, 768, 16, 75}, {1024, 768, 32, 60}};
        app = std::make_unique<TApplication>(std::move(backend));
        // This title is the caption expected on the message boxes checked below.
        app->SetTitle("Programma");
        form = app->CreateForm<TForm>();
        form->SetPosition(TPosition::poDesigned);
        form->SetBounds(100, 100, 300, 200);
        form->Show();
    }

    THeadlessBackend* hb = nullptr;
    std::unique_ptr<TApplication> app;
    TForm* form = nullptr;
    // The library has no owner, yet its screen functions still see the headless screen set up in
    // the constructor.
    KelLibrary lib{nullptr};
};

TEST_F(KelLibraryScreen, LeggiRisoluzione_gives_the_desktop_size_and_depth) {
    int w = 0, h = 0, bpp = 0;
    lib.LeggiRisoluzione(w, h, bpp);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 1024);
    // The depth of 32 matches the listed mode at the current screen size.
    EXPECT_EQ(bpp, 32);
}

TEST_F(KelLibraryScreen, CambiaRisoluzione_switches_to_a_listed_mode_and_places_the_form) {
    int oldX = 0, oldY = 0;
    // The previous size, 1280x1024, comes back through oldX and oldY. Because the flag is true,
    // the form is then moved to 0,0,1024,768.
    lib.CambiaRisoluzione(1024, 768, oldX, oldY, true, form, 0, 0, 1024, 768);
    EXPECT_EQ(oldX, 1280);
    EXPECT_EQ(oldY, 1024);
    EXPECT_EQ(hb->AppliedMode, (TPoint{1024, 768}));
    EXPECT_EQ(form->BoundsRect(), Bounds(0, 0, 1024, 768));
    // A mode change that succeeds shows no message.
    EXPECT_TRUE(hb->MessageBoxesAsked.empty());

    // Back again, without a form to place.
    lib.CambiaRisoluzione(1280, 1024, oldX, oldY, false);
    EXPECT_EQ(oldX, 1024);
    EXPECT_EQ(oldY, 768);
    EXPECT_EQ(hb->AppliedMode, (TPoint{1280, 1024}));
    EXPECT_EQ(form->BoundsRect(), Bounds(0, 0, 1024, 768));
}

TEST_F(KelLibraryScreen, CambiaRisoluzione_says_why_a_mode_is_not_applied) {
    // Test is what the backend's trial of the mode reports, and ApplyFails makes the real switch
    // fail after a successful trial. A message appears only for the first three rows. A size
    // missing from the mode list is dropped silently.
    struct Case {
        TDisplayChangeResult Test;
        bool ApplyFails;
        int Width, Height;
        const char* Message;  // null: nothing shown
    } cases[] = {
        {TDisplayChangeResult::RestartRequired, false, 800, 600, "E' necessario riavviare il sistema!"},
        {TDisplayChangeResult::Failed, false, 800, 600, "Modo non supportato dall'hardware."},
        {TDisplayChangeResult::Successful, true, 800, 600, "Modo non supportato dall'hardware."},
        {TDisplayChangeResult::Successful, false, 640, 480, nullptr},
        // A listed mode of the width alone, or of the height alone, is no match.
        {TDisplayChangeResult::Successful, false, 1280, 720, nullptr},
        {TDisplayChangeResult::Successful, false, 1600, 768, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height) + ": " +
                     (c.Message ? c.Message : "no such mode"));
        // The backend's results are reset for each row, so a message from an earlier row cannot
        // count for a later one.
        hb->TestResult = c.Test;
        hb->RefuseApply = c.ApplyFails;
        hb->MessageBoxesAsked.clear();
        int oldX = 0, oldY = 0;
        lib.CambiaRisoluzione(c.Width, c.Height, oldX, oldY, true, form, 0, 0, 10, 10);
        // Pending backend work runs first, so any message box the call raised is recorded before
        // the checks.
        hb->Flush();
        // The old size is filled in even when no mode gets applied.
        EXPECT_EQ(oldX, 1280);
        EXPECT_EQ(oldY, 1024);
        EXPECT_FALSE(hb->AppliedMode.has_value());
        // The form is only placed after a successful switch, so it keeps its designed bounds here.
        EXPECT_EQ(form->BoundsRect(), Bounds(100, 100, 300, 200));
        if (!c.Message) {
            EXPECT_TRUE(hb->MessageBoxesAsked.empty());
            continue;
        }
        ASSERT_EQ(hb->MessageBoxesAsked.size(), 1u);
        EXPECT_EQ(hb->MessageBoxesAsked[0].Text, c.Message);
        EXPECT_EQ(hb->MessageBoxesAsked[0].Caption, "Programma");
        EXPECT_EQ(hb->MessageBoxesAsked[0].Flags, MB_OK);
    }
}

// With no application at all, each output is written with 0, which the starting values of -1 make
// visible. The tray call returns without doing anything.
TEST(KelLibraryNoApplication, Screen_functions_report_zeros_and_change_nothing) {
    ASSERT_EQ(Application, nullptr);
    KelLibrary lib(nullptr);
    int w = -1, h = -1, bpp = -1, oldX = -1, oldY = -1;
    lib.LeggiRisoluzione(w, h, bpp);
    lib.CambiaRisoluzione(1024, 768, oldX, oldY, true);
    lib.TrayWindow(false);
    EXPECT_EQ(std::vector<int>({w, h, bpp, oldX, oldY}), std::vector<int>(5, 0));
}

}  // namespace
}  // namespace qv
