// SPDX-License-Identifier: MIT
#include "PlayerTools.h"

#include <algorithm>
#include <cstdlib>

#include "MainForm.h"
#include "NotePad.h"
#include "components/KelSudoku.h"
#include "game/NoteLayout.h"
#include "game/model/BoardRules.h"

namespace qv {

namespace {

// Where the pause panel lies: over every cell of the board, as the new-game
// panel does.
constexpr TRect kPausePanel = Bounds(32, 16, 671, 673);
// The panel is the text alphabet's ground, so the word sits on it seamlessly.
constexpr TColor kPauseGround = RGB(138, 150, 244);
// How far from the empty cell's ground a pixel is when the tint has faded.
constexpr int kInkDistance = 48;

}  // namespace

// Draws the player's tools on TForm1 and gives the mouse a way to reach them. Place must run
// first: it creates the pause panel and the note pad and keeps the note strip and the blank cell.
// Look and DrawOver serve the board drawing by working out each cell's notes and tint and painting
// them over its stamp. OpenPad, BoardDrawn and PauseChanged keep the pad and the panel in step
// with Form.Game, which holds every change. A click on the panel or its word resumes the game.
void TPlayerTools::Place(const TGameAssets& assets) {
    FNoteStrip = assets.Notes;
    FBlankCell = assets.Cell;

    PausePanel = CreateControl<TPanel>(&Form, &Form, "PausePanel", kPausePanel.Left, kPausePanel.Top,
                                       kPausePanel.Width(), kPausePanel.Height());
    PausePanel->SetBevelOuter(TPanelBevel::bvNone);
    PausePanel->SetColor(kPauseGround);
    PausePanel->SetVisible(false);
    // The label is 39 pixels high and centred vertically at (673 - 39) / 2 = 317. PauseChanged
    // sets its left.
    PauseLabel = CreateControl<TImage>(&Form, PausePanel, "PauseLabel", 0, (kPausePanel.Height() - 39) / 2, 0, 39);
    auto goOn = [this](TComponent*) { Form.Game.Resume(); };
    PausePanel->OnClick = goOn;
    PauseLabel->OnClick = goOn;

    Pad = new TNotePad(&Form, assets.NotePad);
    Pad->SetName("NotePad");
    Pad->SetParent(&Form);
    // Both callbacks read the pad's cell when they are called, so they follow every reopening.
    Pad->Notes = [this] { return Form.Game.Notes().Of(Pad->Cell().Box, Pad->Cell().Slot); };
    Pad->OnToggle = [this](int digit) { Form.Game.ToggleNote(Pad->Cell().Box, Pad->Cell().Slot, digit); };
}

TCellLook TPlayerTools::Look(int box, int slot, int sameDigit, TBoxSlot framed) const {
    const TBoardCell& cell = Form.Game.Board()[box][slot];
    TCellLook look{cell.State, cell.Value, 0, false};
    // Only an empty cell that IsOpen accepts shows notes.
    if (cell.Value == 0 && IsOpen(cell)) look.Notes = Form.Game.Notes().Of(box, slot);
    // The framed cell has its frame.
    look.Tinted =
        sameDigit != 0 && cell.Value == sameDigit && cell.State != TCellState::Blank && framed != TBoxSlot{box, slot};
    // A tinted cell has a nonzero value, so it never has notes as well.
    return look;
}

void TPlayerTools::DrawOver(TBitmap& board, TPoint at, const TCellLook& look) const {
    for (int d = 1; d <= 9; ++d)
        if (look.Notes & NoteBit(d)) {
            const TRect area = TNoteLayout::CellArea(d);
            // The strip holds one cell-wide stamp per digit. For digit 5, area {19,19,39,39} is
            // copied from x + 4 * CellSize in the strip.
            board.Canvas().CopyRect(area.Offset(at.X, at.Y), FNoteStrip, area.Offset((d - 1) * KelSudoku::CellSize, 0));
        }
    if (look.Tinted) TintCell(board, at, FBlankCell, kTint, kTintPercent);
}

// off is the largest channel gap from the ground. At percent 45, off 0 gives share 45, off 24
// gives 22, and 48 or more gives 0. A ground red of 200 tinted toward 255 becomes 200 + 55*45/100
// = 224.
void TintCell(TBitmap& board, TPoint at, const TBitmap& blank, TColor tint, int percent) {
    const int tr = GetRValue(tint), tg = GetGValue(tint), tb = GetBValue(tint);
    constexpr int n = KelSudoku::CellSize;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const TPixel p = board.Pixel(at.X + x, at.Y + y);
            const TPixel g = blank.Pixel(x, y);
            const int pr = (p >> 16) & 0xFF, pg = (p >> 8) & 0xFF, pb = p & 0xFF;
            const int gr = (g >> 16) & 0xFF, gg = (g >> 8) & 0xFF, gb = g & 0xFF;
            const int off = std::max({std::abs(pr - gr), std::abs(pg - gg), std::abs(pb - gb)});
            // Whole on the ground, nothing from kInkDistance away from it on.
            const int share = percent * std::max(0, kInkDistance - off) / kInkDistance;
            auto move = [share](int c, int ground, int to) {
                return std::clamp(c + (to - ground) * share / 100, 0, 255);
            };
            board.SetPixel(at.X + x, at.Y + y,
                           static_cast<TPixel>(move(pr, gr, tr) << 16 | move(pg, gg, tg) << 8 | move(pb, gb, tb)));
        }
    // Only this cell's square is reported as changed.
    board.Changed(Bounds(at.X, at.Y, n, n));
}

void TPlayerTools::OpenPad(TBoxSlot cell) {
    if (!Form.Game.TakesNotes(cell.Box, cell.Slot)) return;
    // CellOrigin is in the board picture's coordinates; the pad takes the window's.
    const TPoint at = Form.Image1->ClientToForm(TForm1::CellOrigin(cell.Box, cell.Slot));
    // The pad is kept where the board picture and the window's client area overlap.
    const TRect area = Form.Image1->BoundsRect().Intersect({0, 0, Form.ClientWidth(), Form.ClientHeight()});
    Pad->Open(cell, at, area);
}

void TPlayerTools::ClosePad() { Pad->Close(); }

bool TPlayerTools::PadOpen() const { return Pad->IsOpen(); }

void TPlayerTools::BoardDrawn() {
    if (!Pad->IsOpen()) return;
    // The pad closes once its cell takes no more notes, for example after it is filled.
    if (Form.Game.TakesNotes(Pad->Cell().Box, Pad->Cell().Slot))
        Pad->NotesChanged();
    else
        Pad->Close();
}

void TPlayerTools::PauseChanged(bool paused) {
    if (paused) {
        // The panel covers the board, so the pad is closed first.
        ClosePad();
        Form.RenderLabel(PauseLabel, Form.GameText(TGameText::Paused));
        // The word is centred using the width the label has after RenderLabel.
        PauseLabel->SetLeft((PausePanel->Width() - PauseLabel->Width()) / 2);
    }
    PausePanel->SetVisible(paused);
}

}  // namespace qv
