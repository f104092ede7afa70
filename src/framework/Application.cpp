// SPDX-License-Identifier: MIT
#include "Application.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "Cp1252.h"
#include "Form.h"
#include "MessageForm.h"
#include "Timer.h"

namespace qv {

TApplication* Application = nullptr;

namespace {

constexpr int kSessionEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Set by the handler, read by the loop: a flag is all a handler can safely
// leave behind.
volatile std::sig_atomic_t gSessionEndSignal = 0;

void NoteSessionEnd(int signal) { gSessionEndSignal = signal; }

}  // namespace

TApplication::TApplication(std::unique_ptr<IBackend> backend) : TComponent(nullptr), FBackend(std::move(backend)) {
    Application = this;
}

TApplication::~TApplication() {
    // Forms and timers look the application up while they are destroyed.
    DestroyComponents();
    FreeScheduled();
    if (FCatchingSignals)
        for (int i = 0; i < 3; ++i) sigaction(kSessionEndSignals[i], &FFormerSignalActions[i], nullptr);
    if (Application == this) Application = nullptr;
}

void TApplication::SetIcon(std::vector<TBitmap> images) {
    FIcon = std::move(images);
    FBackend->SetIcon(FIcon);
}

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

void TApplication::CloseForSessionEnd() {
    if (!FSessionEnding) {
        if (!FCatchingSignals || !gSessionEndSignal) return;
        FSessionEnding = true;
    }
    // One window a pass, from the top: a message box first, then the window
    // that asked it, down to the main form. A modal window already given its
    // result is on its way out.
    TForm* top = ActiveForm();
    if (top && top->Modal() && top->ModalResult() != mrNone) return;
    // Nothing left, or a window that stayed open when asked: end all the same.
    if (!top || top == FSessionCloseAsked) {
        Terminate();
        return;
    }
    FSessionCloseAsked = top;
    Guard([&] { top->Close(); });
}

void TApplication::AddForm(TForm* f) {
    FAllForms.push_back(f);
    if (!FMainForm) FMainForm = f;
}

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

void TApplication::FormShown(TForm* f) {
    std::erase(FForms, f);
    FForms.push_back(f);
}

void TApplication::FormHidden(TForm* f) { std::erase(FForms, f); }

void TApplication::PopModal(TForm* f) { std::erase(FModalStack, f); }

void TApplication::ScheduleFree(TForm* f) {
    if (std::find(FToFree.begin(), FToFree.end(), f) == FToFree.end()) FToFree.push_back(f);
}

void TApplication::FreeScheduled() {
    while (!FToFree.empty()) {
        TForm* f = FToFree.back();
        FToFree.pop_back();
        delete f;
    }
}

void TApplication::AddTimer(TTimer* t) { FTimers.push_back(t); }

void TApplication::RemoveTimer(TTimer* t) { std::erase(FTimers, t); }

std::uint64_t TApplication::NextTimerDue() const {
    std::uint64_t next = UINT64_MAX;
    for (TTimer* t : FTimers)
        if (t->Armed()) next = std::min(next, t->DueAt());
    return next;
}

int TApplication::MsUntilNextTimer() {
    std::uint64_t next = NextTimerDue();
    if (next == UINT64_MAX) return -1;
    std::uint64_t now = FBackend->NowMs();
    return next <= now ? 0 : static_cast<int>(std::min<std::uint64_t>(next - now, 1u << 30));
}

void TApplication::FireDueTimers() {
    std::uint64_t now = FBackend->NowMs();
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

void TApplication::PaintAll() {
    std::vector<TForm*> forms = FForms;
    for (TForm* f : forms) {
        if (std::find(FForms.begin(), FForms.end(), f) == FForms.end()) continue;
        Guard([&] { f->PaintDirty(); });
        for (const TRect& r : f->TakePresentAreas()) FBackend->Present(*f, r);
    }
}

void TApplication::ProcessMessages() {
    FBackend->WaitEvents(*this, 0);
    FireDueTimers();
    FreeScheduled();
    PaintAll();
}

void TApplication::HandleMessage() {
    FireDueTimers();
    FreeScheduled();
    PaintAll();
    if (FTerminated) return;
    FBackend->WaitEvents(*this, MsUntilNextTimer());
    CloseForSessionEnd();
    FreeScheduled();
    PaintAll();
}

int TApplication::Run() {
    if (FMainForm && !FTerminated) {
        // An error before the first window is up ends the program.
        try {
            FMainForm->Show();
        } catch (...) {
            HandleException(std::current_exception());
            return 1;
        }
    }
    while (!FTerminated) HandleMessage();
    PaintAll();
    return FExitCode;
}

void TApplication::Guard(const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

void TApplication::HandleException(const std::exception_ptr& e) {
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
    if (FHandlingException) return;
    FHandlingException = true;
    try {
        MessageBox(text, FTitle.empty() ? "Error" : FTitle, MB_OK | MB_ICONERROR);
    } catch (...) {
    }
    FHandlingException = false;
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    unsigned buttons = flags & 0xF;
    int escapeAnswer = buttons == MB_YESNO ? IDNO : (buttons == MB_OK ? IDOK : IDCANCEL);
    if (!FSessionEnding)
        if (auto scripted = FBackend->AnswerMessageBox(text, caption, flags)) return *scripted;
    if (FSessionEnding || !FBackend->HasDisplay()) {
        // Nobody to ask, the session ending or no screen to ask on: say it on
        // stderr (an error report has said it already) and take the safe answer.
        if (!FHandlingException)
            std::fprintf(stderr, "%s: %s\n", Cp1252ToUtf8(caption).c_str(), Cp1252ToUtf8(text).c_str());
        return escapeAnswer;
    }
    // The message window lives only for this call; an exit requested while it
    // is up still lets it close.
    bool wasTerminated = FTerminated;
    FTerminated = false;
    int answer = escapeAnswer;
    {
        TMessageForm box(nullptr, text, caption, flags);
        box.AfterConstruction();
        int r = box.ShowModal();
        answer = r == mrNone || r == mrCancel ? escapeAnswer : r;
    }
    FTerminated = FTerminated || wasTerminated;
    return answer;
}

TForm* TApplication::FormAtScreen(int x, int y) const {
    for (auto it = FForms.rbegin(); it != FForms.rend(); ++it) {
        TForm* f = *it;
        if (f->HitTest(x - f->Left(), y - f->Top())) return f;
    }
    return nullptr;
}

TForm* TApplication::ActiveForm() const {
    if (!FModalStack.empty()) return FModalStack.back();
    return FForms.empty() ? nullptr : FForms.back();
}

bool TApplication::Blocked(const TForm& form) const {
    if (FModalStack.empty()) return false;
    // Forms shown after the topmost modal one (its own dialogs) still work.
    TForm* top = FModalStack.back();
    if (&form == top) return false;
    auto itTop = std::find(FForms.begin(), FForms.end(), top);
    auto itForm = std::find(FForms.begin(), FForms.end(), &form);
    return itForm == FForms.end() || itTop == FForms.end() || itForm < itTop;
}

TForm* TApplication::KeyTarget(TForm& form) {
    // Keys meant for a window under a modal one go to the modal window,
    // which holds the keyboard while it is up.
    if (Blocked(form)) return FModalStack.back();
    return &form;
}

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

void TApplication::DispatchCloseRequest(TForm& form) {
    if (Blocked(form)) return;
    Guard([&] { form.Close(); });
}

void TApplication::DispatchExpose(TForm& form) { form.InvalidateRect({0, 0, form.Width(), form.Height()}); }

}  // namespace qv
