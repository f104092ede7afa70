// SPDX-License-Identifier: MIT
#include "Form.h"

#include <algorithm>

#include "Application.h"
#include "Cp1252.h"

namespace qv {

namespace {
// Raises a flag for the rest of the scope, however it is left.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
};

// x is c itself or one of its children, at any depth.
bool Within(const TControl* x, const TControl* c) {
    for (; x; x = x->Parent())
        if (x == c) return true;
    return false;
}

TPoint ToControl(TControl* c, int x, int y) {
    TPoint o = c->FormOrigin();
    return {x - o.X, y - o.Y};
}
}  // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    FVisible = false;
    FWidth = 320;
    FHeight = 240;
    FBackBuffer.OnChange = [this](const TRect& area) {
        // Drawn outside a paint pass (a control drawing on its canvas at
        // once): compose that area again so what lies above stays above.
        if (FPainting)
            AddPresentArea(area);
        else
            InvalidateRect(area);
    };
    if (Application) Application->AddForm(this);
}

TForm::~TForm() {
    if (OnDestroy) {
        auto handler = std::move(OnDestroy);
        handler(this);
    }
    // The controls are going, so nobody is told of the pointer leaving them.
    ForgetPointer();
    // Owned components go first, while the form is still whole.
    DestroyComponents();
    FActiveControl = nullptr;
    if (Application) {
        if (FWindowShown) Application->Stage().DropForm(*this);
        Application->RemoveForm(this);
    }
}

void TForm::AfterConstruction() {
    if (FCreated) return;
    FCreated = true;
    NotifyLoaded();
    if (OnCreate) OnCreate(this);
}

void TForm::BoundsChanged() {
    if (FBackBuffer.Width() != FWidth || FBackBuffer.Height() != FHeight) {
        // Pixels of the new size are made when the form is painted next
        // (the backend's, of the old size, are the backend's to renew).
        FBackBuffer.UsePixels(nullptr, 0, 0);
        FDirty.clear();
        InvalidateRect({0, 0, FWidth, FHeight});
    }
    if (FWindowShown && Application && !FPlacedByWindow) Application->Stage().FormMoved(*this);
}

void TForm::WindowPlaced(const TRect& bounds) {
    TFlagScope placing(FPlacedByWindow);
    SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}

void TForm::SetBorderStyle(TFormBorderStyle b) {
    if (b == FBorderStyle) return;
    FBorderStyle = b;
    if (FWindowShown && Application) Application->Stage().BorderChanged(*this);
}

void TForm::SetWindowState(TWindowState s) {
    if (s == FWindowState) return;
    FWindowState = s;
    if (FWindowShown && Application) Application->Stage().StateChanged(*this);
}

void TForm::WindowStateChanged(TWindowState s) { FWindowState = s; }

void TForm::SetPictureFit(TPictureFit fit) {
    if (fit == FPictureFit) return;
    FPictureFit = fit;
    if (FWindowShown && Application) Application->Stage().FitChanged(*this);
}

void TForm::SetCaption(const std::string& c) {
    TWinControl::SetCaption(c);
    if (FWindowShown && Application) Application->Stage().TitleChanged(*this);
}

void TForm::PlaceOnScreen() {
    if (!Application || FPosition == TPosition::poDesigned) return;
    TForm* over = nullptr;
    if (FPosition == TPosition::poOwnerFormCenter && FPopupParent)
        over = FPopupParent;
    else if (FPosition != TPosition::poScreenCenter && Application->MainForm() != this)
        over = Application->MainForm();
    if (over) {
        FLeft = over->Left() + (over->Width() - FWidth) / 2;
        FTop = over->Top() + (over->Height() - FHeight) / 2;
    } else {
        TPoint screen = Application->Backend().ScreenSize();
        FLeft = (screen.X - FWidth) / 2;
        FTop = (screen.Y - FHeight) / 2;
    }
}

