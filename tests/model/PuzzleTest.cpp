// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "game/model/Puzzle.h"
#include "support/GuardPage.h"

namespace qv {
namespace {

using Rows = std::array<std::string, 9>;

// A puzzle generated at once (the start-up call already made).
TPuzzle Generated(int32_t table, int32_t level) {
    // Clearing FirstGeneration skips the start-up path, which only resets the digits (see
    // First_call_only_resets_the_puzzle_digits).
    TPuzzle puzzle;
    puzzle.FirstGeneration = false;
    puzzle.GeneratePuzzle(table, level);
    return puzzle;
}

// Row-major rows, '.' for a removed cell.
Rows PuzzleRows(const TPuzzle& puzzle) {
    Rows rows;
    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 9; ++j) {
            // Row and column are 1-based, and 0 marks a removed cell.
            const int d = puzzle.PuzzleDigitAt(i, j);
            rows[i - 1] += d == 0 ? '.' : static_cast<char>('0' + d);
        }
    return rows;
}

Rows SolutionRows(const TPuzzle& puzzle) {
    Rows rows;
    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 9; ++j) rows[i - 1] += static_cast<char>('0' + puzzle.SolutionDigitAt(i, j));
    return rows;
}

// The digits are indexed by box 1 to 9. Each entry is a nul-terminated string of 9 slots, so index
// 0 of the outer array is never read.
Rows BoxRows(const char (&digits)[10][10]) {
    Rows rows;
    for (int b = 1; b <= 9; ++b) rows[b - 1] = std::string(digits[b]);
    return rows;
}

// Empty when the solution obeys the rules, else what is wrong.
std::string RuleViolation(const TPuzzle& puzzle) {
    // k serves as row, column and box number at once. RowColFromBoxSlot gives the grid cell of
    // slot m in box k.
    for (int k = 1; k <= 9; ++k) {
        unsigned row = 0, col = 0, box = 0;
        for (int m = 1; m <= 9; ++m) {
            const int r = puzzle.SolutionDigitAt(k, m);
            const int c = puzzle.SolutionDigitAt(m, k);
            const TRowCol at = RowColFromBoxSlot(k, m);
            const int b = puzzle.SolutionDigitAt(at.Row, at.Col);
            // The range check comes first, so each shift below is by 1 to 9.
            if (r < 1 || r > 9 || c < 1 || c > 9 || b < 1 || b > 9) return "digit out of range";
            // Nine digits set bits 1 to 9, which is 0x3FE. A repeated digit leaves one of those
            // bits clear.
            row |= 1u << r;
            col |= 1u << c;
            box |= 1u << b;
        }
        if (row != 0x3FE) return "row " + std::to_string(k) + " repeats a digit";
        if (col != 0x3FE) return "column " + std::to_string(k) + " repeats a digit";
        if (box != 0x3FE) return "box " + std::to_string(k) + " repeats a digit";
    }
    return {};
}

TEST(GameRandom, Seed_one_gives_the_published_sequence) {
    TGameRandom random;
    random.RandomSeed(1);
    // DrawsSinceSeed counts the RandomNext calls made since the last seed.
    const int32_t expected[] = {346, 130, 10982, 1090, 11656, 7117, 17595, 6415};
    for (int32_t value : expected) EXPECT_EQ(random.RandomNext(), value);
    EXPECT_EQ(random.DrawsSinceSeed(), 8u);
}

TEST(GameRandom, Seed_zero_gives_zero_then_the_seed_one_sequence) {
    TGameRandom random;
    random.RandomSeed(0);
    // State goes to state*22695477+1, as the negative-seed test checks. So one step from 0 lands
    // on state 1, the seed-1 state, and the later draws repeat the seed-1 sequence.
    const int32_t expected[] = {0, 346, 130, 10982, 1090, 11656, 7117, 17595, 6415};
    for (int32_t value : expected) EXPECT_EQ(random.RandomNext(), value);
}

TEST(GameRandom, Seed_takes_a_negative_number_as_32_bits_unsigned) {
    TGameRandom random;
    random.RandomSeed(-1);
    // Negative seeds convert modulo 2^32, so -1 becomes all ones and INT_MIN becomes only the top
    // bit.
    EXPECT_EQ(random.State(), 0xFFFFFFFFu);
    random.RandomSeed(INT_MIN);
    EXPECT_EQ(random.State(), 0x80000000u);
    random.RandomNext();
    // The product is computed in unsigned arithmetic and wraps modulo 2^32, like the generator's
    // state.
    EXPECT_EQ(random.State(), 0x80000000u * 22695477u + 1u);
}

