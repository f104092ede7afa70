// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/model/PuzzlePrinter.h"

namespace qv {
namespace {

// Holds the exit code and the two captured streams of one printer run, so a test can check all
// three together.
struct TRun {
    int Code;
    std::string Out, Err;
};

// Puts the program name in front as argv[0], so each test passes only the real arguments. Both
// streams are string streams, which lets a test compare the whole output.
TRun RunPrinter(std::vector<const char*> args) {
    args.insert(args.begin(), "quorvastel-puzzle");
    std::ostringstream out, err;
    const int code = RunPuzzlePrinter(static_cast<int>(args.size()), args.data(), out, err);
    return {code, out.str(), err.str()};
}

TEST(PuzzlePrinter, Table_1_level_1_prints_the_puzzle_rows_then_the_solution_rows) {
    const TRun run = RunPrinter({"1", "1"});
    EXPECT_EQ(run.Code, 0);
    EXPECT_EQ(run.Err, "");
    // Nine puzzle rows with '.' for a removed cell come first, then the nine solution rows. Each
    // row is 9 digits and a newline, so 10 bytes.
    EXPECT_EQ(run.Out,
              "1.2579368\n8796.152.\n.63248..9\n.519..6.7\n72815649.\n6.4.83251\n.35.6714.\n.16392.75\n..7415936\n"
              "142579368\n879631524\n563248719\n351924687\n728156493\n694783251\n935867142\n416392875\n287415936\n");
}

// The flag may stand before, between or after the two numbers. Each placement must give the plain
// rows with the count line added.
TEST(PuzzlePrinter, The_solutions_option_adds_the_count_after_the_same_rows) {
    const std::string rows = RunPrinter({"1", "1"}).Out;
    for (const auto& args : std::vector<std::vector<const char*>>{
             {"--solutions", "1", "1"}, {"1", "--solutions", "1"}, {"1", "1", "--solutions"}}) {
        const TRun run = RunPrinter(args);
        EXPECT_EQ(run.Code, 0);
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(run.Out, rows + "solutions: 1\n");
    }
    // At table 654321, level 5, the count reaches the cap and prints as "1000+". The rows before
    // it must still match a run without the flag.
    const TRun open = RunPrinter({"--solutions", "654321", "5"});
    EXPECT_EQ(open.Out, RunPrinter({"654321", "5"}).Out + "solutions: 1000+\n");
}

TEST(PuzzlePrinter, Prints_counts_below_the_limit_exactly_and_the_limit_with_a_plus) {
    // Counts below 1000 print as they are, and 1000 prints as "1000+". The test passes no count
    // above 1000.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "solutions: 0\n"},     {1, "solutions: 1\n"},        {2, "solutions: 2\n"},
        {999, "solutions: 999\n"}, {1000, "solutions: 1000+\n"},
    };
    for (auto [count, line] : cases) {
        std::ostringstream out;
        PrintSolutionCount(count, out);
        EXPECT_EQ(out.str(), line);
    }
}

TEST(PuzzlePrinter, Takes_the_ends_of_the_32_bit_range_and_levels_0_to_5) {
    // Tries both ends of int32_t, together with -1 and 0, at the lowest and highest level.
    for (const char* table : {"-2147483648", "2147483647", "-1", "0"})
        for (const char* level : {"0", "5"}) {
            const TRun run = RunPrinter({table, level});
            EXPECT_EQ(run.Code, 0) << table << " " << level;
            // 18 rows of 10 bytes each is 180 bytes, whatever the table and level.
            EXPECT_EQ(run.Out.size(), 18u * 10u);
            EXPECT_EQ(run.Err, "");
        }
}

TEST(PuzzlePrinter, Level_5_prints_21_givens) {
    const TRun run = RunPrinter({"654321", "5"});
    ASSERT_EQ(run.Code, 0);
    // The puzzle is the first 9 rows of 10 bytes, so the first 90 bytes.
    const std::string puzzle = run.Out.substr(0, 90);
    EXPECT_EQ(puzzle.substr(0, 10), ".48...5..\n");
    int givens = 0;
    // Dots and newlines do not count, only the digits 1 to 9. Level 5 removes (5+1)*10 = 60 of 81
    // cells, which leaves 21 givens.
    for (char c : puzzle) givens += c >= '1' && c <= '9';
    EXPECT_EQ(givens, 21);
}

TEST(PuzzlePrinter, A_bad_command_line_prints_the_usage_line_and_exits_2) {
    // The inputs cover missing or extra arguments and empty or non-numeric text. They also cover
    // trailing or leading characters, values one past the int32_t range, and levels outside 0 to
    // 5. The rest are a repeated, misspelled or short flag, and a flag that still leaves a wrong
    // argument count.
    const std::vector<std::vector<const char*>> bad = {
        {},
        {"1"},
        {"1", "1", "1"},
        {"", "1"},
        {"abc", "1"},
        {"1x", "1"},
        {"2147483648", "1"},
        {"-2147483649", "1"},
        {" 1", "1"},
        {"1", "6"},
        {"1", "-1"},
        {"1", ""},
        {"1", "x"},
        {"1", "1.0"},
        {"+-1", "1"},
        {"--solutions"},
        {"--solutions", "1"},
        {"--solutions", "--solutions", "1", "1"},
        {"--solution", "1", "1"},
        {"-s", "1", "1"},
        {"1", "1", "--solutions", "1"},
        {"--solutions", "1", "6"},
    };
    for (const auto& args : bad) {
        const TRun run = RunPrinter(args);
        std::string shown;
        // Each argument is quoted so that an empty argument still shows in the failure message.
        for (const char* a : args) shown += std::string("'") + a + "' ";
        EXPECT_EQ(run.Code, 2) << shown;
        EXPECT_EQ(run.Out, "") << shown;
        // A rejected command line writes nothing to standard output. It writes only the usage line
        // and a newline to the error stream.
        EXPECT_EQ(run.Err, std::string(PuzzlePrinterUsage) + "\n") << shown;
    }
}

// Output that cannot be written (a full disk, a closed pipe) is a failure
// the exit code tells.
TEST(PuzzlePrinter, Output_that_cannot_be_written_exits_1) {
    // An ostream built on a null stream buffer starts with badbit set, so every write to it fails.
    std::ostream broken(nullptr);
    std::ostringstream err;
    const char* args[] = {"quorvastel-puzzle", "1", "1"};
    // Exit 1 keeps a write failure apart from exit 2, which is a bad command line.
    EXPECT_EQ(RunPuzzlePrinter(3, args, broken, err), 1);
}

TEST(PuzzlePrinter, Parses_whole_32_bit_numbers_only) {
    // ParseInt32 returns something that tests false on rejection. Leading zeros are accepted, but
    // a lone sign, trailing space, a hex prefix and 4294967296 (2^32) are not.
    EXPECT_EQ(ParseInt32("0"), 0);
    EXPECT_EQ(ParseInt32("-2147483648"), INT32_MIN);
    EXPECT_EQ(ParseInt32("2147483647"), INT32_MAX);
    EXPECT_EQ(ParseInt32("007"), 7);
    EXPECT_FALSE(ParseInt32(""));
    EXPECT_FALSE(ParseInt32("-"));
    EXPECT_FALSE(ParseInt32("12 "));
    EXPECT_FALSE(ParseInt32("0x10"));
    EXPECT_FALSE(ParseInt32("4294967296"));
}

}  // namespace
}  // namespace qv
