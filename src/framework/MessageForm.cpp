// SPDX-License-Identifier: MIT
#include "MessageForm.h"

#include <algorithm>

#include "Application.h"
#include "Backend.h"
#include "Button.h"

namespace qv {

namespace {
// Layout sizes in pixels: the margin around the body and under the buttons, the side of the round
// icon, and each button's width and height. Buttons sit 8 pixels apart.
constexpr int kMargin = 16;
constexpr int kIcon = 32;
constexpr int kButtonW = 80;
constexpr int kButtonH = 26;
}  // namespace

// The low four bits of flags choose the buttons and the next four the icon. The constructor splits
// the text into lines, sizes the form to fit text, icon and buttons, and then adds one button for
// each choice.
TMessageForm::TMessageForm(TComponent* owner, const std::string& text, const std::string& caption, unsigned flags)
    : TForm(owner), FText(text), FFlags(flags) {
    SetName("MessageBox");
    SetCaption(caption);
    // It paints its own title bar: a desktop frame would add a second one.
    SetBorderStyle(TFormBorderStyle::bsNone);
    // Centred over the window that asks, or on the screen when none does.
    TForm* over = Application ? Application->ActiveForm() : nullptr;
    // With a form to centre over, the bounds that SetBounds gives below are kept as they are.
    // Otherwise the screen-centre position places the form.
    SetPosition(over ? TPosition::poDesigned : TPosition::poScreenCenter);
    // Lets the form's KeyDown see Enter, Escape, the arrows and Y/N while a button has the focus.
    SetKeyPreview(true);
    SetColor(RGB(240, 240, 240));
    Font().SetName("Tahoma");
    Font().SetHeight(-13);
    Font().SetColor(clBlack);

    // Splits at LF only and drops a CR just before it, so a lone CR stays inside its line. The
    // last piece is always pushed, so empty text gives one empty line and a trailing LF gives an
    // empty last line.
    std::string line;
    for (char ch : text) {
        if (ch == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            FLines.push_back(line);
            line.clear();
        } else {
            line += ch;
        }
    }
    FLines.push_back(line);

    int textW = 0;
    for (auto& l : FLines) textW = std::max(textW, Font().TextWidth(l));
    // A line is at least 1 pixel high. The title strip is one line plus 12 pixels, and DrawFace
    // works out the same heights.
    int lineH = std::max(1, Font().TextHeight());
    int textH = lineH * static_cast<int>(FLines.size());
    int titleH = lineH + 12;

    struct Choice {
        const char* caption;
        int result;
    };
    std::vector<Choice> choices;
    // Any other value, MB_OK included, gives a single OK. Captions keep their '&' markers until
    // they are stripped just before they are shown.
    switch (flags & 0xF) {
        case MB_YESNO:
            choices = {{"&Yes", IDYES}, {"&No", IDNO}};
            break;
        case MB_OKCANCEL:
            choices = {{"OK", IDOK}, {"Cancel", IDCANCEL}};
            break;
        case MB_YESNOCANCEL:
            choices = {{"&Yes", IDYES}, {"&No", IDNO}, {"Cancel", IDCANCEL}};
            break;
        default:
            choices = {{"OK", IDOK}};
            break;
    }
    // Buttons plus the gaps between them; for example, three buttons take 3 × 80 + 2 × 8 = 256.
    int buttonsW = static_cast<int>(choices.size()) * kButtonW + (static_cast<int>(choices.size()) - 1) * 8;
    int hasIcon = (flags & 0xF0) ? 1 : 0;
    int contentW = hasIcon * (kIcon + kMargin) + textW;
    // Width is clamped to 240–900. For example, 100-pixel text with one OK gives max(100, 80) + 32
    // = 132, which becomes 240.
    int w = std::clamp(std::max(contentW, buttonsW) + 2 * kMargin, 240, 900);
    int bodyH = std::max(textH, hasIcon * kIcon);
    // Title, margin, body, margin, buttons, margin. For example, one 16-pixel line with no icon
    // gives 28 + 16 + 16 + 16 + 26 + 16 = 118.
    int h = titleH + kMargin + bodyH + kMargin + kButtonH + kMargin;
    if (over)
        SetBounds(over->Left() + (over->Width() - w) / 2, over->Top() + (over->Height() - h) / 2, w, h);
    else
        SetBounds(0, 0, w, h);

    // The row of buttons is centred across the form and placed one margin above the bottom edge.
    int x = (w - buttonsW) / 2;
    for (const auto& ch : choices) {
        auto* b = new TButton(this);
        b->SetParent(this);
        std::string cap = ch.caption;
        std::erase(cap, '&');
        b->SetCaption(cap);
        b->Font() = Font();
        b->SetBounds(x, h - kMargin - kButtonH, kButtonW, kButtonH);
        // Each button keeps its result; KeyDown reads it back for Enter, Escape and Y/N.
        b->SetModalResult(ch.result);
        FButtons.push_back(b);
        x += kButtonW + 8;
    }
    // Focusing the first button on show makes it the default for Enter.
    OnPaint = [this](TComponent*) { DrawFace(Canvas()); };
    OnShow = [this](TComponent*) {
        if (!FButtons.empty()) FButtons.front()->SetFocus();
    };
}

void TMessageForm::DrawFace(TCanvas& c) {
    int lineH = std::max(1, Font().TextHeight());
    int titleH = lineH + 12;
    // Title strip and frame, since the window has no decoration of its own.
    c.Brush().Style = TBrushStyle::bsSolid;
    c.Brush().Color = RGB(0, 84, 153);
    c.FillRect({0, 0, Width(), titleH});
    c.Brush().Color = RGB(0, 60, 110);
    // The frame is drawn with the darker brush colour set just before it.
    c.FrameRect({0, 0, Width(), Height()});
    c.Font() = Font();
    c.Font().SetColor(clWhite);
    c.Font().SetStyle(fsBold);
    c.Brush().Style = TBrushStyle::bsClear;
    c.TextOut(10, 6, Caption());

    int x = kMargin, y = titleH + kMargin;
    // The icon nibble picks the colour: red for error, amber for warning, blue for anything else.
    unsigned icon = FFlags & 0xF0;
    if (icon) {
        bool error = icon == MB_ICONERROR;
        bool warning = icon == MB_ICONWARNING;
        c.Pen().Color = clWhite;
        c.Pen().Width = 1;
        c.Brush().Style = TBrushStyle::bsSolid;
        c.Brush().Color = error ? RGB(200, 30, 30) : warning ? RGB(230, 170, 0) : RGB(30, 90, 200);
        c.Ellipse(x, y, x + kIcon, y + kIcon);
        c.Font() = Font();
        c.Font().SetHeight(-22);
        c.Font().SetStyle(fsBold);
        c.Font().SetColor(clWhite);
        c.Brush().Style = TBrushStyle::bsClear;
        // X for error, ? for question, i for information, and ! for warning or any other value.
        const char* glyph = error ? "X" : icon == MB_ICONQUESTION ? "?" : "!";
        if (icon == MB_ICONINFORMATION) glyph = "i";
        int gw = c.TextWidth(glyph), gh = c.TextHeight(glyph);
        c.TextOut(x + (kIcon - gw) / 2, y + (kIcon - gh) / 2, glyph);
        x += kIcon + kMargin;
    }
    c.Font() = Font();
    c.Brush().Style = TBrushStyle::bsClear;
    int textH = lineH * static_cast<int>(FLines.size());
    // Text shorter than the icon is centred beside it; for example, one 16-pixel line sits (32 −
    // 16) / 2 = 8 pixels down.
    int ty = y + (icon && textH < kIcon ? (kIcon - textH) / 2 : 0);
    for (const auto& l : FLines) {
        c.TextOut(x, ty, l);
        ty += lineH;
    }
}

// Falls back to OK when there are no buttons.
int TMessageForm::EscapeResult() const { return FButtons.empty() ? IDOK : FButtons.back()->ModalResult(); }

void TMessageForm::KeyDown(int& key, TShiftState shift) {
    // The base class sees the key first. Setting key to 0 below marks a key as handled.
    TForm::KeyDown(key, shift);
    if (FButtons.empty()) return;
    if (key == VK_RETURN) {
        // Enter presses the focused button, which starts as the first one.
        TButton* b = FButtons.front();
        // Uses the focused button, or the first one when none has the focus.
        for (TButton* x : FButtons)
            if (x->Focused()) b = x;
        SetModalResult(b->ModalResult());
        key = 0;
    } else if (key == VK_ESCAPE) {
        SetModalResult(EscapeResult());
        key = 0;
    } else if (key == VK_LEFT || key == VK_RIGHT || key == VK_TAB) {
        auto it = std::find_if(FButtons.begin(), FButtons.end(), [](TButton* b) { return b->Focused(); });
        int i = it == FButtons.end() ? 0 : static_cast<int>(it - FButtons.begin());
        int n = static_cast<int>(FButtons.size());
        // Steps one place with wrap-around; Left adds n − 1. For example, with n = 3 and i = 0,
        // Left gives 2. With no button focused, i starts at 0, so Right moves to the second
        // button.
        i = (i + (key == VK_LEFT ? n - 1 : 1)) % n;
        FButtons[static_cast<std::size_t>(i)]->SetFocus();
        key = 0;
    } else if (key == 'Y' || key == 'N') {
        // Acts only when a button with that result exists, so with OK/Cancel these keys pass
        // through.
        int want = key == 'Y' ? IDYES : IDNO;
        for (TButton* b : FButtons)
            if (b->ModalResult() == want) {
                SetModalResult(want);
                key = 0;
            }
    }
}

}  // namespace qv