TEST(GameRandom, Random_between_divides_by_32766) {
    // For (1, 9): 3640*9 = 32760 stays below 32766, while 3641*9 = 32769 passes it, so the result
    // steps from 1 to 2. The values 32766 and 32767 give hi+1, which is 10 here and 1 for (0, 0).
    EXPECT_EQ(RandomBetweenOf(1, 9, 0), 1);
    EXPECT_EQ(RandomBetweenOf(1, 9, 3640), 1);
    EXPECT_EQ(RandomBetweenOf(1, 9, 3641), 2);
    EXPECT_EQ(RandomBetweenOf(1, 9, 32765), 9);
    EXPECT_EQ(RandomBetweenOf(1, 9, 32766), 10);
    EXPECT_EQ(RandomBetweenOf(1, 9, 32767), 10);
    EXPECT_EQ(RandomBetweenOf(0, 0, 32765), 0);
    EXPECT_EQ(RandomBetweenOf(0, 0, 32767), 1);
}

TEST(GameRandom, Random_between_draws_one_value) {
    TGameRandom random;
    random.RandomSeed(1);
    // The first seed-1 draw is 346, and RandomBetween uses just that one draw.
    EXPECT_EQ(random.RandomBetween(1, 9), RandomBetweenOf(1, 9, 346));
    EXPECT_EQ(random.DrawsSinceSeed(), 1u);
}

TEST(Filler, Box_start_is_the_first_line_of_the_band) {
    // Each line maps to 1, 4 or 7, the first line of its band of three.
    const int32_t expected[] = {1, 1, 1, 4, 4, 4, 7, 7, 7};
    for (int x = 1; x <= 9; ++x) EXPECT_EQ(BoxStart(x), expected[x - 1]) << x;
}

TEST(Filler, Remove_candidate_reports_each_outcome) {
    CandidateCell cell;
    SetCandidateCell(cell, 0);
    EXPECT_EQ(cell.Count, 9);
    // While two or more candidates remain, the return is the new count: removing digit d from 9
    // leaves 9-d.
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(RemoveCandidate(cell, d), 9 - d);
    EXPECT_EQ(RemoveCandidate(cell, 3), 0);  // already gone: nothing changes
    EXPECT_EQ(cell.Count, 2);
    // Going down to one candidate returns 1 and fixes Digit to the one left, which is 9 here.
    // Emptying the cell returns -1.
    EXPECT_EQ(RemoveCandidate(cell, 8), 1);
    EXPECT_EQ(cell.Digit, 9);
    EXPECT_EQ(RemoveCandidate(cell, 9), -1);
    EXPECT_EQ(cell.Count, 0);

    SetCandidateCell(cell, 5);
    EXPECT_EQ(cell.Count, 1);
    EXPECT_EQ(cell.Digit, 5);
    // A fixed cell starts with a count of 1. Removing another digit changes nothing (0), and
    // removing its own empties it (-1).
    EXPECT_EQ(RemoveCandidate(cell, 4), 0);
    EXPECT_EQ(RemoveCandidate(cell, 5), -1);
}

TEST(Filler, Remove_candidate_fixes_the_lowest_digit_left) {
    CandidateCell cell;
    SetCandidateCell(cell, 0);
    // This leaves only 3 and 7. Removing 7 must fix the cell to 3.
    for (int d : {1, 2, 4, 5, 6, 8, 9}) RemoveCandidate(cell, d);
    EXPECT_EQ(cell.Count, 2);
    EXPECT_EQ(RemoveCandidate(cell, 7), 1);
    EXPECT_EQ(cell.Digit, 3);
}

