// SPDX-License-Identifier: MIT
#include "game/model/UndoHistory.h"

#include <algorithm>
#include <utility>

namespace qv {

// With no cells at all, all_of over the empty range gives true, so a change without cells also
// counts as empty.
bool TChange::Empty() const {
    return std::all_of(Cells.begin(), Cells.end(), [](const TCellChange& c) {
        return c.ValueBefore == c.ValueAfter && c.NotesAdded == 0 && c.NotesRemoved == 0;
    });
}

void TUndoHistory::Record(TChange change) {
    // An empty change returns before the redo list is cleared, so a click that changed nothing
    // keeps what could still be redone.
    if (change.Cells.empty() || change.Empty()) return;
    FRedo.clear();
    FUndo.push_back(std::move(change));
}

TChange TUndoHistory::TakeLast() {
    if (FUndo.empty()) return {};
    TChange last = std::move(FUndo.back());
    FUndo.pop_back();
    return last;
}

const TChange* TUndoHistory::Undo() {
    if (FUndo.empty()) return nullptr;
    // The returned pointer refers to the element just moved and stays valid only until that list
    // is next changed.
    FRedo.push_back(std::move(FUndo.back()));
    FUndo.pop_back();
    return &FRedo.back();
}

const TChange* TUndoHistory::Redo() {
    if (FRedo.empty()) return nullptr;
    FUndo.push_back(std::move(FRedo.back()));
    FRedo.pop_back();
    return &FUndo.back();
}

void TUndoHistory::Clear() {
    FUndo.clear();
    FRedo.clear();
}

void TUndoHistory::Forget(TBoxSlot cell) {
    auto onCell = [cell](const TChange& c) { return c.Cell() == cell; };
    std::erase_if(FUndo, onCell);
    std::erase_if(FRedo, onCell);
}

}  // namespace qv
