// SPDX-License-Identifier: MIT
#include "Application.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "Cp1252.h"
#include "Form.h"
#include "MessageForm.h"
#include "Timer.h"

namespace qv {

// Set by the constructor and cleared by the destructor only while it still points at that same
// application, so a newer one is never unset by an older one's teardown.
TApplication* Application = nullptr;

namespace {

// The order here matches FFormerSignalActions: both loops index the two side by side, three
// entries each.
constexpr int kSessionEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Set by the handler, read by the loop: a flag is all a handler can safely
// leave behind.
volatile std::sig_atomic_t gSessionEndSignal = 0;

// Stores only the signal number; CloseForSessionEnd reads it on the next Step, outside the
// handler.
void NoteSessionEnd(int signal) { gSessionEndSignal = signal; }

}  // namespace

// The stage is built over the backend just moved in, and the backend's sink is pointed here so
// that its pointer, key and window callbacks land in this object's event queue.
TApplication::TApplication(std::unique_ptr<IBackend> backend)
    : TComponent(nullptr), FBackend(std::move(backend)), FStage(*FBackend) {
    Application = this;
    FBackend->SetSink(this);
}

// Order matters: components and scheduled forms go first, while the backend still has this sink
// and the signal actions are still in place.
TApplication::~TApplication() {
    // Forms and timers look the application up while they are destroyed.
    DestroyComponents();
    FreeScheduled();
    FBackend->SetSink(nullptr);
    // Puts back the actions saved by CatchSessionEndSignals, in the same index order.
    if (FCatchingSignals)
        for (int i = 0; i < 3; ++i) sigaction(kSessionEndSignals[i], &FFormerSignalActions[i], nullptr);
    if (Application == this) Application = nullptr;
}

void TApplication::SetIcon(std::vector<TBitmap> images) {
    FIcon = std::move(images);
    FBackend->SetIcon(FIcon);
}

// A second call does nothing, so the saved former actions are never overwritten with this handler.
// Any signal noted earlier is forgotten; SA_RESTART lets system calls the signal interrupts carry
// on.
void TApplication::CatchSessionEndSignals() {
    if (FCatchingSignals) return;
    gSessionEndSignal = 0;
    struct sigaction action {};
    action.sa_handler = NoteSessionEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) sigaction(kSessionEndSignals[i], &action, &FFormerSignalActions[i]);
    FCatchingSignals = true;
}

// Runs once per Step. The first noted signal latches FSessionEnding, so later passes keep closing
// windows. Example: a message box over the main form; one pass closes the box, a later one asks
// the main form, and if that form is still on top afterwards, the program ends.
void TApplication::CloseForSessionEnd() {
    if (!FSessionEnding) {
        if (!FCatchingSignals || !gSessionEndSignal) return;
        FSessionEnding = true;
    }
    // One window a pass, from the top: a message box first, then the window
    // that asked it, down to the main form. A modal window already given its
    // result is on its way out.
    TForm* top = ActiveForm();
    // EndFinishedModals takes it off the stack on a later pass; asking it again would count as a
    // refusal.
    if (top && top->Modal() && top->ModalResult() != mrNone) return;
    // Nothing left, or a window that stayed open when asked: end all the same.
    if (!top || top == FSessionCloseAsked) {
        Terminate();
        return;
    }
    FSessionCloseAsked = top;
    // Inside Guard, an exception from the close is reported and the pass goes on.
    Guard([&] { top->Close(); });
}

// The first form added becomes the main form.
void TApplication::AddForm(TForm* f) {
    FAllForms.push_back(f);
    if (!FMainForm) FMainForm = f;
}

// Every list that can hold the form is purged so none keeps a dangling pointer; the other forms
// are then told, and f is no longer among them.
void TApplication::RemoveForm(TForm* f) {
    std::erase(FAllForms, f);
    std::erase(FForms, f);
    std::erase(FModalStack, f);
    std::erase(FToFree, f);
    if (FLastClickForm == f) FLastClickForm = nullptr;
    if (FSessionCloseAsked == f) FSessionCloseAsked = nullptr;
    if (FMainForm == f) FMainForm = nullptr;
    for (TForm* other : FAllForms) other->FormRemoved(f);
}

// Erasing and appending moves the form to the end; FForms runs bottom to top, which ActiveForm,
// FormAtScreen and Blocked rely on.
void TApplication::FormShown(TForm* f) {
    std::erase(FForms, f);
    FForms.push_back(f);
}

