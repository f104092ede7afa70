// SPDX-License-Identifier: MIT
#include "KelSudoku.h"

#include <algorithm>
#include <cstddef>

#include "components/AlphabetStrip.h"
#include "framework/Canvas.h"

namespace qv {

// No size of its own: a new stamp is 0 × 0 until it is sized.
KelSudoku::KelSudoku(TComponent* owner) : TGraphicControl(owner) {}

void KelSudoku::AssignImage(TBitmap& field, const TBitmap& v) {
    field = v;
    Disegna();
}

void KelSudoku::SetImmagine0(const TBitmap& v) { AssignImage(FImmagine0, v); }
void KelSudoku::SetImmaginiBlu(const TBitmap& v) { AssignImage(FImmaginiBlu, v); }
void KelSudoku::SetImmaginiRosse(const TBitmap& v) { AssignImage(FImmaginiRosse, v); }
void KelSudoku::SetImmaginiVerdi(const TBitmap& v) { AssignImage(FImmaginiVerdi, v); }
void KelSudoku::SetAlfabeto(const TBitmap& v) { AssignImage(FAlfabeto, v); }
void KelSudoku::SetAlfabetoScritta(const TBitmap& v) { AssignImage(FAlfabetoScritta, v); }

void KelSudoku::SetValore(int v) {
    if (v == FValore) return;
    FValore = v;
    Disegna();
}

void KelSudoku::SetStato(int v) {
    if (v == FStato) return;
    FStato = v;
    Disegna();
}

void KelSudoku::SetSpazio(int v) {
    if (v == FSpazio) return;
    FSpazio = v;
    Disegna();
}

void KelSudoku::SetTesto(const std::string& v) {
    if (v == FTesto) return;
    FTesto = v;
    Render();
}

const TBitmap* KelSudoku::DigitStrip(TCellUse use) const {
    if (FValore < 1 || FValore > 9) return nullptr;
    switch (static_cast<TCellState>(FStato)) {
        case TCellState::Given:
            return &FImmaginiVerdi;
        case TCellState::Open:
            return &FImmaginiBlu;
        case TCellState::GivenMarked:
            return &FImmaginiRosse;
        // A marked player digit is red when stamped on the board, while the
        // component itself shows only the background.
        case TCellState::OpenMarked:
            return use == TCellUse::Stamp ? &FImmaginiRosse : nullptr;
        default:
            return nullptr;
    }
}

TRect KelSudoku::DigitRect() const { return {CellSize * (FValore - 1), 0, CellSize * FValore, CellSize}; }

void KelSudoku::Paint() { Disegna(); }

void KelSudoku::Disegna() {
    // Hidden, as the game's stamp is, nothing would show: the canvas is not
    // even made ready, which every Valore and Stato of a board costs.
    if (!Showing()) return;
    TCanvas& c = Canvas();
    if (FImmagine0.Present()) c.Draw(0, 0, FImmagine0);
    if (const TBitmap* strip = DigitStrip(TCellUse::OwnSurface))
        c.CopyRect({0, 0, CellSize, CellSize}, *strip, DigitRect());
}

void KelSudoku::CopiaImmagine(TCanvas& canvas, int x, int y) {
    const TRect dest{x, y, x + CellSize, y + CellSize};
    if (FImmagine0.Present()) canvas.CopyRect(dest, FImmagine0, {0, 0, CellSize, CellSize});
    if (const TBitmap* strip = DigitStrip(TCellUse::Stamp)) canvas.CopyRect(dest, *strip, DigitRect());
}

void KelSudoku::CopiaImmagineScritta(TCanvas& canvas) {
    // A negative width set from outside would turn the copy into a mirror.
    if (FSpazio <= 0) return;
    const TRect r{0, 0, FSpazio, TextHeight};
    canvas.CopyRect(r, FAlfabetoScritta, r);
}

void KelSudoku::Render() {
    TCanvas& target = FAlfabetoScritta.Canvas();
    int x = 0;
    // A byte outside the alphabet repeats the glyph before it; before the
    // first glyph that is the space.
    int left = TextGlyphLeft(kTextAlphabetFirst);
    int right = TextGlyphRight(kTextAlphabetFirst);
    const std::size_t count = std::min(FTesto.size(), static_cast<std::size_t>(MaxTextLength));
    for (std::size_t i = 0; i < count; ++i) {
        const int code = static_cast<unsigned char>(FTesto[i]);
        if (IsTextGlyph(code)) {
            left = TextGlyphLeft(code);
            right = TextGlyphRight(code);
        }
        const int w = right - left;
        target.CopyRect({x, 0, x + w, TextHeight}, FAlfabeto, {left, 0, right, TextHeight});
        x += w;
    }
    // Written directly: a new text does not repaint the component.
    FSpazio = x;
}

}  // namespace qv