void TForm::SetVisible(bool v) {
    if (v == FVisible) return;
    FVisible = v;
    if (!Application) return;
    if (v) {
        if (!FWindowShown) PlaceOnScreen();
        FWindowShown = true;
        Application->FormShown(this);
        // The window first: the form may paint straight into its pixels.
        Application->Stage().ShowForm(*this);
        InvalidateRect({0, 0, FWidth, FHeight});
        PaintDirty();
        if (OnShow) OnShow(this);
    } else {
        DropPointer(this);
        Application->Stage().HideForm(*this);
        Application->FormHidden(this);
        // Painted whole when shown again: its pixels can go meanwhile, and the
        // window's may be gone by then.
        FBackBuffer.UsePixels(nullptr, 0, 0);
        if (OnHide) OnHide(this);
    }
}

void TForm::DestroyHandle() {
    if (FVisible || !FWindowShown || !Application) return;
    if (Application->Stage().ReleaseForm(*this)) FWindowShown = false;
}

void TForm::ShowModal(TModalDone done) {
    if (!Application) return;
    TForm* opener = Application->ActiveForm();
    if (opener == this) opener = nullptr;
    FOpener = opener;
    // A helper window owns nothing: what it opens gets its own taskbar entry.
    SetPopupParent(opener && opener->ShowInTaskbar() ? opener : nullptr);
    FModalResult = mrNone;
    FModal = true;
    FModalDone = std::move(done);
    Application->PushModal(this);
    Show();
}

void TForm::EndModal() {
    if (!FModal || !Application) return;
    if (FModalResult == mrNone) FModalResult = mrCancel;
    Application->PopModal(this);
    FModal = false;
    // Without a window manager nobody else would hand the keyboard back, and
    // with one it might pick another program's window as this one goes: so
    // the opener asks for it while this window is still up. The opener may
    // have gone meanwhile (FormRemoved forgets it).
    TForm* opener = FOpener;
    FOpener = nullptr;
    if (opener && opener->Showing()) Application->Stage().ActivateForm(*opener);
    Hide();
    // Last: the callback may free this form.
    TModalDone done = std::move(FModalDone);
    FModalDone = nullptr;
    if (done) done(FModalResult);
}

bool TForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::Close() {
    if (FClosing) return;
    TFlagScope closing(FClosing);
    if (!CloseQuery()) return;
    bool isMain = Application && Application->MainForm() == this;
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) OnClose(this, action);
    if (action == TCloseAction::caNone) return;
    if (FModal) {
        if (FModalResult == mrNone) FModalResult = mrCancel;
        return;
    }
    if (isMain) {
        Application->Terminate();
        Hide();
        return;
    }
    if (action == TCloseAction::caFree)
        Release();
    else
        Hide();
}

void TForm::Release() {
    Hide();
    if (Application) Application->ScheduleFree(this);
}

void TForm::SetWindowRegion(std::optional<TRegion> region) {
    FRegion = std::move(region);
    if (FWindowShown && Application) Application->Stage().ShapeChanged(*this);
    InvalidateRect({0, 0, FWidth, FHeight});
}

bool TForm::HitTest(int clientX, int clientY) const {
    if (clientX < 0 || clientY < 0 || clientX >= FWidth || clientY >= FHeight) return false;
    return !FRegion || FRegion->Contains(clientX, clientY);
}

void TForm::SetActiveControl(TWinControl* c) {
    if (c == FActiveControl) return;
    if (c && (!c->CanFocus() || c->ParentForm() != this)) return;
    TWinControl* old = FActiveControl;
    // Nobody holds the focus while the old control leaves; if its handler
    // hands the focus on, that choice stands and c never enters.
    FActiveControl = nullptr;
    if (old) old->DoExit();
    if (FActiveControl || !c || !c->CanFocus()) return;
    FActiveControl = c;
    c->DoEnter();
}

void TForm::InvalidateRect(const TRect& formRect) {
    TRect r = formRect.Intersect({0, 0, FWidth, FHeight});
    if (r.IsEmpty()) return;
    for (auto& d : FDirty) {
        if (d.Intersect(r) == r) return;
        if (!d.Intersect(r).IsEmpty()) {
            d = d.Union(r);
            return;
        }
    }
    FDirty.push_back(r);
    if (FDirty.size() > 32) {
        TRect all;
        for (auto& d : FDirty) all = all.Union(d);
        FDirty.assign(1, all);
    }
}