void TApplication::FormHidden(TForm* f) { std::erase(FForms, f); }

void TApplication::PopModal(TForm* f) { std::erase(FModalStack, f); }

// Duplicates are dropped, so a form released twice is deleted once.
void TApplication::ScheduleFree(TForm* f) {
    if (std::find(FToFree.begin(), FToFree.end(), f) == FToFree.end()) FToFree.push_back(f);
}

// Each entry is popped before its delete, as the destructor runs RemoveForm, which erases from
// FToFree too.
void TApplication::FreeScheduled() {
    while (!FToFree.empty()) {
        TForm* f = FToFree.back();
        FToFree.pop_back();
        delete f;
    }
}

void TApplication::AddTimer(TTimer* t) { FTimers.push_back(t); }

void TApplication::RemoveTimer(TTimer* t) { std::erase(FTimers, t); }

// UINT64_MAX when no timer is armed; Run turns that into an endless wait.
std::uint64_t TApplication::NextTimerDue() const {
    std::uint64_t next = UINT64_MAX;
    for (TTimer* t : FTimers)
        if (t->Armed()) next = std::min(next, t->DueAt());
    return next;
}

// At most 1000 firings per Step, so a timer re-armed to be due again at once cannot hold the loop
// forever. With equal due times, the one earlier in FTimers fires first, since the test is strict.
void TApplication::FireDueTimers(std::uint64_t now) {
    // Fire in order of due time; a handler may create, free or re-arm
    // timers, so pick the next one afresh each time.
    for (int guard = 0; guard < 1000; ++guard) {
        TTimer* due = nullptr;
        for (TTimer* t : FTimers)
            if (t->Armed() && t->DueAt() <= now && (!due || t->DueAt() < due->DueAt())) due = t;
        if (!due) return;
        Guard([&] { due->Fire(now); });
        if (FTerminated) return;
    }
}

// A copy is walked because painting may show or hide forms; a form that left FForms meanwhile is
// skipped.
void TApplication::PaintAll() {
    std::vector<TForm*> forms = FForms;
    for (TForm* f : forms) {
        if (std::find(FForms.begin(), FForms.end(), f) == FForms.end()) continue;
        Guard([&] { f->PaintDirty(); });
        std::vector<TRect> areas = f->TakePresentAreas();
        if (!areas.empty()) FStage.Present(*f, areas);
    }
}

void TApplication::Post(std::function<void()> task) { FPosted.push_back(std::move(task)); }

// n is fixed before the loop, so tasks posted by these tasks wait for the next Step, which then
// returns at once.
void TApplication::RunPosted() {
    // Only what was posted before this pass: what these post runs next time.
    for (std::size_t n = FPosted.size(); n > 0 && !FPosted.empty(); --n) {
        auto task = std::move(FPosted.front());
        FPosted.pop_front();
        Guard(task);
    }
}

// Ends the topmost modal form that has a result, then searches again; at most 100 rounds per call.
void TApplication::EndFinishedModals() {
    // A callback may open another modal window, or give one its result.
    for (int guard = 0; guard < 100; ++guard) {
        auto it =
            std::find_if(FModalStack.rbegin(), FModalStack.rend(), [](TForm* f) { return f->ModalResult() != mrNone; });
        if (it == FModalStack.rend()) return;
        TForm* f = *it;
        Guard([&] { f->EndModal(); });
    }
}

// Polls without waiting, then runs one full pass at the current time.
void TApplication::ProcessMessages() {
    FBackend->WaitEvents(0);
    Step(FBackend->NowMs());
}

// Order of a pass: queued events, due timers, finished modals, posted tasks, modals again (a task
// may set a result), session close, freeing, then painting, so released forms are never painted.
// Returns when the next pass is due.
std::uint64_t TApplication::Step(std::uint64_t now) {
    while (!FEvents.empty() && !FTerminated) {
        TEvent e = FEvents.front();
        FEvents.pop_front();
        Handle(e);
    }
    FireDueTimers(now);
    EndFinishedModals();
    RunPosted();
    EndFinishedModals();
    CloseForSessionEnd();
    FreeScheduled();
    PaintAll();
    // Work left for the next pass: at once.
    if (!FEvents.empty() || !FPosted.empty() || FSessionEnding) return now;
    return NextTimerDue();
}

