// SPDX-License-Identifier: MIT
#include "ScrollingList.h"

#include <algorithm>

#include "framework/Canvas.h"
#include "framework/Timer.h"

namespace qv {

namespace {

// "R,G,B" as written after &c. A missing or non-numeric part counts as 0,
// a value above 255 as 255, parts after the third are ignored.
TColor ParseRgb(std::string_view text) {
    int parts[3] = {0, 0, 0};
    std::size_t start = 0;
    for (int& part : parts) {
        std::size_t comma = text.find(',', start);
        std::string_view piece =
            text.substr(start, comma == std::string_view::npos ? text.size() - start : comma - start);
        int value = 0;
        for (char ch : piece) {
            if (ch < '0' || ch > '9') break;
            value = std::min(value * 10 + (ch - '0'), 255);
        }
        part = value;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return RGB(parts[0], parts[1], parts[2]);
}

std::vector<std::string> DemonstrationLines() {
    return {
        "&b&uTScrollingList",
        "Free to use in your own programs",
        "",
        "This version includes basic formatting!!",
        "&bMake a line bold with &&b",
        "&uMake a line underlined with &&u",
        "&iMake a line italicized with &&i",
        "&c255,255,0;Make a line a different color",
        "&c0,255,255;with &&c[red],[green],[blue];",
        "",
        "And put that ampersand in with &&&&",
        "",
        "&bPlease let me know if you find",
        "&bthis component useful.",
        "Write to the Quorvastel developers",
    };
}

}  // namespace

TScrollingList::TScrollingList(TComponent* owner)
    : TGraphicControl(owner), FCredits(DemonstrationLines()), FTimer(std::make_unique<TTimer>(nullptr)) {
    FWidth = 305;
    FHeight = 201;
    FCreditsFont.SetName("Tahoma");
    FCreditsFont.SetColor(clWhite);
    FTimer->SetEnabled(false);
    FTimer->SetInterval(static_cast<unsigned>(FInterval));
    FTimer->OnTimer = [this](TComponent*) { ScrollStep(); };
    FBackgroundImage.OnChange = [this](const TRect&) { Invalidate(); };
}

TScrollingList::~TScrollingList() = default;

TScrollingList::TCreditLine TScrollingList::ParseLine(std::string_view line) {
    TCreditLine out;
    ParseLine(line, out);
    return out;
}

void TScrollingList::ParseLine(std::string_view line, TCreditLine& out) {
    out.Text.clear();
    out.Bold = out.Italic = out.Underline = out.HasColor = false;
    out.Color = clBlack;
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t amp = line.find('&', i);
        if (amp == std::string_view::npos) {
            out.Text.append(line.substr(i));
            break;
        }
        out.Text.append(line.substr(i, amp - i));
        if (amp + 1 == line.size()) break;  // a lone ampersand at the end
        const char code = line[amp + 1];
        i = amp + 2;
        switch (code) {
            case '&':
                out.Text.push_back('&');
                break;
            case 'b':
            case 'B':
                out.Bold = true;
                break;
            case 'i':
            case 'I':
                out.Italic = true;
                break;
            case 'u':
            case 'U':
                out.Underline = true;
                break;
            case 'c':
            case 'C': {
                std::size_t end = line.find(';', i);
                if (end == std::string_view::npos) end = line.size();
                out.Color = ParseRgb(line.substr(i, end - i));
                out.HasColor = true;
                i = std::min(end + 1, line.size());
                break;
            }
            default:
                break;  // unknown code: both characters go
        }
    }
}

void TScrollingList::SetCredits(const std::vector<std::string>& lines) {
    FCredits = lines;
    PaintNow();
}

void TScrollingList::SetCreditsFont(const TFont& font) {
    FCreditsFont = font;
    Invalidate();
}

void TScrollingList::SetBackgroundColor(TColor c) {
    if (c == FBackgroundColor) return;
    FBackgroundColor = c;
    Invalidate();
}

void TScrollingList::SetBorderColor(TColor c) {
    if (c == FBorderColor) return;
    FBorderColor = c;
    Invalidate();
}

void TScrollingList::SetAnimate(bool v) {
    // The first line starts about one row below the bottom edge. Only a
    // scrolling list reads the position (and measuring may load a font a
    // still list never draws with).
    if (v) {
        const TFont& surfaceFont = FSurfaceHasCreditsFont ? FCreditsFont : Font();
        FScrollPos = surfaceFont.TextHeight() + Height();
    }
    // A new pass: every line is announced again as it comes into view.
    FLastShown = -1;
    FAnimate = v;
    // Runs even while the list's own Visible flag is off: the list keeps
    // counting its passes without drawing them.
    FTimer->SetEnabled(v);
    PaintNow();
}

void TScrollingList::SetInterval(int ms) {
    if (ms == FInterval) return;
    FInterval = ms;
    FTimer->SetInterval(static_cast<unsigned>(std::max(ms, 0)));
}

void TScrollingList::SetVisible(bool v) {
    if (v == FListVisible) return;
    FListVisible = v;
    FTimer->SetEnabled(v && FAnimate);
    RestartPass();
    Invalidate();
}

void TScrollingList::SetBackgroundImage(const TBitmap& picture) {
    FBackgroundImage = picture;  // the picture's change hook asks for the repaint
}

void TScrollingList::SetShowBorder(bool v) {
    if (v == FShowBorder) return;
    FShowBorder = v;
    Invalidate();
}

void TScrollingList::DoShowCredit(const std::string& text) {
    if (OnShowCredit) OnShowCredit(this, text);
}

void TScrollingList::DoAfterLastCredit() {
    if (AfterLastCredit) AfterLastCredit(this);
}

void TScrollingList::RestartPass() {
    FScrollPos = Height();
    FLastShown = -1;
}

void TScrollingList::ScrollStep() {
    FSurfaceHasCreditsFont = true;
    const long long lh = FCreditsFont.TextHeight();
    const long long n = static_cast<long long>(FCredits.size());
    if (FScrollPos < -(n * lh)) {
        DoAfterLastCredit();
        RestartPass();
    } else {
        --FScrollPos;
    }
    PaintNow();
}

void TScrollingList::PaintNow() {
    // A list on a hidden window, or out of its sight, is not painted by the
    // window; a scrolling one still composes its frame, so that its lines
    // are announced all the same. A still one announces nothing: its frame
    // waits until it can be seen.
    const unsigned long long composed = FFramesComposed;
    Repaint();
    if (FFramesComposed == composed && FAnimate) ComposeFrame();
}

void TScrollingList::PrepareLineFonts() {
    if (FLineFontsReady && FLineFontsBase.Name() == FCreditsFont.Name() &&
        FLineFontsBase.Height() == FCreditsFont.Height() && FLineFontsBase.Style() == FCreditsFont.Style())
        return;
    FLineFontsBase = FCreditsFont;
    for (unsigned k = 0; k < 8; ++k) {
        TFont& f = FLineFonts[k];
        f = FCreditsFont;
        // Bold replaces the base font's styles; italic and underline add to
        // whatever the line has then.
        TFontStyles style = (k & 4) ? TFontStyles{fsBold} : FCreditsFont.Style();
        if (k & 2) style |= fsItalic;
        if (k & 1) style |= fsUnderline;
        f.SetStyle(style);
    }
    FLineFontsReady = true;
}

void TScrollingList::DrawLine(const TCreditLine& line, int y) {
    if (line.Text.empty()) return;
    TFont& font = FLineFonts[(line.Bold ? 4 : 0) | (line.Italic ? 2 : 0) | (line.Underline ? 1 : 0)];
    font.SetColor(line.HasColor ? line.Color : FCreditsFont.Color());
    font.DrawText(FBuffer, FBuffer.BoundsRect(), TextLeft, y, line.Text);
}

void TScrollingList::Paint() {
    if (ComposeFrame()) Canvas().Draw(0, 0, FBuffer);
}

bool TScrollingList::ComposeFrame() {
    if (!FListVisible) return false;
    ++FFramesComposed;
    const int w = Width(), h = Height();
    FBuffer.SetSize(w, h);
    TCanvas& bc = FBuffer.Canvas();
    if (FBackgroundImage.Present()) {
        bc.StretchDraw(FBuffer.BoundsRect(), FBackgroundImage);
    } else {
        bc.Brush().Style = TBrushStyle::bsSolid;
        bc.Brush().Color = FBackgroundColor;
        bc.FillRect(FBuffer.BoundsRect());
    }

    PrepareLineFonts();
    // Every row is as high as the base font, bold or not.
    const int lh = FCreditsFont.TextHeight();
    if (!FAnimate) {
        // Rows below the bottom edge would be cut off whole: skip them.
        int y = TopMargin;
        for (std::size_t i = 0; i < FCredits.size() && y < h; ++i, y += lh) {
            ParseLine(FCredits[i], FLine);
            DrawLine(FLine, y);
            if (lh <= 0) break;
        }
    } else {
        long long y = FScrollPos;
        // Indexed, and the size read each time: a handler may change the lines.
        for (std::size_t i = 0; i < FCredits.size(); ++i) {
            // A row counts as shown once part of it lies inside the panel.
            if (y + lh > 0 && y < h) {
                ParseLine(FCredits[i], FLine);
                DrawLine(FLine, static_cast<int>(y));
                if (static_cast<long long>(i) > FLastShown) {
                    FLastShown = static_cast<long long>(i);
                    DoShowCredit(FLine.Text);
                }
            }
            y += lh;
            if (y > h) break;
        }
    }

    if (FShowBorder) {
        bc.Brush().Style = TBrushStyle::bsSolid;
        bc.Brush().Color = FBorderColor;
        bc.FrameRect(FBuffer.BoundsRect());
    }
    return true;
}

}  // namespace qv
