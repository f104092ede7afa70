// SPDX-License-Identifier: MIT
#include "Stage.h"

#include <algorithm>
#include <utility>

#include "Application.h"
#include "Color.h"
#include "Cp1252.h"
#include "Form.h"

namespace qv {

namespace {

TRect WholeOf(const TForm& form) { return {0, 0, form.Width(), form.Height()}; }

// Copies an area of a picture into the window's pixels at a point.
void CopyInto(const TBitmap& from, const TRect& area, const TWindowPixels& to, TPoint at) {
    const TRect r = area.Intersect(from.BoundsRect());
    for (int y = r.Top; y < r.Bottom; ++y) {
        const int ty = at.Y + y - area.Top;
        if (ty < 0 || ty >= to.Height) continue;
        const TPixel* line = from.ScanLine(y);
        TPixel* out = to.Pixels + static_cast<std::size_t>(ty) * static_cast<std::size_t>(to.Width);
        for (int x = r.Left; x < r.Right; ++x) {
            const int tx = at.X + x - area.Left;
            if (tx >= 0 && tx < to.Width) out[tx] = line[x];
        }
    }
}

// A framed window the player sizes, the picture scaled to whatever size it
// is given.
bool ScalesInFrame(const TForm& form) {
    return form.PictureFit() == TPictureFit::ScaleToFit && form.BorderStyle() != TFormBorderStyle::bsNone;
}

}  // namespace

TStage::TWindow* TStage::Find(const TForm& form) {
    auto it = FWindows.find(&form);
    return it == FWindows.end() ? nullptr : &it->second;
}

const TStage::TWindow* TStage::Find(const TForm& form) const {
    auto it = FWindows.find(&form);
    return it == FWindows.end() ? nullptr : &it->second;
}

TStage::TWindow* TStage::FindWindow(TWindowId id) {
    if (!id) return nullptr;
    for (auto& [form, w] : FWindows)
        if (w.Id == id) return &w;
    return nullptr;
}

TForm* TStage::FormOfWindow(TWindowId window) const {
    if (!window) return nullptr;
    for (const auto& [form, w] : FWindows)
        if (w.Id == window) return w.Form;
    return nullptr;
}

TWindowId TStage::WindowOf(const TForm& form) const {
    const TWindow* w = Find(form);
    return w ? w->Id : 0;
}

const TPictureView* TStage::ViewOf(const TForm& form) const {
    const TWindow* w = Find(form);
    return w ? &w->View : nullptr;
}

TRect TStage::WindowPlace(const TForm& form) {
    TRect place = Bounds(form.Left(), form.Top(), std::max(1, form.Width()), std::max(1, form.Height()));
    const bool scales = ScalesInFrame(form);
    if (form.BorderStyle() != TFormBorderStyle::bsNone && !scales) return place;
    if (const TWindow* w = Find(form); scales && w && w->ChosenSize.X > 0 && w->ChosenSize.Y > 0)
        return Bounds(place.Left, place.Top, w->ChosenSize.X, w->ChosenSize.Y);
    const TPoint screen = FBackend.ScreenSize();
    // A framed window leaves room for its frame and the desktop's panels.
    const TPoint room = scales ? TPoint{screen.X * 9 / 10, screen.Y * 9 / 10} : screen;
    if (room.X <= 0 || room.Y <= 0 || (place.Width() <= room.X && place.Height() <= room.Y)) return place;
    const TPoint size = TPictureView::FittedSize(place.Width(), place.Height(), room.X, room.Y);
    return Bounds((screen.X - size.X) / 2, (screen.Y - size.Y) / 2, size.X, size.Y);
}

void TStage::PlaceFormWindow(TWindow& w) {
    const TRect place = WindowPlace(*w.Form);
    w.OwnPlace = place != w.Form->BoundsRect();
    FBackend.PlaceWindow(w.Id, place);
}

void TStage::Reframe(TWindow& w) {
    w.Width = w.Height = 0;
    w.Form->InvalidateRect(WholeOf(*w.Form));
}

TForm* TStage::InsetHostFor(const TForm& form) {
    TForm* parent = form.PopupParent();
    if (!parent) return nullptr;
    // Above another inset form: in the same window.
    if (TForm* host = FInsets.HostOf(*parent)) return host;
    // A box over a full-screen window goes inside it, on every desktop: a
    // window of its own there is at each window manager's mercy when the
    // player switches away and back (some bring back the box without the
    // game, some the game without the keyboard, some place the box
    // anywhere), while one window comes back whole. So does a box over a
    // picture moved or scaled in its window.
    const TWindow* over = Find(*parent);
    if (!over || !over->Id) return nullptr;
    if (FBackend.IsFullscreen(over->Id) || !over->View.Identity()) return parent;
    return nullptr;
}

void TStage::ShowForm(TForm& form) {
    TWindow* w = Find(form);
    if (!w) {
        if (!FBackend.HasDisplay()) return;
        if (TForm* host = InsetHostFor(form)) {
            FInsets.Add(form, *host);
            form.InvalidateRect(WholeOf(form));
            return;
        }
        TWindowDesc desc;
        desc.Bounds = WindowPlace(form);
        desc.Title = Cp1252ToUtf8(form.Caption().empty() && Application ? Application->Title() : form.Caption());
        desc.Border = form.BorderStyle();
        // One taskbar entry per program: helpers and owned windows have none.
        desc.InTaskbar = form.ShowInTaskbar() && !form.PopupParent();
        desc.Shape = form.WindowRegion();
        const TWindowId id = FBackend.CreateWindow(desc);
        if (!id) return;
        w = &FWindows[&form];
        w->Id = id;
        w->Form = &form;
    }
    PlaceFormWindow(*w);
    TWindowId owner = 0;
    if (TForm* parent = form.PopupParent()) {
        TForm* host = FInsets.HostOf(*parent);
        owner = WindowOf(host ? *host : *parent);
    }
    FBackend.ShowWindow(w->Id, owner);
    if (form.WindowState() != TWindowState::wsNormal) FBackend.SetWindowState(w->Id, form.WindowState());
    form.InvalidateRect(WholeOf(form));
}

void TStage::TakeInsetAway(TForm& form) {
    TForm* host = FInsets.HostOf(form);
    if (!host) return;
    host->InvalidateRect(FInsets.Remove(form));
    if (FPointerForm == &form) FPointerForm = nullptr;
    if (FHeldInset == &form) FHeldInset = nullptr;
    if (TWindow* w = Find(*host); w && !FInsets.Hosts(*host)) w->Composite = TBitmap();
}

void TStage::HideForm(TForm& form) {
    TakeInsetAway(form);
    if (TWindow* w = Find(form)) FBackend.HideWindow(w->Id);
}

void TStage::DropForm(TForm& form) {
    TakeInsetAway(form);
    FInsets.DropHost(form);
    if (FPointerForm == &form) FPointerForm = nullptr;
    if (FHeldInset == &form) FHeldInset = nullptr;
    TWindow* w = Find(form);
    if (!w) return;
    const TWindowId id = w->Id;
    FWindows.erase(&form);
    FBackend.DestroyWindow(id);
}

bool TStage::ReleaseForm(TForm& form) {
    TWindow* w = Find(form);
    if (!w) return true;
    if (!FBackend.CanReleaseWindows()) return false;
    // The window's pixels go with it.
    if (form.BackBuffer().UsesOthersPixels()) form.DrawIn(nullptr);
    DropForm(form);
    return true;
}

void TStage::FormMoved(TForm& form) {
    if (TForm* host = FInsets.HostOf(form)) {
        host->InvalidateRect(FInsets.Moved(form));
        form.InvalidateRect(WholeOf(form));
        return;
    }
    TWindow* w = Find(form);
    if (!w) return;
    PlaceFormWindow(*w);
    if (form.WindowRegion()) FBackend.SetWindowShape(w->Id, form.WindowRegion());
}

void TStage::ShapeChanged(TForm& form) {
    if (TWindow* w = Find(form)) FBackend.SetWindowShape(w->Id, form.WindowRegion());
}

void TStage::TitleChanged(TForm& form) {
    if (TWindow* w = Find(form)) FBackend.SetWindowTitle(w->Id, Cp1252ToUtf8(form.Caption()));
}

void TStage::BorderChanged(TForm& form) {
    TWindow* w = Find(form);
    if (!w) return;
    FBackend.SetWindowBorder(w->Id, form.BorderStyle());
    // Framed or not, a picture that scales has another place and view.
    if (form.PictureFit() == TPictureFit::ScaleToFit) FitChanged(form);
}

void TStage::FitChanged(TForm& form) {
    TWindow* w = Find(form);
    if (!w) return;
    PlaceFormWindow(*w);
    Reframe(*w);
}

void TStage::StateChanged(TForm& form) {
    if (TWindow* w = Find(form)) FBackend.SetWindowState(w->Id, form.WindowState());
}

void TStage::ActivateForm(TForm& form) {
    if (TWindow* w = Find(form)) FBackend.ActivateWindow(w->Id);
}

void TStage::Frame(TWindow& w, const TWindowPixels& pixels) {
    TForm& form = *w.Form;
    w.Width = pixels.Width;
    w.Height = pixels.Height;
    // A borderless window shows its picture centred, or scaled down to fit,
    // on black; a framed one (maximized) at its top-left corner, with the
    // form's colour beyond it. A picture that scales fills either kind as
    // far as its proportions let it, on black.
    const TPictureFit fit = form.PictureFit();
    const bool corner = form.BorderStyle() != TFormBorderStyle::bsNone && fit == TPictureFit::ShrinkToFit;
    const int width = form.Width(), height = form.Height();
    w.View = corner ? TPictureView(width, height, width, height)
                    : TPictureView(width, height, pixels.Width, pixels.Height, fit);
    const TRect p = w.View.Placed();
    const TRect all{0, 0, pixels.Width, pixels.Height};
    if (p == all) return;
    const TPixel fill = ColorToPixel(corner ? ColorToRGB(form.Color()) : clBlack);
    const TRect around[4] = {{0, 0, all.Right, p.Top},
                             {0, p.Bottom, all.Right, all.Bottom},
                             {0, p.Top, p.Left, p.Bottom},
                             {p.Right, p.Top, all.Right, p.Bottom}};
    for (const TRect& r : around) {
        const TRect a = r.Intersect(all);
        if (a.IsEmpty()) continue;
        for (int y = a.Top; y < a.Bottom; ++y)
            std::fill_n(pixels.Pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.Width) + a.Left,
                        a.Width(), fill);
        FBackend.PresentWindow(w.Id, a);
    }
}

