// SPDX-License-Identifier: MIT
#include "WinControl.h"

#include <algorithm>

#include "Form.h"

namespace qv {

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// The loop ends only because SetParent(nullptr) takes the child out of FControls through
// RemoveControl; taking the last child each time leaves the earlier ones where they are.
TWinControl::~TWinControl() {
    // Children that are not owned by anyone still must not point back here.
    while (!FControls.empty()) FControls.back()->SetParent(nullptr);
}

void TWinControl::InsertControl(TControl* c) { FControls.push_back(c); }

void TWinControl::RemoveControl(TControl* c) {
    auto it = std::find(FControls.begin(), FControls.end(), c);
    if (it != FControls.end()) FControls.erase(it);
}

// The end of FControls is the topmost place: ControlAtPos finds it first and PaintTo draws it last
// among children of its kind.
void TWinControl::BringChildToFront(TControl* c) {
    RemoveControl(c);
    FControls.push_back(c);
    c->Invalidate();
}

// The front of the list is drawn first and found last, so the child ends up beneath its siblings
// of the same kind.
void TWinControl::SendChildToBack(TControl* c) {
    RemoveControl(c);
    FControls.insert(FControls.begin(), c);
    c->Invalidate();
}

// Windowed children are searched in the first pass and graphic ones in the second, each from last
// to first. A hit on a windowed child searches on inside it in that child's coordinates, so a
// child at (10, 20) hit at (15, 25) searches at (5, 5) and may return itself.
TControl* TWinControl::ControlAtPos(int x, int y) {
    // Windowed children lie above graphic ones; later ones above earlier.
    for (int pass = 0; pass < 2; ++pass) {
        bool windowed = pass == 0;
        for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
            TControl* c = *it;
            if (c->IsWindowed() != windowed || !c->Visible() || !c->Enabled()) continue;
            if (!c->BoundsRect().Contains(x, y)) continue;
            if (windowed) return static_cast<TWinControl*>(c)->ControlAtPos(x - c->Left(), y - c->Top());
            return c;
        }
    }
    return this;
}

bool TWinControl::CanFocus() const { return Showing() && Enabled(); }

bool TWinControl::Focused() const {
    TForm* f = ParentForm();
    return f && f->ActiveControl() == this;
}

void TWinControl::SetFocus() {
    // Focusing the form itself leaves no active control.
    if (TForm* f = ParentForm()) f->SetActiveControl(this == f ? nullptr : this);
}

void TWinControl::KeyDown(int& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(int& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

TRect TWinControl::ChildArea(const TControl&) const { return ClientRect(); }

void TWinControl::PaintBackground() {
    TCanvas& c = ControlCanvas();
    c.Brush().Color = FColor;
    c.Brush().Style = TBrushStyle::bsSolid;
    c.FillRect(ClientRect());
}

void TWinControl::PaintTo(const TRect& formClip) {
    TRect vis = BeginPaint(formClip);
    if (vis.IsEmpty()) return;
    PaintBackground();
    Paint();
    // Children can be added or removed by a paint handler; walk a copy.
    std::vector<TControl*> children = FControls;
    // Pass 0 paints graphic children and pass 1 windowed ones. A child removed by an earlier paint
    // is skipped, and one added during painting waits for the next paint.
    for (int pass = 0; pass < 2; ++pass)
        for (TControl* child : children)
            if (child->IsWindowed() == (pass == 1) &&
                std::find(FControls.begin(), FControls.end(), child) != FControls.end())
                child->PaintTo(vis);
}

}  // namespace qv
