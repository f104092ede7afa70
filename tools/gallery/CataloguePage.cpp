// SPDX-License-Identifier: MIT
// Kel_NonVisual: the KelLib catalogue. A row of buttons picks the entry
// (Funzione); a memo shows the listing the component holds for it
// (SorgenteFunzione), and "Informazioni sulla funzione" opens the
// information dialog, as the designer's Info row would.
#include <memory>
#include <string>
#include <vector>

#include "GalleryPage.h"
#include "Pages.h"
#include "components/KelLib.h"
#include "framework/Button.h"
#include "framework/Memo.h"

using namespace qv;

namespace gallery {

namespace {

constexpr int kPickerHeight = 24;
constexpr int kPickerGap = 4;

TFont ControlFont(bool bold) {
    TFont f;
    f.SetName("Tahoma");
    f.SetHeight(-11);
    f.SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{0});
    f.SetColor(clBtnText);
    return f;
}

// The page's controls for the catalogue, kept together so that a pick can
// update them all.
struct TCatalogue {
    KelLib* Lib = nullptr;
    std::vector<TButton*> Entries;
    TMemo* Listing = nullptr;
    TGalleryPage* Page = nullptr;

    void Show() {
        for (std::size_t i = 0; i < Entries.size(); ++i) {
            const bool picked = static_cast<TFunzione>(i) == Lib->Funzione();
            Entries[i]->SetDefault(picked);
            Entries[i]->SetFont(ControlFont(picked));
        }
        Listing->SetLines(Lib->SorgenteFunzione());
    }
};

}  // namespace

void AddCatalogue(TGalleryPage& page) {
    page.Section("KelLib: pick an entry (Funzione), then open its information");
    auto catalogue = std::make_shared<TCatalogue>();
    catalogue->Page = &page;
    catalogue->Lib = new KelLib(&page);
    catalogue->Lib->SetName("KelLib1");

    // The entries in TFunzione order, in as many rows as the page needs.
    const std::vector<std::string>& names = catalogue->Lib->ElencoFunzioni();
    std::vector<int> widths;
    for (const std::string& name : names) widths.push_back(ControlFont(true).TextWidth(name) + 18);
    const int room = page.Width() - 2 * 16;
    int rows = 1, x = 0;
    for (int w : widths) {
        if (x > 0 && x + w > room) {
            ++rows;
            x = 0;
        }
        x += w + kPickerGap;
    }
    const TRect picker = page.Cell(room, rows * kPickerHeight + (rows - 1) * kPickerGap,
                                   "ElencoFunzioni: one button per TFunzione value");
    x = 0;
    int y = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (x > 0 && x + widths[i] > room) {
            x = 0;
            y += kPickerHeight + kPickerGap;
        }
        auto* entry = page.Put<TButton>(picker.Left + x, picker.Top + y, widths[i], kPickerHeight);
        entry->SetName("Funzione" + names[i]);
        entry->SetCaption(names[i]);
        entry->SetTabStop(false);
        const auto value = static_cast<TFunzione>(i);
        entry->OnClick = [catalogue, value](TComponent*) {
            catalogue->Lib->SetFunzione(value);
            catalogue->Show();
            catalogue->Page->Report("KelLib: Funzione = " + KelLib::NomeFunzione(value) + ", " +
                                    std::to_string(catalogue->Lib->SorgenteFunzione().size()) + " listing lines");
        };
        catalogue->Entries.push_back(entry);
        x += widths[i] + kPickerGap;
    }

    catalogue->Listing = page.Place<TMemo>(room - 220, 110, "SorgenteFunzione (empty until an entry is written)");
    catalogue->Listing->SetName("SorgenteFunzione");
    catalogue->Listing->SetFont(ControlFont(false));
    catalogue->Listing->SetWordWrap(true);
    catalogue->Listing->SetScrollBars(TScrollStyle::ssVertical);

    auto* info = page.Place<TButton>(200, 28, "KelLib::ShowInfo()");
    info->SetName("Info");
    info->SetCaption("Informazioni sulla funzione");
    info->SetFont(ControlFont(false));
    info->OnClick = [catalogue](TComponent*) {
        catalogue->Page->Report("KelLib: information on " + KelLib::NomeFunzione(catalogue->Lib->Funzione()));
        catalogue->Lib->ShowInfo();
        // Showing writes the entry's files, and reads its listing back.
        catalogue->Show();
    };
    catalogue->Show();
}

}  // namespace gallery
