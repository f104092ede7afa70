// A window that shows the component library's painters side by side, each
// with a caption, so that a person can judge their looks. Escape closes it.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "components/KelBtWeb.h"
#include "components/KelGraphic.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Form.h"
#include "framework/Image.h"
#include "framework/Label.h"
#include "framework/backend/sdl/SdlBackend.h"

using namespace qv;

namespace {

constexpr TColor kFormColor = RGB(226, 230, 238);
constexpr TColor kTextColor = RGB(40, 44, 56);

TFont CaptionFont(bool bold) {
    TFont f;
    f.SetName("Tahoma");
    f.SetHeight(bold ? -13 : -11);
    f.SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{0});
    f.SetColor(kTextColor);
    return f;
}

TFont ButtonFont(int height, TColor color) {
    TFont f;
    f.SetName("Verdana");
    f.SetHeight(height);
    f.SetStyle(fsBold);
    f.SetColor(color);
    return f;
}

// Places items left to right in rows under section headings, each with a
// caption below it, and wraps when the form's width is used up.
class TGalleryGrid {
public:
    TGalleryGrid(TForm& form, int margin) : FForm(form), FMargin(margin), FX(margin), FY(margin) {}

    void Section(const std::string& title) {
        NewRow();
        AddLabel(FMargin, FY, FForm.ClientWidth() - 2 * FMargin, title, CaptionFont(true));
        FY += kHeadingHeight;
    }

    // Reserves a w × h place for an item and writes its caption under it.
    TRect Cell(int w, int h, const std::string& caption) {
        const TFont font = CaptionFont(false);
        const int span = std::max(w, font.TextWidth(caption));
        if (FX > FMargin && FX + span > FForm.ClientWidth() - FMargin) NewRow();
        const TRect r = Bounds(FX, FY, w, h);
        AddLabel(FX, FY + h + kCaptionGap, span, caption, font);
        FX += span + kCellGap;
        FRowHeight = std::max(FRowHeight, h + kCaptionGap + kCaptionHeight);
        return r;
    }

    // A cell holding a picture of the form's colour for a painter to draw on.
    TBitmap& Picture(int w, int h, const std::string& caption) {
        const TRect r = Cell(w, h, caption);
        auto* image = new TImage(&FForm);
        image->SetParent(&FForm);
        image->SetBounds(r.Left, r.Top, w, h);
        image->Picture().SetSize(w, h);
        image->Picture().Fill(ColorToPixel(FForm.Color()));
        return image->Picture();
    }

    // The lowest edge used so far.
    int Bottom() const { return FY + FRowHeight; }

    TLabel* AddLabel(int x, int y, int w, const std::string& text, const TFont& font) {
        auto* label = new TLabel(&FForm);
        label->SetParent(&FForm);
        label->SetTransparent(true);
        label->SetFont(font);
        label->SetBounds(x, y, w, font.TextHeight());
        label->SetCaption(text);
        return label;
    }

private:
    static constexpr int kHeadingHeight = 22;
    static constexpr int kCaptionGap = 3;
    static constexpr int kCaptionHeight = 14;
    static constexpr int kCellGap = 14;
    static constexpr int kRowGap = 12;

    void NewRow() {
        if (FRowHeight > 0) FY += FRowHeight + kRowGap;
        FX = FMargin;
        FRowHeight = 0;
    }

    TForm& FForm;
    int FMargin;
    int FX, FY;
    int FRowHeight = 0;
};

// Colours of a live web button in its normal, hovered and pressed looks.
struct TLiveLook {
    const char* Caption;
    TColor NormalI, NormalF, HoverI, HoverF, PressedI, PressedF, Outline, Ink;
    int Width, Height, Shadow, Strength;
};

class TGalleryForm : public TForm {
public:
    explicit TGalleryForm(TComponent* owner) : TForm(owner), FGrid(*this, 16) {
        SetName("GalleryForm");
        SetCaption("Quorvastel painters");
        SetBounds(0, 0, 1000, 730);
        SetColor(kFormColor);
        SetKeyPreview(true);

        AddGradients();
        AddOffice();
        AddGrayAndWebButtons();
        AddAquaButtons();
        AddLiveWebButtons();
        SetClientHeight(FGrid.Bottom() + 16);
        OnPaint = [this](TComponent*) { PaintLiveButtons(); };
    }

    void KeyDown(int& key, TShiftState shift) override {
        TForm::KeyDown(key, shift);
        if (key == VK_ESCAPE) {
            key = 0;
            Close();
        }
    }

private:
    void AddGradients() {
        FGrid.Section("Gradient modes 0-3, GradientRect, GradientRound");
        const TColor blue = RGB(30, 90, 200);
        for (int mode = 0; mode < 4; ++mode)
            KelGraphic::Gradient(FGrid.Picture(104, 60, "Gradient " + std::to_string(mode)).Canvas(), blue, mode, 0, 0,
                                 104, 60);
        for (int mode : {0, 3})
            KelGraphic::GradientRect(FGrid.Picture(104, 60, "GradientRect " + std::to_string(mode)).Canvas(),
                                     RGB(0, 128, 128), RGB(0, 60, 70), mode, 0, 0, 104, 60);
        for (int mode : {1, 2})
            KelGraphic::GradientRound(FGrid.Picture(104, 60, "GradientRound " + std::to_string(mode)).Canvas(),
                                      RGB(230, 120, 20), RGB(120, 60, 0), kFormColor, mode, 0, 0, 104, 60);
    }

