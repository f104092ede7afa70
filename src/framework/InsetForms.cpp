// SPDX-License-Identifier: MIT
#include "InsetForms.h"

#include <algorithm>

#include "Bitmap.h"
#include "Form.h"

namespace qv {

TRect TInsetForms::PlaceIn(const TForm& form, const TForm& host) {
    // Screen position relative to the host: a 200×100 form at (300,200) over a host at (100,50)
    // gets (200,150,400,250).
    return Bounds(form.Left() - host.Left(), form.Top() - host.Top(), form.Width(), form.Height());
}

void TInsetForms::Add(TForm& form, TForm& host) {
    // Removing first keeps at most one entry per form, and a form that is added again goes to the
    // top.
    Remove(form);
    FInsets.push_back({&form, &host, PlaceIn(form, host)});
}

TRect TInsetForms::Remove(const TForm& form) {
    // Returns the old place so the caller can repaint the host area that the form uncovers.
    auto it = std::find_if(FInsets.begin(), FInsets.end(), [&](const TInset& i) { return i.Form == &form; });
    if (it == FInsets.end()) return {};
    const TRect place = it->Place;
    FInsets.erase(it);
    return place;
}

TRect TInsetForms::Moved(const TForm& form) {
    for (TInset& i : FInsets)
        if (i.Form == &form) {
            const TRect before = i.Place;
            // Only one entry can match, because Add removes any earlier entry for the form.
            i.Place = PlaceIn(form, *i.Host);
            return before;
        }
    return {};
}

void TInsetForms::DropHost(const TForm& host) {
    std::erase_if(FInsets, [&](const TInset& i) { return i.Host == &host; });
}

TForm* TInsetForms::HostOf(const TForm& form) const {
    for (const TInset& i : FInsets)
        if (i.Form == &form) return i.Host;
    return nullptr;
}

bool TInsetForms::Hosts(const TForm& host) const {
    return std::any_of(FInsets.begin(), FInsets.end(), [&](const TInset& i) { return i.Host == &host; });
}

TRect TInsetForms::PlaceOf(const TForm& form) const {
    for (const TInset& i : FInsets)
        if (i.Form == &form) return i.Place;
    return {};
}

TForm* TInsetForms::At(const TForm& host, TPoint p) const {
    // The walk runs from the end because later entries are drawn on top, so the first hit is the
    // topmost form.
    for (auto it = FInsets.rbegin(); it != FInsets.rend(); ++it)
        if (it->Host == &host && it->Place.Contains(p)) return it->Form;
    return nullptr;
}

void TInsetForms::Compose(const TForm& host, const TRect& area, TBitmap& picture) const {
    const TBitmap& back = host.BackBuffer();
    // A new picture starts as the whole host: a scaled view reads a little
    // around each area it draws.
    if (picture.Width() != back.Width() || picture.Height() != back.Height()) picture = back;
    // Clipping to the back buffer keeps an area that reaches outside it from reading missing rows.
    const TRect r = area.Intersect(back.BoundsRect());
    for (int y = r.Top; y < r.Bottom; ++y) {
        const TPixel* from = back.ScanLine(y) + r.Left;
        std::copy(from, from + r.Width(), picture.ScanLine(y) + r.Left);
    }
    // The forms go in list order, bottom first, so where they overlap a later form overwrites an
    // earlier one.
    for (const TInset& i : FInsets) {
        if (i.Host != &host) continue;
        const TBitmap& own = i.Form->BackBuffer();
        // The part is limited to the area, to the form's place, and to the form's own buffer at
        // that place, so a buffer smaller than Place copies only the pixels it has.
        const TRect part = r.Intersect(i.Place).Intersect(own.BoundsRect().Offset(i.Place.Left, i.Place.Top));
        for (int y = part.Top; y < part.Bottom; ++y) {
            // Host row y is row y - Place.Top of the inset form, and the columns are shifted the
            // same way.
            const TPixel* from = own.ScanLine(y - i.Place.Top) + (part.Left - i.Place.Left);
            std::copy(from, from + part.Width(), picture.ScanLine(y) + part.Left);
        }
    }
}

}  // namespace qv
