// SPDX-License-Identifier: MIT
#pragma once

#include "framework/Color.h"
#include "framework/Keys.h"
#include "game/model/Board.h"

namespace qv {

class TCanvas;
class TForm1;
class KelEditorGraph;

// Play without a mouse. During a game a cursor on the board, moved by the
// arrow keys, takes digits, and with Shift notes; C, H and N act as the
// buttons, P pauses, Ctrl+Z undoes and Ctrl+Y or Ctrl+Shift+Z redo. The
// new-game panel opened by N takes the player's name at once; Tab and
// Shift+Tab move between name, table and level, and Return confirms.
// Every key goes through the window's existing handlers and the game, so a
// key does exactly what the click it stands for does.
class TKeyboardPlay {
public:
    // The cursor's frame: yellow, which no digit strip, red mark or colour
    // show paints, and which stands out from the grey ground of every cell.
    static constexpr TColor kCursorColour = RGB(255, 214, 0);
    // The frame lies this far inside the cell's stamp, this thick.
    static constexpr int kCursorInset = 2;
    static constexpr int kCursorWidth = 3;

    explicit TKeyboardPlay(TForm1& form) : Form(form) {}
    TKeyboardPlay(const TKeyboardPlay&) = delete;
    TKeyboardPlay& operator=(const TKeyboardPlay&) = delete;

    // A key the window saw first; true when it was used here.
    bool KeyDown(int key, TShiftState shift);
    // After the cells were stamped on the board picture: the cursor on top.
    void DrawCursor(TCanvas& board);
    // A mouse press on the board: the cursor hides and keeps its place.
    void BoardPressed();
    // The new-game panel opened, by the key or by the mouse: no field is
    // open for the keys yet.
    void PanelOpened();

    bool CursorShown() const { return FShown; }
    // The digit of the cell the shown cursor frames in a game, else 0.
    int FramedDigit();
    // Where the cursor is, or waits while hidden.
    TRowCol CursorCell() const { return FCell; }

private:
    // A game is under way: counted down, not won, the panel closed. Out of
    // play the cursor hides and goes home, so that every game's first arrow
    // key shows it at the top-left.
    bool InPlay();
    bool BoardKey(int key, TShiftState shift);
    bool HistoryKey(int key, TShiftState shift);
    bool PanelKey(int key, TShiftState shift);
    void MoveCursor(int rows, int cols);
    // The field the mouse opened for editing, if the keys did not.
    KelEditorGraph* FieldOpenedByMouse() const;
    KelEditorGraph* Field(int index) const;
    void OpenField(int index);
    void CloseField();

    TForm1& Form;
    bool FShown = false;
    TRowCol FCell{1, 1};
    // The field the keys opened for editing, until they close it.
    KelEditorGraph* FOpened = nullptr;
};

}  // namespace qv
