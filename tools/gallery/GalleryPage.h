// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/Bitmap.h"
#include "framework/Color.h"
#include "framework/Font.h"
#include "framework/Geometry.h"
#include "framework/Panel.h"

namespace qv {
class TLabel;
}

namespace gallery {

inline constexpr qv::TColor kPageColor = qv::RGB(226, 230, 238);
inline constexpr qv::TColor kTextColor = qv::RGB(40, 44, 56);

// Tahoma for headings (bold) and captions.
qv::TFont CaptionFont(bool bold);

// One palette page of the gallery: a panel that lays its items out left to
// right in rows under section headings, each item with a caption under it,
// wrapping when the page's width is used up.
class TGalleryPage : public qv::TPanel {
public:
    TGalleryPage(qv::TComponent* owner, const std::string& title, int width);

    // The palette page's name, as on its tab.
    const std::string& Title() const { return FTitle; }
    bool Empty() const { return FSections == 0; }

    // Starts a new row under a heading.
    void Section(const std::string& title);
    // A line of plain text across the page, in the current row's place.
    void Note(const std::string& text);
    // Reserves a w × h place for an item and writes its caption under it;
    // returns the place in page coordinates.
    qv::TRect Cell(int w, int h, const std::string& caption);
    // A cell holding a picture of the page's colour for a painter to draw on.
    qv::TBitmap& Picture(int w, int h, const std::string& caption);
    // Creates a control owned by and shown on the page, in a cell of its own.
    template <class T>
    T* Place(int w, int h, const std::string& caption) {
        const qv::TRect r = Cell(w, h, caption);
        return Put<T>(r.Left, r.Top, w, h);
    }
    // Creates a control owned by and shown on the page at the given bounds.
    template <class T>
    T* Put(int x, int y, int w, int h) {
        auto* c = new T(this);
        c->SetParent(this);
        c->SetBounds(x, y, w, h);
        return c;
    }
    qv::TLabel* AddLabel(int x, int y, int w, const std::string& text, const qv::TFont& font);

    // The lowest edge used so far.
    int Bottom() const { return FY + FRowHeight; }

    // Drawing made on the page's surface after its background and before its
    // controls, at every paint.
    void AddPainter(std::function<void(qv::TCanvas&)> painter) { FPainters.push_back(std::move(painter)); }
    // Tells the person at the gallery what a control just did. Only the page
    // shown speaks: a hidden page's timers go on running.
    void Report(const std::string& text) {
        if (OnReport && Visible()) OnReport(text);
    }
    std::function<void(const std::string&)> OnReport;

    void Paint() override;

private:
    static constexpr int kMargin = 16;
    static constexpr int kHeadingHeight = 22;
    static constexpr int kNoteHeight = 18;
    static constexpr int kCaptionGap = 3;
    static constexpr int kCaptionHeight = 14;
    static constexpr int kCellGap = 14;
    static constexpr int kRowGap = 12;

    void NewRow();

    std::string FTitle;
    int FX = kMargin;
    int FY = kMargin;
    int FRowHeight = 0;
    int FSections = 0;
    std::vector<std::function<void(qv::TCanvas&)>> FPainters;
};

}  // namespace gallery
