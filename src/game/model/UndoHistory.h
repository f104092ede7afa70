// SPDX-License-Identifier: MIT
#pragma once

// What the player changed, for undo and redo. Each change holds the cells it
// touched with their digits before and after and the notes it put in or took
// out, so that it can be taken back and made again as a whole.

#include <vector>

#include "game/model/Board.h"
#include "game/model/Notes.h"

namespace qv {

// One cell's part of a change.
struct TCellChange {
    TBoxSlot At{};
    int ValueBefore = 0;
    int ValueAfter = 0;
    TNoteMask NotesAdded = 0;
    TNoteMask NotesRemoved = 0;
};

// One change of the player's. Its first part is the cell the player acted
// on (a digit put in or taken out, or a note); the others are the notes a
// placed digit took from the cells that see it.
struct TChange {
    std::vector<TCellChange> Cells;
    TBoxSlot Cell() const { return Cells.front().At; }
    // Nothing changed: no digit and no note.
    bool Empty() const;
};

class TUndoHistory {
public:
    bool CanUndo() const { return !FUndo.empty(); }
    bool CanRedo() const { return !FRedo.empty(); }
    // A new change: what could be redone is gone. One that changed nothing
    // is no change: it is not kept and leaves the rest as it was.
    void Record(TChange change);
    // The last change, taken out to be made anew (a run of clicks on one
    // cell grows its one change); empty when there is none.
    TChange TakeLast();
    // Moves the last change to what can be redone and returns it, or the
    // other way round; null when there is nothing to move.
    const TChange* Undo();
    const TChange* Redo();
    void Clear();
    // The cell is no longer the player's to take back (a hint filled it):
    // every change made on the cell itself goes, undone or not.
    void Forget(TBoxSlot cell);

private:
    std::vector<TChange> FUndo;
    std::vector<TChange> FRedo;
};

}  // namespace qv
