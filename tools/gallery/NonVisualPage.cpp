// SPDX-License-Identifier: MIT
// Kel_NonVisual: the gradient and button painters of KelGraphic, each drawn
// once into a picture.
#include <string>

#include "GalleryPage.h"
#include "Pages.h"
#include "components/KelGraphic.h"
#include "framework/Canvas.h"

using namespace qv;

namespace gallery {

namespace {

// Bold black Verdana at the given height; the callers pass -20 for tall buttons and -12 for short
// ones.
TFont ButtonFont(int height) {
    TFont f;
    f.SetName("Verdana");
    f.SetHeight(height);
    f.SetStyle(fsBold);
    f.SetColor(clBlack);
    return f;
}

// Each Picture call reserves a 104 × 60 cell and returns its bitmap, and each painter fills the
// whole bitmap from 0, 0. The cells flow left to right and wrap as Cell decides.
void AddGradients(TGalleryPage& page) {
    page.Section("KelGraphic: Gradient modes 0-3, GradientRect, GradientRound");
    const TColor blue = RGB(30, 90, 200);
    for (int mode = 0; mode < 4; ++mode)
        KelGraphic::Gradient(page.Picture(104, 60, "Gradient " + std::to_string(mode)).Canvas(), blue, mode, 0, 0, 104,
                             60);
    // GradientRect is shown only in modes 0 and 3, and GradientRound only in modes 1 and 2.
    // GradientRound also gets the page colour as a third colour.
    for (int mode : {0, 3})
        KelGraphic::GradientRect(page.Picture(104, 60, "GradientRect " + std::to_string(mode)).Canvas(),
                                 RGB(0, 128, 128), RGB(0, 60, 70), mode, 0, 0, 104, 60);
    for (int mode : {1, 2})
        KelGraphic::GradientRound(page.Picture(104, 60, "GradientRound " + std::to_string(mode)).Canvas(),
                                  RGB(230, 120, 20), RGB(120, 60, 0), kPageColor, mode, 0, 0, 104, 60);
}

void AddOffice(TGalleryPage& page) {
    page.Section("KelGraphic: GradientOffice types 0-7");
    // Eight cells, types 0 to 7, all sharing one pair of blues and the page colour.
    for (int type = 0; type < 8; ++type)
        KelGraphic::GradientOffice(page.Picture(104, 60, "Office " + std::to_string(type)).Canvas(), RGB(70, 130, 210),
                                   RGB(40, 70, 130), kPageColor, type, 0, 0, 104, 60);
}

void AddGrayAndWebButtons(TGalleryPage& page) {
    page.Section("KelGraphic: Gray over hue bars; ButtonWebNormal 34 and 80 high, shadow 0 and more");
    TBitmap& bars = page.Picture(104, 80, "Gray (middle)");
    // x * 239 / 103 spreads the columns 0 to 103 over hues 0 to 239. For example, x 0 gives 0, x
    // 51 gives 118 and x 103 gives 239. HSL2RGB writes r, g and b through its out-parameters.
    for (int x = 0; x < 104; ++x) {
        int h = x * 239 / 103, s = 240, l = 120, r = 0, g = 0, b = 0;
        KelGraphic::HSL2RGB(h, s, l, r, g, b);
        bars.Canvas().Pen().Color = RGB(r, g, b);
        bars.Canvas().MoveTo(x, 0);
        bars.Canvas().LineTo(x, 80);
    }
    // Gray runs after all the bars are drawn, so it works on the coloured pixels already in the
    // bitmap.
    KelGraphic::Gray(bars.Canvas(), 26, 14, 78, 66);

    struct Web {
        TColor Upper, Lower, Outline;
        const char* Caption;
        int Width, Height, Shadow, Strength;
    } webs[] = {
        {RGB(120, 170, 240), RGB(40, 90, 200), RGB(20, 50, 120), "Play", 110, 34, 0, 0},
        {RGB(120, 170, 240), RGB(40, 90, 200), RGB(20, 50, 120), "Play", 110, 34, 3, 30},
        {RGB(150, 225, 120), RGB(40, 150, 50), RGB(20, 90, 30), "Save", 110, 34, 2, 40},
        {RGB(250, 190, 110), RGB(220, 110, 20), RGB(130, 60, 0), "Start game", 170, 80, 0, 0},
        {RGB(250, 190, 110), RGB(220, 110, 20), RGB(130, 60, 0), "Start game", 170, 80, 5, 25},
        {RGB(200, 200, 210), RGB(110, 110, 125), RGB(60, 60, 70), "Quit", 110, 80, 4, 35},
    };
    // The caption combines height and shadow, and the six combinations in webs are all different.
    // Buttons taller than 40 get the -20 font and the rest get -12.
    for (const Web& w : webs) {
        const std::string caption = "Web " + std::to_string(w.Height) + ", shadow " + std::to_string(w.Shadow);
        TBitmap& b = page.Picture(w.Width, w.Height, caption);
        KelGraphic::ButtonWebNormal(b.Canvas(), w.Upper, w.Lower, w.Outline, w.Caption,
                                    ButtonFont(w.Height > 40 ? -20 : -12), w.Shadow, w.Strength, 0, 0, w.Width,
                                    w.Height);
    }
}

void AddAquaButtons(TGalleryPage& page) {
    page.Section("KelGraphic: AquaButton (always 140 x 32), shadow 0 and 3");
    struct Aqua {
        TColor Color;
        const char* Name;
        int Shadow;
    } aquas[] = {
        {RGB(40, 110, 230), "blue", 0}, {RGB(40, 110, 230), "blue", 3},      {RGB(50, 170, 70), "green", 3},
        {RGB(210, 40, 50), "red", 3},   {RGB(120, 120, 130), "graphite", 3},
    };
    for (const Aqua& a : aquas) {
        const std::string caption = std::string("Aqua ") + a.Name + ", shadow " + std::to_string(a.Shadow);
        // The picture is 148 × 40, 8 pixels larger each way than the 140 × 32 named in the
        // heading. The full picture size is what AquaButton receives.
        TBitmap& b = page.Picture(148, 40, caption);
        KelGraphic::AquaButton(b.Canvas(), a.Color, 0, 0, a.Shadow, 0, 0, 148, 40, 30);
    }
}

}  // namespace

// The call order sets the order of the sections on the page, from top to bottom.
void AddGraphicPainters(TGalleryPage& page) {
    AddGradients(page);
    AddOffice(page);
    AddGrayAndWebButtons(page);
    AddAquaButtons(page);
}

}  // namespace gallery
