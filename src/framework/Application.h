// SPDX-License-Identifier: MIT
#pragma once

#include <signal.h>

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Backend.h"
#include "Bitmap.h"
#include "Component.h"
#include "EventSink.h"
#include "Forward.h"
#include "Keys.h"
#include "Stage.h"

namespace qv {

// What a modal window or a message box gives back when it closes: the
// modal result, or the button pressed (IDOK, IDYES, IDNO, IDCANCEL).
using TModalDone = std::function<void(int result)>;

// The application object: forms, timers, the event loop and the backend.
// There is one at a time, reachable through `Application`. Nothing in it
// ever waits inside a handler: Step does one pass and returns, and a modal
// window or a message box is a state that ends in a callback.
class TApplication : public TComponent, private IEventSink {
public:
    explicit TApplication(std::unique_ptr<IBackend> backend);
    ~TApplication() override;

    IBackend& Backend() { return *FBackend; }
    // Puts the forms' pictures on the screen and routes the windows' pointer.
    TStage& Stage() { return FStage; }
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& t) { FTitle = t; }
    TForm* MainForm() const { return FMainForm; }
    // The program's icon on every window, in the sizes given.
    const std::vector<TBitmap>& Icon() const { return FIcon; }
    void SetIcon(std::vector<TBitmap> images);

    // Creates a form owned by the application; the first one becomes the
    // main form.
    template <class T, class... Args>
    T* CreateForm(Args&&... args) {
        T* form = new T(this, std::forward<Args>(args)...);
        form->AfterConstruction();
        return form;
    }

    // Shows the main form and loops over Step and the backend's wait until
    // the program ends. Returns the exit code: 0, 1 when an error kept the
    // main form from showing, or the code given to TerminateWith.
    int Run();
    // Shows the main form, for a platform that calls Step itself; false
    // when an error kept it from showing: the program then ends with 1 once
    // the error box is answered.
    bool Start();
    // One pass of the loop at the given time on the backend's clock: the
    // events queued, due timers, modal windows that got their result, work
    // posted, the session's end, painting. Returns when it next needs to run
    // (UINT64_MAX: only when an event comes). Never waits.
    std::uint64_t Step(std::uint64_t now);
    void Terminate() { FTerminated = true; }
    // Ends the loop and makes Run return the given code: for a display that
    // turned out unable to show anything.
    void TerminateWith(int exitCode) {
        FExitCode = exitCode;
        FTerminated = true;
    }
    int ExitCode() const { return FExitCode; }
    // Makes SIGTERM, SIGHUP and SIGINT (logout, shutdown, Ctrl+C) end the
    // session: the loop closes the windows from the top, and nothing is
    // asked. The former handlers come back with the application's end.
    void CatchSessionEndSignals();
    // Ends the session as a signal does: for a display that went away, where
    // nobody is left to answer.
    void EndSession() { FSessionEnding = true; }
    // A session-end signal has arrived: windows close without a question and
    // message boxes take their Escape answer at once.
    bool SessionEnding() const { return FSessionEnding; }
    bool Terminated() const { return FTerminated; }
    // Handles what is pending without waiting.
    void ProcessMessages();
    // Runs a task in the next pass, after the current handler.
    void Post(std::function<void()> task);

    // A message box over the active window; returns at once, and done (if
    // given) gets IDOK, IDYES or IDNO when it closes. With nobody to ask
    // (the session ending, no screen), done gets the Escape answer (No or
    // OK) in the next pass.
    void MessageBox(const std::string& text, const std::string& caption, unsigned flags, TModalDone done = nullptr);
    // The standard report of an error that escaped a handler: a line on
    // stderr and an error box, then the program goes on (and then runs, if
    // given, once the box is answered).
    void HandleException(const std::exception_ptr& e, std::function<void()> then = nullptr);
    // Runs a handler, turning an escaping exception into the error report.
    void Guard(const std::function<void()>& f);

