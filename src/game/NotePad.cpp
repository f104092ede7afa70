// SPDX-License-Identifier: MIT
#include "NotePad.h"

#include <algorithm>

#include "framework/Form.h"
#include "game/NoteLayout.h"

namespace qv {

// Shows the note pad as a control that covers the whole window but paints only the pad. Open sizes
// it to the form's client area and records the cell and the pad's square. Paint copies the keys-up
// half of the picture there, then the keys-down half for each note that Notes reports. MouseDown
// turns a press into OnToggle or Close. It starts hidden, so IsOpen is false until Open.
TNotePad::TNotePad(TComponent* owner, const TBitmap& picture) : TCustomControl(owner), FPicture(picture) {
    SetVisible(false);
}

void TNotePad::Open(TBoxSlot cell, TPoint cellOrigin, const TRect& area) {
    constexpr int size = TNoteLayout::kPadSize;
    // kPadSize is 2*3 + 3*24 = 78, so centre is (58 - 78) / 2 = -10: the pad overhangs its cell by
    // 10 pixels on each side. std::clamp needs area to be at least 78 pixels across.
    const int centre = (58 - size) / 2;
    const int left = std::clamp(cellOrigin.X + centre, area.Left, area.Right - size);
    const int top = std::clamp(cellOrigin.Y + centre, area.Top, area.Bottom - size);
    if (TForm* form = ParentForm()) SetBounds(0, 0, form->ClientWidth(), form->ClientHeight());
    FCell = cell;
    FPad = Bounds(left, top, size, size);
    FJustOpened = true;
    BringToFront();
    // When the pad is reopened while already shown, SetVisible changes nothing, so Invalidate
    // redraws the pad at its new place.
    if (Visible()) Invalidate();
    SetVisible(true);
}

void TNotePad::Close() {
    FCell = {};
    SetVisible(false);
}

void TNotePad::NotesChanged() {
    // Only the pad's square is redrawn, moved by the control's origin on the form.
    if (IsOpen()) InvalidateFormRect(FPad.Offset(FormOrigin().X, FormOrigin().Y));
}

void TNotePad::Paint() {
    constexpr int size = TNoteLayout::kPadSize;
    TCanvas& c = Canvas();
    c.CopyRect(FPad, FPicture, {0, 0, size, size});
    const TNoteMask notes = Notes ? Notes() : 0;
    for (int d = 1; d <= 9; ++d)
        if (notes & NoteBit(d)) {
            const TRect key = TNoteLayout::PadKey(d);
            c.CopyRect(key.Offset(FPad.Left, FPad.Top), FPicture, key.Offset(size, 0));
        }
}

void TNotePad::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    // A double press on the first press after opening is the second half of the double click that
    // opened the pad, so it toggles nothing.
    const bool secondOfOpening = FJustOpened && (shift & ssDouble);
    FJustOpened = false;
    // Any button pressed off the pad only closes it.
    if (!FPad.Contains(x, y)) {
        Close();
        return;
    }
    const int digit = TNoteLayout::PadKeyAt(x - FPad.Left, y - FPad.Top);
    // PadKeyAt gives 0 on the frame. A right press on a key neither toggles nor closes.
    if (digit && button == TMouseButton::mbLeft && !secondOfOpening && OnToggle) OnToggle(digit);
}

}  // namespace qv
