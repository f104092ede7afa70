// SPDX-License-Identifier: MIT
#include "CustomPanel.h"

namespace qv {

// Default size 185 × 41.
TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
    FWidth = 185;
    FHeight = 41;
}

void TCustomPanel::SetBevelOuter(TPanelBevel b) {
    if (b == FBevelOuter) return;
    FBevelOuter = b;
    Invalidate();
}

// Raised draws the highlight on the top and left and the shadow on the bottom and right; lowered
// swaps the two colours.
void TCustomPanel::Paint() {
    TCanvas& c = Canvas();
    c.Brush().Color = FColor;
    c.Brush().Style = TBrushStyle::bsSolid;
    c.FillRect(ClientRect());
    if (FBevelOuter != TPanelBevel::bvNone) {
        TColor tl = FBevelOuter == TPanelBevel::bvRaised ? clBtnHighlight : clBtnShadow;
        TColor br = FBevelOuter == TPanelBevel::bvRaised ? clBtnShadow : clBtnHighlight;
        c.Pen().Width = 1;
        c.Pen().Color = tl;
        c.MoveTo(0, FHeight - 1);
        c.LineTo(0, 0);
        c.LineTo(FWidth - 1, 0);
        c.Pen().Color = br;
        c.LineTo(FWidth - 1, FHeight - 1);
        c.LineTo(-1, FHeight - 1);
    }
    // Centred with a clear brush so the fill shows behind the text: a caption 45 × 13 pixels wide
    // and high on 185 × 41 starts at (70, 14).
    if (!FCaption.empty()) {
        c.Font() = FFont;
        c.Brush().Style = TBrushStyle::bsClear;
        int w = c.TextWidth(FCaption), h = c.TextHeight(FCaption);
        c.TextOut((FWidth - w) / 2, (FHeight - h) / 2, FCaption);
    }
}

}  // namespace qv