    // Input for a form, in its client coordinates.
    void DispatchMouseDown(TForm& form, TMouseButton button, TShiftState shift, int x, int y);
    void DispatchMouseUp(TForm& form, TMouseButton button, TShiftState shift, int x, int y);
    void DispatchMouseMove(TForm& form, TShiftState shift, int x, int y);
    void DispatchMouseLeave(TForm& form);
    void DispatchMouseWheel(TForm& form, TShiftState shift, int wheelDelta, int x, int y);
    void DispatchKeyDown(TForm& form, int key, TShiftState shift);
    void DispatchKeyUp(TForm& form, int key, TShiftState shift);
    void DispatchKeyPress(TForm& form, char key);
    void DispatchCloseRequest(TForm& form);
    // Shown forms, bottom first; the last is the topmost.
    const std::vector<TForm*>& Forms() const { return FForms; }
    // The topmost shown form under a screen point, honouring window shapes.
    TForm* FormAtScreen(int x, int y) const;
    TForm* ActiveForm() const;
    // True when input to this form is blocked by a modal form above it.
    bool Blocked(const TForm& form) const;
    // The form that gets a key sent to this one.
    TForm* KeyTarget(TForm& form);

    // Timers and forms register themselves.
    void AddTimer(TTimer* t);
    void RemoveTimer(TTimer* t);
    void FireDueTimers(std::uint64_t now);
    // When the next armed timer is due (UINT64_MAX: none).
    std::uint64_t NextTimerDue() const;
    void AddForm(TForm* f);
    void RemoveForm(TForm* f);
    void FormShown(TForm* f);
    void FormHidden(TForm* f);
    void PushModal(TForm* f) { FModalStack.push_back(f); }
    void PopModal(TForm* f);
    void ScheduleFree(TForm* f);
    void FreeScheduled();
    void PaintAll();

    int DoubleClickTime() const { return 500; }

private:
    // Once a session-end signal has come: closes the topmost window, one a
    // pass, and ends the loop when nothing is left or a window stays.
    void CloseForSessionEnd();
    // Modal windows given their result close, and their callbacks run.
    void EndFinishedModals();
    void RunPosted();
    // IEventSink: queued, handled in the next pass.
public:
    enum class TEventKind { Move, Press, Release, Wheel, Leave, KeyDown, KeyUp, Char, Expose, Close, Place, State };

private:
    struct TEvent {
        TEventKind Kind = TEventKind::Move;
        TWindowId Window = 0;
        TShiftState Shift = 0;
        TMouseButton Button = TMouseButton::mbLeft;
        int X = 0, Y = 0;
        int Value = 0;  // the key, or the wheel's delta
        char Ch = 0;
        TRect Bounds;
        TWindowState State = TWindowState::wsNormal;
    };
    void Queue(TEvent e);
    static TEvent Event(TEventKind kind, TWindowId window, TShiftState shift = 0, int x = 0, int y = 0);
    void Handle(const TEvent& e);
    void PointerMoved(TWindowId window, TShiftState shift, int x, int y) override;
    void PointerPressed(TWindowId window, TMouseButton button, TShiftState shift, int x, int y) override;
    void PointerReleased(TWindowId window, TMouseButton button, TShiftState shift, int x, int y) override;
    void PointerWheel(TWindowId window, TShiftState shift, int wheelDelta, int x, int y) override;
    void PointerLeft(TWindowId window) override;
    void KeyPressed(TWindowId window, int key, TShiftState shift) override;
    void KeyReleased(TWindowId window, int key, TShiftState shift) override;
    void CharTyped(TWindowId window, char ch) override;
    void Exposed(TWindowId window) override;
    void CloseRequested(TWindowId window) override;
    void Placed(TWindowId window, const TRect& bounds) override;
    void StateChanged(TWindowId window, TWindowState state) override;
    void SessionEnded() override { FSessionEnding = true; }
    void DisplayUnusable() override { TerminateWith(1); }

    std::unique_ptr<IBackend> FBackend;
    TStage FStage;
    std::string FTitle;
    std::vector<TBitmap> FIcon;
    TForm* FMainForm = nullptr;
    bool FTerminated = false;
    int FExitCode = 0;
    bool FCatchingSignals = false;
    struct sigaction FFormerSignalActions[3] = {};
    bool FSessionEnding = false;
    TForm* FSessionCloseAsked = nullptr;
    bool FHandlingException = false;
    std::vector<TTimer*> FTimers;
    std::vector<TForm*> FAllForms;
    std::vector<TForm*> FForms;
    std::vector<TForm*> FModalStack;
    std::vector<TForm*> FToFree;
    std::deque<TEvent> FEvents;
    std::deque<std::function<void()>> FPosted;
    // Double-click detection.
    TForm* FLastClickForm = nullptr;
    std::uint64_t FLastClickTime = 0;
    int FLastClickX = 0, FLastClickY = 0;
    TMouseButton FLastClickButton = TMouseButton::mbLeft;
};

// The running application, or null.
extern TApplication* Application;

}  // namespace qv
