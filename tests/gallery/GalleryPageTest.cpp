// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GalleryPage.h"
#include "Pages.h"
#include "support/Golden.h"
#include "support/HeadlessForm.h"

namespace qv {
namespace {

using gallery::TGalleryPage;

class GalleryPageTest : public test::HeadlessApp<> {
protected:
    GalleryPageTest() {
        ShowForm({.Width = 1000, .Height = 700});
        page = new TGalleryPage(form, "Kel_Panel", 1000);
        page->SetParent(form);
        page->OnReport = [this](const std::string& text) { reports.push_back(text); };
        hb->Flush();
    }

    // What the page reported over a minute: long enough for the scrolling
    // list to finish a pass more than once.
    std::vector<std::string> AMinuteLater() {
        reports.clear();
        for (int i = 0; i < 60; ++i) hb->Advance(1000);
        return reports;
    }

    TGalleryPage* page = nullptr;
    std::vector<std::string> reports;
};

TEST_F(GalleryPageTest, Only_the_page_shown_writes_into_the_status_line) {
    gallery::AddScrollingLists(*page);
    const std::string pass = "The scrolling list starts a new pass";
    std::vector<std::string> said = AMinuteLater();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), pass);

    // Another page is shown: the list goes on scrolling, unheard.
    page->Hide();
    EXPECT_EQ(AMinuteLater(), std::vector<std::string>{});
    page->Show();
    said = AMinuteLater();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), pass);
}

// Each palette page, its sections in the gallery's order, looks as kept two
// and a half seconds after it opens: every component of the library drawn
// in its usual states.
struct TPageLook {
    const char* Name;
    std::vector<void (*)(TGalleryPage&)> Sections;
};

void PrintTo(const TPageLook& page, std::ostream* os) { *os << page.Name; }

class GalleryLooks : public test::HeadlessApp<>, public testing::WithParamInterface<TPageLook> {};

INSTANTIATE_TEST_SUITE_P(
    Pages, GalleryLooks,
    testing::Values(TPageLook{"Kel_NonVisual",
                              {gallery::AddWindowPlacement, gallery::AddGraphicPainters, gallery::AddDataComponents,
                               gallery::AddCatalogue}},
                    TPageLook{"Kel_Internet", {gallery::AddHyperlinks}},
                    TPageLook{"Kel_Button",
                              {gallery::AddWebButtons, gallery::AddSimpleButtons, gallery::AddRoundButtons,
                               gallery::AddCaptionButtons}},
                    TPageLook{"Kel_HumanInterface", {gallery::AddSegmentDisplays, gallery::AddToggleSwitches}},
                    TPageLook{"Kel_Panel", {gallery::AddCollapsiblePanels, gallery::AddScrollingLists}},
                    TPageLook{"Kel_Editor", {gallery::AddTextFields, gallery::AddSudokuStamps}}),
    [](const testing::TestParamInfo<TPageLook>& info) { return std::string(info.param.Name); });

TEST_P(GalleryLooks, Each_page_looks_as_kept) {
    ShowForm({.Width = 1000, .Height = 900});
    auto* page = new TGalleryPage(form, GetParam().Name, 1000);
    page->SetParent(form);
    for (auto* section : GetParam().Sections) section(*page);
    ASSERT_LE(page->Bottom(), 900) << "the page fits the form";
    page->SetHeight(900);
    hb->Advance(2500);
    EXPECT_TRUE(test::LooksAsKept(form->BackBuffer(), std::string("gallery-") + GetParam().Name));
}

}  // namespace
}  // namespace qv