void TForm::PaintBackground() {
    TCanvas& c = ControlCanvas();
    c.Brush().Color = FColor;
    c.Brush().Style = TBrushStyle::bsSolid;
    c.FillRect(ClientRect());
    if (OnPaint) OnPaint(this);
}

void TForm::DrawIn(TPixel* pixels) {
    FBackBuffer.UsePixels(pixels, FWidth, FHeight);
    // What was painted and not yet shown lies in the memory left behind.
    FPresent.clear();
    FDirty.clear();
    InvalidateRect({0, 0, FWidth, FHeight});
}

void TForm::PaintDirty() {
    if (FPainting || FDirty.empty()) return;
    if (!Showing()) return;
    // Pixels of its own, unless the backend gave it memory to paint in.
    if (FBackBuffer.Width() != FWidth || FBackBuffer.Height() != FHeight) {
        FBackBuffer.SetSize(FWidth, FHeight);
        InvalidateRect({0, 0, FWidth, FHeight});
    }
    TFlagScope painting(FPainting);
    // Painting can schedule more (a control drawing in its paint handler),
    // so take the list first.
    auto dirty = std::move(FDirty);
    FDirty.clear();
    for (const TRect& r : dirty) {
        // Listed first, so that what is drawn inside it is not listed again.
        AddPresentArea(r);
        PaintTo(r);
    }
}

void TForm::AddPresentArea(const TRect& area) {
    // Each area is one trip to the display server: one that another holds
    // whole would only show the same pixels again.
    if (area.IsEmpty()) return;
    for (const TRect& p : FPresent)
        if (p.Intersect(area) == area) return;
    FPresent.push_back(area);
}

std::vector<TRect> TForm::TakePresentAreas() {
    std::vector<TRect> areas = std::move(FPresent);
    FPresent.clear();
    return areas;
}

void TForm::FormRemoved(TForm* f) {
    if (FOpener == f) FOpener = nullptr;
    if (FPopupParent == f) FPopupParent = nullptr;
}

void TForm::DropPointer(TControl* c) {
    if (Within(FCapture, c)) FCapture = nullptr;
    if (Within(FClickTarget, c)) FClickTarget = nullptr;
    if (Within(FHeld, c)) SetHeld(nullptr);
    if (Within(FHover, c)) SetHover(nullptr);
}

void TForm::ControlRemoved(TControl* c) {
    // The focus goes first, so that a leave handler handing it on is heard.
    if (Within(FActiveControl, c)) FActiveControl = nullptr;
    DropPointer(c);
}

void TForm::ControlFreed(TControl* c) {
    for (TControl** ref : {&FHover, &FCapture, &FHeld, &FClickTarget})
        if (Within(*ref, c)) *ref = nullptr;
    if (Within(FActiveControl, c)) FActiveControl = nullptr;
}

void TForm::ForgetPointer() {
    for (TControl* c : {FHover, FHeld})
        if (c) c->FPointerOver = c->FPointerHeld = false;
    FHover = FCapture = FHeld = FClickTarget = nullptr;
}

void TForm::SetHover(TControl* c) {
    if (c == FHover) return;
    TControl* old = FHover;
    FHover = c;
    if (old) {
        old->FPointerOver = false;
        old->PointerStateChanged(TPointerState::Hover);
        old->MouseLeave();
    }
    // A leave handler may have moved the pointer on.
    if (FHover != c || !c) return;
    c->FPointerOver = true;
    c->PointerStateChanged(TPointerState::Hover);
    c->MouseEnter();
}

void TForm::SetHeld(TControl* c) {
    if (c == FHeld) return;
    TControl* old = FHeld;
    FHeld = c;
    if (old) {
        old->FPointerHeld = false;
        old->PointerStateChanged(TPointerState::Held);
    }
    if (FHeld != c || !c) return;
    c->FPointerHeld = true;
    c->PointerStateChanged(TPointerState::Held);
}