// True when there is nothing to show or the main form showed; false when showing it threw, and the
// program then exits with code 1 once the error box is answered.
bool TApplication::Start() {
    if (!FMainForm || FTerminated) return true;
    // An error before the first window is up ends the program.
    try {
        FMainForm->Show();
    } catch (...) {
        HandleException(std::current_exception(), [this] { TerminateWith(1); });
        return false;
    }
    return true;
}

// Start's result is not needed here: a failed start has already arranged the termination.
int TApplication::Run() {
    Start();
    while (!FTerminated) {
        const std::uint64_t now = FBackend->NowMs();
        const std::uint64_t next = Step(now);
        if (FTerminated) break;
        // Example: now 1000 and next 1050 wait 50 ms; no timer means wait without limit; an
        // overdue one means poll. The cap keeps the millisecond count inside an int.
        const int timeout = next == UINT64_MAX ? -1
                            : next <= now      ? 0
                                               : static_cast<int>(std::min<std::uint64_t>(next - now, 1u << 30));
        FBackend->WaitEvents(timeout);
    }
    // One last paint, so the state at exit reaches the screen.
    PaintAll();
    return FExitCode;
}

// Any exception from f is reported and swallowed, so one failing handler never ends the loop.
void TApplication::Guard(const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

// The text comes from what() for std::exception, otherwise it stays "Unknown error". Texts are
// treated as CP1252 and turned into UTF-8 for stderr.
void TApplication::HandleException(const std::exception_ptr& e, std::function<void()> then) {
    std::string text = "Unknown error";
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        text = ex.what();
    } catch (...) {
    }
    std::fprintf(stderr, "%s: %s\n", FTitle.empty() ? "error" : FTitle.c_str(), Cp1252ToUtf8(text).c_str());
    // One box at a time: an error that comes back while the box is up (a
    // timer failing on every tick) is told on stderr only.
    if (FHandlingException) {
        if (then) Post(std::move(then));
        return;
    }
    FHandlingException = true;
    // Should the box itself fail, the flag is reset and then is posted, so the continuation still
    // runs.
    try {
        MessageBox(text, FTitle.empty() ? "Error" : FTitle, MB_OK | MB_ICONERROR, [this, then](int) {
            FHandlingException = false;
            if (then) then();
        });
    } catch (...) {
        FHandlingException = false;
        if (then) Post(std::move(then));
    }
}

// The low four bits pick the buttons. Escape answer: IDNO for Yes/No, IDOK for OK, IDCANCEL
// otherwise.
void TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags, TModalDone done) {
    const unsigned buttons = flags & 0xF;
    const int escapeAnswer = buttons == MB_YESNO ? IDNO : (buttons == MB_OK ? IDOK : IDCANCEL);
    // Reached for every box while the session ends, so no window can hold up the shutdown.
    if (FSessionEnding || !FBackend->HasDisplay()) {
        // Nobody to ask, the session ending or no screen to ask on: say it on
        // stderr (an error report has said it already) and take the safe answer.
        if (!FHandlingException)
            std::fprintf(stderr, "%s: %s\n", Cp1252ToUtf8(caption).c_str(), Cp1252ToUtf8(text).c_str());
        // The answer comes on a later pass through RunPosted, never from inside the caller of
        // MessageBox.
        Post([done = std::move(done), escapeAnswer] {
            if (done) done(escapeAnswer);
        });
        return;
    }
    // The box lives until it is answered.
    auto* box = new TMessageForm(this, text, caption, flags);
    box->AfterConstruction();
    box->ShowModal([box, done = std::move(done), escapeAnswer](int r) {
        box->Release();
        // A box closed without a button (mrNone or mrCancel) gives the escape answer.
        if (done) done(r == mrNone || r == mrCancel ? escapeAnswer : r);
    });
}

// Walks from the topmost form down; screen coordinates become form-local before the hit test.
TForm* TApplication::FormAtScreen(int x, int y) const {
    for (auto it = FForms.rbegin(); it != FForms.rend(); ++it) {
        TForm* f = *it;
        if (f->HitTest(x - f->Left(), y - f->Top())) return f;
    }
    return nullptr;
}

// The top of the modal stack wins; otherwise the last form shown.
TForm* TApplication::ActiveForm() const {
    if (!FModalStack.empty()) return FModalStack.back();
    return FForms.empty() ? nullptr : FForms.back();
}

