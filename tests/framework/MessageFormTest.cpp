// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/Font.h"
#include "framework/MessageForm.h"
#include "support/Golden.h"
#include "support/HeadlessForm.h"
#include "support/Pixels.h"

namespace qv::test {
namespace {

constexpr int kMargin = 16, kIcon = 32;
constexpr TColor kTitle = RGB(0, 84, 153), kFace = RGB(240, 240, 240);

class MessageWindow : public HeadlessForm {
protected:
    // The box asked for, left up and painted.
    TMessageForm* Ask(const std::string& text, const std::string& caption, unsigned flags) {
        hb->LeaveBoxesOpen = true;
        app->MessageBox(text, caption, flags, nullptr);
        hb->Flush();
        for (TForm* f : app->Forms())
            if (auto* box = dynamic_cast<TMessageForm*>(f)) return box;
        return nullptr;
    }
    static int TitleHeight(const TMessageForm& box) { return box.Font().TextHeight() + 12; }
};

// The title strip: the caption in bold white at (10, 6) on the strip's blue.
TEST_F(MessageWindow, The_title_strip_carries_the_caption) {
    TMessageForm* box = Ask("Text", "Quorvastel", MB_OK);
    ASSERT_NE(box, nullptr);
    // The box writes in Tahoma wherever the desktop has it.
    EXPECT_EQ(box->Font().Name(), "Tahoma");
    EXPECT_EQ(box->Font().Height(), -13);
    const int titleH = TitleHeight(*box);
    TBitmap strip(box->Width(), titleH);
    strip.Fill(ColorToPixel(kTitle));
    TFont font = box->Font();
    font.SetColor(clWhite);
    font.SetStyle(fsBold);
    font.DrawText(strip, strip.BoundsRect(), 10, 6, "Quorvastel");
    int differing = 0;
    for (int y = 1; y < titleH; ++y)
        for (int x = 1; x < box->Width() - 1; ++x) differing += box->BackBuffer().Pixel(x, y) != strip.Pixel(x, y);
    EXPECT_EQ(differing, 0);
    // A darker blue frames the whole window, strip and face.
    const TBitmap& pixels = box->BackBuffer();
    const int w = pixels.Width(), h = pixels.Height();
    for (const TRect edge : {Rect(0, 0, w, 1), Rect(0, h - 1, w, h), Rect(0, 0, 1, h), Rect(w - 1, 0, w, h)})
        EXPECT_TRUE(FilledWithPixel(pixels, edge, ColorToPixel(RGB(0, 60, 110))));
    EXPECT_EQ(pixels.Pixel(1, titleH), ColorToPixel(kFace));
}

// The icon, in its kind's colour, stands at the margin with the text after
// it; without one the text starts at the margin and the box is no taller
// than its text needs.
TEST_F(MessageWindow, An_icon_in_its_kinds_colour_stands_before_the_text) {
    struct Case {
        const char* Kind;
        unsigned Flags;
        TColor Disc;
    } cases[] = {
        {"none", MB_OK, kFace},
        {"none, with Cancel", MB_OKCANCEL, kFace},
        {"none, with Yes, No and Cancel", MB_YESNOCANCEL, kFace},
        {"error", MB_OK | MB_ICONERROR, RGB(200, 30, 30)},
        {"warning", MB_OK | MB_ICONWARNING, RGB(230, 170, 0)},
        {"question", MB_YESNO | MB_ICONQUESTION, RGB(30, 90, 200)},
        {"information", MB_OK | MB_ICONINFORMATION, RGB(30, 90, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        TMessageForm* box = Ask("Text", "Caption", c.Flags);
        ASSERT_NE(box, nullptr);
        const TBitmap& b = box->BackBuffer();
        const int top = TitleHeight(*box) + kMargin;
        // Left of the disc's ink letter, inside its rim.
        EXPECT_EQ(test::At(b, kMargin + 5, top + kIcon / 2), c.Disc);
        const bool icon = c.Flags & 0xF0;
        if (icon) {
            // The disc's letter: ink, bold, 22 pixels high.
            const unsigned kind = c.Flags & 0xF0;
            const std::string letter = kind == MB_ICONERROR      ? "X"
                                       : kind == MB_ICONQUESTION ? "?"
                                       : kind == MB_ICONWARNING  ? "!"
                                                                 : "i";
            TRect letterInk;  // what differs from the disc, clear of its rim
            for (int y = top; y < top + kIcon; ++y)
                for (int x = kMargin; x < kMargin + kIcon; ++x) {
                    const int dx = 2 * (x - kMargin) + 1 - kIcon, dy = 2 * (y - top) + 1 - kIcon;
                    if (dx * dx + dy * dy < 28 * 28 && test::At(b, x, y) != c.Disc)
                        letterInk = letterInk.Union({x, y, x + 1, y + 1});
                }
            TFont bold = box->Font();
            bold.SetHeight(-22);
            bold.SetStyle(fsBold);
            TBitmap alone(40, 40);
            alone.Fill(0);
            bold.SetColor(clWhite);
            bold.DrawText(alone, alone.BoundsRect(), 5, 5, letter);
            const TRect expected = test::InkBox(alone, TPixel{0});
            EXPECT_EQ(letterInk.Width(), expected.Width()) << letter;
            EXPECT_EQ(letterInk.Height(), expected.Height()) << letter;
        }
        TRect body{kMargin, top, box->Width() - kMargin, top + std::max(kIcon, box->Font().TextHeight())};
        if (icon) body.Left += kIcon;
        TRect ink;
        for (int y = body.Top; y < body.Bottom; ++y)
            for (int x = body.Left; x < body.Right; ++x)
                if (test::At(b, x, y) == clBlack) ink = ink.Union({x, y, x + 1, y + 1});
        EXPECT_GE(ink.Left, icon ? kMargin + kIcon + kMargin : kMargin);
        EXPECT_LE(ink.Left, (icon ? kMargin + kIcon + kMargin : kMargin) + 2);
        const int bodyH = icon ? kIcon : box->Font().TextHeight();
        EXPECT_EQ(box->Height(), TitleHeight(*box) + kMargin + bodyH + kMargin + 26 + kMargin);
        box->SetModalResult(mrCancel);
        hb->Flush();
    }
}

// Beside an icon a text shorter than it stands in its middle, and a taller
// one from its top; with no icon the text starts at the margin.
TEST_F(MessageWindow, The_text_stands_in_the_middle_of_the_icon_or_from_its_top) {
    struct Case {
        const char* What;
        unsigned Flags;
        std::string Text;
        bool Centred;
    } cases[] = {
        {"one line, an icon", MB_OK | MB_ICONWARNING, "Line", true},
        {"four lines, an icon", MB_OK | MB_ICONWARNING, "Line\nLine\nLine\nLine", false},
        {"one line, no icon", MB_OK, "Line", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TMessageForm* box = Ask(c.Text, "Caption", c.Flags);
        ASSERT_NE(box, nullptr);
        const int top = TitleHeight(*box) + kMargin, lineH = box->Font().TextHeight();
        const int lines = static_cast<int>(std::count(c.Text.begin(), c.Text.end(), '\n')) + 1;
        const bool icon = c.Flags & 0xF0;
        ASSERT_EQ(c.Centred, icon && lines * lineH < kIcon);
        // Where a line's ink starts below the top of its row.
        TBitmap alone(100, 2 * lineH);
        alone.Fill(0xFFFFFF);
        box->Font().DrawText(alone, alone.BoundsRect(), 0, 0, "Line");
        const int inkBelowRow = test::InkBox(alone, TPixel{0xFFFFFF}).Top;
        const int textLeft = kMargin + (icon ? kIcon + kMargin : 0);
        const TBitmap& b = box->BackBuffer();
        int inkTop = -1;
        for (int y = TitleHeight(*box); y < top + std::max(kIcon, lines * lineH) && inkTop < 0; ++y)
            for (int x = textLeft; x < box->Width() - kMargin && inkTop < 0; ++x)
                if (test::At(b, x, y) != kFace) inkTop = y;
        EXPECT_EQ(inkTop, top + (c.Centred ? (kIcon - lineH) / 2 : 0) + inkBelowRow);
        box->SetModalResult(mrCancel);
        hb->Flush();
    }
}

// Each kind of box looks as kept, its buttons and text laid out whole.
// The box is as wide as its text and margins, but never narrower than 240
// pixels nor wider than 900.
TEST_F(MessageWindow, Is_as_wide_as_its_text_from_240_to_900_pixels) {
    const struct {
        std::string Text;
        int Width;  // 0: the text's own width and margins
    } cases[] = {{"Hi", 240}, {std::string(40, 'x'), 0}, {std::string(300, 'W'), 900}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.size());
        TMessageForm* box = Ask(c.Text, "Caption", MB_OK);
        ASSERT_NE(box, nullptr);
        const int own = box->Font().TextWidth(c.Text) + 2 * kMargin;
        if (c.Width == 0) {
            ASSERT_TRUE(own > 240 && own < 900) << own;
        }
        EXPECT_EQ(box->Width(), c.Width ? c.Width : own);
        box->SetModalResult(mrCancel);
        hb->Flush();
    }
}

// Y and N answer only a box that asks Yes or No: a box with OK alone
// stays up.
TEST_F(MessageWindow, Y_and_N_leave_a_box_without_Yes_and_No_up) {
    TMessageForm* box = Ask("Text", "Caption", MB_OK);
    ASSERT_NE(box, nullptr);
    hb->KeyHit(*box, 'Y');
    hb->KeyHit(*box, 'N');
    EXPECT_EQ(hb->OpenBox(), box);
    EXPECT_EQ(box->ModalResult(), 0);
    box->SetModalResult(mrCancel);
    hb->Flush();
}

TEST_F(MessageWindow, Each_kind_of_box_looks_as_kept) {
    const struct {
        const char* Name;
        const char* Text;
        unsigned Flags;
    } boxes[] = {
        {"error", "The file could not be read.", MB_OK | MB_ICONERROR},
        {"warning", "Line one of four\nLine two\nLine three, the longest of them all\nLine four",
         MB_YESNOCANCEL | MB_ICONWARNING},
        {"information", "Saved.", MB_OKCANCEL | MB_ICONINFORMATION},
        {"plain", "Nothing to show\nbut text.", MB_OK},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.Name);
        TMessageForm* box = Ask(b.Text, "Quorvastel", b.Flags);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(LooksAsKept(box->BackBuffer(), std::string("framework-box-") + b.Name));
        box->SetModalResult(mrCancel);
        hb->Flush();
    }
}

}  // namespace
}  // namespace qv::test
