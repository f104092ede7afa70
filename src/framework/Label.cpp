// SPDX-License-Identifier: MIT
#include "Label.h"

namespace qv {

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
    FWidth = 65;
    FHeight = 13;
}

void TLabel::SetAlignment(TAlignment a) {
    if (a == FAlignment) return;
    FAlignment = a;
    Invalidate();
}

void TLabel::SetTransparent(bool v) {
    if (v == FTransparent) return;
    FTransparent = v;
    Invalidate();
}

void TLabel::Paint() {
    TCanvas& c = Canvas();
    // A transparent label leaves the parent's pixels under its text.
    if (!FTransparent) {
        c.Brush().Color = FColor;
        c.Brush().Style = TBrushStyle::bsSolid;
        c.FillRect(ClientRect());
    }
    c.Font() = FFont;
    // Clearing the brush draws the text without a filled box behind it.
    c.Brush().Style = TBrushStyle::bsClear;
    int w = c.TextWidth(FCaption);
    int x = 0;
    // For a 65-pixel label with 25-pixel text, centring gives x = 20 and right-justifying gives x
    // = 40. Text wider than the label gets a negative x.
    if (FAlignment == TAlignment::taCenter) x = (FWidth - w) / 2;
    if (FAlignment == TAlignment::taRightJustify) x = FWidth - w;
    c.TextOut(x, 0, FCaption);
}

}  // namespace qv
