// SPDX-License-Identifier: MIT
#include "KelLink.h"

#include "framework/Application.h"
#include "framework/Canvas.h"
#include "framework/Cp1252.h"
#include "framework/Font.h"

namespace qv {

namespace {

// Lower case as the Western code page has it: ASCII and the accented
// capitals of Windows-1252.
char LowerCp1252(char ch) {
    // ASCII capitals and the run 0xC0 to 0xDE move up by 0x20 to their lower-case forms; 0xD7 sits
    // inside that run but is not shifted.
    const auto u = static_cast<unsigned char>(ch);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) return static_cast<char>(u + 0x20);
    // These capitals have lower-case forms that are not 0x20 above them, so each is mapped on its
    // own; every other byte is returned unchanged.
    switch (u) {
        case 0x8A:
            return static_cast<char>(0x9A);
        case 0x8C:
            return static_cast<char>(0x9C);
        case 0x8E:
            return static_cast<char>(0x9E);
        case 0x9F:
            return static_cast<char>(0xFF);
        default:
            return ch;
    }
}

// The one-pixel frame paths: a closed box, or the two-colour bevel from the
// bottom-left corner up, across and round.
void Box(TCanvas& c, TColor color, int w, int h) {
    c.Pen().Color = color;
    c.MoveTo(0, 0);
    c.LineTo(w - 1, 0);
    c.LineTo(w - 1, h - 1);
    c.LineTo(0, h - 1);
    c.LineTo(0, 0);
}

void Bevel(TCanvas& c, TColor first, TColor second, int w, int h) {
    c.Pen().Color = first;
    // The first colour draws the left and top edges, the second the right and bottom; swapping the
    // two turns a raised frame into a sunken one.
    c.MoveTo(0, h - 1);
    c.LineTo(0, 0);
    c.LineTo(w - 1, 0);
    c.Pen().Color = second;
    c.LineTo(w - 1, h - 1);
    c.LineTo(0, h - 1);
}

}  // namespace

KelLink::KelLink(TComponent* owner) : TGraphicControl(owner) {
    // This size holds only until the first visible Disegna, which sets the bounds from the shown
    // text.
    FWidth = 120;
    FHeight = 80;
}

std::string KelLink::DisplayText(const std::string& link) {
    std::string text = link;
    for (char& ch : text) ch = LowerCp1252(ch);
    for (const char* prefix : {"mailto:", "http://", "http:\\\\"})
        if (text.starts_with(prefix)) return text.substr(7);
    return text;
}

void KelLink::SetLink(const std::string& v) {
    // The cut comes before the comparison, so setting the same over-long address twice does
    // nothing the second time.
    const std::string link = v.substr(0, MaxLinkLength);
    if (link == FLink) return;
    FLink = link;
    TCanvas& c = Canvas();
    // This size uses the raw address plus 4; Disegna then sets the bounds again from the shown
    // text when the control is visible.
    SetBounds(FLeft, FTop, c.TextWidth(FLink) + 4, c.TextHeight(FLink) + 4);
    Disegna();
}

void KelLink::SetBordo(bool v) {
    if (v == FBordo) return;
    FBordo = v;
    Invalidate();
}

void KelLink::SetTipoBordo(int v) {
    if (v == FTipoBordo) return;
    FTipoBordo = v >= 1 && v <= 4 ? v : 1;
    Invalidate();
}

void KelLink::Paint() { Disegna(); }

void KelLink::DrawFrame(TCanvas& c, int w, int h) const {
    const bool over = Hover();
    // A press counts only while the pointer is over the control, so a press held outside it draws
    // the outside frame.
    const bool down = Hover() && Pressed();
    switch (FTipoBordo) {
        case 2:
            Bevel(c, clBtnHighlight, clBtnShadow, w, h);
            break;
        case 3:
            if (over)
                Bevel(c, clBtnShadow, clBtnHighlight, w, h);
            else
                Bevel(c, clBtnHighlight, clBtnShadow, w, h);
            break;
        case 4:
            if (down)
                Bevel(c, clBtnShadow, clBtnHighlight, w, h);
            else if (over)
                Bevel(c, clBtnHighlight, clBtnShadow, w, h);
            else
                Bevel(c, clBtnFace, clBtnFace, w, h);
            break;
        default:
            // Style 1, and any other stored value, takes this branch.
            Box(c, over ? clBtnHighlight : clBlack, w, h);
            break;
    }
}

void KelLink::Disegna() {
    if (!Visible()) return;
    const std::string text = DisplayText(FLink);
    TFont font = Font();
    const int textWidth = font.TextWidth(text);
    // Text starts at x 4 and the frame sits at column w - 1; with text 50 pixels wide, w is 57 and
    // the right frame column is 56.
    const int w = textWidth + 7, h = font.TextHeight() + 4;
    SetBounds(FLeft, FTop, w, h);
    // Taken after the resize, so that the canvas covers the new bounds.
    TCanvas& c = Canvas();
    TCanvasState saved(c);
    c.Font() = font;
    c.Brush().Color = clBtnFace;
    c.Brush().Style = TBrushStyle::bsSolid;
    c.Pen().Width = 1;
    c.Pen().Style = TPenStyle::psSolid;
    if (FBordo) DrawFrame(c, w, h);
    // Clears the whole inside of the frame: the rectangle's right and bottom
    // edges are exclusive.
    c.Pen().Color = clBtnFace;
    c.Rectangle(1, 1, w - 1, h - 1);
    const TColor ink = Hover() ? clRed : clBlue;
    c.Font().SetColor(ink);
    c.TextOut(4, 1, text);
    c.Pen().Color = ink;
    // The underline lies two pixels above the bottom frame row at h - 1, from x 4 to the end of
    // the text.
    c.MoveTo(4, h - 3);
    c.LineTo(textWidth + 4, h - 3);
}

void KelLink::Esegui() {
    // The address leaves the program, so it goes out in UTF-8.
    if (Application) Application->Backend().OpenAddress(Cp1252ToUtf8(FLink));
}

void KelLink::MouseEnter() {
    if (Enabled()) TGraphicControl::MouseEnter();
}

void KelLink::MouseLeave() {
    if (Enabled()) TGraphicControl::MouseLeave();
}

void KelLink::MouseDown(TMouseButton button, TShiftState, int, int) {
    // The link opens when the button goes down, not when it is released, and only for the left
    // button.
    if (button == TMouseButton::mbLeft && Enabled()) Esegui();
}

void KelLink::MouseUp(TMouseButton, TShiftState, int, int) {}

}  // namespace qv
