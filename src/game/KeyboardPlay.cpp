// SPDX-License-Identifier: MIT
#include "KeyboardPlay.h"

#include <algorithm>

#include "MainForm.h"
#include "components/KelEditorGraph.h"
#include "components/KelSudoku.h"
#include "framework/Canvas.h"

namespace qv {

namespace {

constexpr TRowCol kHome{1, 1};
constexpr int kPanelFields = 3;

// The digit a key puts into a cell: 1 to 9 from the main row or the keypad,
// 0 (an empty cell) from either 0, Delete or Backspace; -1 for other keys.
int DigitOfKey(int key) {
    if (key >= '0' && key <= '9') return key - '0';
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return key - VK_NUMPAD0;
    if (key == VK_DELETE || key == VK_BACK) return 0;
    return -1;
}

// The keypad's digits type the digits they show.
int FieldKey(int key) { return key >= VK_NUMPAD0 && key <= VK_NUMPAD9 ? '0' + key - VK_NUMPAD0 : key; }

bool IsModifier(int key) { return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU; }

}  // namespace

bool TKeyboardPlay::InPlay() {
    if (Form.Game.Running() && Form.Game.StartCountdown() == 0 && !Form.Panel1->Visible()) return true;
    FShown = false;
    FCell = kHome;
    return false;
}

bool TKeyboardPlay::KeyDown(int key, TShiftState shift) {
    if (Form.Panel1->Visible()) return PanelKey(key, shift);
    // A key closes the note pad; Escape does nothing more.
    if (Form.Tools.PadOpen() && !IsModifier(key)) {
        Form.Tools.ClosePad();
        if (key == VK_ESCAPE) return true;
    }
    if ((shift & ssCtrl) && !(shift & ssAlt)) return HistoryKey(key, shift);
    // Other shortcuts of the desktop and the terminal stay theirs.
    if (shift & (ssCtrl | ssAlt)) return false;
    switch (key) {
        case 'C':
            Form.Bt_CheckClick(nullptr);
            return true;
        case 'H':
            Form.Bt_HintClick(nullptr);
            return true;
        case 'N':
            // Opened from the keyboard, the name field shows at once that it
            // takes the typing.
            Form.NewGame([this] { OpenField(0); });
            return true;
        case 'P':
            if (Form.Game.Paused())
                Form.Game.Resume();
            else
                Form.Game.Pause();
            return true;
        default:
            return BoardKey(key, shift);
    }
}

bool TKeyboardPlay::HistoryKey(int key, TShiftState shift) {
    if (!InPlay()) return false;
    // As in every editor: Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo.
    if (key == 'Z' && !(shift & ssShift)) {
        Form.Game.Undo();
        return true;
    }
    if (key == 'Y' || key == 'Z') {
        Form.Game.Redo();
        return true;
    }
    return false;
}

bool TKeyboardPlay::BoardKey(int key, TShiftState shift) {
    // A paused board is covered: nothing on it moves.
    if (!InPlay() || Form.Game.Paused()) return false;
    switch (key) {
        case VK_LEFT:
            MoveCursor(0, -1);
            return true;
        case VK_RIGHT:
            MoveCursor(0, 1);
            return true;
        case VK_UP:
            MoveCursor(-1, 0);
            return true;
        case VK_DOWN:
            MoveCursor(1, 0);
            return true;
        default:
            break;
    }
    const int digit = DigitOfKey(key);
    // A hidden cursor points nowhere the player can see.
    if (digit < 0 || !FShown) return false;
    TBoxSlot at = BoxSlotFromRowCol(FCell.Row, FCell.Col);
    // Shift makes a digit a note.
    if ((shift & ssShift) && digit > 0)
        Form.Game.ToggleNote(at.Box, at.Slot, digit);
    else
        Form.Game.Enter(at.Box, at.Slot, digit);
    return true;
}

int TKeyboardPlay::FramedDigit() {
    if (!InPlay() || !FShown) return 0;
    TBoxSlot at = BoxSlotFromRowCol(FCell.Row, FCell.Col);
    const int digit = Form.Game.Board()[at.Box][at.Slot].Value;
    return digit >= 1 && digit <= 9 ? digit : 0;
}

void TKeyboardPlay::MoveCursor(int rows, int cols) {
    TRowCol to = FCell;
    // A hidden cursor first shows where it is; a shown one moves, stopping
    // at the edges.
    if (FShown) to = {std::clamp(FCell.Row + rows, 1, 9), std::clamp(FCell.Col + cols, 1, 9)};
    if (FShown && to == FCell) return;
    FShown = true;
    FCell = to;
    Form.DrawBoard();
}

void TKeyboardPlay::DrawCursor(TCanvas& board) {
    if (!InPlay() || !FShown) return;
    TBoxSlot at = BoxSlotFromRowCol(FCell.Row, FCell.Col);
    TPoint p = TForm1::CellOrigin(at.Box, at.Slot);
    TCanvasState saved(board);
    board.Brush() = TBrush{kCursorColour, TBrushStyle::bsSolid};
    for (int i = kCursorInset; i < kCursorInset + kCursorWidth; ++i)
        board.FrameRect({p.X + i, p.Y + i, p.X + KelSudoku::CellSize - i, p.Y + KelSudoku::CellSize - i});
}

void TKeyboardPlay::BoardPressed() {
    if (!FShown) return;
    FShown = false;
    Form.DrawBoard();
}

// ---------------------------------------------------------------- the panel

void TKeyboardPlay::PanelOpened() { CloseField(); }

KelEditorGraph* TKeyboardPlay::Field(int index) const {
    KelEditorGraph* fields[kPanelFields] = {Form.NomeGiocatore, Form.NumeroTabella, Form.NumeroLivello};
    return fields[index];
}

KelEditorGraph* TKeyboardPlay::FieldOpenedByMouse() const {
    auto* field = dynamic_cast<KelEditorGraph*>(Form.ActiveControl());
    return field && field->Editing() && field != FOpened ? field : nullptr;
}

void TKeyboardPlay::OpenField(int index) {
    KelEditorGraph* field = Field(index);
    if (FOpened != field) CloseField();
    FOpened = field;
    field->SetEditing(true);
}

void TKeyboardPlay::CloseField() {
    if (FOpened) FOpened->SetEditing(false);
    FOpened = nullptr;
}

bool TKeyboardPlay::PanelKey(int key, TShiftState shift) {
    KelEditorGraph* byMouse = FieldOpenedByMouse();
    KelEditorGraph* byKeys = FOpened && FOpened->Editing() ? FOpened : nullptr;
    if (key == VK_TAB) {
        // On from the field being edited, whichever way it was opened; from
        // the first or the last when none is.
        KelEditorGraph* from = byMouse ? byMouse : byKeys;
        const bool back = shift & ssShift;
        int next = back ? kPanelFields - 1 : 0;
        for (int i = 0; i < kPanelFields; ++i)
            if (Field(i) == from) next = (i + (back ? kPanelFields - 1 : 1)) % kPanelFields;
        if (byMouse) byMouse->SetEditing(false);
        OpenField(next);
        return true;
    }
    // A field opened by a click keeps every key it had, Return among them,
    // which ends its editing.
    if (byMouse) return false;
    if (key == VK_RETURN) {
        CloseField();
        Form.OkNewClick(nullptr);
        return true;
    }
    // Typing reaches the field the keys opened while it is being edited; as
    // for a click, the pointer leaving the field ends that.
    if (!byKeys) return false;
    // The field takes the keys it edits with and leaves the others.
    int typed = FieldKey(key);
    byKeys->KeyDown(typed, shift);
    return typed == 0;
}

}  // namespace qv
