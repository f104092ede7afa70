// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "components/KelLink.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/backend/headless/HeadlessBackend.h"
#include "support/HeadlessForm.h"

namespace qv {
namespace {

// The form's background gets a colour of its own, so pixels where the parent shows through the
// link's edges can be recognised.
constexpr TColor kGround = RGB(10, 120, 30);
// The link sits at this offset inside the form, and At adds it so that tests use coordinates
// relative to the link.
constexpr int kLeft = 20, kTop = 30;

// The fixture shows a 400x200 form and places a link at 20,30. Each event handler appends its name
// to log, so tests can check which events fired and in what order.
class KelLinkTest : public test::HeadlessApp<> {
protected:
    KelLinkTest() {
        ShowForm({.Width = 400, .Height = 200, .Color = kGround});
        link = new KelLink(form);
        link->SetParent(form);
        link->SetBounds(kLeft, kTop, 120, 80);
        link->OnMouseDown = [this](TComponent*, TMouseButton, TShiftState, int, int) { log.push_back("down"); };
        link->OnMouseUp = [this](TComponent*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };
        link->OnClick = [this](TComponent*) { log.push_back("click"); };
        link->OnMouseEnter = [this](TComponent*) { log.push_back("enter"); };
        link->OnMouseLeave = [this](TComponent*) { log.push_back("leave"); };
        // Flushing lets the first drawing run, which resizes the link to its text.
        hb->Flush();
    }

    TColor At(int x, int y) const { return PixelToColor(form->BackBuffer().Pixel(kLeft + x, kTop + y)); }
    // How many pixels of the text, above its underline, are `ink` itself.
    int TextPixels(TColor ink) const {
        int n = 0;
        for (int y = 1; y < link->Height() - 3; ++y)
            for (int x = 4; x < link->Width() - 3; ++x) n += At(x, y) == ink;
        return n;
    }
    // Over puts the pointer 5 pixels inside the link's corner. Away puts it near the form's far
    // corner, outside the link.
    void Over() { hb->MouseMove(*form, kLeft + 5, kTop + 5); }
    void Away() { hb->MouseMove(*form, 390, 190); }
    int TextWidth(const std::string& text) const { return link->Font().TextWidth(text); }