// Forms later in FForms than the top modal one, such as its own dialogs, stay usable. A form not
// in FForms is blocked, and so is every form other than the modal one when that modal form is not
// in FForms.
bool TApplication::Blocked(const TForm& form) const {
    if (FModalStack.empty()) return false;
    // Forms shown after the topmost modal one (its own dialogs) still work.
    TForm* top = FModalStack.back();
    if (&form == top) return false;
    auto itTop = std::find(FForms.begin(), FForms.end(), top);
    auto itForm = std::find(FForms.begin(), FForms.end(), &form);
    return itForm == FForms.end() || itTop == FForms.end() || itForm < itTop;
}

// Keys are redirected, not dropped, unlike mouse input.
TForm* TApplication::KeyTarget(TForm& form) {
    // Keys meant for a window under a modal one go to the modal window,
    // which holds the keyboard while it is up.
    if (Blocked(form)) return FModalStack.back();
    return &form;
}

// A double click needs the same form and button, at most DoubleClickTime ms since the last press
// and at most 4 px on each axis. Example: presses at (10,10) and (13,12) 300 ms apart with a 500
// ms limit count as a double.
void TApplication::DispatchMouseDown(TForm& form, TMouseButton button, TShiftState shift, int x, int y) {
    if (Blocked(form)) return;
    std::uint64_t now = FBackend->NowMs();
    bool dbl = FLastClickForm == &form && button == FLastClickButton &&
               now - FLastClickTime <= static_cast<std::uint64_t>(DoubleClickTime()) &&
               std::abs(x - FLastClickX) <= 4 && std::abs(y - FLastClickY) <= 4;
    // A third press starts a new pair.
    FLastClickForm = dbl ? nullptr : &form;
    FLastClickTime = now;
    FLastClickX = x;
    FLastClickY = y;
    FLastClickButton = button;
    Guard([&] { form.HandleMouseDown(button, shift, x, y, dbl); });
}

void TApplication::DispatchMouseUp(TForm& form, TMouseButton button, TShiftState shift, int x, int y) {
    if (Blocked(form)) return;
    Guard([&] { form.HandleMouseUp(button, shift, x, y); });
}

void TApplication::DispatchMouseMove(TForm& form, TShiftState shift, int x, int y) {
    if (Blocked(form)) return;
    Guard([&] { form.HandleMouseMove(shift, x, y); });
}

void TApplication::DispatchMouseWheel(TForm& form, TShiftState shift, int wheelDelta, int x, int y) {
    if (Blocked(form)) return;
    Guard([&] { form.HandleMouseWheel(shift, wheelDelta, x, y); });
}

// Not checked against Blocked: a blocked form still learns the pointer has gone.
void TApplication::DispatchMouseLeave(TForm& form) {
    Guard([&] { form.HandleMouseLeaveWindow(); });
}

void TApplication::DispatchKeyDown(TForm& form, int key, TShiftState shift) {
    TForm* target = KeyTarget(form);
    Guard([&] { target->HandleKeyDown(key, shift); });
}

void TApplication::DispatchKeyUp(TForm& form, int key, TShiftState shift) {
    TForm* target = KeyTarget(form);
    Guard([&] { target->HandleKeyUp(key, shift); });
}

void TApplication::DispatchKeyPress(TForm& form, char key) {
    TForm* target = KeyTarget(form);
    Guard([&] { target->HandleKeyPress(key); });
}

// A blocked form ignores the close button until its modal window is gone.
void TApplication::DispatchCloseRequest(TForm& form) {
    if (Blocked(form)) return;
    Guard([&] { form.Close(); });
}

// ---------------------------------------------------------------- events

void TApplication::Queue(TEvent e) { FEvents.push_back(e); }

namespace {
using TKind = TApplication::TEventKind;
}  // namespace

// Fields not given here keep TEvent's defaults; callers fill Button, Value, Ch, Bounds or State
// afterwards.
TApplication::TEvent TApplication::Event(TEventKind kind, TWindowId window, TShiftState shift, int x, int y) {
    TEvent e;
    e.Kind = kind;
    e.Window = window;
    e.Shift = shift;
    e.X = x;
    e.Y = y;
    return e;
}

// Backend callbacks only queue; forms are called later from Step, never from within the backend.
void TApplication::PointerMoved(TWindowId window, TShiftState shift, int x, int y) {
    Queue(Event(TKind::Move, window, shift, x, y));
}

