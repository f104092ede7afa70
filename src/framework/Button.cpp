// SPDX-License-Identifier: MIT
#include "Button.h"

#include "Form.h"

namespace qv {

// Starts at 75×25 and takes part in tabbing.
TButton::TButton(TComponent* owner) : TCustomControl(owner) {
    FWidth = 75;
    FHeight = 25;
    SetTabStop(true);
}

void TButton::SetDefault(bool v) {
    if (v == FDefault) return;
    FDefault = v;
    Invalidate();
}

// A focused or default button gets a second, inner frame. While pressed, the caption moves down
// and right by one pixel.
void TButton::Paint() {
    TCanvas& c = Canvas();
    TRect r = ClientRect();
    c.Brush().Style = TBrushStyle::bsSolid;
    c.Brush().Color = Hover() ? RGB(229, 241, 251) : RGB(225, 225, 225);
    c.FillRect(r);
    c.Brush().Color =
        Pressed() ? RGB(0, 84, 153) : ((Focused() || FDefault || Hover()) ? RGB(0, 120, 215) : RGB(173, 173, 173));
    c.FrameRect(r);
    if (Focused() || FDefault) c.FrameRect({1, 1, r.Right - 1, r.Bottom - 1});
    c.Font() = FFont;
    c.Font().SetColor(FEnabled ? clBtnText : clGrayText);
    c.Brush().Style = TBrushStyle::bsClear;
    int w = c.TextWidth(FCaption), h = c.TextHeight(FCaption);
    int shift = Pressed() ? 1 : 0;
    c.TextOut((FWidth - w) / 2 + shift, (FHeight - h) / 2 + shift, FCaption);
}

// A nonzero modal result is handed to the parent form after the base click runs.
void TButton::Click() {
    TCustomControl::Click();
    if (FModalResult != 0)
        if (TForm* f = ParentForm()) f->SetModalResult(FModalResult);
}

// Space clicks the button and sets key to 0, so the caller sees it as handled.
void TButton::KeyDown(int& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    if (key == VK_SPACE) {
        key = 0;
        Click();
    }
}

// Repaints so the focus frame appears here and is cleared on exit.
void TButton::DoEnter() {
    Invalidate();
    TCustomControl::DoEnter();
}

void TButton::DoExit() {
    Invalidate();
    TCustomControl::DoExit();
}

}  // namespace qv
