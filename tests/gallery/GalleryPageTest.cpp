// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GalleryPage.h"
#include "Pages.h"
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

}  // namespace
}  // namespace qv
