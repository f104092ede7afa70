// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Bitmap.h"
#include "framework/Color.h"
#include "framework/Font.h"
#include "framework/GraphicControl.h"

namespace qv {

class TTimer;

using TCreditEvent = std::function<void(TComponent* Sender, const std::string& CreditText)>;

// A list of text lines drawn over a plain colour or a stretched picture,
// optionally framed. Still, the lines hang from the top; with Animate on they
// climb one pixel per timer tick and come back from the bottom once the last
// one has left at the top.
//
// A line may carry codes that act on the whole line: &b bold, &i italic,
// &u underline, &cR,G,B; colour, && for one ampersand. Any other code is
// dropped, and so is an ampersand that ends the line.
class TScrollingList : public TGraphicControl {
public:
    // A line with its codes read: the text to draw and the look of the line.
    struct TCreditLine {
        std::string Text;
        bool Bold = false;
        bool Italic = false;
        bool Underline = false;
        bool HasColor = false;  // otherwise the line takes the colour of CreditsFont
        TColor Color = clBlack;
    };

    explicit TScrollingList(TComponent* owner);
    ~TScrollingList() override;

    // Reads the codes of one line. Any bytes are fine: the lines come from
    // outside (names from the score file end up in them).
    static TCreditLine ParseLine(std::string_view line);
    // The same, reusing out's storage so that drawing a frame allocates nothing.
    static void ParseLine(std::string_view line, TCreditLine& out);

    const std::vector<std::string>& Credits() const { return FCredits; }
    // For editing in place; nothing is drawn until the next repaint.
    std::vector<std::string>& Credits() { return FCredits; }
    void SetCredits(const std::vector<std::string>& lines);
    const TFont& CreditsFont() const { return FCreditsFont; }
    TFont& CreditsFont() { return FCreditsFont; }
    void SetCreditsFont(const TFont& font);
    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor c);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor c);
    bool Animate() const { return FAnimate; }
    void SetAnimate(bool v);
    int Interval() const { return FInterval; }
    void SetInterval(int ms);
    // The list's own show flag. While it is off the list draws nothing, but
    // the control keeps its place and its clicks. Turning it off stops the
    // scrolling, turning it on starts a new pass; Animate set meanwhile
    // scrolls on unseen.
    bool Visible() const { return FListVisible; }
    void SetVisible(bool v) override;
    const TBitmap& BackgroundImage() const { return FBackgroundImage; }
    // Drawing on the picture's canvas repaints the list.
    TBitmap& BackgroundImage() { return FBackgroundImage; }
    void SetBackgroundImage(const TBitmap& picture);
    bool ShowBorder() const { return FShowBorder; }
    void SetShowBorder(bool v);

    TCreditEvent OnShowCredit;
    TNotifyEvent AfterLastCredit;

    void Paint() override;

    // Left edge of every line's text, and the gap above the first line when still.
    static constexpr int TextLeft = 12;
    static constexpr int TopMargin = 4;

protected:
    virtual void DoShowCredit(const std::string& text);
    virtual void DoAfterLastCredit();

private:
    void ScrollStep();
    // Paints the list at once where it shows; a scrolling list composes its
    // frame anyway.
    void PaintNow();
    // Draws one frame into the off-screen bitmap, announcing the lines that
    // come into view. False while the list's own Visible flag is off.
    bool ComposeFrame();
    // Starts the next pass from the bottom edge.
    void RestartPass();
    // Rebuilds the eight style variants when the base font has changed.
    void PrepareLineFonts();
    void DrawLine(const TCreditLine& line, int y);

    std::vector<std::string> FCredits;
    TFont FCreditsFont;
    TColor FBackgroundColor = clBlack;
    TColor FBorderColor = clWhite;
    bool FAnimate = false;
    int FInterval = 50;
    // Named apart from the control's own FVisible, which keeps the control
    // in place and clickable while the list hides itself.
    bool FListVisible = true;
    TBitmap FBackgroundImage;
    bool FShowBorder = true;

    std::unique_ptr<TTimer> FTimer;
    TBitmap FBuffer;
    int FScrollPos = 0;
    long long FLastShown = -1;
    // The surface is given CreditsFont by the first scroll step; before that
    // it has the control's own font, which is what starting a pass measures.
    bool FSurfaceHasCreditsFont = false;
    unsigned long long FFramesComposed = 0;

    // Index: bold 4, italic 2, underline 1. Faces are looked up once per
    // variant, not once per line and frame.
    std::array<TFont, 8> FLineFonts;
    TFont FLineFontsBase;
    bool FLineFontsReady = false;
    TCreditLine FLine;  // reused while drawing
};

}  // namespace qv