void TForm::HandleMouseMove(TShiftState shift, int x, int y) {
    TControl* target = FCapture;
    if (!target) {
        target = HitTest(x, y) ? ControlAtPos(x, y) : nullptr;
        SetHover(target);
    } else {
        // While captured, enter and leave still follow the pointer.
        TControl* under = HitTest(x, y) ? ControlAtPos(x, y) : nullptr;
        SetHover(under);
    }
    target = FCapture ? FCapture : FHover;
    if (!target) return;
    TPoint p = ToControl(target, x, y);
    target->MouseMove(shift, p.X, p.Y);
}

void TForm::HandleMouseWheel(TShiftState shift, int wheelDelta, int x, int y) {
    if (!HitTest(x, y)) return;
    for (TControl* c = ControlAtPos(x, y); c; c = c->Parent()) {
        TPoint p = ToControl(c, x, y);
        if (c->DoMouseWheel(shift, wheelDelta, p.X, p.Y)) return;
    }
}

void TForm::HandleMouseLeaveWindow() {
    if (!FCapture) SetHover(nullptr);
}

void TForm::HandleMouseDown(TMouseButton button, TShiftState shift, int x, int y, bool doubleClick) {
    if (!HitTest(x, y)) return;
    TControl* target = ControlAtPos(x, y);
    SetHover(target);
    if (!target || FHover != target) return;
    // A press on a windowed control that can take the focus takes it.
    if (auto* w = dynamic_cast<TWinControl*>(target); w && w != this && w->TabStop() && w->CanFocus()) w->SetFocus();
    if (FHover != target) return;
    FCapture = target;
    // The second press of a double click makes no click of its own.
    FClickTarget = button == TMouseButton::mbLeft && !doubleClick ? target : nullptr;
    TPoint p = ToControl(target, x, y);
    if (doubleClick) shift |= ssDouble;
    if (doubleClick && button == TMouseButton::mbLeft) {
        target->DblClick();
        if (FCapture != target) return;  // the handler removed or hid it
    }
    // Only the left button holds a control down; a press of another button
    // elsewhere takes the capture, and with it the hold.
    if (button == TMouseButton::mbLeft)
        SetHeld(target);
    else if (FHeld != target)
        SetHeld(nullptr);
    target->MouseDown(button, shift, p.X, p.Y);
}

void TForm::HandleMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TControl* target = FCapture;
    FCapture = nullptr;
    if (!target) return;
    TPoint p = ToControl(target, x, y);
    bool click =
        button == TMouseButton::mbLeft && FClickTarget == target && HitTest(x, y) && ControlAtPos(x, y) == target;
    // Kept through MouseUp: ControlFreed clears it if the handler frees the target.
    FClickTarget = click ? target : nullptr;
    // Any release ends the capture, and so the hold.
    SetHeld(nullptr);
    target->MouseUp(button, shift, p.X, p.Y);
    click = click && FClickTarget == target;
    FClickTarget = nullptr;
    if (click && target->Showing()) target->Click();
    // The pointer may have left the captured control meanwhile (and a click
    // that closed the form leaves nothing to hover).
    if (Showing() && FHover != (HitTest(x, y) ? ControlAtPos(x, y) : nullptr)) HandleMouseMove(shift, x, y);
}

void TForm::HandleKeyDown(int key, TShiftState shift) {
    if (FKeyPreview || !FActiveControl) KeyDown(key, shift);
    if (key == 0) return;
    if (FActiveControl && FActiveControl->Showing()) FActiveControl->KeyDown(key, shift);
}

void TForm::HandleKeyUp(int key, TShiftState shift) {
    if (FKeyPreview || !FActiveControl) KeyUp(key, shift);
    if (key == 0) return;
    if (FActiveControl && FActiveControl->Showing()) FActiveControl->KeyUp(key, shift);
}

void TForm::HandleKeyPress(char key) {
    if (FKeyPreview || !FActiveControl) KeyPress(key);
    if (key == 0) return;
    if (FActiveControl && FActiveControl->Showing()) FActiveControl->KeyPress(key);
}

}  // namespace qv