    void AddOffice() {
        FGrid.Section("GradientOffice types 0-7");
        for (int type = 0; type < 8; ++type)
            KelGraphic::GradientOffice(FGrid.Picture(104, 60, "Office " + std::to_string(type)).Canvas(),
                                       RGB(70, 130, 210), RGB(40, 70, 130), kFormColor, type, 0, 0, 104, 60);
    }

    void AddGrayAndWebButtons() {
        FGrid.Section("Gray over hue bars; ButtonWebNormal 34 and 80 high, shadow 0 and more");
        TBitmap& bars = FGrid.Picture(104, 80, "Gray (middle)");
        for (int x = 0; x < 104; ++x) {
            int h = x * 239 / 103, s = 240, l = 120, r = 0, g = 0, b = 0;
            KelGraphic::HSL2RGB(h, s, l, r, g, b);
            bars.Canvas().Pen().Color = RGB(r, g, b);
            bars.Canvas().MoveTo(x, 0);
            bars.Canvas().LineTo(x, 80);
        }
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
        for (const Web& w : webs) {
            const std::string caption = "Web " + std::to_string(w.Height) + ", shadow " + std::to_string(w.Shadow);
            TBitmap& b = FGrid.Picture(w.Width, w.Height, caption);
            KelGraphic::ButtonWebNormal(b.Canvas(), w.Upper, w.Lower, w.Outline, w.Caption,
                                        ButtonFont(w.Height > 40 ? -20 : -12, clBlack), w.Shadow, w.Strength, 0, 0,
                                        w.Width, w.Height);
        }
    }

    void AddAquaButtons() {
        FGrid.Section("AquaButton (always 140 x 32), shadow 0 and 3");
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
            TBitmap& b = FGrid.Picture(148, 40, caption);
            KelGraphic::AquaButton(b.Canvas(), a.Color, 0, 0, a.Shadow, 0, 0, 148, 40, 30);
        }
    }

    void AddLiveWebButtons() {
        FGrid.Section("KelBtWeb, live: hover and press them");
        const TLiveLook looks[] = {
            {"Hover me", RGB(120, 170, 240), RGB(40, 90, 200), RGB(160, 200, 250), RGB(70, 130, 235), RGB(40, 90, 200),
             RGB(120, 170, 240), RGB(20, 50, 120), clWhite, 140, 40, 3, 30},
            {"New game", RGB(150, 225, 120), RGB(40, 150, 50), RGB(185, 240, 160), RGB(70, 185, 80), RGB(40, 150, 50),
             RGB(150, 225, 120), RGB(20, 90, 30), clWhite, 160, 60, 4, 25},
            {"Exit", RGB(250, 150, 140), RGB(200, 40, 40), RGB(255, 185, 175), RGB(230, 70, 70), RGB(200, 40, 40),
             RGB(250, 150, 140), RGB(110, 20, 20), clWhite, 120, 80, 2, 40},
        };
        for (const TLiveLook& look : looks) {
            const TRect r = FGrid.Cell(look.Width, look.Height,
                                       "KelBtWeb " + std::to_string(look.Width) + " x " + std::to_string(look.Height));
            auto* bt = new KelBtWeb(this);
            bt->SetParent(this);
            bt->SetBounds(r.Left, r.Top, look.Width, look.Height);
            bt->SetCaption(look.Caption);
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
            // The button paints nothing itself; each change of state asks
            // the form to paint the face again under it.
            auto repaint = [bt](TComponent*) { bt->Invalidate(); };
            bt->OnMouseEnter = repaint;
            bt->OnMouseLeave = repaint;
            bt->OnMouseDown = [bt](TComponent*, TMouseButton, TShiftState, int, int) { bt->Invalidate(); };
            bt->OnMouseUp = [bt](TComponent*, TMouseButton, TShiftState, int, int) { bt->Invalidate(); };
            bt->OnClick = [this, bt](TComponent*) {
                ++FClicks;
                FClickLabel->SetCaption(std::string("Clicked: ") + bt->Caption() + " (" + std::to_string(FClicks) +
                                        " clicks)");
            };
            FLive.push_back(bt);
        }
        const TRect r = FGrid.Cell(300, 20, "OnClick");
        FClickLabel = FGrid.AddLabel(r.Left, r.Top, r.Width(), "No clicks yet", CaptionFont(true));
    }

    // Only state 0's colours are painted by RigeneraImmagini, so the current
    // state's pair is put there for the moment of painting.
    void PaintLiveButtons() {
        for (KelBtWeb* bt : FLive) {
            const TColor normalI = bt->ColorStato0I(), normalF = bt->ColorStato0F();
            if (bt->Pressed() && bt->Hover()) {
                bt->SetColorStato0I(bt->ColorStato2I());
                bt->SetColorStato0F(bt->ColorStato2F());
            } else if (bt->Hover()) {
                bt->SetColorStato0I(bt->ColorStato1I());
                bt->SetColorStato0F(bt->ColorStato1F());
            }
            bt->RigeneraImmagini(Canvas());
            bt->SetColorStato0I(normalI);
            bt->SetColorStato0F(normalF);
        }
    }

    TGalleryGrid FGrid;
    std::vector<KelBtWeb*> FLive;
    TLabel* FClickLabel = nullptr;
    int FClicks = 0;
};

}  // namespace

int main() {
    TApplication app(std::make_unique<TSdlBackend>());
    app.SetTitle("Quorvastel painters");
    if (!app.Backend().HasDisplay()) return 1;
    app.CreateForm<TGalleryForm>();
    return app.Run();
}
