// SPDX-License-Identifier: MIT
#pragma once

#include <signal.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Backend.h"
#include "Bitmap.h"
#include "Component.h"
#include "Forward.h"
#include "Keys.h"

namespace qv {

// The application object: forms, timers, the message loop and the backend.
// There is one at a time, reachable through `Application`.
class TApplication : public TComponent {
public:
    explicit TApplication(std::unique_ptr<IBackend> backend);
    ~TApplication() override;

    IBackend& Backend() { return *FBackend; }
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

    // Shows the main form and runs the loop until it closes. Returns the
    // exit code: 0, 1 when an error kept the main form from showing, or the
    // code given to TerminateWith.
    int Run();
    void Terminate() { FTerminated = true; }
    // Ends the loop and makes Run return the given code: for a display that
    // turned out unable to show anything.
    void TerminateWith(int exitCode) {
        FExitCode = exitCode;
        FTerminated = true;
    }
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
    // One pass of the loop: due timers, pending frees, painting, then waits
    // for events at most until the next timer is due.
    void HandleMessage();
    // Handles what is pending without waiting.
    void ProcessMessages();

    // Modal message box; returns IDOK, IDYES, IDNO or IDCANCEL.
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags);
    // The standard report of an error that escaped a handler: a line on
    // stderr and an error box, then the program goes on.
    void HandleException(const std::exception_ptr& e);
    // Runs a handler, turning an escaping exception into the error report.
    void Guard(const std::function<void()>& f);

    // Input from the backend, in the form's client coordinates.
    void DispatchMouseDown(TForm& form, TMouseButton button, TShiftState shift, int x, int y);
    void DispatchMouseUp(TForm& form, TMouseButton button, TShiftState shift, int x, int y);
    void DispatchMouseMove(TForm& form, TShiftState shift, int x, int y);
    void DispatchMouseLeave(TForm& form);
    void DispatchMouseWheel(TForm& form, TShiftState shift, int wheelDelta, int x, int y);
    void DispatchKeyDown(TForm& form, int key, TShiftState shift);
    void DispatchKeyUp(TForm& form, int key, TShiftState shift);
    void DispatchKeyPress(TForm& form, char key);
    void DispatchCloseRequest(TForm& form);
    void DispatchExpose(TForm& form);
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
    void FireDueTimers();
    // Milliseconds until the next armed timer is due (-1: none).
    int MsUntilNextTimer();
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

    std::unique_ptr<IBackend> FBackend;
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
    // Double-click detection.
    TForm* FLastClickForm = nullptr;
    std::uint64_t FLastClickTime = 0;
    int FLastClickX = 0, FLastClickY = 0;
    TMouseButton FLastClickButton = TMouseButton::mbLeft;
};

// The running application, or null.
extern TApplication* Application;

}  // namespace qv
