// SPDX-License-Identifier: MIT
#pragma once

// Puzzle model and generator. Plain C++: the generator draws
// nothing itself; it asks the window to draw the board (and to show the
// "Errore" box of a failed fill) through the two callbacks of TPuzzle.

#include <cstdint>
#include <functional>

#include "game/model/Board.h"

namespace qv {

// RandomBetween(a, b) as a pure function of the drawn value r:
// a + ((b - a + 1) * r) div 32766, in integers. The divisor is 32766, so
// r = 32766 and 32767 give b + 1.
constexpr int32_t RandomBetweenOf(int32_t a, int32_t b, int32_t r) {
    return static_cast<int32_t>(a + (static_cast<int64_t>(b) - a + 1) * r / 32766);
}

// The game's random source: a 32-bit linear congruential generator, seeded
// with the table number at every generation.
class TGameRandom {
public:
    void RandomSeed(int32_t n) {
        FState = static_cast<uint32_t>(n);
        FDraws = 0;
    }

    // state = state * 22695477 + 1 (mod 2^32); returns bits 16..30, 0 to 32767.
    int32_t RandomNext() {
        FState = FState * 22695477u + 1u;
        ++FDraws;
        return static_cast<int32_t>((FState >> 16) & 32767u);
    }

    int32_t RandomBetween(int32_t a, int32_t b) { return RandomBetweenOf(a, b, RandomNext()); }

    uint32_t State() const { return FState; }
    // Values of RandomNext drawn since the last RandomSeed.
    uint64_t DrawsSinceSeed() const { return FDraws; }

private:
    uint32_t FState = 0;
    uint64_t FDraws = 0;
};

// First row (or column) of the band that holds x: 1 for 1..3, 4 for 4..6, 7 for 7..9.
constexpr int32_t BoxStart(int32_t x) { return 3 * ((x - 1) / 3) + 1; }

// Filler records, used only inside the generator.
struct CandidateCell {
    int32_t Count;          // candidates left, 0 to 9
    int32_t Digit;          // the fixed digit when Count is 1
    uint8_t Candidate[10];  // [1..9]: 1 while that digit is still a candidate; [0] unused
};

// The filler works in rows and columns. A grid is a plain value: the filler
// copies it whole when it branches.
struct CandidateGrid {
    int32_t FixedCount;
    CandidateCell Cell[9][9];  // [row - 1][column - 1]; use At(row, column)

    CandidateCell& At(int row, int col) { return Cell[row - 1][col - 1]; }
    const CandidateCell& At(int row, int col) const { return Cell[row - 1][col - 1]; }
};

// The filler's output: 9 x 9 digits [row][column].
struct DigitTable {
    int32_t Digit[9][9];

    int32_t& At(int row, int col) { return Digit[row - 1][col - 1]; }
    int32_t At(int row, int col) const { return Digit[row - 1][col - 1]; }
};

// d = 0: all nine digits are candidates; d = 1..9: only d, fixed.
void SetCandidateCell(CandidateCell& cell, int32_t d);
// 0 when d was no candidate; -1 when none is left; 1 when one is left (now fixed); else the new count.
int32_t RemoveCandidate(CandidateCell& cell, int32_t d);
// Removes the fixed digit of (row, col) from its peers, depth first; false on a contradiction.
bool Propagate(CandidateGrid& grid, int row, int col);
// Completes the grid into out by propagation and randomised backtracking; changes grid in place.
bool FillGrid(CandidateGrid& grid, DigitTable& out, TGameRandom& random);
// The fixed pattern 123456789, 456789123, 789123456, 234567891, ...
DigitTable BaseSolution();

// Counting stops at this many solutions; the printer shows it as "1000+".
inline constexpr int32_t SolutionCountLimit = 1000;

// How many complete grids keep every digit of puzzle (0 marks an open cell)
// and repeat no digit in a row, column or box: exact below limit, limit once
// that many are found. Givens that already repeat, or a digit outside 0..9,
// give 0.
int32_t CountSolutions(const DigitTable& puzzle, int32_t limit = SolutionCountLimit);

// The generator and the two digit grids it leaves behind. The main window
// owns the one instance and supplies the callbacks.
class TPuzzle {
public:
    // Nine rows, one per box (row b is box b, 1 to 9; row 0 unused), of nine
    // characters '0'..'9' and a terminating zero; character s - 1 is slot s.
    // '0' in PuzzleDigits marks a removed cell.
    char PuzzleDigits[10][10]{};
    char SolutionDigits[10][10]{};
    // Set at program start; the first GeneratePuzzle only resets PuzzleDigits and clears it.
    bool FirstGeneration = true;
    TGameRandom Random;

    // "Draw the board", called at the end of every real generation.
    std::function<void()> DrawBoard;
    // The modal "Errore" box (caption "Errore", stop icon, OK) of a failed fill.
    std::function<void()> ShowGenerationError;

    // Writes SolutionDigits and PuzzleDigits from the table number and the level.
    // Removes (level + 1) * 10 cells; a level above 7 removes 80 (the removal
    // could never end above that), a negative level removes none.
    void GeneratePuzzle(int32_t tableNumber, int32_t level);

    // Copies PuzzleDigits into the board: '0' -> TCellState::Open (Value left as it is,
    // 0 after a clear), any other digit -> TCellState::Given with that Value.
    void LoadBoard(TBoard& board) const;

    // The digits of a cell by row and column, 0 for a removed cell.
    int PuzzleDigitAt(int row, int col) const;
    int SolutionDigitAt(int row, int col) const;
    // PuzzleDigits by row and column, 0 for a removed cell.
    DigitTable PuzzleTable() const;
};

}  // namespace qv
