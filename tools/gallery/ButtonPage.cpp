// SPDX-License-Identifier: MIT
// Kel_Button: the library's push buttons, live under the mouse.
#include <string>

#include "GalleryPage.h"
#include "Pages.h"
#include "components/KelBtRound.h"
#include "components/KelBtSimple.h"
#include "components/KelBtWeb.h"
#include "components/KelBtWinControl.h"
#include "components/KelGraphic.h"
#include "framework/Canvas.h"

using namespace qv;

namespace gallery {

namespace {

// A bold Verdana font at the given height and colour; callers pass negative heights.
TFont ButtonFont(int height, TColor color) {
    TFont f;
    f.SetName("Verdana");
    f.SetHeight(height);
    f.SetStyle(fsBold);
    f.SetColor(color);
    return f;
}

// Colours of a live web button in its normal, hovered and pressed looks.
struct TLiveLook {
    // Each state has its own pair of colours, plus an outline, the caption ink, the button size
    // and the two shadow settings.
    const char* Caption;
    TColor NormalI, NormalF, HoverI, HoverF, PressedI, PressedF, Outline, Ink;
    int Width, Height, Shadow, Strength;
};

// Only state 0's colours are painted by RigeneraImmagini, so the current
// state's pair is put there for the moment of painting.
void PaintWebButton(KelBtWeb& bt, TCanvas& surface) {
    // The normal pair is saved and restored after painting, so the colours set on the button stay
    // as configured. Pressed with the pointer still over the button picks state 2; hover alone
    // picks state 1; pressed after the pointer has left keeps the normal look.
    const TColor normalI = bt.ColorStato0I(), normalF = bt.ColorStato0F();
    if (bt.Pressed() && bt.Hover()) {
        bt.SetColorStato0I(bt.ColorStato2I());
        bt.SetColorStato0F(bt.ColorStato2F());
    } else if (bt.Hover()) {
        bt.SetColorStato0I(bt.ColorStato1I());
        bt.SetColorStato0F(bt.ColorStato1F());
    }
    bt.RigeneraImmagini(surface);
    bt.SetColorStato0I(normalI);
    bt.SetColorStato0F(normalF);
}

}  // namespace

// Each web button gets its colours and shadow, repaints on every enter, leave, down and up, and
// registers a page painter that redraws its face.
void AddWebButtons(TGalleryPage& page) {
    page.Section("KelBtWeb, live: hover and press them");
    const TLiveLook looks[] = {
        {"Hover me", RGB(120, 170, 240), RGB(40, 90, 200), RGB(160, 200, 250), RGB(70, 130, 235), RGB(40, 90, 200),
         RGB(120, 170, 240), RGB(20, 50, 120), clWhite, 140, 40, 3, 30},
        {"New game", RGB(150, 225, 120), RGB(40, 150, 50), RGB(185, 240, 160), RGB(70, 185, 80), RGB(40, 150, 50),
         RGB(150, 225, 120), RGB(20, 90, 30), clWhite, 160, 60, 4, 25},
        {"Exit", RGB(250, 150, 140), RGB(200, 40, 40), RGB(255, 185, 175), RGB(230, 70, 70), RGB(200, 40, 40),
         RGB(250, 150, 140), RGB(110, 20, 20), clWhite, 120, 80, 2, 40},
    };
    for (const TLiveLook& look : looks) {
        auto* bt = page.Place<KelBtWeb>(look.Width, look.Height,
                                        "KelBtWeb " + std::to_string(look.Width) + " x " + std::to_string(look.Height));
        bt->SetCaption(look.Caption);
        // Only the 60- and 80-pixel-high buttons get the larger -16 font.
        bt->SetFont(ButtonFont(look.Height > 50 ? -16 : -13, look.Ink));
        bt->SetColorStato0I(look.NormalI);
        bt->SetColorStato0F(look.NormalF);
        bt->SetColorStato1I(look.HoverI);
        bt->SetColorStato1F(look.HoverF);
        bt->SetColorStato2I(look.PressedI);
        bt->SetColorStato2F(look.PressedF);
        bt->SetColorBordo(look.Outline);
        bt->SetOmbraDim(look.Shadow);
        bt->SetOmbraInt(look.Strength);
        // The button paints nothing itself; each change of state asks the
        // page to paint the face again under it.
        auto repaint = [bt](TComponent*) { bt->Invalidate(); };
        bt->OnMouseEnter = repaint;
        bt->OnMouseLeave = repaint;
        bt->OnMouseDown = [bt](TComponent*, TMouseButton, TShiftState, int, int) { bt->Invalidate(); };
        bt->OnMouseUp = [bt](TComponent*, TMouseButton, TShiftState, int, int) { bt->Invalidate(); };
        // The page is captured by reference, so it must outlive the button.
        bt->OnClick = [&page, bt](TComponent*) { page.Report("KelBtWeb \"" + bt->Caption() + "\" clicked"); };
        page.AddPainter([bt](TCanvas& surface) { PaintWebButton(*bt, surface); });
    }
}

// Each simple button gets two prebuilt pictures, a normal one and one with the hover colours.
void AddSimpleButtons(TGalleryPage& page) {
    page.Section("KelBtSimple, live: the second picture shows while the pointer is over the button");
    struct TPair {
        const char* Caption;
        TColor Upper, Lower, HoverUpper, HoverLower, Outline;
    } pairs[] = {
        {"Check", RGB(120, 170, 240), RGB(40, 90, 200), RGB(255, 210, 120), RGB(230, 140, 20), RGB(20, 50, 120)},
        {"Hint", RGB(150, 225, 120), RGB(40, 150, 50), RGB(255, 210, 120), RGB(230, 140, 20), RGB(20, 90, 30)},
    };
    constexpr int w = 110, h = 34;
    for (const TPair& p : pairs) {
        auto* bt = page.Place<KelBtSimple>(w, h, std::string("KelBtSimple \"") + p.Caption + "\"");
        TBitmap normal(w, h), active(w, h);
        // Both bitmaps start in the page colour, so pixels outside the drawn button blend into the
        // page.
        normal.Fill(ColorToPixel(kPageColor));
        active.Fill(ColorToPixel(kPageColor));
        KelGraphic::ButtonWebNormal(normal.Canvas(), p.Upper, p.Lower, p.Outline, p.Caption, ButtonFont(-13, clWhite),
                                    0, 0, 0, 0, w, h, KelGraphic::TCaptionInk::FontColor);
        KelGraphic::ButtonWebNormal(active.Canvas(), p.HoverUpper, p.HoverLower, p.Outline, p.Caption,
                                    ButtonFont(-13, clWhite), 0, 0, 0, 0, w, h, KelGraphic::TCaptionInk::FontColor);
        bt->SetImg_Normale(normal);
        bt->SetImg_Attivo(active);
        // The caption is copied into a std::string so the click handler holds its own copy.
        const std::string caption = p.Caption;
        bt->OnClick = [&page, caption](TComponent*) { page.Report("KelBtSimple \"" + caption + "\" clicked"); };
    }
}

}  // namespace gallery

