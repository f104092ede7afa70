// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "game/model/ScoreFile.h"
#include "support/ClosedStdin.h"
#include "support/FailingScoreIo.h"
#include "support/GuardPage.h"
#include "support/OpenDescriptors.h"
#include "support/ScratchDir.h"

using namespace qv;
using namespace qv::test;

namespace {

class ScoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratch.Path();
        path = (dir / "punteggi.txt").string();
    }
    void Write(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    std::string Read() {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::string Won(const std::string& name, int level, int table, int tenths, int checks = 3) {
        return FormatScoreRecord({name, TGameOutcome::Solved, level, table, tenths, checks});
    }
    TScratchDir scratch{"qv-score"};
    std::filesystem::path dir;
    std::string path;
};

// Every glyph 7 pixels, the space 3: easy arithmetic for the padding rule.
int FixedWidth(std::string_view s) {
    int w = 0;
    for (char c : s) w += c == ' ' ? 3 : 7;
    return w;
}

}  // namespace

TEST_F(ScoreFileTest, Record_layout_matches_the_fixed_positions) {
    EXPECT_EQ(FormatScoreRecord({"ANNA", TGameOutcome::Solved, 2, 12345, 4613, 3}),
              "ANNA        ,1,2,0012345,00:07:41:03,3\r\n");
    struct Case {
        const char* name;
        const char* field;
    } names[] = {{"ABCDEFGHIJKLMNO", "ABCDEFGHIJKL"},
                 {"BOB", "BOB         "},
                 {"", "            "},
                 {"A\x7F"
                  "B\x1F"
                  "C\x80",
                  "A B C\x80      "}};  // control codes blanked, letters kept
    for (auto c : names)
        EXPECT_EQ(FormatScoreRecord({c.name, TGameOutcome::Abandoned, 0, 1, 0, 0}).substr(0, 15),
                  std::string(c.field) + ",0,");
    struct Time {
        int tenths;
        const char* text;
    } times[] = {{36000, "01:00:00:00"}, {9, "00:00:00:09"}, {600, "00:01:00:00"}, {3599999, "99:59:59:09"}};
    for (auto t : times) EXPECT_EQ(FormatRecordTime(t.tenths), t.text);
    std::string line = Won("X", 5, 7926237, 1, 0);
    EXPECT_EQ(line[12], ',');
    EXPECT_EQ(line[36], ',');
    EXPECT_EQ(line.size(), 40u);
}

TEST_F(ScoreFileTest, Appends_byte_for_byte_and_creates_the_file) {
    // Created readable by all and writable by its owner alone, whatever the
    // umask the game was started with lets through.
    const mode_t umaskBefore = umask(0);
    ASSERT_TRUE(AppendScoreLine(path, Won("ANNA", 2, 12345, 4613)));
    umask(umaskBefore);
    struct stat created = {};
    ASSERT_EQ(stat(path.c_str(), &created), 0);
    EXPECT_EQ(created.st_mode & 07777, 0644u);
    ASSERT_TRUE(AppendScoreLine(path, FormatScoreRecord({"BOB", TGameOutcome::Abandoned, 1, 1, 10, 2})));
    EXPECT_EQ(Read(),
              "ANNA        ,1,2,0012345,00:07:41:03,3\r\n"
              "BOB         ,0,1,0000001,00:00:01:00,2\r\n");
}

// A game started without standard input opens the score file as descriptor
// 0: it is appended to and read alike, and closed again.
TEST_F(ScoreFileTest, Works_alike_with_standard_input_closed) {
    bool appended = false, read = false;
    std::vector<std::string> lines;
    EXPECT_TRUE(WithStdinClosed([&] {
        appended = static_cast<bool>(AppendScoreLine(path, Won("ANNA", 1, 1, 10)));
        read = ForEachScoreLine(path, [&](std::string_view l) { lines.emplace_back(l); });
    }));
    EXPECT_TRUE(appended);
    EXPECT_TRUE(read);
    EXPECT_EQ(lines, std::vector<std::string>{"ANNA        ,1,1,0000001,00:00:01:00,3\r\n"});
}

