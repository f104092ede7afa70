// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "framework/Bitmap.h"
#include "framework/CustomControl.h"
#include "game/model/Board.h"
#include "game/model/Notes.h"

namespace qv {

// The small pad of nine keys that the mouse takes notes with, over the
// empty cell it was opened on. A click on a key puts that note in or takes
// it out; a click anywhere else only closes the pad. While open it lies
// over the whole window, clear but for the pad, so that it is the one to
// get that click. It is a state of the window, shown and hidden, never a
// window of its own.
class TNotePad : public TCustomControl {
public:
    TNotePad(TComponent* owner, const TBitmap& picture);

    // Opens over the cell whose stamp has its top-left at cellOrigin, in
    // the window's coordinates, centred on it but kept inside `area`.
    void Open(TBoxSlot cell, TPoint cellOrigin, const TRect& area);
    void Close();
    bool IsOpen() const { return Visible(); }
    TBoxSlot Cell() const { return FCell; }
    // Where the pad shows, in the window's coordinates.
    const TRect& PadRect() const { return FPad; }
    // The notes its keys show down, asked at every paint.
    std::function<TNoteMask()> Notes;
    // A key was clicked.
    std::function<void(int digit)> OnToggle;
    // The notes changed: the keys are drawn again.
    void NotesChanged();

    // The pad alone: a custom control paints no ground, so beyond the pad
    // what lies beneath shows.
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    TBitmap FPicture;  // all keys up, then all keys down
    TBoxSlot FCell{};
    TRect FPad;
    // The press that opened the pad may be followed by its double click's
    // second press, which is not a click on a key.
    bool FJustOpened = false;
};

}  // namespace qv
