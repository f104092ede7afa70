// SPDX-License-Identifier: MIT
#include "Control.h"

#include "Bitmap.h"
#include "Form.h"
#include "WinControl.h"

namespace qv {

TControl::TControl(TComponent* owner) : TComponent(owner) {}

// The form is told first, while the parent chain still leads to it, so it drops this control's
// pointer state; the area is marked dirty while FParent still gives the old origin, then the
// parent forgets the control.
TControl::~TControl() {
    if (TForm* f = ParentForm()) f->ControlFreed(this);
    if (FParent) {
        Invalidate();
        FParent->RemoveControl(this);
        FParent = nullptr;
    }
}

// The old area is marked dirty and the form is told through the old parent before the control
// leaves it, since after RemoveControl neither FormOrigin nor ParentForm can reach that place; the
// new area is marked only after insertion.
void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    if (FParent) {
        Invalidate();
        if (TForm* f = ParentForm()) f->ControlRemoved(this);
        FParent->RemoveControl(this);
    }
    FParent = parent;
    if (FParent) {
        FParent->InsertControl(this);
        Invalidate();
    }
}

// Walks up to the topmost parent and returns it only if it is a TForm; a control whose topmost
// parent is some other windowed control gets null.
TForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c->FParent) c = c->FParent;
    return const_cast<TForm*>(dynamic_cast<const TForm*>(c));
}

// Negative sizes become 0, so SetBounds(5, 5, -3, 10) stores width 0; a call that changes nothing
// after that clamping does no work. The old rectangle is marked dirty before the change and the
// new one after, so both get repainted.
void TControl::SetBounds(int left, int top, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    Invalidate();
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    BoundsChanged();
    Invalidate();
}

// Hiding marks the area dirty while the flag still says visible and tells the form after it is
// cleared; showing marks it dirty only after VisibleChanged has run.
void TControl::SetVisible(bool v) {
    if (v == FVisible) return;
    if (!v) Invalidate();
    FVisible = v;
    if (!v)
        if (TForm* f = ParentForm()) f->ControlRemoved(this);
    VisibleChanged();
    if (v) Invalidate();
}

// A visible button on a visible panel that has no parent is not showing, because the top of the
// chain is not a form.
bool TControl::Showing() const {
    const TControl* c = this;
    while (c) {
        if (!c->FVisible) return false;
        if (!c->FParent) return dynamic_cast<const TForm*>(c) != nullptr;
        c = c->FParent;
    }
    return false;
}

void TControl::SetEnabled(bool v) {
    if (v == FEnabled) return;
    FEnabled = v;
    // A disabled control gets no pointer input, so the release or the leave
    // that would end its state never comes.
    if (!v)
        if (TForm* f = ParentForm()) f->DropPointer(this);
    Invalidate();
}

void TControl::SetCaption(const std::string& c) {
    if (c == FCaption) return;
    FCaption = c;
    Invalidate();
}

void TControl::SetColor(TColor c) {
    if (c == FColor) return;
    FColor = c;
    Invalidate();
}

void TControl::SetFont(const TFont& f) {
    FFont = f;
    FontChanged();
}

// Adds Left and Top of this control and of every ancestor except the topmost one: a control at
// (10, 5) in a panel at (20, 30) on a form gives (30, 35).
TPoint TControl::FormOrigin() const {
    if (!FParent) return {0, 0};
    TPoint p = FParent->FormOrigin();
    return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToForm(TPoint p) const {
    TPoint o = FormOrigin();
    return {o.X + p.X, o.Y + p.Y};
}

// Clipped by the parent's child area and, recursively, by the parent's own visible part; the
// topmost control gives its full size at 0, 0.
TRect TControl::VisibleFormRect() const {
    if (!Showing()) return {};
    if (!FParent) return {0, 0, FWidth, FHeight};
    TPoint o = FormOrigin();
    const TPoint p = FParent->FormOrigin();
    const TRect area = FParent->ChildArea(*this).Offset(p.X, p.Y);
    return Bounds(o.X, o.Y, FWidth, FHeight).Intersect(area).Intersect(FParent->VisibleFormRect());
}

// Without a form the control draws on a private bitmap of its own, so the caller always gets a
// canvas. A new canvas is built when the target changes and keeps the old pen, brush and font; the
// first one takes the control's font.
TCanvas& TControl::ControlCanvas() {
    TForm* form = ParentForm();
    TBitmap* target = form ? &form->BackBuffer() : nullptr;
    if (!target) {
        if (!FNoSurface) FNoSurface = std::make_unique<TBitmap>();
        target = FNoSurface.get();
    }
    if (!FCanvas || FCanvasTarget != target) {
        auto canvas = std::make_unique<TCanvas>(*target);
        if (FCanvas) {
            canvas->Pen() = FCanvas->Pen();
            canvas->Brush() = FCanvas->Brush();
            canvas->Font() = FCanvas->Font();
        } else {
            canvas->Font() = FFont;
        }
        FCanvas = std::move(canvas);
        FCanvasTarget = target;
    }
    // While the form paints, its compositor has set a narrower clip on the
    // canvas; outside painting the control may draw over all it shows.
    if (!form || !form->Painting()) AimCanvas(form ? VisibleFormRect() : TRect{});
    return *FCanvas;
}

void TControl::AimCanvas(const TRect& formClip) {
    // The clip is given in form coordinates, so set it before the origin.
    FCanvas->SetOrigin({0, 0});
    FCanvas->SetClipRect(formClip);
    FCanvas->SetOrigin(FormOrigin());
}

// When nothing of the control lies in formClip the canvas is left as it was and the empty
// rectangle is returned, so PaintTo skips Paint.
TRect TControl::BeginPaint(const TRect& formClip) {
    TRect vis = VisibleFormRect().Intersect(formClip);
    if (vis.IsEmpty()) return vis;
    TCanvas& c = ControlCanvas();
    AimCanvas(vis);
    c.Pen() = TPen{};
    c.Brush() = TBrush{};
    c.Font() = FFont;
    c.SetCopyMode(TCopyMode::cmSrcCopy);
    return vis;
}

void TControl::PaintTo(const TRect& formClip) {
    if (!BeginPaint(formClip).IsEmpty()) Paint();
}

void TControl::InvalidateFormRect(const TRect& formRect) {
    if (TForm* f = ParentForm()) f->InvalidateRect(formRect);
}

// A control with no parent that is not a form has nowhere to draw and marks nothing.
void TControl::Invalidate() {
    if (!FParent && !dynamic_cast<TForm*>(this)) return;
    TRect r = FParent ? Bounds(FormOrigin().X, FormOrigin().Y, FWidth, FHeight) : TRect{0, 0, FWidth, FHeight};
    InvalidateFormRect(r);
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

// Paints what is marked dirty now; Repaint is Invalidate followed by this.
void TControl::Update() {
    if (TForm* f = ParentForm()) f->PaintDirty();
}

// Without a parent there is no order to change.
void TControl::BringToFront() {
    if (FParent) FParent->BringChildToFront(this);
}

void TControl::SendToBack() {
    if (FParent) FParent->SendChildToBack(this);
}

// Each of these entry points only raises its event, and only when a handler is set.
void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseEnter() {
    if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::MouseLeave() {
    if (OnMouseLeave) OnMouseLeave(this);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

}  // namespace qv
