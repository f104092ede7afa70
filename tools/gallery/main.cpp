// SPDX-License-Identifier: MIT
// A window that shows the component library live, one tab per palette page,
// so that a person can judge the components' looks and try them with the
// mouse. Escape closes it; Ctrl+Page Up and Ctrl+Page Down change the page.
// An optional argument names the page to open with.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GalleryPage.h"
#include "Pages.h"
#include "components/KelSavePos.h"
#include "framework/Application.h"
#include "framework/Canvas.h"
#include "framework/Form.h"
#include "framework/GraphicControl.h"
#include "framework/Label.h"
#include "framework/backend/sdl/SdlBackend.h"

using namespace qv;
using namespace gallery;

namespace {

// The palette pages in tab order, with what an empty page is waiting for.
struct TPageEntry {
    const char* Name;
    const char* Coming;
};
constexpr TPageEntry kPages[] = {
    {"Kel_NonVisual", "The tagged save/load file, window placement, the MP3 tag reader and the utilities come here."},
    {"Kel_Internet", "The hyperlink label comes here."},
    {"Kel_Button", "The library's buttons come here."},
    {"Kel_HumanInterface", "The segment display and the toggle switch come here."},
    {"Kel_Panel", "The collapsible panel comes here."},
    {"Kel_Editor", "The bitmap-alphabet text field and the image-strip stamp come here."},
};

// Every section of the gallery, in order, with its page. A new component
// brings a file with its section function (declared in Pages.h) and a line
// here.
struct TSectionEntry {
    const char* Page;
    void (*Build)(TGalleryPage&);
};
const TSectionEntry kSections[] = {
    {"Kel_NonVisual", AddWindowPlacement},     {"Kel_NonVisual", AddGraphicPainters},
    {"Kel_NonVisual", AddDataComponents},      {"Kel_NonVisual", AddCatalogue},
    {"Kel_Internet", AddHyperlinks},           {"Kel_Button", AddWebButtons},
    {"Kel_Button", AddSimpleButtons},          {"Kel_Button", AddRoundButtons},
    {"Kel_Button", AddCaptionButtons},         {"Kel_HumanInterface", AddSegmentDisplays},
    {"Kel_HumanInterface", AddToggleSwitches}, {"Kel_Panel", AddCollapsiblePanels},
    {"Kel_Panel", AddScrollingLists},          {"Kel_Editor", AddTextFields},
    {"Kel_Editor", AddSudokuStamps},
};

constexpr int kFormWidth = 1000;
constexpr int kTabHeight = 26;
constexpr int kTabRowHeight = 32;
constexpr int kStatusHeight = 24;
// KelSavePos opens a window it has no place for yet 10 pixels narrower and
// lower than designed: the window is designed that much larger.
constexpr int kFirstRunShrink = 10;
constexpr TColor kTabRowColor = RGB(204, 209, 220);
constexpr TColor kTabColor = RGB(214, 219, 229);
constexpr TColor kTabHotColor = RGB(234, 237, 244);
constexpr TColor kTabEdgeColor = RGB(140, 148, 168);

// A tab of the row at the top: the selected one joins the page under it.
class TGalleryTab : public TGraphicControl {
public:
    explicit TGalleryTab(TComponent* owner) : TGraphicControl(owner) {}

    bool Selected() const { return FSelected; }
    void SetSelected(bool v) {
        if (v == FSelected) return;
        FSelected = v;
        Invalidate();
    }

    void Paint() override {
        TCanvas& c = Canvas();
        const int w = Width(), h = Height();
        c.Brush().Color = FSelected ? kPageColor : (Hover() ? kTabHotColor : kTabColor);
        c.Pen().Color = kTabEdgeColor;
        // The selected tab reaches one pixel lower, over the row's edge line.
        c.RoundRect(0, FSelected ? 0 : 3, w, h + 6, 6, 6);
        if (!FSelected) {
            c.MoveTo(0, h - 1);
            c.LineTo(w, h - 1);
        } else {
            c.Brush().Color = kPageColor;
            c.FillRect({1, h - 4, w - 1, h});
        }
        c.Font() = CaptionFont(FSelected);
        c.Brush().Style = TBrushStyle::bsClear;
        const int tw = c.TextWidth(Caption()), th = c.TextHeight(Caption());
        c.TextOut((w - tw) / 2, (h - th) / 2 + (FSelected ? 0 : 2), Caption());
    }

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
        // Tabs switch on the press, as a desktop's tab rows do.
        if (button == TMouseButton::mbLeft && OnSelect) OnSelect();
        TGraphicControl::MouseDown(button, shift, x, y);
    }

    std::function<void()> OnSelect;

protected:
    void PointerStateChanged(TPointerState changed) override {
        if (changed == TPointerState::Hover) Invalidate();
    }

private:
    bool FSelected = false;
};