TEST(Filler, Propagate_clears_the_digit_from_all_twenty_peers) {
    CandidateGrid grid;
    for (auto& row : grid.Cell)
        for (auto& cell : row) SetCandidateCell(cell, 0);
    // FixedCount is set by hand because SetCandidateCell does not touch the grid's count.
    SetCandidateCell(grid.At(5, 5), 7);
    grid.FixedCount = 1;
    ASSERT_TRUE(Propagate(grid, 5, 5));
    int cleared = 0;
    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 9; ++j)
            if (!(i == 5 && j == 5) && !grid.At(i, j).Candidate[7]) {
                ++cleared;
                EXPECT_TRUE(i == 5 || j == 5 || (BoxStart(i) == 4 && BoxStart(j) == 4)) << i << "," << j;
            }
    EXPECT_EQ(cleared, 20);
    // Every peer drops from 9 candidates to 8, so no new cell becomes fixed.
    EXPECT_EQ(grid.FixedCount, 1);
}

TEST(Filler, Propagate_fails_on_a_peer_fixed_to_the_same_digit) {
    CandidateGrid grid;
    for (auto& row : grid.Cell)
        for (auto& cell : row) SetCandidateCell(cell, 0);
    SetCandidateCell(grid.At(1, 1), 4);
    // Cells (1,1) and (3,2) both have BoxStart 1, so they share box 1 and clash on digit 4.
    SetCandidateCell(grid.At(3, 2), 4);
    grid.FixedCount = 2;
    EXPECT_FALSE(Propagate(grid, 1, 1));
}

TEST(Filler, Base_solution_is_the_fixed_pattern) {
    const DigitTable base = BaseSolution();
    // Each row shifts the previous one left by 3 inside a band, and the first row of a new band
    // shifts the band's first row left by 1.
    const char* expected[] = {"123456789", "456789123", "789123456", "234567891", "567891234",
                              "891234567", "345678912", "678912345", "912345678"};
    for (int i = 1; i <= 9; ++i) {
        std::string row;
        for (int j = 1; j <= 9; ++j) row += static_cast<char>('0' + base.At(i, j));
        EXPECT_EQ(row, expected[i - 1]);
    }
}

TEST(GeneratePuzzle, Table_1_level_1_gives_the_published_puzzle) {
    const TPuzzle puzzle = Generated(1, 1);
    EXPECT_EQ(SolutionRows(puzzle), (Rows{"142579368", "879631524", "563248719", "351924687", "728156493", "694783251",
                                          "935867142", "416392875", "287415936"}));
    EXPECT_EQ(PuzzleRows(puzzle), (Rows{"1.2579368", "8796.152.", ".63248..9", ".519..6.7", "72815649.", "6.4.83251",
                                        ".35.6714.", ".16392.75", "..7415936"}));
    // Box strings use '0' for a removed cell. Box 1 is puzzle rows 1 to 3, columns 1 to 3: "1.2",
    // "879", ".63".
    EXPECT_EQ(BoxRows(puzzle.PuzzleDigits), (Rows{"102879063", "579601248", "368520009", "051728604", "900156083",
                                                  "607490251", "035016007", "067392415", "140075936"}));
    // This pins the exact number of draws the generation takes, so a change to the order of draws
    // shows up here.
    EXPECT_EQ(puzzle.Random.DrawsSinceSeed(), 212u);
}

TEST(GeneratePuzzle, The_digit_table_is_filled_up_to_its_end_and_no_further) {
    const TPuzzle puzzle = Generated(1, 1);
    const test::TGuardPage guard(sizeof(DigitTable));
    // The table is built in a buffer sized exactly sizeof(DigitTable). The check requires
    // PuzzleTable to touch nothing past it.
    EXPECT_STAYS_INSIDE(guard.Make<DigitTable>([&] { return puzzle.PuzzleTable(); }));
    const DigitTable table = puzzle.PuzzleTable();
    EXPECT_EQ(table.At(9, 9), puzzle.PuzzleDigitAt(9, 9));
    // Row 1 of table 1, level 1 starts with the given 1.
    EXPECT_EQ(table.At(1, 1), 1);
}

TEST(GeneratePuzzle, Table_0_gives_the_puzzle_of_table_1_at_every_level) {
    for (int level = 0; level <= 5; ++level) {
        const TPuzzle zero = Generated(0, level), one = Generated(1, level);
        // Table 0 and table 1 must match in both the puzzle and the solution.
        EXPECT_EQ(BoxRows(zero.PuzzleDigits), BoxRows(one.PuzzleDigits)) << "level " << level;
        EXPECT_EQ(BoxRows(zero.SolutionDigits), BoxRows(one.SolutionDigits)) << "level " << level;
    }
}

