// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "common/CellState.h"
#include "framework/Bitmap.h"
#include "framework/GraphicControl.h"

namespace qv {

class TCanvas;

// A windowless stamp made of image strips. As a digit cell it shows a 58 × 58
// background with an optional digit 1..9 in green, blue or red, on itself
// (Disegna) or on any other surface (CopiaImmagine). As a text renderer it
// lays Testo out glyph by glyph from the Alfabeto strip into AlfabetoScritta
// and leaves the width in Spazio, for CopiaImmagineScritta to copy.
class KelSudoku : public TGraphicControl {
public:
    // Side of a digit cell, and the width of each cell in the digit strips.
    static constexpr int CellSize = 58;
    // Height of the alphabet strip and of every rendered text.
    static constexpr int TextHeight = 39;
    // Only this many characters of Testo are laid out; the rest is ignored.
    static constexpr int MaxTextLength = 255;

    explicit KelSudoku(TComponent* owner);

    const TBitmap& Immagine0() const { return FImmagine0; }
    const TBitmap& ImmaginiBlu() const { return FImmaginiBlu; }
    const TBitmap& ImmaginiRosse() const { return FImmaginiRosse; }
    const TBitmap& ImmaginiVerdi() const { return FImmaginiVerdi; }
    const TBitmap& Alfabeto() const { return FAlfabeto; }
    const TBitmap& AlfabetoScritta() const { return FAlfabetoScritta; }
    // Each copies the image into the component's own bitmap and repaints.
    void SetImmagine0(const TBitmap& v);
    void SetImmaginiBlu(const TBitmap& v);
    void SetImmaginiRosse(const TBitmap& v);
    void SetImmaginiVerdi(const TBitmap& v);
    void SetAlfabeto(const TBitmap& v);
    void SetAlfabetoScritta(const TBitmap& v);

    int Valore() const { return FValore; }
    void SetValore(int v);
    int Stato() const { return FStato; }
    void SetStato(int v);
    void SetStato(TCellState v) { SetStato(static_cast<int>(v)); }
    int Spazio() const { return FSpazio; }
    void SetSpazio(int v);
    const std::string& Testo() const { return FTesto; }
    // Renders a new text into AlfabetoScritta; the component is not repainted.
    void SetTesto(const std::string& v);

    void Paint() override;
    // Draws the cell on the component's own surface.
    virtual void Disegna();
    // Stamps the current cell, 58 × 58, with its top-left corner at (x, y).
    void CopiaImmagine(TCanvas& canvas, int x, int y);
    // Copies the rendered text, Spazio × 39, to the top-left of the canvas.
    void CopiaImmagineScritta(TCanvas& canvas);

private:
    // Disegna and CopiaImmagine disagree on one state (4), so the choice of
    // strip depends on which of the two asks.
    enum class TCellUse { OwnSurface, Stamp };
    const TBitmap* DigitStrip(TCellUse use) const;
    TRect DigitRect() const;
    void AssignImage(TBitmap& field, const TBitmap& v);
    void Render();

    TBitmap FImmagine0;
    TBitmap FImmaginiBlu;
    TBitmap FImmaginiRosse;
    TBitmap FImmaginiVerdi;
    TBitmap FAlfabeto;
    TBitmap FAlfabetoScritta;
    int FValore = 0;
    int FStato = 0;
    int FSpazio = 0;
    std::string FTesto;
};

}  // namespace qv
