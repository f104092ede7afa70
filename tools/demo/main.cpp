// SPDX-License-Identifier: MIT
// A small window that exercises the framework end to end: an image redrawn
// by a timer, a button, and Escape to close.
#include <cstdio>
#include <memory>
#include <string>

#include "framework/Application.h"
#include "framework/Button.h"
#include "framework/Canvas.h"
#include "framework/Form.h"
#include "framework/Image.h"
#include "framework/Timer.h"
#include "framework/backend/sdl/SdlBackend.h"

using namespace qv;

namespace {

// A form with a timed counter image and a button; every child is created with the form as its
// owner.
class TDemoForm : public TForm {
public:
    // The children are built in the constructor, and DrawCounter runs once at the end so the image
    // already shows "0.0" before the first tick. Key preview lets the form's KeyDown see Escape
    // even while the button has focus.
    explicit TDemoForm(TComponent* owner) : TForm(owner) {
        SetName("DemoForm");
        SetCaption("Quorvastel demo");
        SetBounds(0, 0, 400, 300);
        SetColor(RGB(138, 150, 244));
        SetKeyPreview(true);

        FCounter = new TImage(this);
        FCounter->SetParent(this);
        FCounter->SetBounds(40, 40, 320, 120);
        // The picture's pixel size matches the control's bounds, which is the 320 × 120 area that
        // DrawCounter fills and centres its text in.
        FCounter->Picture().SetSize(320, 120);

        FButton = new TButton(this);
        FButton->SetParent(this);
        FButton->SetBounds(150, 200, 100, 32);
        FButton->SetCaption("Press me");
        FButton->Font().SetName("Tahoma");
        FButton->Font().SetHeight(-14);
        FButton->OnClick = [this](TComponent*) {
            ++FPresses;
            DrawCounter();
            std::printf("clicked %d\n", FPresses);
            std::fflush(stdout);
        };

        FTimer = new TTimer(this);
        // Each 100-unit tick adds one to FTicks, and DrawCounter shows it in tenths: 37 ticks
        // reads "3.7".
        FTimer->SetInterval(100);
        FTimer->OnTimer = [this](TComponent*) {
            ++FTicks;
            DrawCounter();
        };
        DrawCounter();
    }

    // The base handler runs first. Setting key to 0 consumes Escape before Close is called.
    void KeyDown(int& key, TShiftState shift) override {
        TForm::KeyDown(key, shift);
        if (key == VK_ESCAPE) {
            key = 0;
            Close();
        }
    }

private:
    // The background turns green after the first press. The brush is cleared before TextOut so the
    // text's own box is not filled over it. The text is centred from its measured width and
    // height.
    void DrawCounter() {
        TCanvas& c = FCounter->Picture().Canvas();
        c.Brush().Style = TBrushStyle::bsSolid;
        c.Brush().Color = FPresses ? RGB(40, 160, 80) : RGB(98, 90, 132);
        c.FillRect({0, 0, 320, 120});
        c.Font().SetName("Verdana");
        c.Font().SetHeight(-40);
        c.Font().SetStyle(fsBold);
        c.Font().SetColor(clWhite);
        c.Brush().Style = TBrushStyle::bsClear;
        std::string text = std::to_string(FTicks / 10) + "." + std::to_string(FTicks % 10);
        c.TextOut((320 - c.TextWidth(text)) / 2, (120 - c.TextHeight(text)) / 2, text);
    }

    TImage* FCounter;
    TButton* FButton;
    TTimer* FTimer;
    int FTicks = 0;
    int FPresses = 0;
};

}  // namespace

int main() {
    TApplication app(std::make_unique<TSdlBackend>());
    app.SetTitle("Quorvastel demo");
    // Without a display it returns 1 before any form is created.
    if (!app.Backend().HasDisplay()) return 1;
    app.CreateForm<TDemoForm>();
    return app.Run();
}