TEST(GeneratePuzzle, Table_123456_level_3_gives_the_published_puzzle) {
    const TPuzzle puzzle = Generated(123456, 3);
    EXPECT_EQ(SolutionRows(puzzle), (Rows{"534269187", "981754632", "726318594", "413592768", "857146923", "269873415",
                                          "678431259", "142985376", "395627841"}));
    EXPECT_EQ(PuzzleRows(puzzle), (Rows{"...2...8.", "..17.....", "7..3.85..", ".1359....", "85.146.23", "269.7..15",
                                        "6.....25.", "1..985..6", "3956278.1"}));
}

TEST(GeneratePuzzle, Table_654321_level_5_gives_the_published_puzzle) {
    const TPuzzle puzzle = Generated(654321, 5);
    EXPECT_EQ(PuzzleRows(puzzle), (Rows{".48...5..", "7...1.6..", "........2", ".........", "....6..7.", "5....2..1",
                                        "48....3.7", ".6.7...58", "..7......"}));
}

TEST(GeneratePuzzle, Every_table_gives_a_valid_solution_and_the_right_number_of_holes) {
    std::vector<int32_t> tables = {INT_MIN, INT_MIN + 1, -1, 0, 1, 2, INT_MAX - 1, INT_MAX};
    // A spread over the whole range, negatives included: 2000 tables in steps of about 2^32 / 2000.
    for (int64_t t = INT_MIN + 12345; t <= INT_MAX && tables.size() < 2008; t += 2147483)
        tables.push_back(static_cast<int32_t>(t));
    int errors = 0;
    TPuzzle puzzle;
    puzzle.FirstGeneration = false;
    // The error callback counts calls, and the count must stay at zero over every table and level.
    puzzle.ShowGenerationError = [&] { ++errors; };
    for (int32_t table : tables)
        for (int level = 0; level <= 5; ++level) {
            puzzle.GeneratePuzzle(table, level);
            const std::string violation = RuleViolation(puzzle);
            ASSERT_EQ(violation, "") << "table " << table << " level " << level;
            int holes = 0;
            for (int b = 1; b <= 9; ++b) {
                // Slot 9 of each box string must still hold its terminator after generation.
                ASSERT_EQ(puzzle.PuzzleDigits[b][9], '\0');
                ASSERT_EQ(puzzle.SolutionDigits[b][9], '\0');
                for (int s = 0; s < 9; ++s) {
                    // '0' marks a removed cell, and every other slot must equal the solution
                    // digit.
                    if (puzzle.PuzzleDigits[b][s] == '0')
                        ++holes;
                    else
                        ASSERT_EQ(puzzle.PuzzleDigits[b][s], puzzle.SolutionDigits[b][s])
                            << "table " << table << " level " << level;
                }
            }
            // Level L removes (L+1)*10 cells, from 10 at level 0 to 60 at level 5.
            ASSERT_EQ(holes, (level + 1) * 10) << "table " << table << " level " << level;
        }
    EXPECT_EQ(errors, 0);
}

TEST(GeneratePuzzle, A_first_digit_draw_of_10_becomes_9) {
    // These tables draw 32767, 32766 and 32767 as their second value, so
    // step 6 gives RandomBetween(1, 9) = 10.
    for (int32_t table : {-1283797650, 1508002156, 798711962}) {
        TGameRandom random;
        random.RandomSeed(table);
        // The first draw is skipped so the assertion checks the second one, which must be 32766 or
        // more.
        random.RandomNext();
        ASSERT_GE(random.RandomNext(), 32766) << table;
        const TPuzzle puzzle = Generated(table, 0);
        // A draw of 10 ends up as 9 in the top-left cell, and the solution still obeys the rules.
        EXPECT_EQ(puzzle.SolutionDigitAt(1, 1), 9) << table;
        EXPECT_EQ(RuleViolation(puzzle), "") << table;
    }
}

