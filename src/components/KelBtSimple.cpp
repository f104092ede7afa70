// SPDX-License-Identifier: MIT
#include "KelBtSimple.h"

#include "framework/Canvas.h"

namespace qv {

KelBtSimple::KelBtSimple(TComponent* owner) : TGraphicControl(owner) {
    FWidth = 240;
    FHeight = 200;
}

void KelBtSimple::SetImg_Normale(const TBitmap& v) {
    FImg_Normale = v;
    Disegna();
}

void KelBtSimple::SetImg_Attivo(const TBitmap& v) {
    FImg_Attivo = v;
    Disegna();
}

void KelBtSimple::Paint() { Disegna(); }

void KelBtSimple::Disegna() {
    if (!Visible()) return;
    TCanvas& c = Canvas();
    if (!Hover()) {
        // Without a picture the button is a plain box in the surface's own
        // pen and brush, which are never changed here.
        if (FImg_Normale.Present())
            c.Draw(0, 0, FImg_Normale);
        else
            c.Rectangle(0, 0, FWidth, FHeight);
    } else if (FImg_Attivo.Present()) {
        // Without a highlighted picture whatever is on screen stays.
        c.Draw(0, 0, FImg_Attivo);
    }
}

void KelBtSimple::PointerStateChanged(TPointerState changed) {
    if (changed == TPointerState::Hover) Disegna();
}

}  // namespace qv
