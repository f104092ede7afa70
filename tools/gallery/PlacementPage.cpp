// SPDX-License-Identifier: MIT
// Kel_NonVisual: KelSavePos, which keeps this very window's place.
#include <string>

#include "GalleryPage.h"
#include "Pages.h"
#include "framework/Form.h"
#include "framework/Label.h"
#include "framework/Timer.h"

using namespace qv;

namespace gallery {

// The label starts empty and only the timer fills it, so for the first half second it shows
// nothing.
void AddWindowPlacement(TGalleryPage& page) {
    page.Section("KelSavePos: this window reopens where and how you leave it");
    const TRect r = page.Cell(600, 18, "Move the window, close it and open the gallery again");
    TLabel* place = page.AddLabel(r.Left, r.Top, r.Width(), "", CaptionFont(false));
    auto* timer = new TTimer(&page);
    timer->SetInterval(500);
    // Runs every 500 ms and reads the form afresh each time, so the text follows moves and
    // resizes. It returns while the page has no parent form, and any state but maximized reads as
    // normal.
    auto show = [&page, place](TComponent*) {
        const TForm* form = page.ParentForm();
        if (!form) return;
        const char* state = form->WindowState() == TWindowState::wsMaximized ? "maximized" : "normal";
        place->SetCaption("Now at " + std::to_string(form->Left()) + ", " + std::to_string(form->Top()) + ", " +
                          std::to_string(form->Width()) + " x " + std::to_string(form->Height()) + ", " + state);
    };
    timer->OnTimer = show;
}

}  // namespace gallery