void TApplication::PointerPressed(TWindowId window, TMouseButton button, TShiftState shift, int x, int y) {
    TEvent e = Event(TKind::Press, window, shift, x, y);
    e.Button = button;
    Queue(e);
}

void TApplication::PointerReleased(TWindowId window, TMouseButton button, TShiftState shift, int x, int y) {
    TEvent e = Event(TKind::Release, window, shift, x, y);
    e.Button = button;
    Queue(e);
}

void TApplication::PointerWheel(TWindowId window, TShiftState shift, int wheelDelta, int x, int y) {
    TEvent e = Event(TKind::Wheel, window, shift, x, y);
    e.Value = wheelDelta;
    Queue(e);
}

void TApplication::PointerLeft(TWindowId window) { Queue(Event(TKind::Leave, window)); }

void TApplication::KeyPressed(TWindowId window, int key, TShiftState shift) {
    TEvent e = Event(TKind::KeyDown, window, shift);
    e.Value = key;
    Queue(e);
}

void TApplication::KeyReleased(TWindowId window, int key, TShiftState shift) {
    TEvent e = Event(TKind::KeyUp, window, shift);
    e.Value = key;
    Queue(e);
}

void TApplication::CharTyped(TWindowId window, char ch) {
    TEvent e = Event(TKind::Char, window);
    e.Ch = ch;
    Queue(e);
}

void TApplication::Exposed(TWindowId window) { Queue(Event(TKind::Expose, window)); }

void TApplication::CloseRequested(TWindowId window) { Queue(Event(TKind::Close, window)); }

void TApplication::Placed(TWindowId window, const TRect& bounds) {
    TEvent e = Event(TKind::Place, window);
    e.Bounds = bounds;
    Queue(e);
}

void TApplication::StateChanged(TWindowId window, TWindowState state) {
    TEvent e = Event(TKind::State, window);
    e.State = state;
    Queue(e);
}

// The stage turns each pointer event into a form and a form-local point; without a form the event
// is dropped.
void TApplication::Handle(const TEvent& e) {
    using K = TEventKind;
    using P = TStage::TPointerPhase;
    switch (e.Kind) {
        case K::Move:
        case K::Press:
        case K::Release:
        case K::Wheel: {
            // Wheel events route with the Move phase.
            const P phase = e.Kind == K::Press ? P::Press : e.Kind == K::Release ? P::Release : P::Move;
            const TStage::TPointerTarget t = FStage.RoutePointer(*this, e.Window, e.X, e.Y, phase);
            if (!t.Form) return;
            TForm& f = *t.Form;
            if (e.Kind == K::Move) {
                DispatchMouseMove(f, e.Shift, t.At.X, t.At.Y);
            } else if (e.Kind == K::Press) {
                // Where the pointer is, it is over: the press comes after the move.
                DispatchMouseMove(f, e.Shift, t.At.X, t.At.Y);
                DispatchMouseDown(f, e.Button, e.Shift, t.At.X, t.At.Y);
            } else if (e.Kind == K::Release) {
                DispatchMouseUp(f, e.Button, e.Shift, t.At.X, t.At.Y);
            } else {
                DispatchMouseWheel(f, e.Shift, e.Value, t.At.X, t.At.Y);
            }
            return;
        }
        case K::Leave:
            FStage.PointerLeftWindow(*this, e.Window);
            return;
        case K::KeyDown:
        case K::KeyUp:
        case K::Char: {
            // Keys from a window with no form go to the active form, and are dropped if there is
            // none.
            TForm* f = FStage.FormOfWindow(e.Window);
            if (!f) f = ActiveForm();
            if (!f) return;
            if (e.Kind == K::KeyDown)
                DispatchKeyDown(*f, e.Value, e.Shift);
            else if (e.Kind == K::KeyUp)
                DispatchKeyUp(*f, e.Value, e.Shift);
            else
                DispatchKeyPress(*f, e.Ch);
            return;
        }
        case K::Expose:
            FStage.WindowExposed(e.Window);
            return;
        case K::Close:
            if (TForm* f = FStage.FormOfWindow(e.Window)) DispatchCloseRequest(*f);
            return;
        case K::Place:
            FStage.WindowPlaced(*this, e.Window, e.Bounds);
            return;
        case K::State:
            if (TForm* f = FStage.FormOfWindow(e.Window)) f->WindowStateChanged(e.State);
            return;
    }
}

}  // namespace qv
