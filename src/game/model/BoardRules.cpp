// SPDX-License-Identifier: MIT
#include "game/model/BoardRules.h"

#include <initializer_list>

namespace qv {

namespace {

// Only an unmarked Given or Open cell changes, so marking a cell twice leaves it marked once.
void Mark(TBoardCell& c) {
    if (c.State == TCellState::Given) c.State = TCellState::GivenMarked;
    if (c.State == TCellState::Open) c.State = TCellState::OpenMarked;
}

// The k-th cell (0 to 8) of a row, a column and a box, numbered 1 to 9.
TBoxSlot RowCell(int row, int k) { return BoxSlotFromRowCol(row, k + 1); }
// Cell k of a column runs top to bottom, row k + 1.
TBoxSlot ColumnCell(int column, int k) { return BoxSlotFromRowCol(k + 1, column); }
TBoxSlot BoxCell(int box, int k) { return {box, k + 1}; }

}  // namespace

bool IsOpen(const TBoardCell& c) { return c.State == TCellState::Open || c.State == TCellState::OpenMarked; }

int MarkConflicts(TBoard& board, bool mark) {
    int conflicts = 0;
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 9; ++s) {
            TBoardCell& c = board[b][s];
            // Every old mark goes first, so a conflict the player has resolved loses its mark.
            if (c.State == TCellState::GivenMarked) c.State = TCellState::Given;
            if (c.State == TCellState::OpenMarked) c.State = TCellState::Open;
        }
    // Boxes count each equal pair once.
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 8; ++s) {
            // Empty cells and show contents at or below zero never conflict.
            if (board[b][s].Value <= 0) continue;
            // Only pairs with t after s are compared, so a digit three times in a box counts three
            // pairs.
            for (int t = s + 1; t <= 9; ++t)
                if (board[b][t].Value == board[b][s].Value) {
                    if (mark) {
                        Mark(board[b][s]);
                        Mark(board[b][t]);
                    }
                    // Without mark the count is still taken, so callers can ask only how many
                    // conflicts there are.
                    ++conflicts;
                }
        }
    // Rows and columns count each repeated cell.
    for (auto unit : {RowCell, ColumnCell})
        for (int u = 1; u <= 9; ++u)
            for (int k = 0; k < 9; ++k) {
                TBoxSlot at = unit(u, k);
                int v = board[at.Box][at.Slot].Value;
                if (v <= 0) continue;
                // Each cell compares against the eight others of its unit.
                for (int m = 0; m < 9; ++m) {
                    if (m == k) continue;
                    TBoxSlot other = unit(u, m);
                    if (board[other.Box][other.Slot].Value == v) {
                        ++conflicts;
                        if (mark) Mark(board[at.Box][at.Slot]);
                        // The first match is enough, so a cell counts once: a digit twice in a row
                        // adds 2, three times adds 3.
                        break;
                    }
                }
            }
    return conflicts;
}

bool HasDuplicates(const TBoard& board) {
    for (auto unit : {RowCell, ColumnCell, BoxCell})
        for (int u = 1; u <= 9; ++u) {
            // Seen digits reset for each row, column and box.
            bool seen[10] = {};
            for (int k = 0; k < 9; ++k) {
                TBoxSlot at = unit(u, k);
                int v = board[at.Box][at.Slot].Value;
                // Show contents outside 1 to 9 never count as a repeat.
                if (v < 1 || v > 9) continue;
                if (seen[v]) return true;
                seen[v] = true;
            }
        }
    return false;
}

TRemaining CountRemaining(const TBoard& board) {
    TRemaining r;
    r.Full = true;
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 9; ++s) {
            const TBoardCell& c = board[b][s];
            if (c.Value == 0) {
                ++r.Count;
                r.Full = false;
            } else if (c.State != TCellState::Given && c.State != TCellState::Open) {
                ++r.Count;
            }
        }
    return r;
}

}  // namespace qv
