// SPDX-License-Identifier: MIT
#include "FCustomButton.h"

#include <algorithm>

#include "framework/Canvas.h"

namespace qv {

namespace {
constexpr TColor kSilver = RGB(192, 192, 192);
constexpr TColor kGrey = RGB(128, 128, 128);
constexpr TColor kWhite = RGB(255, 255, 255);
}  // namespace

// A new button starts hidden at 118 × 14, above the 96 × 10 floor that SetBounds keeps. Its size
// is set directly here, so that floor is not applied.
FCustomButton::FCustomButton(TComponent* owner) : TCustomControl(owner) {
    FWidth = 118;
    FHeight = 14;
    FVisible = false;  // until its panel shows it
    FColor = kSilver;
    FFont.SetName("MS Sans Serif");
    FFont.SetSize(8);
    FFont.SetColor(clBlack);
}

void FCustomButton::SetSign(const std::string& sign) {
    FSign = sign;
    Repaint();
}

void FCustomButton::SetSignColor(TColor c) {
    FSignColor = c;
    Repaint();
}

void FCustomButton::SetBounds(int left, int top, int width, int height) {
    // Only the size is raised, never the position. For example, SetBounds(5, 5, 50, 8) gives a 96
    // × 10 button at (5, 5).
    TCustomControl::SetBounds(left, top, std::max(width, 96), std::max(height, 10));
}

void FCustomButton::DrawFace(TCanvas& c) const {
    const int w = FWidth, h = FHeight;
    c.Pen().Width = 1;
    c.Brush().Style = TBrushStyle::bsSolid;
    c.Brush().Color = FColor;
    c.FillRect({0, 0, w, h});
    // A button with neither state is flat: only the silver fill, with no edge lines.
    if (Pressed() || Hover()) {
        // Sunken: dark above and left; raised: light there.
        c.Pen().Color = Pressed() ? kGrey : kWhite;
        c.MoveTo(0, h + 1);
        c.LineTo(0, 0);
        c.LineTo(w + 1, 0);
        c.Pen().Color = Pressed() ? kWhite : kGrey;
        c.MoveTo(w - 1, 0);
        c.LineTo(w - 1, h - 1);
        c.LineTo(0, h - 1);
    }
    c.Font() = FFont;
    const int tw = c.TextWidth(FCaption), th = c.TextHeight(FCaption);
    // The caption is centred and then shifted one pixel left. For example, w = 118 and tw = 40
    // give x = 59 − 20 − 1 = 38.
    c.TextOut(w / 2 - tw / 2 - 1, h / 2 - th / 2, FCaption);
    c.Pen().Color = FSignColor;
    c.Pen().Width = 2;
    // The sign is a horizontal bar from x 4 to 10 at y 8. Only "+" adds the vertical stroke at x
    // 7, so any other sign text shows as a minus.
    c.MoveTo(4, 8);
    c.LineTo(10, 8);
    if (FSign == "+") {
        c.MoveTo(7, 5);
        c.LineTo(7, 11);
    }
    c.Pen().Width = 1;
}

void FCustomButton::Paint() {
    // While painting is suppressed, FFace keeps its last size and look, so the old face is copied
    // again even if the bounds changed.
    if (!FPaintSuppressed) {
        FFace.SetSize(FWidth, FHeight);
        DrawFace(FFace.Canvas());
    }
    Canvas().Draw(0, 0, FFace);
}

void FCustomButton::Click() {
    // The panel's own handler runs before the base Click, so it acts before any OnClick handler.
    if (FOnHeaderClick) FOnHeaderClick();
    TCustomControl::Click();
}

}  // namespace qv
