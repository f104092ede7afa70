// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Forward.h"
#include "Geometry.h"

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

// Everything the framework needs from the outside world. The SDL backend
// talks to a real display; the headless one runs a virtual clock for tests.
class IBackend {
public:
    virtual ~IBackend() = default;

    // Milliseconds on the backend's clock.
    virtual std::uint64_t NowMs() = 0;
    // Waits without handling any event, for motion drawn step by step
    // inside one handler.
    virtual void Delay(int ms) {
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    // Waits until an event arrives or timeoutMs passes (negative: no limit),
    // and dispatches what arrived to the application.
    virtual void WaitEvents(TApplication& app, int timeoutMs) = 0;
    // False when no display can be had: windows then never appear.
    virtual bool HasDisplay() = 0;

    // Window life: created when first shown, destroyed with the form.
    virtual void ShowWindow(TForm& form) = 0;
    virtual void HideWindow(TForm& form) = 0;
    virtual void DestroyWindow(TForm& form) = 0;
    // Destroys a hidden form's window while the form lives on; false when
    // the backend keeps it instead.
    virtual bool ReleaseWindow(TForm& form) {
        DestroyWindow(form);
        return true;
    }
    virtual void MoveWindow(TForm& form) = 0;
    virtual void SetWindowShape(TForm& form, const TRegion* shape) = 0;
    virtual void SetWindowTitle(TForm& form, const std::string& utf8Title) = 0;
    // Raises a shown window and gives it the keyboard.
    virtual void ActivateWindow(TForm& form) = 0;
    // The program's icon, in one or more sizes, for every window.
    virtual void SetIcon(const std::vector<TBitmap>& images) = 0;
    // The form's BorderStyle: none is borderless, the others ask the desktop
    // for a framed window whose client area is the form's size.
    virtual void SetWindowBorder(TForm& form) = 0;
    // The form's WindowState: maximized or minimized by the desktop, or back
    // to the normal placement the form's bounds describe.
    virtual void SetWindowState(TForm& form) = 0;
    // Puts the given area of the form's back buffer on the screen.
    virtual void Present(TForm& form, const TRect& area) = 0;

    // A message box answered without a person, as a scripted run does; by
    // default nullopt, and the application shows its own message window.
    virtual std::optional<int> AnswerMessageBox(const std::string& /*text*/, const std::string& /*caption*/,
                                                unsigned /*flags*/) {
        return std::nullopt;
    }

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
};

}  // namespace qv
