// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/Backend.h"
#include "framework/Form.h"
#include "framework/Keys.h"

namespace qv {

// The backend for tests: a virtual clock, injected input, scripted message
// box answers and a settable screen. Nothing reaches a real display.
class THeadlessBackend : public IBackend {
public:
    struct TAskedBox {
        std::string Text;
        std::string Caption;
        unsigned Flags;
        int Answer;
    };

    // --- what tests set up and read back
    // Answers for the next message boxes, in order; when none is queued the
    // box is answered with its Escape choice (No or OK).
    std::deque<int> MessageBoxAnswers;
    std::vector<TAskedBox> MessageBoxesAsked;
    // Lets the framework show its own message window instead, a modal window
    // the script answers like any other; such boxes are not recorded.
    bool ShowMessageWindows = false;
    // Steps the application loop runs when it would wait (for modal loops and
    // Run); when none is left the loop is told to end.
    std::deque<std::function<void()>> Script;
    bool Stalled = false;
    TPoint Screen{1024, 768};
    std::vector<TDisplayMode> Modes{{1024, 768, 32, 60}};
    TDisplayChangeResult TestResult = TDisplayChangeResult::Successful;
    // A display that fails the switch after a good test, as a real one may.
    bool RefuseApply = false;
    // The mode last applied, and whether a window covering it has shown, so
    // that the screen has switched.
    std::optional<TPoint> AppliedMode;
    bool ModeOnScreen = false;
    int ApplyCount = 0;
    int RestoreCount = 0;
    TTimeOfDay Time{12, 0, 0, 0};
    std::string Clipboard;
    std::vector<std::string> OpenedAddresses;
    bool Display = true;
    // Windows given the keyboard through ActivateWindow, in order.
    std::vector<TForm*> Activated;
    // Milliseconds the program spent in Delay; the clock moved on by as much.
    std::uint64_t DelayedMs = 0;

    // What the desktop was last told about a form's window.
    struct TWindowRecord {
        bool Shown = false;
        TFormBorderStyle Border = TFormBorderStyle::bsNone;
        TWindowState State = TWindowState::wsNormal;
        std::string Title;
    };
    // Null until the form's window has been shown.
    const TWindowRecord* Window(const TForm& form) const;
    // What a person does through the window manager: moving or resizing the
    // window in its normal state, maximizing, minimizing or restoring it.
    void UserPlaces(TForm& form, const TRect& bounds);
    void UserSetsState(TForm& form, TWindowState state);

    // Advances the virtual clock by ms, firing due timers in order and
    // painting after each step, as the real loop does.
    void Advance(std::uint64_t ms);
    // Paints and presents whatever is pending.
    void Flush();

    // Input in a form's client coordinates.
    void MouseDown(TForm& form, int x, int y, TMouseButton button = TMouseButton::mbLeft, TShiftState shift = 0);
    void MouseUp(TForm& form, int x, int y, TMouseButton button = TMouseButton::mbLeft, TShiftState shift = 0);
    void MouseMove(TForm& form, int x, int y, TShiftState shift = 0);
    void ClickAt(TForm& form, int x, int y, TMouseButton button = TMouseButton::mbLeft);
    // Notches of the wheel at (x, y): positive turns it away from the user.
    void MouseWheel(TForm& form, int x, int y, int notches, TShiftState shift = 0);
    void DoubleClickAt(TForm& form, int x, int y);
    // Input in screen coordinates reaches the topmost form there, honouring
    // window shapes; returns the form hit, or null.
    TForm* ClickAtScreen(int x, int y, TMouseButton button = TMouseButton::mbLeft);
    // Key down, the character it types (if any) and key up, to the active form.
    void KeyHit(int vk, TShiftState shift = 0);
    void KeyHit(TForm& form, int vk, TShiftState shift = 0);
    void TypeText(TForm& form, const std::string& text);

    // --- IBackend
    std::uint64_t NowMs() override { return FNow; }
    // Time passes, but no timer fires until the loop runs again.
    void Delay(int ms) override;
    void WaitEvents(TApplication& app, int timeoutMs) override;
    bool HasDisplay() override { return Display; }
    void ShowWindow(TForm& form) override;
    void HideWindow(TForm& form) override;
    void DestroyWindow(TForm& form) override { FWindows.erase(&form); }
    void MoveWindow(TForm& form) override;
    void SetWindowShape(TForm&, const TRegion*) override {}
    void ActivateWindow(TForm& form) override { Activated.push_back(&form); }
    void SetIcon(const std::vector<TBitmap>&) override {}
    void SetWindowTitle(TForm& form, const std::string& utf8Title) override;
    void SetWindowBorder(TForm& form) override;
    void SetWindowState(TForm& form) override;
    void Present(TForm&, const TRect&) override { ++FPresentCount; }
    void SetClipboardText(const std::string& utf8) override { Clipboard = utf8; }
    bool OpenAddress(const std::string& address) override {
        OpenedAddresses.push_back(address);
        return true;
    }
    TPoint ScreenSize() override { return AppliedMode && ModeOnScreen ? *AppliedMode : Screen; }
    std::optional<TDisplayMode> DisplayMode(int index) override;
    TDisplayChangeResult TestDisplayMode(int, int) override { return TestResult; }
    bool ApplyDisplayMode(int width, int height) override;
    void RestoreDisplayMode() override;
    TTimeOfDay TimeOfDay() override { return Time; }

    int PresentCount() const { return FPresentCount; }

    // Answers from MessageBoxAnswers and records the box.
    std::optional<int> AnswerMessageBox(const std::string& text, const std::string& caption, unsigned flags) override;

private:
    TApplication& App();
    void SwitchWhenCovered(TForm& form);
    std::uint64_t FNow = 0;
    int FPresentCount = 0;
    std::map<const TForm*, TWindowRecord> FWindows;
};

}  // namespace qv
