// SPDX-License-Identifier: MIT
#include "KelSwitch.h"

#include <array>

#include "framework/Canvas.h"

namespace qv {

namespace {

constexpr TColor kSilver = RGB(192, 192, 192);
constexpr TColor kGrey = RGB(128, 128, 128);
constexpr TColor kLightGrey = RGB(220, 220, 220);
constexpr TColor kNearBlack = RGB(7, 7, 7);

void DrawPlate(TCanvas& c) {
    c.Brush().Color = kSilver;
    c.Pen().Color = kGrey;
    c.RoundRect(0, 0, 32, 64, 8, 8);
    c.MoveTo(3, 4);
    c.LineTo(27, 4);
    c.LineTo(27, 60);
    c.LineTo(3, 60);
    c.LineTo(3, 4);
    // A raised bevel: light on the left and top, black on the right and bottom.
    c.Pen().Color = kLightGrey;
    c.MoveTo(4, 61);
    c.LineTo(4, 5);
    c.LineTo(28, 5);
    c.Pen().Color = clBlack;
    c.LineTo(28, 61);
    c.LineTo(4, 61);
    // The socket, the pivot and the four screws.
    c.Brush().Color = kGrey;
    c.Ellipse(6, 22, 26, 42);
    c.Ellipse(13, 29, 19, 35);
    c.Ellipse(2, 2, 6, 6);
    c.Ellipse(2, 58, 6, 62);
    c.Ellipse(26, 2, 30, 6);
    c.Ellipse(26, 58, 30, 62);
    // The socket's bevel: lit on its upper-left half, dark on its lower-right.
    c.Pen().Color = kSilver;
    c.Arc(7, 23, 25, 41, 32, 16, 0, 48);
    c.Pen().Color = clBlack;
    c.Arc(7, 23, 25, 41, 0, 48, 32, 16);
}

// The switch with its top-left corner at the canvas's (0, 0).
void DrawSwitch(TCanvas& c, bool up) {
    c.Brush().Style = TBrushStyle::bsSolid;
    c.Pen().Style = TPenStyle::psSolid;
    c.Pen().Width = 1;
    DrawPlate(c);
    // The lever from the pivot to its tip row, lit on its left edge; then
    // the knob on the tip.
    const int tip = up ? 10 : 54, knob = up ? 8 : 52;
    c.Pen().Color = kSilver;
    c.Brush().Color = kGrey;
    const std::array<TPoint, 5> lever = {{{14, 32}, {17, tip}, {23, tip}, {18, 32}, {14, 32}}};
    c.Polygon(lever);
    c.Pen().Color = kLightGrey;
    c.MoveTo(14, 32);
    c.LineTo(17, tip);
    c.Pen().Color = kNearBlack;
    c.MoveTo(18, 32);
    c.LineTo(23, tip);
    c.Brush().Color = kGrey;
    c.Pen().Color = clBlack;
    c.Ellipse(18, knob, 24, knob + 4);
}

}  // namespace

KelSwitch::KelSwitch(TComponent* owner) : TGraphicControl(owner) {
    FWidth = kWidth;
    FHeight = kHeight;
}

void KelSwitch::SetUp(bool v) {
    FUp = v;
    Repaint();
}

void KelSwitch::SetBounds(int left, int top, int, int) { TGraphicControl::SetBounds(left, top, kWidth, kHeight); }

void KelSwitch::Paint() { DrawSwitch(Canvas(), FUp); }

void KelSwitch::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft) SetUp(!FUp);
    TGraphicControl::MouseDown(button, shift, x, y);
}

}  // namespace qv
