// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "EventSink.h"
#include "Forward.h"
#include "Geometry.h"
#include "WindowTypes.h"

namespace qv {

struct TDisplayMode {
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 32;
    int RefreshRate = 60;
};

enum class TDisplayChangeResult { Successful, RestartRequired, Failed };

struct TTimeOfDay {
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Hundredths = 0;
};

// Message box flags and answers of the classic desktop platform.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// A window's pixels: Width × Height, row after row, valid until the next
// call for the same window. Fresh memory holds nothing of the picture yet.
struct TWindowPixels {
    TPixel* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    bool Fresh = false;
    // A form may paint straight into them, not only have them copied in.
    bool Shared = false;
};

// What a new window is: its client area on the screen and how the desktop
// treats it.
struct TWindowDesc {
    TRect Bounds;
    std::string Title;  // UTF-8
    TFormBorderStyle Border = TFormBorderStyle::bsNone;
    // Helpers and owned windows have no taskbar entry of their own.
    bool InTaskbar = true;
    const TRegion* Shape = nullptr;
};

// What the framework asks of the platform: windows and their pixels, the
// screen and its modes, a clock and a wait, the clipboard, addresses. What
// happens out there comes back through the sink alone. The SDL backend
// talks to a real display; the headless one runs a virtual clock for tests.
class IBackend {
public:
    virtual ~IBackend() = default;

    // Where events go; set by the application once.
    void SetSink(IEventSink* sink) { FSink = sink; }

    // Milliseconds on the backend's clock.
    virtual std::uint64_t NowMs() = 0;
    // Waits until an event arrives or timeoutMs passes (negative: no limit),
    // and reports what arrived to the sink.
    virtual void WaitEvents(int timeoutMs) = 0;
    // False when no display can be had: windows then never appear.
    virtual bool HasDisplay() = 0;

    // A hidden window; 0 when none can be made.
    virtual TWindowId CreateWindow(const TWindowDesc& desc) = 0;
    virtual void DestroyWindow(TWindowId window) = 0;
    // Whether a hidden window can go while the program runs; where not, it
    // stays hidden instead.
    virtual bool CanReleaseWindows() { return true; }
    // Shows the window above its owner (0: none), raised, with the keyboard.
    virtual void ShowWindow(TWindowId window, TWindowId owner) = 0;
    virtual void HideWindow(TWindowId window) = 0;
    // Puts the client area there. A borderless window covering the screen of
    // an applied display mode is full screen.
    virtual void PlaceWindow(TWindowId window, const TRect& bounds) = 0;
    virtual void SetWindowShape(TWindowId window, const TRegion* shape) = 0;
    virtual void SetWindowTitle(TWindowId window, const std::string& utf8Title) = 0;
    virtual void SetWindowBorder(TWindowId window, TFormBorderStyle border) = 0;
    // Maximized or minimized by the desktop, or back to its normal placement.
    virtual void SetWindowState(TWindowId window, TWindowState state) = 0;
    // Raises a shown window and gives it the keyboard.
    virtual void ActivateWindow(TWindowId window) = 0;
    // Covers the screen in full-screen mode.
    virtual bool IsFullscreen(TWindowId window) = 0;
    // Whether a window of its own over a full-screen one shows where the
    // program puts it and hands the keyboard back when it goes.
    virtual bool StacksWindows() { return true; }
    // The program's icon, in one or more sizes, for every window.
    virtual void SetIcon(const std::vector<TBitmap>& images) = 0;

    // The window's pixels now (none while it has none to give).
    virtual TWindowPixels WindowPixels(TWindowId window) = 0;
    // Puts an area of the window's pixels on the screen.
    virtual void PresentWindow(TWindowId window, const TRect& area) = 0;

    virtual void SetClipboardText(const std::string& utf8) = 0;
    virtual bool OpenAddress(const std::string& address) = 0;

    // The screen as the player sees it now.
    virtual TPoint ScreenSize() = 0;
    virtual int ScreenBitsPerPixel() { return 32; }
    virtual std::optional<TDisplayMode> DisplayMode(int index) = 0;
    virtual TDisplayChangeResult TestDisplayMode(int width, int height) = 0;
    // The mode is the screen's once a window covering it (at 0, 0, of the
    // mode's size) is shown; until then the screen stays as it is.
    virtual bool ApplyDisplayMode(int width, int height) = 0;
    virtual void RestoreDisplayMode() = 0;

    virtual TTimeOfDay TimeOfDay() = 0;

protected:
    IEventSink* Sink() const { return FSink; }

private:
    IEventSink* FSink = nullptr;
};

}  // namespace qv
