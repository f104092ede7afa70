// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/Backend.h"
#include "framework/Bitmap.h"
#include "framework/Form.h"
#include "framework/Keys.h"

namespace qv {

class TMessageForm;

// The backend for tests: a virtual clock, windows that are pixels in
// memory, injected input, message boxes answered as they appear and a
// settable screen. Nothing reaches a real display.
class THeadlessBackend : public IBackend {
public:
    struct TAskedBox {
        std::string Text;
        std::string Caption;
        unsigned Flags;
        int Answer;  // 0 while a test answers it itself
    };

    // --- what tests set up and read back
    // Answers for the next message boxes, in order, given as each box
    // appears; when none is queued the box takes its Escape choice (No,
    // Cancel or OK), unless LeaveBoxesOpen.
    std::deque<int> MessageBoxAnswers;
    // Every box shown, in order.
    std::vector<TAskedBox> MessageBoxesAsked;
    // Leaves unscripted boxes up for the test to answer through their keys
    // or buttons.
    bool LeaveBoxesOpen = false;
    // Run waits on the virtual clock; with nothing left to wait for, or once
    // it has waited this long, it is told to end.
    std::uint64_t RunBudgetMs = 600000;
    bool Stalled = false;
    TPoint Screen{1024, 768};
    std::vector<TDisplayMode> Modes{{1024, 768, 32, 60}};
    TDisplayChangeResult TestResult = TDisplayChangeResult::Successful;
    // A display that fails the switch after a good test, as a real one may.
    bool RefuseApply = false;
    // A desktop that switches no modes (Wayland): a window covering an
    // applied mode covers the screen as it is, and windows of the program's
    // own over a full-screen one would go astray.
    bool SwitchesModes = true;
    // Windows the forms may paint straight into, as SDL's are; by default
    // every frame is copied into them.
    bool SharedPixels = false;
    // What a window's new pixels hold before anything is drawn there: black
    // by default, though a real display promises nothing.
    TPixel FreshPixel = 0;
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

    // What the desktop was last told about a window, and what it shows.
    struct TWindowRecord {
        bool Shown = false;
        TFormBorderStyle Border = TFormBorderStyle::bsNone;
        TWindowState State = TWindowState::wsNormal;
        std::string Title;
        TRect Bounds;
        bool InTaskbar = true;
        TWindowId Owner = 0;
        bool Fullscreen = false;
        // A region cuts the window's shape.
        bool Shaped = false;
        // The window's pixels, as last presented.
        TBitmap Pixels;
        bool Fresh = true;
        // The pixels before the window changed size: a form may still paint
        // in them until it next asks for the window's, as with SDL.
        TBitmap Retired;
    };
    // Null until the form's window has been made (an inset form has none).
    const TWindowRecord* Window(const TForm& form) const;
    const TWindowRecord* WindowById(TWindowId window) const;
    // What a person does through the window manager: moving or resizing the
    // window in its normal state, maximizing, minimizing or restoring it.
    void UserPlaces(TForm& form, const TRect& bounds);
    void UserSetsState(TForm& form, TWindowState state);

    // Advances the virtual clock by ms, running the loop's pass at each
    // timer's moment, as the real loop does.
    void Advance(std::uint64_t ms);
    // Runs a pass now: queued events, posted work, painting; and answers the
    // boxes that appeared.
    void Flush();
    // Time passes with the loop busy elsewhere: nothing fires until it runs.
    void PassTime(std::uint64_t ms) { FNow += ms; }

    // Input straight to a form, in its client coordinates.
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

    // Input as the platform reports it, at a point of a form's window (in
    // the window's pixels), routed by the stage: to the form, or to a form
    // drawn inset in its window.
    void PointerMove(TForm& windowForm, int x, int y);
    void PointerClick(TForm& windowForm, int x, int y, TMouseButton button = TMouseButton::mbLeft);
    // Where events are reported: for tests that drive the loop themselves.
    IEventSink& Events() const { return *Sink(); }
    // The message box up now, topmost, or null.
    TMessageForm* OpenBox() const;

    // --- IBackend
    std::uint64_t NowMs() override { return FNow; }
    // Time passes on the virtual clock until the wait's end.
    void WaitEvents(int timeoutMs) override;
    bool HasDisplay() override { return Display; }
    TWindowId CreateWindow(const TWindowDesc& desc) override;
    void DestroyWindow(TWindowId window) override { FWindows.erase(window); }
    void ShowWindow(TWindowId window, TWindowId owner) override;
    void HideWindow(TWindowId window) override;
    void PlaceWindow(TWindowId window, const TRect& bounds) override;
    void SetWindowShape(TWindowId window, const TRegion* shape) override {
        if (TWindowRecord* w = Find(window)) w->Shaped = shape != nullptr;
    }
    void SetWindowTitle(TWindowId window, const std::string& utf8Title) override;
    void SetWindowBorder(TWindowId window, TFormBorderStyle border) override;
    void SetWindowState(TWindowId window, TWindowState state) override;
    void ActivateWindow(TWindowId window) override;
    bool IsFullscreen(TWindowId window) override;
    bool StacksWindows() override { return SwitchesModes; }
    void SetIcon(const std::vector<TBitmap>&) override {}
    TWindowPixels WindowPixels(TWindowId window) override;
    void PresentWindow(TWindowId window, const TRect& area) override;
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
    // Every area put on the screen, in order, for tests to read and clear.
    std::vector<TRect> Presented;

private:
    TApplication& App();
    TWindowRecord* Find(TWindowId window);
    // The window's size on the screen: the screen itself where it covers an
    // applied mode on a desktop that switches none, or where it is a
    // borderless window maximized. A shown window whose size changed is
    // drawn again, as a real one reports.
    void Fit(TWindowId id, TWindowRecord& w);
    // Records the boxes that appeared and answers them; true when any was
    // answered (another pass then closes it).
    bool AnswerBoxes();
    std::uint64_t FNow = 0;
    std::uint64_t FWaited = 0;
    int FPresentCount = 0;
    TWindowId FNextId = 1;
    std::map<TWindowId, TWindowRecord> FWindows;
    std::set<const TMessageForm*> FSeenBoxes;
};

}  // namespace qv
