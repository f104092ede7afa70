// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Canvas.h"
#include "Color.h"
#include "Component.h"
#include "Font.h"
#include "Forward.h"
#include "Geometry.h"
#include "Keys.h"

namespace qv {

using TMouseEvent = std::function<void(TComponent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TComponent* Sender, TShiftState Shift, int X, int Y)>;
// Setting Key to 0 marks the key consumed.
using TKeyEvent = std::function<void(TComponent* Sender, int& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TComponent* Sender, char& Key)>;

// The two parts of the pointer's state that a form keeps for each control.
enum class TPointerState { Hover, Held };

// A visible element with bounds inside a parent. Painting goes to the owning
// form's back buffer: Invalidate schedules it, Repaint does it now.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);
    // The form this control is shown in, if any.
    TForm* ParentForm() const;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    virtual TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible itself and every parent up to a visible form.
    bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool v);

    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& h) { FHint = h; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool v) { FShowHint = v; }
    int Cursor() const { return FCursor; }
    void SetCursor(int c) { FCursor = c; }
    const std::string& Caption() const { return FCaption; }
    virtual void SetCaption(const std::string& c);
    TColor Color() const { return FColor; }
    virtual void SetColor(TColor c);
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    virtual void SetFont(const TFont& f);

    // Top-left of the control in its form's client coordinates.
    TPoint FormOrigin() const;
    TPoint ClientToForm(TPoint p) const;
    // The part of the form's back buffer this control may draw on.
    TRect VisibleFormRect() const;

    virtual void Invalidate();
    virtual void Repaint();
    void Refresh() { Repaint(); }
    void Update();
    // Called with the canvas prepared (origin at the control, clipped).
    virtual void Paint() {}
    // Paints this control (and for windowed controls its children) inside
    // the given form rectangle; used by the form's compositor.
    virtual void PaintTo(const TRect& formClip);

    virtual void BringToFront();
    virtual void SendToBack();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // Input entry points, called by the application's dispatcher.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void Click();
    virtual void DblClick();
    // A turn of the mouse wheel over the control: wheelDelta is 120 a notch,
    // positive away from the user. True when the control used it; otherwise
    // its parent is offered it.
    virtual bool DoMouseWheel(TShiftState, int /*wheelDelta*/, int /*x*/, int /*y*/) { return false; }

    // Windowed controls hold a surface and children and can take the focus.
    virtual bool IsWindowed() const { return false; }

    // The pointer's state, kept by the form: the pointer is over the control,
    // and the left button went down on it and is not up yet. Hiding,
    // disabling or freeing the control (or a parent) drops both.
    bool Hover() const { return FPointerOver; }
    bool Pressed() const { return FPointerHeld; }

protected:
    // The form changed one part of the pointer's state; a control redraws
    // here whatever shows it. Runs before the event of the same moment
    // (OnMouseEnter, OnMouseDown, OnMouseUp, OnMouseLeave). For looks only:
    // it must not free the control.
    virtual void PointerStateChanged(TPointerState) {}

    // The canvas for this control: the form's back buffer with the origin at
    // the control and the clip at its visible bounds; nothing when hidden.
    TCanvas& ControlCanvas();
    // Readies the canvas for a paint pass inside the form rectangle: clip,
    // origin and fresh pen, brush and font. Returns the visible part.
    TRect BeginPaint(const TRect& formClip);
    // Origin at the control, clip at the given form rectangle.
    void AimCanvas(const TRect& formClip);
    virtual void BoundsChanged() {}
    virtual void VisibleChanged() {}
    virtual void FontChanged() { Invalidate(); }
    void InvalidateFormRect(const TRect& formRect);

    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    std::string FHint;
    bool FShowHint = false;
    int FCursor = 0;
    std::string FCaption;
    TColor FColor = clBtnFace;
    TFont FFont;

private:
    friend class TForm;

    TWinControl* FParent = nullptr;
    bool FPointerOver = false;
    bool FPointerHeld = false;
    std::unique_ptr<TBitmap> FNoSurface;
    std::unique_ptr<TCanvas> FCanvas;
    TBitmap* FCanvasTarget = nullptr;
};

// A new control of type T owned by owner, named, on parent, at the given
// bounds: one line of a window's layout.
template <class T>
T* CreateControl(TComponent* owner, TWinControl* parent, const std::string& name, int left, int top, int width,
                 int height) {
    auto* control = new T(owner);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

}  // namespace qv
