// SPDX-License-Identifier: MIT
#include "GalleryPage.h"

#include <algorithm>

#include "framework/Canvas.h"
#include "framework/Image.h"
#include "framework/Label.h"

using namespace qv;

namespace gallery {

TFont CaptionFont(bool bold) {
    TFont f;
    f.SetName("Tahoma");
    f.SetHeight(bold ? -13 : -11);
    f.SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{0});
    f.SetColor(kTextColor);
    return f;
}

TGalleryPage::TGalleryPage(TComponent* owner, const std::string& title, int width) : TPanel(owner), FTitle(title) {
    SetName(title);
    SetColor(kPageColor);
    SetBounds(0, 0, width, 100);
}

// FY moves down only when the current row holds something, so repeated calls add no empty gaps. FX
// always goes back to the margin.
void TGalleryPage::NewRow() {
    if (FRowHeight > 0) FY += FRowHeight + kRowGap;
    FX = kMargin;
    FRowHeight = 0;
}

// After the heading, FY sits below it and FRowHeight is zero, so the next cell starts right under
// the heading. FSections feeds Empty.
void TGalleryPage::Section(const std::string& title) {
    NewRow();
    AddLabel(kMargin, FY, Width() - 2 * kMargin, title, CaptionFont(true));
    FY += kHeadingHeight;
    ++FSections;
}

void TGalleryPage::Note(const std::string& text) {
    NewRow();
    AddLabel(kMargin, FY, Width() - 2 * kMargin, text, CaptionFont(false));
    FRowHeight = kNoteHeight;
}

// span is the wider of the item and its caption. The page wraps only when the row already holds an
// item, so an item too wide for the page still gets a row of its own. Example: width 600, FX 500,
// span 120 gives 620 > 584, so a new row starts.
TRect TGalleryPage::Cell(int w, int h, const std::string& caption) {
    const TFont font = CaptionFont(false);
    const int span = std::max(w, font.TextWidth(caption));
    if (FX > kMargin && FX + span > Width() - kMargin) NewRow();
    const TRect r = Bounds(FX, FY, w, h);
    AddLabel(FX, FY + h + kCaptionGap, span, caption, font);
    FX += span + kCellGap;
    FRowHeight = std::max(FRowHeight, h + kCaptionGap + kCaptionHeight);
    return r;
}

// The picture is filled with the page's colour, so undrawn pixels blend with the page.
TBitmap& TGalleryPage::Picture(int w, int h, const std::string& caption) {
    auto* image = Place<TImage>(w, h, caption);
    image->Picture().SetSize(w, h);
    image->Picture().Fill(ColorToPixel(Color()));
    return image->Picture();
}

TLabel* TGalleryPage::AddLabel(int x, int y, int w, const std::string& text, const TFont& font) {
    auto* label = Put<TLabel>(x, y, w, font.TextHeight());
    label->SetTransparent(true);
    label->SetFont(font);
    label->SetCaption(text);
    return label;
}

void TGalleryPage::Paint() {
    TPanel::Paint();
    for (const auto& painter : FPainters) {
        // TCanvasState restores the canvas when saved goes out of scope, so pens or brushes set by
        // one painter never reach the next.
        TCanvasState saved(Canvas());
        painter(Canvas());
    }
}

}  // namespace gallery