namespace gallery {

void AddRoundButtons(TGalleryPage& page) {
    page.Section("KelBtRound: Standard and Win95 (flat until the pointer is over it); \"Off\" starts disabled");
    struct TRound {
        const char* Caption;
        TTipo Tipo;
        int Width, Height;
    } rounds[] = {
        {"OK", TTipo::Standard, 64, 32},  {"Cancel", TTipo::Standard, 96, 40}, {"OK", TTipo::Win95, 64, 32},
        {"Apply", TTipo::Win95, 96, 40},  {"Go", TTipo::Standard, 40, 40},     {"Big one", TTipo::Win95, 140, 60},
        {"Off", TTipo::Standard, 64, 32},
    };
    // After the loop, last points at the final entry, "Off". The array is not empty, so it is
    // never null when it is used.
    KelBtRound* last = nullptr;
    for (const TRound& r : rounds) {
        const std::string style = r.Tipo == TTipo::Win95 ? "Win95" : "Standard";
        auto* bt = page.Place<KelBtRound>(r.Width, r.Height,
                                          style + " " + std::to_string(r.Width) + " x " + std::to_string(r.Height));
        bt->SetTipo(r.Tipo);
        bt->SetCaption(r.Caption);
        bt->OnClick = [&page, bt, style](TComponent*) {
            page.Report("KelBtRound " + style + " \"" + bt->Caption() + "\" clicked");
        };
        last = bt;
    }
    // "Off" is disabled only after every button is placed.
    last->SetEnabled(false);
    // A switch for the disabled one, so that both of its looks can be seen.
    auto* toggle = page.Place<KelBtRound>(140, 32, "Enables and disables \"Off\"");
    toggle->SetCaption("Enable \"Off\"");
    // The toggle flips "Off", relabels itself to match the new state, and reports it.
    toggle->OnClick = [&page, last, toggle](TComponent*) {
        last->SetEnabled(!last->Enabled());
        toggle->SetCaption(last->Enabled() ? "Disable \"Off\"" : "Enable \"Off\"");
        page.Report(std::string("KelBtRound \"Off\" ") + (last->Enabled() ? "enabled" : "disabled"));
    };
}

void AddCaptionButtons(TGalleryPage& page) {
    page.Section("KelBtWinControl: the five kinds enabled, then disabled; and on a caption bar of our own");
    struct TKindName {
        TKindKelBtWinControl Kind;
        const char* Name;
    } kinds[] = {
        {TKindKelBtWinControl::wcMinimize, "wcMinimize"}, {TKindKelBtWinControl::wcMaximize, "wcMaximize"},
        {TKindKelBtWinControl::wcClose, "wcClose"},       {TKindKelBtWinControl::wcNormalize, "wcNormalize"},
        {TKindKelBtWinControl::wcHelp, "wcHelp"},
    };
    // Ten buttons in all: the five kinds enabled, then the same five disabled.
    for (bool enabled : {true, false})
        for (const TKindName& k : kinds) {
            auto* bt = page.Place<KelBtWinControl>(KelBtWinControl::kWidth, KelBtWinControl::kHeight,
                                                   std::string(k.Name) + (enabled ? "" : " off"));
            bt->SetKind(k.Kind);
            bt->SetEnabled(enabled);
            const std::string name = k.Name;
            bt->OnClick = [&page, name](TComponent*) { page.Report("KelBtWinControl " + name + " clicked"); };
        }

    // A caption bar as a program with its own would draw it.
    constexpr int barWidth = 260, barHeight = 18;
    // The page reserves a 260 × 18 rectangle for the bar; its gradient and title are painted by
    // the painter registered below.
    const TRect bar = page.Cell(barWidth, barHeight, "Help, minimise, restore and close on a caption bar");
    page.AddPainter([bar](TCanvas& c) {
        // The classic caption's gradient, dark blue to light blue.
        const TColor from = ColorToRGB(clActiveCaption), to = ColorToRGB(clGradientActiveCaption);
        for (int x = 0; x < barWidth; ++x) {
            // A linear blend in integers: at x = 0 it gives a, and at x = 259 (barWidth - 1) it
            // gives b.
            auto mix = [x](int a, int b) { return a + (b - a) * x / (barWidth - 1); };
            c.Pen().Color = RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
                                mix(GetBValue(from), GetBValue(to)));
            c.MoveTo(bar.Left + x, bar.Top);
            c.LineTo(bar.Left + x, bar.Bottom);
        }
        TFont f = CaptionFont(true);
        f.SetColor(clCaptionText);
        c.Font() = f;
        c.Brush().Style = TBrushStyle::bsClear;
        c.TextOut(bar.Left + 4, bar.Top + (barHeight - c.TextHeight("Q")) / 2, "Quorvastel");
    });
    const TKindKelBtWinControl onBar[] = {TKindKelBtWinControl::wcHelp, TKindKelBtWinControl::wcMinimize,
                                          TKindKelBtWinControl::wcNormalize, TKindKelBtWinControl::wcClose};
    // The row ends 2 pixels inside the bar's right edge: four button widths plus the two 2-pixel
    // gaps (the 4) are taken off before the first button.
    int x = bar.Right - 2 - 4 * KelBtWinControl::kWidth - 4;
    for (TKindKelBtWinControl kind : onBar) {
        auto* bt = page.Put<KelBtWinControl>(x, bar.Top + 2, 0, 0);
        bt->SetKind(kind);
        bt->OnClick = [&page](TComponent*) { page.Report("A caption-bar button clicked"); };
        // Close stands apart from the others, as on the desktop.
        x += KelBtWinControl::kWidth + (kind == TKindKelBtWinControl::wcNormalize ? 2 : 0);
        if (kind == TKindKelBtWinControl::wcHelp) x += 2;
    }
}

}  // namespace gallery
