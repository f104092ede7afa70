// SPDX-License-Identifier: MIT
#include "KelBtRound.h"

#include <algorithm>

#include "framework/Canvas.h"

namespace qv {

namespace {
constexpr TColor kDarkGrey = RGB(127, 127, 127);
constexpr TColor kLightGrey = RGB(220, 220, 220);
constexpr TColor kDisabledInk = RGB(192, 192, 192);
}  // namespace

// Only the size is set here, and SetBounds is not called. The default centre of 32, 16 in the
// header matches this 64 × 32 size.
KelBtRound::KelBtRound(TComponent* owner) : TGraphicControl(owner) {
    FWidth = 64;
    FHeight = 32;
    FCaption = "OK";
    FFont.SetName("MS Sans Serif");
    FFont.SetSize(10);
}

void KelBtRound::SetCaption(const std::string& c) {
    FCaption = c;
    Repaint();
}

void KelBtRound::SetEnabled(bool v) {
    TGraphicControl::SetEnabled(v);
    Repaint();
}

void KelBtRound::SetTipo(TTipo v) {
    // An unchanged look returns without a repaint, unlike SetCaption and SetEnabled.
    if (v == FTipo) return;
    FTipo = v;
    Repaint();
}

void KelBtRound::SetBounds(int left, int top, int width, int height) {
    // The centre comes from the raised size. For example, width 10 becomes 16 and FCx 8, and an
    // odd width of 65 gives FCx 32.
    width = std::max(width, kMinSize);
    height = std::max(height, kMinSize);
    FCx = width / 2;
    FCy = height / 2;
    TGraphicControl::SetBounds(left, top, width, height);
}

// The lower arc runs from the left, a third below the middle, through the
// bottom to the right, a third above; the upper arc is the rest.
void KelBtRound::LowerArc(TCanvas& c, int i) const {
    // For 64 × 32, the arc starts at (0, 21) and ends at (64, 10).
    c.Arc(i, i, FWidth - i, FHeight - i, 0, 2 * FHeight / 3, FWidth, FHeight / 3);
}

void KelBtRound::UpperArc(TCanvas& c, int i) const {
    // This uses the same two points as LowerArc, swapped, so the two arcs together cover the whole
    // ellipse at a given inset.
    c.Arc(i, i, FWidth - i, FHeight - i, FWidth, FHeight / 3, 0, 2 * FHeight / 3);
}

// The whole outline of the button, nothing filled.
void KelBtRound::FullOutline(TCanvas& c) const { c.Arc(0, 0, FWidth, FHeight, 0, FHeight / 2, 0, FHeight / 2); }

// Dark grey goes on the lower side and light grey then white on the upper side, so the face looks
// lit from above. The pen is left black for the caller.
void KelBtRound::RaisedRim(TCanvas& c) const {
    c.Pen().Color = kDarkGrey;
    LowerArc(c, 2);
    c.Pen().Color = kLightGrey;
    UpperArc(c, 1);
    c.Pen().Color = clWhite;
    UpperArc(c, 2);
    c.Pen().Color = clBlack;
}

// The face is plain light grey under the caption in every look, so the
// caption is drawn without a background of its own.
void KelBtRound::DrawCaption(TCanvas& c, bool pressed) const {
    const int tw = c.TextWidth(FCaption), th = c.TextHeight(FCaption);
    // An up caption sits one pixel up and left of centre, while a pressed one sits on it, so the
    // text seems to sink. For example, with tw 20 and th 16 on 64 × 32, the caption goes to (11,
    // 7) up and (12, 8) pressed.
    const int shift = pressed ? 0 : 1;
    // The brush style is restored so the canvas stays as Paint set it.
    TBrushStyle brush = c.Brush().Style;
    c.Brush().Style = TBrushStyle::bsClear;
    c.TextOut(FCx - tw / 2 - shift, FCy - th / 2 - shift, FCaption);
    c.Brush().Style = brush;
}

void KelBtRound::DrawUp(TCanvas& c) const {
    switch (FTipo) {
        case TTipo::Standard:
            c.Pen().Color = clBlack;
            c.Pen().Width = 2;
            c.Ellipse(0, 0, FWidth, FHeight);
            c.Pen().Width = 1;
            LowerArc(c, 1);
            RaisedRim(c);
            c.Pen().Color = clBlack;
            FullOutline(c);
            c.Pen().Width = 2;
            DrawCaption(c, false);
            break;
        case TTipo::Win95:
            // Without the pointer over it, a Win95 button is flat: a thin dark grey ellipse with
            // no rim.
            if (!Hover()) {
                c.Pen().Width = 1;
                c.Pen().Color = kDarkGrey;
                c.Ellipse(0, 0, FWidth, FHeight);
                c.Pen().Color = kLightGrey;
                c.Pen().Width = 2;
            } else {
                c.Pen().Color = kLightGrey;
                LowerArc(c, 1);
                c.Ellipse(0, 0, FWidth, FHeight);
                RaisedRim(c);
                c.Pen().Width = 1;
                c.Pen().Color = clBlack;
                FullOutline(c);
                c.Pen().Width = 2;
            }
            DrawCaption(c, false);
            break;
    }
}

void KelBtRound::DrawPressed(TCanvas& c) const {
    c.Pen().Color = clBlack;
    // A black outline with dark grey rings at insets 1 and 2 and a lighter inner ellipse makes the
    // button look sunken.
    c.Ellipse(0, 0, FWidth, FHeight);
    LowerArc(c, 1);
    UpperArc(c, 1);
    c.Pen().Color = kDarkGrey;
    LowerArc(c, 2);
    UpperArc(c, 2);
    c.Pen().Color = kLightGrey;
    c.Ellipse(3, 3, FWidth - 1, FHeight - 1);
    c.Brush().Color = kLightGrey;
    c.Pen().Color = clBlack;
    c.Pen().Width = 1;
    FullOutline(c);
    c.Pen().Width = 2;
    DrawCaption(c, true);
}

void KelBtRound::DrawDisabled(TCanvas& c) const {
    c.Pen().Color = clBlack;
    c.Ellipse(0, 0, FWidth, FHeight);
    LowerArc(c, 1);
    c.Pen().Color = kDarkGrey;
    LowerArc(c, 2);
    c.Pen().Color = kLightGrey;
    UpperArc(c, 1);
    c.Pen().Color = clWhite;
    UpperArc(c, 2);
    c.Pen().Color = clBlack;
    c.Pen().Width = 1;
    FullOutline(c);
    c.Pen().Width = 2;
    // The grey ink is reset to black rather than to FFont's colour. Paint copies FFont into the
    // canvas again at each paint.
    c.Font().SetColor(kDisabledInk);
    DrawCaption(c, false);
    c.Font().SetColor(clBlack);
}

// Each paint resets font, brush and pen, so the drawing methods start from the same state.
// Disabled takes precedence over pressed, and pressed over up.
void KelBtRound::Paint() {
    TCanvas& c = Canvas();
    c.Font() = FFont;
    c.Brush().Style = TBrushStyle::bsSolid;
    c.Brush().Color = kLightGrey;
    c.Pen().Style = TPenStyle::psSolid;
    c.Pen().Color = clBlack;
    c.Pen().Width = 2;
    if (!Enabled())
        DrawDisabled(c);
    else if (Pressed())
        DrawPressed(c);
    else
        DrawUp(c);
}

void KelBtRound::PointerStateChanged(TPointerState changed) {
    // For example, the pointer entering a Standard button draws nothing, while a press or release
    // of the left button repaints it in either look.
    if (changed == TPointerState::Held || FTipo == TTipo::Win95) Repaint();
}

}  // namespace qv
