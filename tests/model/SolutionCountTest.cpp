// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "game/model/Puzzle.h"

namespace qv {
namespace {

using Rows = std::array<std::string, 9>;

// Row-major rows, '.' for an open cell.
DigitTable TableOf(const Rows& rows) {
    // The loops below set all 81 cells, so nothing the table held before matters; '.' becomes 0
    // and any other character becomes its digit value, so '7' gives 7.
    DigitTable table;
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) table.Digit[i][j] = rows[i][j] == '.' ? 0 : rows[i][j] - '0';
    return table;
}

// The solution of table 1, level 1. Its cells (1,6) (1,9) (3,6) (3,9) hold
// 9 8 / 8 9, and (4,2) (4,5) (5,2) (5,5) hold 5 2 / 2 5: each four lies in two
// boxes, so swapping its two digits gives another valid grid.
const Rows Table1Solution = {"142579368", "879631524", "563248719", "351924687", "728156493",
                             "694783251", "935867142", "416392875", "287415936"};

// The rows come in by value, so the shared solution grid stays untouched. Coordinates are 1-based:
// {5, 5} clears rows[4][4].
Rows WithOpenCells(Rows rows, std::initializer_list<std::pair<int, int>> cells) {
    for (auto [row, col] : cells) rows[row - 1][col - 1] = '.';
    return rows;
}

const Rows EmptyRows = {".........", ".........", ".........", ".........", ".........",
                        ".........", ".........", ".........", "........."};

// Each placed cell is a 1-based (row, column, digit character) triple laid over an all-open grid.
Rows WithDigits(std::initializer_list<std::tuple<int, int, char>> cells) {
    Rows rows = EmptyRows;
    for (auto [row, col, digit] : cells) rows[row - 1][col - 1] = digit;
    return rows;
}

TEST(CountSolutions, Gives_the_count_known_by_construction) {
    // Each open rectangle has exactly two fillings, so one rectangle gives 2 grids and two
    // independent ones give 2 × 2 = 4.
    const Rows oneRectangle = WithOpenCells(Table1Solution, {{1, 6}, {1, 9}, {3, 6}, {3, 9}});
    const Rows twoRectangles =
        WithOpenCells(Table1Solution, {{1, 6}, {1, 9}, {3, 6}, {3, 9}, {4, 2}, {4, 5}, {5, 2}, {5, 5}});
    struct TCase {
        const char* Name;
        Rows Puzzle;
        int32_t Limit;
        int32_t Expected;
    };
    // The count stops at the limit. So the empty grid reports the limit itself, and a limit of 0
    // gives 0 even for a solved grid. In the no-candidate case, row 1 leaves only 9 for cell
    // (1,9), but column 9 already holds a 9 at (5,9).
    const TCase cases[] = {
        {"a full valid grid", Table1Solution, SolutionCountLimit, 1},
        {"a full grid less one cell", WithOpenCells(Table1Solution, {{5, 5}}), SolutionCountLimit, 1},
        {"a digit twice in a row", WithDigits({{1, 1, '5'}, {1, 9, '5'}}), SolutionCountLimit, 0},
        {"a digit twice in a column", WithDigits({{2, 4, '7'}, {8, 4, '7'}}), SolutionCountLimit, 0},
        {"a digit twice in a box", WithDigits({{4, 7, '3'}, {6, 9, '3'}}), SolutionCountLimit, 0},
        {"a cell left without a candidate",
         WithDigits({{1, 1, '1'},
                     {1, 2, '2'},
                     {1, 3, '3'},
                     {1, 4, '4'},
                     {1, 5, '5'},
                     {1, 6, '6'},
                     {1, 7, '7'},
                     {1, 8, '8'},
                     {5, 9, '9'}}),
         SolutionCountLimit, 0},
        {"the empty grid", EmptyRows, SolutionCountLimit, SolutionCountLimit},
        {"the empty grid, counted to 7", EmptyRows, 7, 7},
        {"two digits swappable in a rectangle", oneRectangle, SolutionCountLimit, 2},
        {"the rectangle counted to 1", oneRectangle, 1, 1},
        {"two independent rectangles", twoRectangles, SolutionCountLimit, 4},
        {"a limit of 0", Table1Solution, 0, 0},
    };
    for (const TCase& c : cases) EXPECT_EQ(CountSolutions(TableOf(c.Puzzle), c.Limit), c.Expected) << c.Name;
}

TEST(CountSolutions, A_digit_outside_0_to_9_allows_no_grid) {
    // These test values lie just outside 0 to 9 and at both ends of int32_t.
    for (int32_t digit : {-1, 10, INT_MIN, INT_MAX}) {
        DigitTable table = TableOf(EmptyRows);
        // At takes a 1-based row and column, as the split test below uses it.
        table.At(3, 3) = digit;
        EXPECT_EQ(CountSolutions(table), 0) << digit;
    }
}

// Plain row-major backtracking that checks the rules cell by cell, to hold
// the counter against.
int32_t PlainCount(DigitTable& t, int k, int32_t limit) {
    // k walks the 81 cells row-major. Reaching 81 means every cell is filled, which is one grid.
    if (k == 81) return 1;
    const int i = k / 9, j = k % 9;
    // Given cells are skipped without being checked against each other.
    if (t.Digit[i][j] != 0) return PlainCount(t, k + 1, limit);
    int32_t found = 0;
    // The loop stops once the limit is reached, and each branch is allowed only limit - found
    // grids, so the total never passes the limit. With limit 2, if the first fitting digit yields
    // 1 grid, the next branch may add at most 1.
    for (int d = 1; d <= 9 && found < limit; ++d) {
        bool fits = true;
        for (int m = 0; m < 9 && fits; ++m)
            fits = t.Digit[i][m] != d && t.Digit[m][j] != d && t.Digit[i / 3 * 3 + m / 3][j / 3 * 3 + m % 3] != d;
        if (!fits) continue;
        t.Digit[i][j] = d;
        found += PlainCount(t, k + 1, limit - found);
        // Clearing the cell again leaves the caller's table as it was on entry.
        t.Digit[i][j] = 0;
    }
    return found;
}

std::vector<int32_t> SweepTables() {
    std::vector<int32_t> tables = {INT_MIN, -1, 0, 1, 2, 123456, 654321, INT_MAX};
    // t is int64_t so stepping past INT_MAX cannot overflow. About 54 steps would fit in the
    // range, but the size cap stops the list at 60 tables.
    for (int64_t t = INT_MIN + 777; t <= INT_MAX && tables.size() < 60; t += 79536431)
        tables.push_back(static_cast<int32_t>(t));
    return tables;
}

TEST(CountSolutions, Agrees_with_plain_backtracking_on_generated_puzzles) {
    TPuzzle puzzle;
    puzzle.FirstGeneration = false;
    // 60 tables × 5 levels give 300 generated puzzles checked against the plain count.
    for (int32_t table : SweepTables())
        for (int level = 0; level <= 4; ++level) {
            puzzle.GeneratePuzzle(table, level);
            DigitTable digits = puzzle.PuzzleTable();
            ASSERT_EQ(CountSolutions(digits), PlainCount(digits, 0, SolutionCountLimit))
                << "table " << table << " level " << level;
        }
}

// The generator's solution must be one of the grids counted: the count is at
// least 1, and splitting on the first open cell, the branches add up to the
// count and the branch with the solution's digit holds at least one grid.
TEST(CountSolutions, Counts_the_generators_own_solution) {
    TPuzzle puzzle;
    puzzle.FirstGeneration = false;
    int belowLimit = 0;
    for (int32_t table : SweepTables())
        for (int level = 0; level <= 5; ++level) {
            puzzle.GeneratePuzzle(table, level);
            DigitTable digits = puzzle.PuzzleTable();
            const int32_t count = CountSolutions(digits);
            ASSERT_GE(count, 1) << "table " << table << " level " << level;

            // The first open cell is found row-major. Its 0-based index becomes the 1-based row
            // and column that At and SolutionDigitAt take.
            int first = 0;
            while (digits.Digit[first / 9][first % 9] != 0) ++first;
            const int row = first / 9 + 1, col = first % 9 + 1;
            const int32_t solutionDigit = puzzle.SolutionDigitAt(row, col);
            int32_t branches = 0;
            // Every grid that completes the puzzle has exactly one digit in this cell. So the nine
            // branch counts partition the count, and digits clashing with givens add 0.
            for (int d = 1; d <= 9; ++d) {
                digits.At(row, col) = d;
                const int32_t branch = CountSolutions(digits);
                if (d == solutionDigit) {
                    EXPECT_GE(branch, 1) << "table " << table << " level " << level;
                }
                branches += branch;
            }
            // A capped count may undercount the true total, while the branches can each reach the
            // cap. So the sum is compared only below the limit.
            if (count < SolutionCountLimit) {
                ++belowLimit;
                EXPECT_EQ(branches, count) << "table " << table << " level " << level;
            }

            // With every cell set to the generator's solution, the grid must count as exactly one.
            for (int i = 1; i <= 9; ++i)
                for (int j = 1; j <= 9; ++j) digits.At(i, j) = puzzle.SolutionDigitAt(i, j);
            EXPECT_EQ(CountSolutions(digits), 1) << "table " << table << " level " << level;
        }
    // The sweep runs 60 tables × 6 levels, 360 puzzles in all, and more than 200 of them must stay
    // below the limit.
    EXPECT_GT(belowLimit, 200);  // the sum check ran on most of the sweep
}

}  // namespace
}  // namespace qv