void TStage::Show(TWindow& w, const TBitmap& picture, const TRect& area, const TWindowPixels& pixels) {
    const TRect r =
        w.View.ToWindow(area.Intersect(picture.BoundsRect())).Intersect({0, 0, pixels.Width, pixels.Height});
    if (r.IsEmpty()) return;
    if (w.View.Scaled()) {
        // Straight into the window: no copy of a whole frame in between.
        w.View.Render(picture, r, pixels.Pixels + static_cast<std::size_t>(r.Top) * pixels.Width + r.Left,
                      pixels.Width);
    } else if (picture.Data() != pixels.Pixels) {
        // Pixel for pixel, only moved: straight from the picture.
        const TPoint placed{w.View.Placed().Left, w.View.Placed().Top};
        CopyInto(picture, r.Offset(-placed.X, -placed.Y), pixels, {r.Left, r.Top});
    }
    FBackend.PresentWindow(w.Id, r);
}

void TStage::Present(TForm& shown, const std::vector<TRect>& shownAreas) {
    // An inset form shows through its host's window.
    TForm* host = FInsets.HostOf(shown);
    TForm& form = host ? *host : shown;
    TWindow* w = Find(form);
    if (!w || shownAreas.empty()) return;
    const TWindowPixels pixels = FBackend.WindowPixels(w->Id);
    if (!pixels.Pixels || pixels.Width <= 0 || pixels.Height <= 0) return;
    const bool reframed = pixels.Fresh || pixels.Width != w->Width || pixels.Height != w->Height;
    if (reframed) Frame(*w, pixels);
    // Where the picture fills the window pixel for pixel, the form paints
    // straight into the window's pixels: no picture of its own to copy.
    const bool direct = pixels.Shared && w->View.Identity() && pixels.Width == form.Width() &&
                        pixels.Height == form.Height() && !FInsets.Hosts(form);
    TBitmap& buffer = form.BackBuffer();
    const bool inWindow = buffer.UsesOthersPixels() && std::as_const(buffer).Data() == pixels.Pixels;
    // Pixels the form painted in stay the window's only until the window is
    // given others: a form no longer painting straight into them gets its own.
    const bool renew = direct ? pixels.Fresh || !inWindow : buffer.UsesOthersPixels();
    std::vector<TRect> areas;
    if (renew) form.DrawIn(direct ? pixels.Pixels : nullptr);
    if (renew || reframed) {
        // Nothing of the picture is in the window yet: all of it is painted
        // and shown now.
        form.PaintDirty();
        form.TakePresentAreas();
        areas.push_back(WholeOf(form));
    } else if (host) {
        const TRect place = FInsets.PlaceOf(shown);
        for (const TRect& a : shownAreas) areas.push_back(a.Offset(place.Left, place.Top).Intersect(place));
    } else {
        areas = shownAreas;
    }
    const bool composed = FInsets.Hosts(form);
    for (const TRect& area : areas) {
        if (composed) FInsets.Compose(form, area, w->Composite);
        Show(*w, composed ? w->Composite : std::as_const(form.BackBuffer()), area, pixels);
    }
}

