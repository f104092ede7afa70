// SPDX-License-Identifier: MIT
// Kel_Internet: the hyperlink label, opening addresses with the desktop's
// default handler.
#include <string>

#include "GalleryPage.h"
#include "Pages.h"
#include "components/KelLink.h"

using namespace qv;

namespace gallery {

void AddHyperlinks(TGalleryPage& page) {
    page.Section("KelLink: point at a link to light it up, press it to open the address");
    struct TLinkLook {
        const char* Link;
        int Style;
        bool Frame;
        const char* Caption;
    } looks[] = {
        {"https://example.org/quorvastel", 1, true, "The project's page: a box, light under the pointer"},
        {"mailto:quorvastel@example.org", 2, true, "Style 2: always raised"},
        {"HTTP://Example.org/Sudoku", 3, true, "Style 3: sunken under the pointer"},
        {"http://example.org/rules", 4, true, "Style 4: a frame only under the pointer"},
        {"http://example.org/plain", 1, false, "No frame"},
    };
    for (const TLinkLook& look : looks) {
        // Sized as the link will size itself: its shown text plus the frame.
        TFont font;
        const int w = font.TextWidth(KelLink::DisplayText(look.Link)) + 7, h = font.TextHeight() + 4;
        auto* link = page.Place<KelLink>(w, h, look.Caption);
        link->SetLink(look.Link);
        link->SetTipoBordo(look.Style);
        link->SetBordo(look.Frame);
        link->OnClick = [&page, link](TComponent*) { page.Report("KelLink opened " + link->Link()); };
    }
}

}  // namespace gallery
