// SPDX-License-Identifier: MIT
#pragma once

#include "framework/Bitmap.h"
#include "framework/Color.h"
#include "framework/Geometry.h"
#include "game/model/Board.h"
#include "game/model/Notes.h"

namespace qv {

class TForm1;
class TImage;
class TNotePad;
class TPanel;
struct TGameAssets;

// What a cell of the board picture shows: its stamp, the notes over an
// empty cell, and the tint of the digit under the keyboard's cursor.
struct TCellLook {
    TCellState State = TCellState::Blank;
    int Value = 0;
    TNoteMask Notes = 0;
    bool Tinted = false;
    friend bool operator==(const TCellLook&, const TCellLook&) = default;
};

// The player's tools in the game window: the notes drawn in their cells, the
// digits like the framed one tinted, the mouse's note pad, and the panel
// that covers the board while the game is paused. What they do is the
// game's; here they are only drawn and reached.
class TPlayerTools {
public:
    // The ground of a tinted cell moves this share of the way to a warm
    // light, which no digit colour, red mark or the cursor's yellow is near.
    static constexpr TColor kTint = RGB(255, 228, 150);
    static constexpr int kTintPercent = 45;

    explicit TPlayerTools(TForm1& form) : Form(form) {}
    TPlayerTools(const TPlayerTools&) = delete;
    TPlayerTools& operator=(const TPlayerTools&) = delete;

    // The pause panel and the pad, on the window, from the artwork.
    void Place(const TGameAssets& assets);

    // The look of a cell: `sameDigit` is the digit of the framed cell
    // (`framed`), 0 when the cursor frames none.
    TCellLook Look(int box, int slot, int sameDigit, TBoxSlot framed) const;
    // Over a cell just stamped at `at` on the board picture: its notes or its tint.
    void DrawOver(TBitmap& board, TPoint at, const TCellLook& look) const;

    // The pad opens on a cell that takes notes, and nowhere else.
    void OpenPad(TBoxSlot cell);
    void ClosePad();
    bool PadOpen() const;
    // After the board was drawn: the pad shows its cell's notes anew, or
    // closes once the cell takes no more.
    void BoardDrawn();

    // The game paused, or goes on: the panel covers the board, or leaves it.
    void PauseChanged(bool paused);

    TPanel* PausePanel = nullptr;
    TImage* PauseLabel = nullptr;
    TNotePad* Pad = nullptr;

private:
    TForm1& Form;
    TBitmap FNoteStrip;
    TBitmap FBlankCell;
};

// Tints the cell stamped at `at`: where the stamp shows the empty cell's
// ground (`blank`, the empty stamp) the tint is whole, and it fades out over
// the ink, so that a digit keeps its own colour.
void TintCell(TBitmap& board, TPoint at, const TBitmap& blank, TColor tint, int percent);

}  // namespace qv