TStage::TPointerTarget TStage::RoutePointer(TApplication& app, TWindowId window, int x, int y, TPointerPhase phase) {
    TWindow* w = FindWindow(window);
    if (!w) return {};
    TForm& windowForm = *w->Form;
    TPoint at = w->View.ToPicture(x, y);
    TForm* target = &windowForm;
    TForm* inset = FHeldInset ? FHeldInset : FInsets.At(windowForm, at);
    if (inset && FInsets.HostOf(*inset) == &windowForm) {
        const TRect place = FInsets.PlaceOf(*inset);
        at = {at.X - place.Left, at.Y - place.Top};
        target = inset;
    }
    // From the window's form to a form inset in it, or back: the one left
    // behind hears of it, as if the pointer had left its window.
    if (FPointerForm && FPointerForm != target) {
        TForm* host = FInsets.HostOf(*FPointerForm);
        if ((host ? host : FPointerForm) == &windowForm) app.DispatchMouseLeave(*FPointerForm);
    }
    FPointerForm = target;
    if (phase == TPointerPhase::Press && target != &windowForm) FHeldInset = target;
    if (phase == TPointerPhase::Release) FHeldInset = nullptr;
    return {target, at};
}

void TStage::PointerLeftWindow(TApplication& app, TWindowId window) {
    TForm* f = FormOfWindow(window);
    if (!f) return;
    if (FPointerForm && FPointerForm != f && FInsets.HostOf(*FPointerForm) == f) app.DispatchMouseLeave(*FPointerForm);
    FPointerForm = nullptr;
    app.DispatchMouseLeave(*f);
}

void TStage::WindowExposed(TWindowId window) {
    // A new view is made at the next picture shown.
    if (TWindow* w = FindWindow(window)) Reframe(*w);
}

void TStage::WindowPlaced(TApplication& app, TWindowId window, const TRect& bounds) {
    TWindow* w = FindWindow(window);
    if (!w) return;
    TForm& form = *w->Form;
    if (ScalesInFrame(form)) {
        // The picture keeps its size and scales to the window; the form
        // only follows where the window goes.
        w->ChosenSize = {bounds.Width(), bounds.Height()};
        const TRect moved = Bounds(bounds.Left, bounds.Top, form.Width(), form.Height());
        if (moved != form.BoundsRect()) app.Guard([&] { form.WindowPlaced(moved); });
        return;
    }
    if (w->OwnPlace || bounds == form.BoundsRect()) return;
    app.Guard([&] { form.WindowPlaced(bounds); });
}

}  // namespace qv
