// SPDX-License-Identifier: MIT
#include "game/model/Puzzle.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace qv {

void SetCandidateCell(CandidateCell& cell, int32_t d) {
    if (d == 0) {
        cell.Count = 9;
        cell.Digit = 0;
        std::memset(cell.Candidate, 1, sizeof cell.Candidate);
        cell.Candidate[0] = 0;
    } else {
        cell.Count = 1;
        cell.Digit = d;
        std::memset(cell.Candidate, 0, sizeof cell.Candidate);
        cell.Candidate[d] = 1;
    }
}

int32_t RemoveCandidate(CandidateCell& cell, int32_t d) {
    if (!cell.Candidate[d]) return 0;
    cell.Candidate[d] = 0;
    if (--cell.Count == 0) return -1;
    if (cell.Count == 1) {
        int32_t k = 1;
        while (!cell.Candidate[k]) ++k;
        cell.Digit = k;
        return 1;
    }
    return cell.Count;
}

namespace {

// One peer of a propagation: RemoveCandidate, and when that fixes the peer,
// count it and propagate it at once (depth first, before the next peer).
inline bool Visit(CandidateGrid& grid, int p, int q, int32_t d) {
    int32_t r = RemoveCandidate(grid.At(p, q), d);
    if (r == -1) return false;
    if (r == 1) {
        ++grid.FixedCount;
        return Propagate(grid, p, q);
    }
    return true;
}

}  // namespace

bool Propagate(CandidateGrid& grid, int i, int j) {
    const CandidateCell& cell = grid.At(i, j);
    if (cell.Count >= 2) return true;
    const int32_t d = cell.Digit;
    for (int p = 1; p <= 9; ++p)
        if (p != i && !Visit(grid, p, j, d)) return false;
    for (int q = 1; q <= 9; ++q)
        if (q != j && !Visit(grid, i, q, d)) return false;
    const int bi = BoxStart(i), bj = BoxStart(j);
    for (int p = bi; p <= bi + 2; ++p) {
        if (p == i) continue;
        for (int q = bj; q <= bj + 2; ++q)
            if (q != j && !Visit(grid, p, q, d)) return false;
    }
    return true;
}

namespace {

bool Complete(const CandidateGrid& grid, DigitTable& out) {
    if (grid.FixedCount != 81) return false;
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) out.Digit[i][j] = grid.Cell[i][j].Digit;
    return true;
}

bool FillFromBranch(CandidateGrid& grid, int i, int j, DigitTable& out, TGameRandom& random);

// Steps 4 to 6 of FillGrid, on a grid whose fixed cells are all propagated.
bool Branch(CandidateGrid& grid, DigitTable& out, TGameRandom& random) {
    // The first cell, row-major, with the smallest count above 1.
    int bi = 0, bj = 0, bound = 10;
    for (int i = 1; i <= 9 && bound != 2; ++i)
        for (int j = 1; j <= 9 && bound != 2; ++j) {
            const int32_t count = grid.At(i, j).Count;
            if (count != 1 && count < bound) {
                bi = i;
                bj = j;
                bound = count;
            }
        }
    if (bi == 0) return false;  // no open cell although fewer than 81 are fixed: cannot happen

    CandidateCell& branch = grid.At(bi, bj);
    while (branch.Count != 0) {
        int32_t d;
        if (branch.Count > 1) {
            // A rejected draw still consumes a value; a draw of 10 is never a candidate.
            do d = random.RandomBetween(1, 9);
            while (d > 9 || !branch.Candidate[d]);
        } else {
            d = branch.Digit;
        }
        CandidateGrid copy = grid;
        SetCandidateCell(copy.At(bi, bj), d);
        ++copy.FixedCount;
        if (FillFromBranch(copy, bi, bj, out, random)) return true;
        if (RemoveCandidate(branch, d) == -1) return false;
    }
    return false;
}