TEST_F(ScoreFileTest, Append_to_a_directory_fails_without_throwing) {
    std::filesystem::create_directories(path);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(AppendScoreLine(path, Won("A", 1, 1, 1)));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("punteggi.txt"), std::string::npos);
}

// Whatever stands under the name, reading and appending give up at once: a
// pipe with nobody at the other end must not hang the game.
TEST_F(ScoreFileTest, A_pipe_a_device_or_a_directory_cannot_be_opened_and_nothing_waits) {
    struct Case {
        const char* what;
        std::function<int()> make;
    } cases[] = {
        {"named pipe", [&] { return mkfifo(path.c_str(), 0644); }},
        {"device that swallows writes", [&] { return symlink("/dev/null", path.c_str()); }},
        {"device without end", [&] { return symlink("/dev/zero", path.c_str()); }},
        {"directory", [&] { return mkdir(path.c_str(), 0755); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(path);
        ASSERT_EQ(c.make(), 0);
        // In a child process, so that an open that waits fails the check
        // instead of hanging the test run.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            alarm(30);
            if (!std::freopen("/dev/null", "w", stderr)) _exit(99);
            const long before = test::OpenDescriptors();
            int opened = 0;
            if (AppendScoreLine(path, Won("ANNA", 1, 1, 10))) opened |= 1;
            if (ReadHighScoreKeys(path, 1)) opened |= 2;
            if (CountPlayerStats(path, "ANNA")) opened |= 4;
            if (test::OpenDescriptors() != before) opened |= 8;
            _exit(opened);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (WIFSIGNALED(status)) {
            ADD_FAILURE() << "still waiting, stopped by signal " << WTERMSIG(status);
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "appended";
        EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "read the high scores";
        EXPECT_EQ(WEXITSTATUS(status) & 4, 0) << "counted the statistics";
        EXPECT_EQ(WEXITSTATUS(status) & 8, 0) << "left a descriptor open";
    }
}

TEST_F(ScoreFileTest, High_scores_keep_the_fastest_solved_games_of_the_level) {
    std::string file;
    // Appended rather than "P" + std::to_string(i): GCC 12 warns falsely
    // (-Wrestrict) when that sum is inlined.
    for (int i = 25; i >= 1; --i) file += Won(std::string("P").append(std::to_string(i)), 1, i, i * 10);
    file += FormatScoreRecord({"QUICK", TGameOutcome::Abandoned, 1, 1, 1, 3});  // abandoned: never listed
    file += Won("OTHER", 2, 1, 1);                                              // other level
    file += "/ANNA        ,1,1,0000001,00:00:00:00,3\r\n";                      // comment
    Write(file);
    auto keys = ReadHighScoreKeys(path, 1);
    ASSERT_TRUE(keys);
    ASSERT_EQ(keys->size(), 20u);
    EXPECT_EQ(keys->front().substr(0, 11), "00:00:01:00");
    EXPECT_EQ(keys->front().substr(11, 12), "P1          ");
    EXPECT_EQ(keys->back().substr(11, 12), "P20         ");
    // Fewer asked, the fastest of them.
    for (const std::size_t limit : {0u, 1u, 3u}) {
        const auto few = ReadHighScoreKeys(path, 1, limit);
        ASSERT_TRUE(few);
        ASSERT_EQ(few->size(), limit);
        if (limit) {
            EXPECT_EQ(few->front().substr(11, 12), "P1          ");
        }
    }
}

TEST_F(ScoreFileTest, Equal_times_sort_by_name_ignoring_case_and_keep_duplicates) {
    Write(Won("zed", 0, 1, 50) + Won("Bob", 0, 1, 50) + Won("alice", 0, 1, 50) + Won("Bob", 0, 1, 50));
    auto keys = ReadHighScoreKeys(path, 0);
    ASSERT_TRUE(keys);
    std::vector<std::string> names;
    for (auto& k : *keys) names.push_back(k.substr(11, 5));
    EXPECT_EQ(names, (std::vector<std::string>{"alice", "Bob  ", "Bob  ", "zed  "}));
}

TEST_F(ScoreFileTest, Bad_files_still_give_a_list) {
    std::string longLine(300, 'A');
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t solvedAtLevel1;
    } cases[] = {
        {"empty", "", 0},
        {"short lines", "A,1,1\r\n\r\n\n", 0},
        {"binary", std::string("\0\xff\x01,1,1,\0\0", 11) + std::string(40, '\0'), 0},
        {"LF only", "ANNA        ,1,1,0000001,00:00:01:00,3\n", 1},
        {"CR only", "ANNA        ,1,1,0000001,00:00:01:00,3\rBOB         ,1,1,0000001,00:00:02:00,3\r", 1},
        {"over 255 characters", longLine + "\r\n" + Won("ANNA", 1, 1, 10), 1},
        {"two-digit level", "ANNA        ,1,12,0000001,00:00:01:00,3\r\n", 1},
        {"eight-digit table", "ANNA        ,1,1,12345678,00:00:01:00,3\r\n", 1},
        {"cut after the time", "ANNA        ,1,1,0000001,00:00:01:00", 1},
        {"cut inside the time", "ANNA        ,1,1,0000001,00:00:01:0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.bytes);
        auto keys = ReadHighScoreKeys(path, 1);
        ASSERT_TRUE(keys);
        EXPECT_EQ(keys->size(), c.solvedAtLevel1);
        auto rows = BuildHighScoreRows(*keys, FixedWidth);
        EXPECT_EQ(rows.size(), 20u);
    }
    std::filesystem::remove(path);
    EXPECT_FALSE(ReadHighScoreKeys(path, 1));
    std::filesystem::create_directories(path);
    EXPECT_FALSE(ReadHighScoreKeys(path, 1));
}

TEST_F(ScoreFileTest, Rows_are_padded_with_whole_spaces_and_coloured_in_turn) {
    auto rows = BuildHighScoreRows({"00:00:01:00ANNA        ,1,1,0000001,00:00:01:00,3"}, FixedWidth);
    ASSERT_EQ(rows.size(), 20u);
    // ANNA + 8 spaces = 52 px, time 77 + 3 = ... 10 glyphs of 7 and 1 colon... all 7 here: 77.
    // n = (205 - 52 - 77) / 3 = 25.
    EXPECT_EQ(rows[0], "&c255,255,0;ANNA        " + std::string(25, ' ') + "00:00:01:00");
    EXPECT_EQ(rows[1].substr(0, 24), "&c255,255,255;Player  2 ");
    EXPECT_TRUE(rows[1].ends_with("99:99:99:99"));
    EXPECT_EQ(rows[2].substr(0, 10), "&c255,0,0;");
    EXPECT_EQ(rows[3].substr(0, 10), "&c0,255,0;");
    EXPECT_EQ(rows[4].substr(0, 12), "&c255,255,0;");
    // Too wide to pad: no spaces added.
    auto wide = BuildHighScoreRows({}, [](std::string_view s) { return static_cast<int>(s.size()) * 20; });
    EXPECT_EQ(wide[0], "&c255,255,0;Player  199:99:99:99");
    // Whole spaces fill what is left of 205 pixels, to the last one: one
    // where just one fits, none where less than one is left.
    const struct {
        int NameWidth;
        std::size_t Spaces;
    } pads[] = {{44, 28}, {45, 27}, {125, 1}, {126, 0}};
    for (const auto& pad : pads) {
        const int nameWidth = pad.NameWidth;
        auto width = [nameWidth](std::string_view s) { return s == " " ? 3 : s.size() == 11 ? 77 : nameWidth; };
        EXPECT_EQ(BuildHighScoreRows({"00:00:01:00ANNA        ,1,1,0000001,00:00:01:00,3"}, width)[0],
                  "&c255,255,0;ANNA        " + std::string(pad.Spaces, ' ') + "00:00:01:00")
            << nameWidth;
    }
}

TEST_F(ScoreFileTest, Player_stats_count_every_level_ignoring_case) {
    Write(Won("MARIO", 1, 1, 10) + Won("mario", 3, 9, 10) +
          FormatScoreRecord({"Mario", TGameOutcome::Abandoned, 0, 2, 5, 1}) + Won("MARIA", 1, 1, 10));
    auto stats = CountPlayerStats(path, "mario");
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->Played, 3);
    EXPECT_EQ(stats->Won, 2);
    // Fourteen characters match by their first twelve.
    Write(Won("ABCDEFGHIJKLMN", 1, 1, 10));
    EXPECT_EQ(CountPlayerStats(path, "abcdefghijklXY")->Played, 1);
    EXPECT_EQ(CountPlayerStats(path, "NOBODY")->Played, 0);
    // A last line shorter than a name is no record.
    Write("MARIO      ");
    EXPECT_EQ(CountPlayerStats(path, "MARIO")->Played, 0);
    // Cut short after its outcome, a game won; after its name, with its
    // comma or without, a game played, not won.
    Write("MARIO       ,1");
    EXPECT_EQ(CountPlayerStats(path, "MARIO")->Won, 1);
    for (const char* cut : {"MARIO       ,", "MARIO       "}) {
        Write(cut);
        EXPECT_EQ(CountPlayerStats(path, "MARIO")->Played, 1) << cut;
        EXPECT_EQ(CountPlayerStats(path, "MARIO")->Won, 0) << cut;
    }
    std::filesystem::remove(path);
    EXPECT_FALSE(CountPlayerStats(path, "MARIO"));
}

// Whatever the file held and wherever the write stops, a failed append
// leaves the file byte for byte as it was, and says the disk is full.
TEST_F(ScoreFileTest, An_append_that_fails_at_any_byte_leaves_the_file_as_it_was) {
    const std::string record = Won("KIM", 1, 1, 1);
    struct Case {
        const char* what;
        std::string before;
        std::size_t added;  // bytes the append tries to write: a line end first where one is missing
    } cases[] = {
        {"no file", "", record.size()},
        {"whole records", Won("ANNA", 1, 7, 100), record.size()},
        {"a cut last line", "KIM         ,1,1,000", record.size() + 2},
    };
    for (const auto& c : cases)
        for (bool trickle : {false, true})
            for (std::size_t k = 0; k < c.added; ++k) {
                SCOPED_TRACE(testing::Message()
                             << c.what << (trickle ? ", byte by byte" : "") << ", fails after " << k);
                std::filesystem::remove(path);
                if (!c.before.empty()) Write(c.before);
                TFailingScoreIo io;
                io.Budget = k;
                io.Trickle = trickle;
                testing::internal::CaptureStderr();
                TScoreWriteResult result = AppendScoreLine(path, record, io);
                std::string said = testing::internal::GetCapturedStderr();
                EXPECT_FALSE(result);
                EXPECT_EQ(result.Fault, TScoreFault::DiskFull);
                EXPECT_EQ(result.Path, std::filesystem::absolute(path).string());
                EXPECT_NE(said.find("punteggi.txt"), std::string::npos) << said;
                EXPECT_EQ(Read(), c.before);
            }
    // With room for it all, even a byte at a time, the record goes in whole.
    std::filesystem::remove(path);
    TFailingScoreIo io;
    io.Budget = record.size();
    io.Trickle = true;
    EXPECT_TRUE(AppendScoreLine(path, record, io));
    EXPECT_EQ(Read(), record);
    // A write a signal interrupted is tried again.
    std::filesystem::remove(path);
    TFailingScoreIo interrupted;
    interrupted.Interruptions = 3;
    EXPECT_TRUE(AppendScoreLine(path, record, interrupted));
    EXPECT_EQ(Read(), record);
}

namespace {
// At each write, whether another open of the file could take its lock.
class TLockProbeIo : public TScoreFileIo {
public:
    std::string Path;
    std::vector<bool> LockableAtWrite;
    ssize_t Write(int fd, const char* data, std::size_t size) override {
        const int other = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
        LockableAtWrite.push_back(::flock(other, LOCK_EX | LOCK_NB) == 0);
        ::close(other);
        return TScoreFileIo::Write(fd, data, size);
    }
};
}  // namespace

// Games ending at once append under one lock: a record waits for another
// game's to go in whole, and a holder that never lets go delays it only.
TEST_F(ScoreFileTest, Records_go_in_under_a_lock_that_another_game_delays_but_cannot_keep_them_out) {
    const std::string kim = Won("KIM", 1, 1, 1), anna = Won("ANNA", 1, 2, 2), eva = Won("EVA", 1, 3, 3);
    TLockProbeIo probe;
    probe.Path = path;
    EXPECT_TRUE(AppendScoreLine(path, kim, probe));
    EXPECT_EQ(probe.LockableAtWrite, std::vector<bool>{false});

    // Another game holds the lock and appends its own record a little later.
    const int other = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    std::thread otherGame([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(::write(other, anna.data(), anna.size()), static_cast<ssize_t>(anna.size()));
        ::flock(other, LOCK_UN);
    });
    EXPECT_TRUE(AppendScoreLine(path, eva));
    otherGame.join();
    EXPECT_EQ(Read(), kim + anna + eva);

    // A holder that never lets go.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(AppendScoreLine(path, kim));
    EXPECT_EQ(Read(), kim + anna + eva + kim);
    ::close(other);
}

// A record begins a line of its own: a damaged last line stays a damaged
// line the readers skip, never the beginning of the record.
TEST_F(ScoreFileTest, A_record_after_a_last_line_without_its_end_starts_a_line_of_its_own) {
    const std::string record = Won("NEW", 1, 1, 5);  // faster than any record before it
    struct Case {
        const char* what;
        std::string before;
        std::string between;
    } cases[] = {
        {"empty file", "", ""},
        {"a cut record", "KIM         ,1,1,000", "\r\n"},
        {"a whole record cut after its CR", Won("ANNA", 1, 1, 10).substr(0, 39), "\n"},
        {"LF line ends", "ANNA        ,1,1,0000001,00:00:01:00,3\n", ""},
        {"only a byte-order mark", "\xEF\xBB\xBF", ""},
        {"a byte-order mark and a cut line", "\xEF\xBB\xBFKIM", "\r\n"},
        {"three bytes of a cut line", "KIM", "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.before);
        ASSERT_TRUE(AppendScoreLine(path, record));
        EXPECT_EQ(Read(), c.before + c.between + record);
        auto keys = ReadHighScoreKeys(path, 1);
        ASSERT_TRUE(keys);
        ASSERT_FALSE(keys->empty());
        EXPECT_EQ(keys->front(), "00:00:00:05" + record.substr(0, record.size() - 2));
    }
    // A file the game may write but not read back: an empty line keeps the
    // record off whatever the last line is.
    Write("KIM");
    TFailingScoreIo writeOnly;
    writeOnly.ReadWriteOpenError = EACCES;
    ASSERT_TRUE(AppendScoreLine(path, record, writeOnly));
    EXPECT_EQ(Read(), "KIM\r\n" + record);
}

// Where the cut back fails too, the fragment stays, and the next record
// still lands whole on a line of its own.
TEST_F(ScoreFileTest, A_fragment_that_cannot_be_taken_back_never_joins_the_next_record) {
    const std::string before = Won("ANNA", 1, 7, 100);
    Write(before);
    TFailingScoreIo io;
    io.Budget = 20;
    io.TruncateError = EIO;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(AppendScoreLine(path, Won("KIM", 1, 1, 1), io));
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(Read(), before + "KIM         ,1,1,000");
    ASSERT_TRUE(AppendScoreLine(path, Won("LEA", 1, 1, 30)));
    EXPECT_EQ(Read(), before + "KIM         ,1,1,000\r\n" + Won("LEA", 1, 1, 30));
    auto keys = ReadHighScoreKeys(path, 1);
    ASSERT_TRUE(keys);
    ASSERT_EQ(keys->size(), 2u);
    EXPECT_EQ(keys->at(0).substr(11, 12), "LEA         ");
    EXPECT_EQ(keys->at(1).substr(11, 12), "ANNA        ");
}

// Each refusal reaches the player as its reason; the file keeps what it had.
TEST_F(ScoreFileTest, Every_refusal_is_told_by_its_reason) {
    const std::string before = Won("ANNA", 1, 7, 100);
    struct Case {
        const char* what;
        bool fileThere;
        std::function<void(TFailingScoreIo&)> plant;
        TScoreFault fault;
    } cases[] = {
        {"disk full at open", false, [](auto& io) { io.OpenError = ENOSPC; }, TScoreFault::DiskFull},
        {"quota at the write", true, [](auto& io) { io.Budget = 0, io.WriteError = EDQUOT; }, TScoreFault::QuotaUsedUp},
        {"quota at the flush", true, [](auto& io) { io.SyncError = EDQUOT; }, TScoreFault::QuotaUsedUp},
        {"read-only disk", true, [](auto& io) { io.OpenError = EROFS; }, TScoreFault::ReadOnlyDisk},
        {"folder not writable", false, [](auto& io) { io.OpenError = EACCES; }, TScoreFault::FolderNotWritable},
        {"file not writable", true, [](auto& io) { io.OpenError = EACCES; }, TScoreFault::FileNotWritable},
        {"folder gone", false, [](auto& io) { io.OpenError = ENOENT; }, TScoreFault::FolderMissing},
        {"file too large", true, [](auto& io) { io.Budget = 0, io.WriteError = EFBIG; }, TScoreFault::FileTooLarge},
        {"disk error at the flush", true, [](auto& io) { io.SyncError = EIO; }, TScoreFault::DiskError},
        {"anything else", true, [](auto& io) { io.OpenError = EMFILE; }, TScoreFault::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path);
        if (c.fileThere) Write(before);
        TFailingScoreIo io;
        c.plant(io);
        testing::internal::CaptureStderr();
        TScoreWriteResult result = AppendScoreLine(path, Won("KIM", 1, 1, 1), io);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(result.Fault, c.fault);
        EXPECT_NE(result.Error, 0);
        EXPECT_EQ(Read(), c.fileThere ? before : "");
    }
    // Real things in the file's place.
    std::filesystem::remove(path);
    std::filesystem::create_directories(path);
    testing::internal::CaptureStderr();
    EXPECT_EQ(AppendScoreLine(path, Won("KIM", 1, 1, 1)).Fault, TScoreFault::FolderInTheWay);
    std::filesystem::remove(path);
    ASSERT_EQ(symlink("/dev/full", path.c_str()), 0);
    EXPECT_EQ(AppendScoreLine(path, Won("KIM", 1, 1, 1)).Fault, TScoreFault::NotAFile);
    testing::internal::GetCapturedStderr();
}

// Lines come as a 256-byte line buffer gives them: a longer line in pieces
// of 255 bytes, the last piece with the line end.
TEST_F(ScoreFileTest, A_line_longer_than_the_buffer_comes_in_pieces_of_255_bytes) {
    Write(std::string(255, 'a') + std::string(45, 'b') + "\n" + std::string(255, 'c') + "\nd\n");
    std::vector<std::string> lines;
    ASSERT_TRUE(ForEachScoreLine(path, [&](std::string_view l) { lines.emplace_back(l); }));
    EXPECT_EQ(lines, (std::vector<std::string>{std::string(255, 'a'), std::string(45, 'b') + "\n",
                                               std::string(255, 'c'), "\n", "d\n"}));

    // A line across the end of what one read of the file takes (64 KiB)
    // comes whole.
    std::string big;
    while (big.size() < 65530) big += std::string(std::min<std::size_t>(99, 65530 - big.size() - 1), 'x') + "\n";
    ASSERT_EQ(big.size(), 65530u);
    const std::string across = std::string(20, 'z') + "\n";
    Write(big + across);
    lines.clear();
    ASSERT_TRUE(ForEachScoreLine(path, [&](std::string_view l) { lines.emplace_back(l); }));
    EXPECT_EQ(lines.back(), across);
    EXPECT_EQ(lines.size(), 657u);
}

// An editor's byte-order mark before the first record hides nothing and stays.
TEST_F(ScoreFileTest, A_byte_order_mark_hides_no_record_and_stays_in_the_file) {
    const std::string bom = "\xEF\xBB\xBF";
    Write(bom + Won("ANNA", 1, 1, 10) + Won("BOB", 1, 1, 20));
    std::vector<std::string> lines;
    ASSERT_TRUE(ForEachScoreLine(path, [&](std::string_view l) { lines.emplace_back(l); }));
    EXPECT_EQ(lines, (std::vector<std::string>{Won("ANNA", 1, 1, 10), Won("BOB", 1, 1, 20)}));
    auto keys = ReadHighScoreKeys(path, 1);
    ASSERT_TRUE(keys);
    ASSERT_EQ(keys->size(), 2u);
    EXPECT_EQ(keys->front().substr(11, 12), "ANNA        ");
    EXPECT_EQ(CountPlayerStats(path, "ANNA")->Won, 1);
    ASSERT_TRUE(AppendScoreLine(path, Won("CARL", 1, 1, 30)));
    EXPECT_EQ(Read(), bom + Won("ANNA", 1, 1, 10) + Won("BOB", 1, 1, 20) + Won("CARL", 1, 1, 30));
    // A mark anywhere else is just bytes of a line.
    Write(Won("BOB", 1, 1, 20) + bom + Won("ANNA", 1, 1, 10));
    EXPECT_EQ(CountPlayerStats(path, "ANNA")->Played, 0);
}

TEST(LeadingNumberTest, Reads_the_leading_digits) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"007", 7}, {"3A", 3}, {"  42", 42},   {"", 0},
                 {"A3", 0},  {"-5", 0}, {"000042", 42}, {"99999999999", 2147483647}};
    for (auto c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << c.text;
}

TEST(LeadingNumberTest, Reads_nothing_past_the_text) {
    const test::TGuardPage guard(64);
    for (const char* text : {"", "   ", "12", " 7"}) {
        const std::string_view at = guard.Text(text);
        EXPECT_STAYS_INSIDE(LeadingNumber(at)) << '"' << text << '"';
    }
}

// Settings values as a record can hold them: the name as the panel's field
// would have it, a level of 0 to 5, a table of at most seven digits.
TEST(StoredSettingsTest, Names_levels_and_tables_are_cleaned_to_what_a_record_holds) {
    struct Name {
        std::string stored, clean;
    } names[] = {
        {std::string("A\r\nB\0C,1,9", 10), "ABC19"},
        {"mario rossi", "MARIO ROSSI"},
        {std::string(300, 'M'), std::string(12, 'M')},
        {"\tJOS\xC9\x7F-99  LONG NAME", "JOS99  LONG "},
        {"", ""},
    };
    for (const auto& n : names) EXPECT_EQ(CleanPlayerName(n.stored), n.clean) << n.stored;
    struct Number {
        const char* text;
        std::optional<int> level, table;
    } numbers[] = {
        {"0", 0, 0},
        {"5", 5, 5},
        {"6", {}, 6},
        {"9", {}, 9},
        {"", {}, {}},
        {"abc", {}, {}},
        {"-1", {}, {}},
        {"  3", 3, 3},
        {"3A", 3, 3},
        {"007", {}, 7},
        {"9999999", {}, 9999999},
        {"10000000", {}, {}},
        {"99999999999", {}, {}},
    };
    for (const auto& n : numbers) {
        EXPECT_EQ(StoredLevel(n.text), n.level) << n.text;
        EXPECT_EQ(StoredTableNumber(n.text), n.table) << n.text;
    }
    // Whatever name reaches a record, it stays one line.
    std::string line = FormatScoreRecord({std::string("A\r\nB\0C", 6), TGameOutcome::Abandoned, 1, 1, 0, 3});
    EXPECT_EQ(line, "A  B C      ,0,1,0000001,00:00:00:00,3\r\n");
}