TEST(GeneratePuzzle, First_call_only_resets_the_puzzle_digits) {
    TPuzzle puzzle;
    int draws = 0;
    puzzle.DrawBoard = [&] { ++draws; };
    // Every byte is set to 'x', terminators included. The expected box strings below show the
    // reset rewrites all of them.
    std::memset(puzzle.PuzzleDigits, 'x', sizeof puzzle.PuzzleDigits);
    std::memcpy(puzzle.SolutionDigits[3], "123456789", 10);
    ASSERT_TRUE(puzzle.FirstGeneration);
    puzzle.GeneratePuzzle(1, 1);
    EXPECT_FALSE(puzzle.FirstGeneration);
    EXPECT_EQ(draws, 0);
    // The first call makes no draw and does not call DrawBoard.
    EXPECT_EQ(puzzle.Random.DrawsSinceSeed(), 0u);
    EXPECT_EQ(BoxRows(puzzle.PuzzleDigits), (Rows{"400000000", "000000000", "000000000", "000000000", "000000000",
                                                  "000000000", "000000000", "000000000", "000000000"}));
    // The solution digits are left as they were: box 3 keeps what was written, and box 1 stays
    // empty.
    EXPECT_STREQ(puzzle.SolutionDigits[3], "123456789");
    EXPECT_EQ(puzzle.SolutionDigits[1][0], '\0');

    puzzle.GeneratePuzzle(1, 1);  // the second call generates and draws the board once
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(PuzzleRows(puzzle)[0], "1.2579368");
}

TEST(GeneratePuzzle, Level_above_7_removes_80_cells_and_a_negative_level_none) {
    for (int32_t level : {7, 8, 100, INT_MAX}) {
        const TPuzzle puzzle = Generated(42, level);
        int holes = 0;
        for (int b = 1; b <= 9; ++b)
            for (int s = 0; s < 9; ++s) holes += puzzle.PuzzleDigits[b][s] == '0';
        // Level 7 gives (7+1)*10 = 80 holes. The higher levels checked here also stop at 80.
        EXPECT_EQ(holes, 80) << level;
    }
    for (int32_t level : {-1, -2, INT_MIN}) {
        const TPuzzle puzzle = Generated(42, level);
        // A negative level removes nothing, so the puzzle equals the solution.
        EXPECT_EQ(BoxRows(puzzle.PuzzleDigits), BoxRows(puzzle.SolutionDigits)) << level;
    }
}

TEST(GeneratePuzzle, Same_table_and_level_give_the_same_puzzle_again) {
    TPuzzle puzzle;
    puzzle.FirstGeneration = false;
    puzzle.GeneratePuzzle(777, 4);
    const Rows first = BoxRows(puzzle.PuzzleDigits);
    puzzle.GeneratePuzzle(778, 2);
    // Generation with another table in between must not change the result, so it depends only on
    // table and level.
    puzzle.GeneratePuzzle(777, 4);
    EXPECT_EQ(BoxRows(puzzle.PuzzleDigits), first);
}

TEST(LoadBoard, Givens_become_given_cells_and_holes_open_cells) {
    const TPuzzle puzzle = Generated(1, 1);
    TBoard board;
    board.Clear();
    puzzle.LoadBoard(board);
    // Box 1 of table 1 level 1 is "102879063".
    EXPECT_EQ(board[1][1].State, TCellState::Given);
    EXPECT_EQ(board[1][1].Value, 1);
    EXPECT_EQ(board[1][2].State, TCellState::Open);
    EXPECT_EQ(board[1][2].Value, 0);
    EXPECT_EQ(board[1][9].State, TCellState::Given);
    EXPECT_EQ(board[1][9].Value, 3);
    int open = 0, given = 0;
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 9; ++s) {
            if (board[b][s].State == TCellState::Open) {
                ++open;
                EXPECT_EQ(board[b][s].Value, 0);
            } else {
                ASSERT_EQ(board[b][s].State, TCellState::Given);
                ++given;
                // The solution digits hold characters, so subtracting '0' gives the cell value.
                // Slots are 0-based there but 1-based on the board.
                EXPECT_EQ(board[b][s].Value, puzzle.SolutionDigits[b][s - 1] - '0');
            }
        }
    // Level 1 removes 20 cells, which leaves 81 - 20 = 61 givens.
    EXPECT_EQ(open, 20);
    EXPECT_EQ(given, 61);
}

TEST(LoadBoard, Leaves_the_value_of_an_open_cell_alone) {
    const TPuzzle puzzle = Generated(1, 1);
    TBoard board;
    board[1][2].Value = 6;  // the caller clears the board first; LoadBoard does not
    puzzle.LoadBoard(board);
    EXPECT_EQ(board[1][2].State, TCellState::Open);
    // An open cell keeps whatever value was already there.
    EXPECT_EQ(board[1][2].Value, 6);
}

}  // namespace
}  // namespace qv
