// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "Geometry.h"
#include "Keys.h"
#include "WindowTypes.h"

namespace qv {

// What the platform reports, in a window's own pixels: the one way events
// come in. The application queues them and handles them in its next pass.
// A window id of 0 stands for the window that has the keyboard.
class IEventSink {
public:
    virtual ~IEventSink() = default;

    virtual void PointerMoved(TWindowId window, TShiftState shift, int x, int y) = 0;
    virtual void PointerPressed(TWindowId window, TMouseButton button, TShiftState shift, int x, int y) = 0;
    virtual void PointerReleased(TWindowId window, TMouseButton button, TShiftState shift, int x, int y) = 0;
    // Notches of the wheel times 120, positive away from the user.
    virtual void PointerWheel(TWindowId window, TShiftState shift, int wheelDelta, int x, int y) = 0;
    virtual void PointerLeft(TWindowId window) = 0;
    virtual void KeyPressed(TWindowId window, int key, TShiftState shift) = 0;
    virtual void KeyReleased(TWindowId window, int key, TShiftState shift) = 0;
    // A character typed, in Windows-1252.
    virtual void CharTyped(TWindowId window, char ch) = 0;
    // The window's pixels were lost or changed size: all of it is drawn again.
    virtual void Exposed(TWindowId window) = 0;
    virtual void CloseRequested(TWindowId window) = 0;
    // The desktop moved or resized the window in its normal state.
    virtual void Placed(TWindowId window, const TRect& bounds) = 0;
    // The desktop maximized, minimized or restored it.
    virtual void StateChanged(TWindowId window, TWindowState state) = 0;
    // Nobody is left to answer: the session ends (the display went away).
    virtual void SessionEnded() = 0;
    // The display turned out unable to show anything: the program ends with 1.
    virtual void DisplayUnusable() = 0;
};

}  // namespace qv
