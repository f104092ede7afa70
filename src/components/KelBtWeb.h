// SPDX-License-Identifier: MIT
#pragma once

#include "framework/Bitmap.h"
#include "framework/Color.h"
#include "framework/Panel.h"

namespace qv {

class TCanvas;

// The settings of a web-style button: gradient colours for four states, an
// outline, a drop shadow, four state pictures, a caption and a font. The
// button paints nothing on its own surface; its owner asks for the look with
// RigeneraImmagini on the parent's surface, where it lands under the
// button's bounds. Only state 0's colours are painted; the other states, the
// pictures and Rendering are kept for owners and descendants to use.
class KelBtWeb : public TPanel {
public:
    explicit KelBtWeb(TComponent* owner);

    static constexpr TColor DefaultColor = RGB(253, 253, 253);

    bool Rendering() const { return FRendering; }
    void SetRendering(bool v);

    const TBitmap& ImageStato0() const { return FImageStato0; }
    const TBitmap& ImageStato1() const { return FImageStato1; }
    const TBitmap& ImageStato2() const { return FImageStato2; }
    const TBitmap& ImageStato3() const { return FImageStato3; }
    // Each keeps a copy of the picture and redraws.
    void SetImageStato0(const TBitmap& v);
    void SetImageStato1(const TBitmap& v);
    void SetImageStato2(const TBitmap& v);
    void SetImageStato3(const TBitmap& v);

    // I is the upper (initial) colour of a state's face, F the lower (final).
    TColor ColorStato0I() const { return FColorStato0I; }
    TColor ColorStato0F() const { return FColorStato0F; }
    TColor ColorStato1I() const { return FColorStato1I; }
    TColor ColorStato1F() const { return FColorStato1F; }
    TColor ColorStato2I() const { return FColorStato2I; }
    TColor ColorStato2F() const { return FColorStato2F; }
    TColor ColorStato3I() const { return FColorStato3I; }
    TColor ColorStato3F() const { return FColorStato3F; }
    TColor ColorBordo() const { return FColorBordo; }
    void SetColorStato0I(TColor v) { SetColorField(FColorStato0I, v); }
    void SetColorStato0F(TColor v) { SetColorField(FColorStato0F, v); }
    void SetColorStato1I(TColor v) { SetColorField(FColorStato1I, v); }
    void SetColorStato1F(TColor v) { SetColorField(FColorStato1F, v); }
    void SetColorStato2I(TColor v) { SetColorField(FColorStato2I, v); }
    void SetColorStato2F(TColor v) { SetColorField(FColorStato2F, v); }
    void SetColorStato3I(TColor v) { SetColorField(FColorStato3I, v); }
    void SetColorStato3F(TColor v) { SetColorField(FColorStato3F, v); }
    void SetColorBordo(TColor v) { SetColorField(FColorBordo, v); }

    // Shadow size in pixels and the lightness each shadow pass removes.
    int OmbraDim() const { return FOmbraDim; }
    void SetOmbraDim(int v);
    int OmbraInt() const { return FOmbraInt; }
    void SetOmbraInt(int v);

    void Paint() override;
    // The button's own drawing; it has nothing of its own to draw.
    virtual void Disegna();
    // Paints the web button with state 0's colours, the outline, the shadow,
    // the caption in the font's colour, over surface at (Left, Top, Left +
    // Width, Top + Height), so surface is meant to be the parent's.
    void RigeneraImmagini(TCanvas& surface);

    // The colour model shared with KelGraphic.
    static int max(int a, int b) { return a > b ? a : b; }
    static void RGB2HSL(int R, int G, int B, int& H, int& S, int& L);
    static void HSL2RGB(int& H, int& S, int& L, int& R, int& G, int& B);
    static int ToRGB(float m1, float m2, float hue);
    // The lightness gradient the web face is made of, towards lightness 160.
    static void DisegnaGradient1(TCanvas& surface, TColor color, int direction, int left, int top, int right,
                                 int bottom);

protected:
    // Hover and Pressed follow the pointer and the left button; nothing
    // drawn here reads them, but each change asks Disegna, for descendants.
    void PointerStateChanged(TPointerState) override { Disegna(); }

private:
    void SetColorField(TColor& field, TColor v);
    void SetImageField(TBitmap& field, const TBitmap& v);

    bool FRendering = true;
    TBitmap FImageStato0;
    TBitmap FImageStato1;
    TBitmap FImageStato2;
    TBitmap FImageStato3;
    TColor FColorStato0I = DefaultColor;
    TColor FColorStato0F = DefaultColor;
    TColor FColorStato1I = DefaultColor;
    TColor FColorStato1F = DefaultColor;
    TColor FColorStato2I = DefaultColor;
    TColor FColorStato2F = DefaultColor;
    TColor FColorStato3I = DefaultColor;
    TColor FColorStato3F = DefaultColor;
    TColor FColorBordo = DefaultColor;
    int FOmbraDim = 1;
    int FOmbraInt = 1;
};

}  // namespace qv