    KelLink* link = nullptr;
    std::vector<std::string> log;
};

TEST(KelLinkText, Shows_the_address_in_lower_case_without_its_scheme) {
    const std::pair<std::string, std::string> cases[] = {
        {"mailto:Someone@Example.ORG", "someone@example.org"},
        {"HTTP://Example.org/Path", "example.org/path"},
        {"http:\\\\host\\share", "host\\share"},
        {"http:\\host", "http:\\host"},
        {"https://Example.org/", "https://example.org/"},
        {"ftp://A", "ftp://a"},
        {"MAILTO:", ""},
        {"", ""},
        {"\xC9T\xC9 \xD7 \x8A \x8C \x8E \x9F", "\xE9t\xE9 \xD7 \x9A \x9C \x9E \xFF"},
        {"@AZ[ \xBF\xC0\xDE\xDF", "@az[ \xBF\xE0\xFE\xDF"},  // each end of both ranges of capitals
    };
    for (const auto& [link, shown] : cases) EXPECT_EQ(KelLink::DisplayText(link), shown) << link;
}

// Before any drawing, a link has its constructor's size of 120 by 80.
TEST(KelLink, A_new_link_is_120_by_80_until_it_first_draws) {
    KelLink link(nullptr);
    EXPECT_EQ(link.Width(), 120);
    EXPECT_EQ(link.Height(), 80);
}

// With a frame, the width is the text width plus 7. The height is the font's text height plus 4.
TEST_F(KelLinkTest, New_link_shows_the_project_page_sized_to_its_text_after_drawing) {
    EXPECT_EQ(link->Link(), "https://example.org/quorvastel");
    EXPECT_TRUE(link->Bordo());
    EXPECT_EQ(link->TipoBordo(), 1);
    const std::string shown = "https://example.org/quorvastel";
    EXPECT_EQ(link->Width(), TextWidth(shown) + 7);
    EXPECT_EQ(link->Height(), link->Font().TextHeight() + 4);

    // Whatever width is set, a drawing takes the text's again.
    link->SetWidth(500);
    link->Disegna();
    EXPECT_EQ(link->Width(), TextWidth(shown) + 7);

    // Setting the address sizes to the raw text; drawing then to the shown one.
    link->SetLink("MAILTO:Quorvastel@Example.org");
    EXPECT_EQ(link->Width(), TextWidth("quorvastel@example.org") + 7);
    link->SetVisible(false);
    link->SetLink("http://example.org/x");
    EXPECT_EQ(link->Width(), TextWidth("http://example.org/x") + 4);
    EXPECT_EQ(link->Height(), link->Font().TextHeight() + 4);

    // Long and odd addresses are kept to 255 characters and drawn.
    std::string odd;
    // The 300 bytes cycle through the values 1 to 255 and contain no zero byte. Only the first 255
    // are kept.
    for (int i = 0; i < 300; ++i) odd += static_cast<char>(1 + i % 255);
    link->SetVisible(true);
    link->SetLink(odd);
    hb->Flush();
    EXPECT_EQ(link->Link(), odd.substr(0, 255));
    EXPECT_EQ(link->Width(), TextWidth(KelLink::DisplayText(odd.substr(0, 255))) + 7);
    link->SetLink("");
    hb->Flush();
    // An empty address leaves only the margin of 7.
    EXPECT_EQ(link->Width(), 7);
}

// Left and Right are the colours of the frame's left and right edges at mid-height. Style 1 is
// black until hovered, and style 2 is always raised. Style 3 is raised outside and sunken over.
// Style 4 is flat outside, raised over and sunken when pressed.
TEST_F(KelLinkTest, Frame_and_colour_follow_the_style_and_the_pointer) {
    link->SetLink("http://a.example");
    // System colours are turned into concrete RGB values, so they can be compared with pixels read
    // from the back buffer.
    const TColor face = ColorToRGB(clBtnFace), light = ColorToRGB(clBtnHighlight), dark = ColorToRGB(clBtnShadow);
    struct Case {
        int Style;
        TColor Left[3], Right[3];  // outside, over, over and pressed
    };
    const Case cases[] = {
        {1, {clBlack, light, light}, {clBlack, light, light}},
        {2, {light, light, light}, {dark, dark, dark}},
        {3, {light, dark, dark}, {dark, light, light}},
        {4, {face, light, dark}, {face, dark, light}},
    };
    for (const Case& c : cases) {
        link->SetTipoBordo(c.Style);
        hb->Flush();
        const int w = link->Width(), h = link->Height();
        for (int state = 0; state < 3; ++state) {
            SCOPED_TRACE("style " + std::to_string(c.Style) + ", state " + std::to_string(state));
            if (state == 1) Over();
            // Over stays in effect from state 1, so the press happens with the pointer still on
            // the link.
            if (state == 2) hb->MouseDown(*form, kLeft + 5, kTop + 5);
            EXPECT_EQ(At(0, h / 2), c.Left[state]);
            EXPECT_EQ(At(w - 1, h / 2), c.Right[state]);
            // Inside the frame: the face, and the text and its underline in
            // blue, or in red while the pointer is over it.
            EXPECT_EQ(At(1, 1), face);
            const TColor ink = state == 0 ? clBlue : clRed, other = state == 0 ? clRed : clBlue;
            EXPECT_EQ(At(5, h - 3), ink);
            EXPECT_GT(TextPixels(ink), 0);
            EXPECT_EQ(TextPixels(other), 0);
            // The underline starts at x=4 and stops with the text. The pixel just past "a.example"
            // is already the face colour.
            EXPECT_EQ(At(TextWidth("a.example") + 4, h - 3), face);
        }
        // Releasing and moving away restores the outside state before the next style.
        hb->MouseUp(*form, kLeft + 5, kTop + 5);
        Away();
    }

    // No frame: the parent shows at the edges, the inside is still cleared.
    link->SetBordo(false);
    hb->Flush();
    EXPECT_EQ(At(0, link->Height() / 2), kGround);
    EXPECT_EQ(At(1, 1), face);
    EXPECT_EQ(At(5, link->Height() - 3), clBlue);

    // Style 3 is set first, so the check proves an invalid style falls back to 1 rather than
    // keeping the previous value.
    for (int style : {0, 5, -3}) {
        link->SetTipoBordo(3);
        link->SetTipoBordo(style);
        EXPECT_EQ(link->TipoBordo(), 1) << style;
    }
}

TEST_F(KelLinkTest, The_whole_inside_of_the_frame_is_cleared_whatever_the_frame) {
    link->SetLink("http://a.example");
    const TColor face = ColorToRGB(clBtnFace);
    for (int style : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE("style " + std::to_string(style));
        // Style 0 stands for no frame at all.
        link->SetBordo(style != 0);
        link->SetTipoBordo(std::max(style, 1));
        hb->Flush();
        const int w = link->Width(), h = link->Height();
        // The strips along the inside's right and bottom edges, which the
        // text and the underline never reach.
        int notFace = 0;
        // The column at w-2 and the row at h-2 are the innermost strips, which the text never
        // reaches. Any colour other than the face there would be left over from an earlier
        // drawing.
        for (int y = 1; y <= h - 2; ++y) notFace += At(w - 2, y) != face;
        for (int x = 1; x <= w - 2; ++x) notFace += At(x, h - 2) != face;
        EXPECT_EQ(notFace, 0);
    }
}

TEST_F(KelLinkTest, Opens_the_address_as_written_when_the_left_button_goes_down) {
    link->SetLink("HTTP://Example.org/Caf\xE9?q=1&r=-2");
    Over();
    // A right-button press and release opens nothing.
    hb->MouseDown(*form, kLeft + 5, kTop + 5, TMouseButton::mbRight);
    hb->MouseUp(*form, kLeft + 5, kTop + 5, TMouseButton::mbRight);
    EXPECT_TRUE(hb->OpenedAddresses.empty());

    hb->MouseDown(*form, kLeft + 5, kTop + 5);
    // A left press opens the address as written, not the lowered display text. The single high
    // byte reaches the backend as a two-byte UTF-8 sequence.
    EXPECT_EQ(hb->OpenedAddresses, std::vector<std::string>{"HTTP://Example.org/Caf\xC3\xA9?q=1&r=-2"});
    EXPECT_TRUE(link->Pressed());
    hb->MouseUp(*form, kLeft + 5, kTop + 5);
    EXPECT_FALSE(link->Pressed());
    // Neither the mouse-down nor the mouse-up handler was called for these presses. Only the entry
    // and one click are logged.
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "click"}));
    // The release does not open the address a second time.
    EXPECT_EQ(hb->OpenedAddresses.size(), 1u);

    // Leaving with the button down: drawn as not over it, and the release
    // elsewhere still ends the press.
    hb->MouseDown(*form, kLeft + 5, kTop + 5);
    Away();
    EXPECT_FALSE(link->Hovered());
    EXPECT_TRUE(link->Pressed());
    // While pressed but no longer hovered, the text is drawn in blue again.
    EXPECT_EQ(At(5, link->Height() - 3), clBlue);
    hb->MouseUp(*form, 390, 190);
    EXPECT_FALSE(link->Pressed());
}

TEST_F(KelLinkTest, A_disabled_link_neither_lights_up_nor_opens) {
    link->SetEnabled(false);
    Over();
    EXPECT_FALSE(link->Hovered());
    hb->ClickAt(*form, kLeft + 5, kTop + 5);
    EXPECT_TRUE(hb->OpenedAddresses.empty());
    EXPECT_EQ(At(5, link->Height() - 3), clBlue);
    // Even told directly, it ignores the pointer.
    link->MouseEnter();
    link->MouseDown(TMouseButton::mbLeft, 0, 5, 5);
    EXPECT_FALSE(link->Hovered());
    EXPECT_FALSE(link->Pressed());
    EXPECT_TRUE(hb->OpenedAddresses.empty());
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace qv