// FillGrid on a copy made in step 5b. Step 2 there would propagate every
// fixed cell again, but all of them except the branching cell (i, j) were
// propagated in the parent already: their peers lack their digits, so visiting
// them again changes nothing and cannot fail. Propagating (i, j) alone gives
// the same grid, the same draws and the same result, without ~1600 idle
// peer visits per level.
bool FillFromBranch(CandidateGrid& grid, int i, int j, DigitTable& out, TGameRandom& random) {
    if (Complete(grid, out)) return true;
    if (!Propagate(grid, i, j)) return false;
    if (Complete(grid, out)) return true;
    return Branch(grid, out, random);
}

}  // namespace

bool FillGrid(CandidateGrid& grid, DigitTable& out, TGameRandom& random) {
    if (Complete(grid, out)) return true;
    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 9; ++j)
            if (grid.At(i, j).Count == 1 && !Propagate(grid, i, j)) return false;
    if (Complete(grid, out)) return true;
    return Branch(grid, out, random);
}

DigitTable BaseSolution() {
    DigitTable out;
    int32_t start = 1;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) out.At(r, c) = (start - 1 + c - 1) % 9 + 1;
        if (r == 3)
            start = 2;
        else if (r == 6)
            start = 3;
        else
            start = start <= 6 ? start + 3 : start - 6;
    }
    return out;
}

namespace {

// Row, column and box (all 0 to 8) of each cell row * 9 + column.
struct TCellLines {
    std::array<uint8_t, 81> Row{}, Col{}, Box{};
};

constexpr TCellLines CellLines = [] {
    TCellLines lines;
    for (int k = 0; k < 81; ++k) {
        lines.Row[k] = static_cast<uint8_t>(k / 9);
        lines.Col[k] = static_cast<uint8_t>(k % 9);
        lines.Box[k] = static_cast<uint8_t>(BoxSlotFromRowCol(k / 9 + 1, k % 9 + 1).Box - 1);
    }
    return lines;
}();

constexpr unsigned AllDigits = 0x1FF;

// Depth-first count over the open cells, the one with the fewest candidates
// first. Digit d is bit d - 1 of the masks of the digits each row, column and
// box already holds.
class TSolutionCounter {
public:
    explicit TSolutionCounter(int32_t limit) : FLimit(limit) {}

    // Enters a given digit, or notes an open cell for digit 0. False when the
    // digit is out of range or already stands in the cell's row, column or box.
    bool Place(int cell, int32_t digit) {
        if (digit == 0) {
            FOpen[FOpenCount++] = static_cast<uint8_t>(cell);
            return true;
        }
        if (digit < 0 || digit > 9) return false;
        const unsigned bit = 1u << (digit - 1);
        const int r = CellLines.Row[cell], c = CellLines.Col[cell], b = CellLines.Box[cell];
        if ((FRow[r] | FCol[c] | FBox[b]) & bit) return false;
        FRow[r] |= bit;
        FCol[c] |= bit;
        FBox[b] |= bit;
        return true;
    }

    int32_t Count() {
        if (FFound < FLimit) Search(0);
        return FFound;
    }

private:
    unsigned Free(int cell) const {
        return ~(FRow[CellLines.Row[cell]] | FCol[CellLines.Col[cell]] | FBox[CellLines.Box[cell]]) & AllDigits;
    }

    // FOpen[depth..FOpenCount) are the cells still open; the chosen one is
    // swapped to FOpen[depth], which leaves that set the same for the caller.
    void Search(int depth) {
        if (depth == FOpenCount) {
            ++FFound;
            return;
        }
        int best = depth, bestCount = 10;
        unsigned bestFree = 0;
        for (int k = depth; k < FOpenCount; ++k) {
            const unsigned free = Free(FOpen[k]);
            const int count = std::popcount(free);
            if (count < bestCount) {
                best = k;
                bestFree = free;
                bestCount = count;
                if (count <= 1) break;  // a dead end or a forced digit: nothing beats it
            }
        }
        if (bestCount == 0) return;
        std::swap(FOpen[depth], FOpen[best]);
        const int cell = FOpen[depth];
        uint16_t& row = FRow[CellLines.Row[cell]];
        uint16_t& col = FCol[CellLines.Col[cell]];
        uint16_t& box = FBox[CellLines.Box[cell]];
        for (unsigned free = bestFree; free != 0; free &= free - 1) {
            const uint16_t bit = static_cast<uint16_t>(free & (~free + 1));
            row |= bit;
            col |= bit;
            box |= bit;
            Search(depth + 1);
            row &= static_cast<uint16_t>(~bit);
            col &= static_cast<uint16_t>(~bit);
            box &= static_cast<uint16_t>(~bit);
            if (FFound >= FLimit) return;
        }
    }