class TGalleryForm : public TForm {
public:
    explicit TGalleryForm(TComponent* owner) : TForm(owner) {
        SetName("GalleryForm");
        SetCaption("Quorvastel component gallery");
        SetBorderStyle(TFormBorderStyle::bsSingle);
        SetBounds(0, 0, kFormWidth + kFirstRunShrink, 700);
        SetColor(kTabRowColor);
        SetKeyPreview(true);

        int tabX = 8;
        for (const TPageEntry& entry : kPages) {
            auto* page = new TGalleryPage(this, entry.Name, kFormWidth);
            page->SetParent(this);
            page->SetTop(kTabRowHeight);
            page->OnReport = [this](const std::string& text) { Report(text); };
            page->Hide();
            FPages.push_back(page);

            auto* tab = new TGalleryTab(this);
            tab->SetParent(this);
            tab->SetCaption(entry.Name);
            const int tabWidth = CaptionFont(true).TextWidth(entry.Name) + 28;
            tab->SetBounds(tabX, kTabRowHeight - kTabHeight, tabWidth, kTabHeight);
            tabX += tabWidth + 2;
            const int index = static_cast<int>(FTabs.size());
            tab->OnSelect = [this, index] { SelectPage(index); };
            FTabs.push_back(tab);
        }
        for (const TSectionEntry& section : kSections)
            if (TGalleryPage* page = FindPage(section.Page)) section.Build(*page);
        int pageHeight = 0;
        for (std::size_t i = 0; i < FPages.size(); ++i) {
            if (FPages[i]->Empty()) FPages[i]->Note(kPages[i].Coming);
            pageHeight = std::max(pageHeight, FPages[i]->Bottom() + 16);
        }
        for (TGalleryPage* page : FPages) page->SetHeight(pageHeight);

        FStatus = new TLabel(this);
        FStatus->SetParent(this);
        FStatus->SetFont(CaptionFont(false));
        FStatus->SetTransparent(true);
        FStatus->SetBounds(16, kTabRowHeight + pageHeight + 5, kFormWidth - 32, kStatusHeight - 8);
        FStatus->SetCaption("Hover, press and click the controls; what they report shows here.");
        SetClientHeight(kTabRowHeight + pageHeight + kStatusHeight + kFirstRunShrink);
        SelectPage(0);

        // The window reopens where it was left.
        new KelSavePos(this);
        NotifyLoaded();
    }

    bool SelectPage(const std::string& name) {
        for (std::size_t i = 0; i < FPages.size(); ++i)
            if (FPages[i]->Title() == name) {
                SelectPage(static_cast<int>(i));
                return true;
            }
        return false;
    }

    void KeyDown(int& key, TShiftState shift) override {
        TForm::KeyDown(key, shift);
        if (key == VK_ESCAPE) {
            key = 0;
            Close();
        } else if ((shift & ssCtrl) && (key == VK_NEXT || key == VK_PRIOR)) {
            const int n = static_cast<int>(FPages.size());
            SelectPage((FCurrent + (key == VK_NEXT ? 1 : n - 1)) % n);
            key = 0;
        }
    }

    void Paint() override {
        TForm::Paint();
        // The edge the tabs stand on, continued by the selected tab's sides.
        TCanvas& c = Canvas();
        c.Pen().Color = kTabEdgeColor;
        c.MoveTo(0, kTabRowHeight - 1);
        c.LineTo(Width(), kTabRowHeight - 1);
    }

private:
    TGalleryPage* FindPage(const std::string& name) {
        for (TGalleryPage* page : FPages)
            if (page->Title() == name) return page;
        return nullptr;
    }

    void SelectPage(int index) {
        if (index == FCurrent) return;
        if (FCurrent >= 0) {
            FPages[FCurrent]->Hide();
            FTabs[FCurrent]->SetSelected(false);
        }
        FCurrent = index;
        FPages[FCurrent]->Show();
        FTabs[FCurrent]->SetSelected(true);
    }

    void Report(const std::string& text) {
        FStatus->SetCaption(text);
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
    }

    std::vector<TGalleryPage*> FPages;
    std::vector<TGalleryTab*> FTabs;
    TLabel* FStatus = nullptr;
    int FCurrent = -1;
};

}  // namespace

int main(int argc, char** argv) {
    TApplication app(std::make_unique<TSdlBackend>());
    app.SetTitle("Quorvastel component gallery");
    if (!app.Backend().HasDisplay()) {
        std::fprintf(stderr, "quorvastel-gallery: no display to show the gallery on\n");
        return 1;
    }
    auto* form = app.CreateForm<TGalleryForm>();
    if (argc > 1 && !form->SelectPage(argv[1])) {
        std::fprintf(stderr, "quorvastel-gallery: there is no page named '%s'; the pages are:", argv[1]);
        for (const TPageEntry& entry : kPages) std::fprintf(stderr, " %s", entry.Name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    return app.Run();
}
