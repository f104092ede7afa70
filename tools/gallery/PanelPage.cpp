// SPDX-License-Identifier: MIT
// Kel_Panel: the collapsible panel with a few controls inside, and the
// scrolling list, still and scrolling.
#include <string>
#include <vector>

#include "GalleryPage.h"
#include "Pages.h"
#include "components/KelLink.h"
#include "components/KelSimplePanel.h"
#include "components/ScrollingList.h"
#include "framework/Button.h"
#include "framework/Label.h"

using namespace qv;

namespace gallery {

namespace {

// Like Put, except the owner and the parent differ. The page owns the control, as it does every
// other control here, while the panel is its parent, so the control is shown and positioned inside
// the panel.
template <class T>
T* Inside(TGalleryPage& page, KelSimplePanel* panel, int x, int y, int w, int h) {
    auto* c = new T(&page);
    c->SetParent(panel);
    c->SetBounds(x, y, w, h);
    return c;
}

// A fixed 96 × 24 button owned by the page, placed at x, y in any windowed parent.
TButton* Button(TGalleryPage& page, TWinControl* parent, int x, int y, const std::string& caption) {
    auto* bt = new TButton(&page);
    bt->SetParent(parent);
    bt->SetBounds(x, y, 96, 24);
    bt->SetCaption(caption);
    return bt;
}

void ReportRolls(TGalleryPage& page, KelSimplePanel* panel, const std::string& name) {
    // Assigning to the header's OnClick sets the single handler this code gives it. The handler
    // reads PanelUp at the moment of the click and reports it under the given name.
    panel->Header()->OnClick = [&page, panel, name](TComponent*) {
        page.Report(name + (panel->PanelUp() ? " rolled up" : " rolled down"));
    };
}

}  // namespace

void AddCollapsiblePanels(TGalleryPage& page) {
    page.Section("KelSimplePanel: click a header to roll its panel up, click again to roll it down");

    // Children start at y 26 or lower, below the 24-pixel header named in the caption, so they sit
    // in the part that rolls away.
    auto* first = page.Place<KelSimplePanel>(220, 192, "Default: 2-pixel steps, 192 down, 24 up");
    first->SetButtonCaption("Player");
    auto* name = Inside<TLabel>(page, first, 14, 26, 190, 16);
    name->SetTransparent(true);
    name->SetFont(CaptionFont(true));
    name->SetCaption("Quorvastel Sudoku");
    auto* line = Inside<TLabel>(page, first, 14, 48, 190, 16);
    line->SetTransparent(true);
    line->SetFont(CaptionFont(false));
    line->SetCaption("Table 1234, level 3");
    auto* play = Button(page, first, 14, 76, "Play");
    play->OnClick = [&page](TComponent*) { page.Report("\"Play\" pressed inside the panel"); };
    // No SetLink is called here, so the report shows whatever address the link holds by default.
    auto* link = Inside<KelLink>(page, first, 14, 116, 120, 20);
    link->OnClick = [&page, link](TComponent*) { page.Report("KelLink opened " + link->Link()); };
    ReportRolls(page, first, "The Player panel");

    auto* second = page.Place<KelSimplePanel>(220, 150, "Fast: 4-pixel steps, red sign");
    second->SetButtonCaption("Options");
    second->SetFast(true);
    second->SetSignColor(clRed);
    second->SetColor(RGB(236, 233, 216));
    auto* note = Inside<TLabel>(page, second, 14, 26, 190, 16);
    note->SetTransparent(true);
    note->SetFont(CaptionFont(false));
    note->SetCaption("Rolls twice as fast.");
    for (int i = 0; i < 2; ++i) {
        const std::string caption = i == 0 ? "Sound" : "Hints";
        // i 0 puts "Sound" at x 14 and i 1 puts "Hints" at x 116: a step of 102 is the 96-pixel
        // width plus a 6-pixel gap. caption is copied into each handler so every button reports
        // its own name.
        auto* bt = Button(page, second, 14 + i * 102, 52, caption);
        bt->OnClick = [&page, caption](TComponent*) { page.Report("\"" + caption + "\" pressed inside the panel"); };
    }
    ReportRolls(page, second, "The Options panel");

    auto* third = page.Place<KelSimplePanel>(220, 120, "Starts rolled up");
    third->SetButtonCaption("More");
    auto* more = Inside<TLabel>(page, third, 14, 30, 190, 16);
    more->SetTransparent(true);
    more->SetFont(CaptionFont(false));
    more->SetCaption("Hidden until rolled down.");
    // SetPanelUp runs after the label is added, so the panel starts rolled up with its content
    // already inside it.
    third->SetPanelUp(true);
    ReportRolls(page, third, "The More panel");
}

void AddScrollingLists(TGalleryPage& page) {
    page.Section("TScrollingList: lines with bold, italic, underline and colour codes, still or scrolling");
    auto* still = page.Place<TScrollingList>(260, 150, "Still, as the game's high-score list");
    // The font starts as a copy of the list's own font, so only the name and height change; the
    // other attributes carry over.
    TFont font = still->CreditsFont();
    font.SetName("Verdana");
    font.SetHeight(-13);
    still->SetCreditsFont(font);
    still->SetBackgroundColor(RGB(20, 40, 90));
    // Each line's leading codes set the style, per the section heading: &b bold, &i italic, &u
    // underline, and &c with r,g,b; for colour.
    still->SetCredits({"&b&c255,255,0;Level 3, fastest wins", "&b1. Anna, 4:12", "2. Marco, 5:40", "&i3. Giulia, 6:03",
                       "&u4. Paolo, 7:55", "&c255,128,128;5. Luca, 9:30 (&&c colour)"});

    auto* scrolling = page.Place<TScrollingList>(260, 150, "Scrolling: the demonstration lines");
    scrolling->SetAnimate(true);
    // Report speaks only while the page is visible, so passes that finish while another page is
    // shown go unreported.
    scrolling->AfterLastCredit = [&page](TComponent*) { page.Report("The scrolling list starts a new pass"); };

    // The 58-pixel cell holds two 24-pixel buttons with 10 pixels between them (24 + 10 + 24). The
    // buttons are then put by hand inside the reserved rectangle.
    const TRect r = page.Cell(96, 58, "Stop or start, hide or show it");
    auto* animate = page.Put<TButton>(r.Left, r.Top, 96, 24);
    animate->SetCaption("Stop");
    animate->OnClick = [scrolling, animate](TComponent*) {
        // The caption is read back from Animate after the toggle, so it always names the action
        // the next press will take.
        scrolling->SetAnimate(!scrolling->Animate());
        animate->SetCaption(scrolling->Animate() ? "Stop" : "Scroll");
    };
    auto* show = page.Put<TButton>(r.Left, r.Top + 34, 96, 24);
    show->SetCaption("Hide");
    show->OnClick = [scrolling, show](TComponent*) {
        // Same pattern: toggle first, then name the next action from the new Visible state.
        scrolling->SetVisible(!scrolling->Visible());
        show->SetCaption(scrolling->Visible() ? "Hide" : "Show");
    };
}

}  // namespace gallery