    uint16_t FRow[9]{}, FCol[9]{}, FBox[9]{};
    uint8_t FOpen[81]{};
    int FOpenCount = 0;
    int32_t FLimit;
    int32_t FFound = 0;
};

// A row's text with its terminator; a text of any other length does not
// compile.
template <std::size_t N>
void CopyRow(char (&row)[N], const char (&text)[N]) {
    std::memcpy(row, text, N);
}

}  // namespace

int32_t CountSolutions(const DigitTable& puzzle, int32_t limit) {
    TSolutionCounter counter(limit);
    for (int k = 0; k < 81; ++k)
        if (!counter.Place(k, puzzle.Digit[k / 9][k % 9])) return 0;
    return counter.Count();
}

void TPuzzle::GeneratePuzzle(int32_t tableNumber, int32_t level) {
    CopyRow(PuzzleDigits[1], "400000000");
    for (int b = 2; b <= 9; ++b) CopyRow(PuzzleDigits[b], "000000000");
    if (FirstGeneration) {
        FirstGeneration = false;
        return;
    }

    CandidateGrid grid;
    for (auto& row : grid.Cell)
        for (auto& cell : row) SetCandidateCell(cell, 0);
    grid.FixedCount = 0;
    DigitTable out = BaseSolution();

    Random.RandomSeed(tableNumber);
    Random.RandomBetween(0, 0);  // consumes one value, unused
    // A draw of 32766 or 32767 gives 10 here; it becomes 9 (left to the implementer).
    const int32_t first = std::min(Random.RandomBetween(1, 9), 9);
    SetCandidateCell(grid.At(1, 1), first);
    grid.FixedCount = 1;

    if (!FillGrid(grid, out, Random) && ShowGenerationError) ShowGenerationError();

    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 9; ++j) {
            const TBoxSlot at = BoxSlotFromRowCol(i, j);
            const char c = static_cast<char>('0' + out.At(i, j));
            SolutionDigits[at.Box][at.Slot - 1] = c;
            PuzzleDigits[at.Box][at.Slot - 1] = c;
        }
    for (int b = 1; b <= 9; ++b) SolutionDigits[b][9] = PuzzleDigits[b][9] = '\0';

    // (Level + 1) * 10 distinct cells; above level 7 that would be more than
    // 80 and the loop would never end, so the level is taken as at most 7.
    const int32_t removals = (std::clamp(level, -1, 7) + 1) * 10;
    for (int32_t removed = 0; removed < removals;) {
        const int32_t b = Random.RandomNext() % 9 + 1;
        const int32_t s = Random.RandomNext() % 9 + 1;
        char& c = PuzzleDigits[b][s - 1];
        if (c != '0') {
            c = '0';
            ++removed;
        }
    }

    if (DrawBoard) DrawBoard();
}

void TPuzzle::LoadBoard(TBoard& board) const {
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 9; ++s) {
            const char c = PuzzleDigits[b][s - 1];
            if (c == '0') {
                board[b][s].State = TCellState::Open;
            } else {
                board[b][s].State = TCellState::Given;
                board[b][s].Value = c - '0';
            }
        }
}

int TPuzzle::PuzzleDigitAt(int row, int col) const {
    const TBoxSlot at = BoxSlotFromRowCol(row, col);
    return PuzzleDigits[at.Box][at.Slot - 1] - '0';
}

DigitTable TPuzzle::PuzzleTable() const {
    DigitTable table;
    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 9; ++j) table.At(i, j) = PuzzleDigitAt(i, j);
    return table;
}

int TPuzzle::SolutionDigitAt(int row, int col) const {
    const TBoxSlot at = BoxSlotFromRowCol(row, col);
    return SolutionDigits[at.Box][at.Slot - 1] - '0';
}

}  // namespace qv
