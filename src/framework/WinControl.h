// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "Control.h"

namespace qv {

// A control with a surface of its own, children and the keyboard focus.
// Windowed children are composed above the graphic ones, as separate windows
// would be.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    bool IsWindowed() const override { return true; }

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int index) const { return FControls.at(static_cast<std::size_t>(index)); }
    // The visible, enabled control under (x, y) in client coordinates,
    // searching children topmost first; this control when none is.
    TControl* ControlAtPos(int x, int y);

    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool v) { FTabStop = v; }
    virtual bool CanFocus() const;
    bool Focused() const;
    // Takes the keyboard focus within the form.
    virtual void SetFocus();

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    virtual void KeyDown(int& key, TShiftState shift);
    virtual void KeyUp(int& key, TShiftState shift);
    virtual void KeyPress(char& key);
    // Focus arrives and leaves.
    virtual void DoEnter();
    virtual void DoExit();

    void PaintTo(const TRect& formClip) override;
    void BringChildToFront(TControl* c);
    void SendChildToBack(TControl* c);

protected:
    // Fills the background before children are drawn.
    virtual void PaintBackground();
    // Where in the client area the child may show: all of it, unless the
    // control keeps a part for itself.
    virtual TRect ChildArea(const TControl& child) const;

private:
    friend class TControl;
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);

    std::vector<TControl*> FControls;
    bool FTabStop = false;
};

}  // namespace qv
