// SPDX-License-Identifier: MIT
#include "KelBtWeb.h"

#include "KelGraphic.h"
#include "framework/Canvas.h"

namespace qv {

// A new button is 120 × 80.
KelBtWeb::KelBtWeb(TComponent* owner) : TPanel(owner) {
    FWidth = 120;
    FHeight = 80;
}

void KelBtWeb::SetRendering(bool v) {
    // An unchanged flag returns without calling Disegna.
    if (v == FRendering) return;
    FRendering = v;
    Disegna();
}

void KelBtWeb::SetImageStato0(const TBitmap& v) { SetImageField(FImageStato0, v); }
void KelBtWeb::SetImageStato1(const TBitmap& v) { SetImageField(FImageStato1, v); }
void KelBtWeb::SetImageStato2(const TBitmap& v) { SetImageField(FImageStato2, v); }
void KelBtWeb::SetImageStato3(const TBitmap& v) { SetImageField(FImageStato3, v); }

void KelBtWeb::SetImageField(TBitmap& field, const TBitmap& v) {
    // Pictures are not compared; a copy is cheap next to telling them apart.
    if (&field != &v) field = v;
    Disegna();
}

void KelBtWeb::SetColorField(TColor& field, TColor v) {
    // Equal colours return at once, so setting the same colour calls no Disegna.
    if (v == field) return;
    field = v;
    Disegna();
}

void KelBtWeb::SetOmbraDim(int v) {
    if (v == FOmbraDim) return;
    FOmbraDim = v;
    Disegna();
}

void KelBtWeb::SetOmbraInt(int v) {
    if (v == FOmbraInt) return;
    FOmbraInt = v;
    Disegna();
}

// Paint goes through the virtual Disegna, so a descendant's override is what draws.
void KelBtWeb::Paint() { Disegna(); }

// Whatever lies under the button shows through; the face belongs to the
// parent's surface, painted there by RigeneraImmagini.
void KelBtWeb::Disegna() {}

void KelBtWeb::RigeneraImmagini(TCanvas& surface) {
    // BoundsRect places the button within its parent, which is why the surface passed in has to be
    // the parent's.
    const TRect r = BoundsRect();
    KelGraphic::ButtonWebNormal(surface, FColorStato0I, FColorStato0F, FColorBordo, FCaption, FFont, FOmbraDim,
                                FOmbraInt, r.Left, r.Top, r.Right, r.Bottom, KelGraphic::TCaptionInk::FontColor);
}

// These static members only forward to KelGraphic, so the button and KelGraphic use one colour
// model.
void KelBtWeb::RGB2HSL(int R, int G, int B, int& H, int& S, int& L) { KelGraphic::RGB2HSL(R, G, B, H, S, L); }

void KelBtWeb::HSL2RGB(int& H, int& S, int& L, int& R, int& G, int& B) { KelGraphic::HSL2RGB(H, S, L, R, G, B); }

int KelBtWeb::ToRGB(float m1, float m2, float hue) { return KelGraphic::ToRGB(m1, m2, hue); }

void KelBtWeb::DisegnaGradient1(TCanvas& surface, TColor color, int direction, int left, int top, int right,
                                int bottom) {
    KelGraphic::LightnessGradient(surface, color, direction, left, top, right, bottom, KelGraphic::WebButtonTarget);
}

}  // namespace qv
