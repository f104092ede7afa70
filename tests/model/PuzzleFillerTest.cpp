// SPDX-License-Identifier: MIT
// FillGrid recurses by propagating only the new branching cell (see
// Puzzle.cpp). This runs the behaviour text's FillGrid word for word, with the
// full step-2 scan at every level, beside it: same grid, same draws.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "game/model/Puzzle.h"

namespace qv {
namespace {

// Fills the grid by full rescans for comparison. At each level it propagates every
// single-candidate cell, picks the open cell with the fewest candidates, and tries random
// candidates there on copies of the grid. It returns true once a copy reaches 81 fixed cells, and
// only then writes out.
bool LiteralFillGrid(CandidateGrid& grid, DigitTable& out, TGameRandom& random) {
    auto copyOut = [&] {
        for (int i = 1; i <= 9; ++i)
            for (int j = 1; j <= 9; ++j) out.At(i, j) = grid.At(i, j).Digit;
    };
    if (grid.FixedCount == 81) {
        copyOut();
        return true;
    }
    // Any propagation that fails ends this branch with false before any draw is made.
    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 9; ++j)
            if (grid.At(i, j).Count == 1 && !Propagate(grid, i, j)) return false;
    if (grid.FixedCount == 81) {
        copyOut();
        return true;
    }
    // A bound of 10 exceeds any candidate count. Fixed cells, with count 1, are skipped. The first
    // cell found with two candidates ends both loops at once, so ties go to the earliest row and
    // column.
    int bi = 0, bj = 0, bound = 10;
    for (int i = 1; i <= 9; ++i) {
        for (int j = 1; j <= 9; ++j) {
            const int32_t count = grid.At(i, j).Count;
            if (count != 1 && count < bound) {
                bi = i, bj = j, bound = count;
                if (count == 2) break;
            }
        }
        if (bound == 2) break;
    }
    // Every failed digit is removed from the cell, so the loop ends when the cell has no
    // candidates left. It returns false unless some copy succeeds.
    while (grid.At(bi, bj).Count != 0) {
        int32_t d;
        if (grid.At(bi, bj).Count > 1) {
            // Draws are repeated until they land on a remaining candidate. Every draw, including
            // rejected ones, advances the generator, which the comparison test counts.
            do d = random.RandomBetween(1, 9);
            while (d == 10 || !grid.At(bi, bj).Candidate[d]);
        } else {
            d = grid.At(bi, bj).Digit;
        }
        // The digit is fixed in a copy, so the original grid still holds its other candidates if
        // this branch fails.
        CandidateGrid copy = grid;
        SetCandidateCell(copy.At(bi, bj), d);
        copy.FixedCount += 1;
        if (LiteralFillGrid(copy, out, random)) return true;
        // A -1 result from removing the tried digit ends the search with false.
        if (RemoveCandidate(grid.At(bi, bj), d) == -1) return false;
    }
    return false;
}

// Opens every cell, seeds the generator with the table number, and makes one draw from 0 to 0. It
// then fixes cell 1,1 from a draw in 1 to 9, with the result capped at 9.
CandidateGrid StartGrid(TGameRandom& random, int32_t table) {
    CandidateGrid grid;
    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 9; ++j) SetCandidateCell(grid.At(i, j), 0);
    grid.FixedCount = 0;
    random.RandomSeed(table);
    random.RandomBetween(0, 0);
    SetCandidateCell(grid.At(1, 1), std::min(random.RandomBetween(1, 9), 9));
    grid.FixedCount = 1;
    return grid;
}

TEST(Filler, Fill_grid_matches_the_word_for_word_filler_draw_for_draw) {
    // Steps of 4294967295/499 (8607148 in integer division) take 500 seeds from INT_MIN up to just
    // under INT_MAX.
    for (int64_t t = INT_MIN; t <= INT_MAX; t += 4294967295LL / 499) {
        const int32_t table = static_cast<int32_t>(t);
        TGameRandom fast, literal;
        CandidateGrid fastGrid = StartGrid(fast, table), literalGrid = StartGrid(literal, table);
        DigitTable fastOut = BaseSolution(), literalOut = BaseSolution();
        ASSERT_TRUE(FillGrid(fastGrid, fastOut, fast)) << table;
        ASSERT_TRUE(LiteralFillGrid(literalGrid, literalOut, literal)) << table;
        // Both fillers must agree on the grid bytes, on the number of draws since seeding and on
        // the generator's final state.
        ASSERT_EQ(std::memcmp(&fastOut, &literalOut, sizeof fastOut), 0) << table;
        ASSERT_EQ(fast.DrawsSinceSeed(), literal.DrawsSinceSeed()) << table;
        ASSERT_EQ(fast.State(), literal.State()) << table;
    }
}

TEST(Filler, Fill_grid_completes_a_grid_with_unpropagated_cells_on_entry) {
    // A grid as a caller might hand it over: several fixed cells, none propagated yet.
    TGameRandom fast, literal;
    fast.RandomSeed(99);
    literal.RandomSeed(99);
    CandidateGrid grid;
    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 9; ++j) SetCandidateCell(grid.At(i, j), 0);
    SetCandidateCell(grid.At(1, 1), 5);
    // 5 % 9 + 1 is 6, which the check on cell 5,5 expects.
    SetCandidateCell(grid.At(5, 5), 5 % 9 + 1);
    SetCandidateCell(grid.At(9, 3), 2);
    grid.FixedCount = 3;
    CandidateGrid copy = grid;
    DigitTable fastOut = BaseSolution(), literalOut = BaseSolution();
    ASSERT_TRUE(FillGrid(grid, fastOut, fast));
    ASSERT_TRUE(LiteralFillGrid(copy, literalOut, literal));
    EXPECT_EQ(std::memcmp(&fastOut, &literalOut, sizeof fastOut), 0);
    EXPECT_EQ(fast.DrawsSinceSeed(), literal.DrawsSinceSeed());
    EXPECT_EQ(fastOut.At(1, 1), 5);
    EXPECT_EQ(fastOut.At(5, 5), 6);
    EXPECT_EQ(fastOut.At(9, 3), 2);
}

TEST(Filler, Fill_grid_fails_on_a_contradiction_and_leaves_out_alone) {
    TGameRandom random;
    random.RandomSeed(1);
    CandidateGrid grid;
    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 9; ++j) SetCandidateCell(grid.At(i, j), 0);
    SetCandidateCell(grid.At(2, 2), 3);
    SetCandidateCell(grid.At(2, 8), 3);  // same row, same digit
    grid.FixedCount = 2;
    DigitTable out = BaseSolution();
    // Both threes are fixed in the same row, so the search fails. The output table stays equal to
    // BaseSolution.
    EXPECT_FALSE(FillGrid(grid, out, random));
    const DigitTable base = BaseSolution();
    EXPECT_EQ(std::memcmp(&out, &base, sizeof out), 0);
    // No draw is made, so the contradiction is found by propagation before any branching cell is
    // tried.
    EXPECT_EQ(random.DrawsSinceSeed(), 0u);
}

}  // namespace
}  // namespace qv
