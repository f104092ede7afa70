// SPDX-License-Identifier: MIT
#include "HeadlessBackend.h"

#include <algorithm>
#include <stdexcept>

#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/MessageForm.h"

namespace qv {

// Every helper that drives the loop or injects input goes through here, so using one before an
// application is attached throws instead of dereferencing null.
TApplication& THeadlessBackend::App() {
    if (!Application) throw std::logic_error("no application");
    return *Application;
}

void THeadlessBackend::Advance(std::uint64_t ms) {
    TApplication& app = App();
    // The clock only moves forward: a timer already overdue runs at the current time. For example,
    // with FNow 100, ms 50 and timers due at 120 and 170, one pass runs at 120, then 170 is past
    // 150, the clock is set to 150 and a last flush runs.
    const std::uint64_t target = FNow + ms;
    // The guard caps the passes, so a timer that keeps falling due at or before the target cannot
    // keep this loop running for ever.
    for (int guard = 0; guard < 1000000; ++guard) {
        const std::uint64_t next = app.NextTimerDue();
        if (next > target) break;
        if (next > FNow) FNow = next;
        Flush();
        if (app.Terminated()) break;
    }
    FNow = std::max(FNow, target);
    Flush();
}

void THeadlessBackend::Flush() {
    TApplication& app = App();
    // A box answered closes in the next pass, whose callback may ask again;
    // passes run while the loop has work for now (a session closing its
    // windows one a pass).
    for (int pass = 0; pass < 100; ++pass) {
        // Step returns when the loop next has work. Passing stops once that is later than now, or
        // the application has ended, and no box was answered in the pass. The cap of 100 passes
        // bounds a loop that always has work.
        const std::uint64_t next = app.Step(FNow);
        if (!AnswerBoxes() && (next > FNow || app.Terminated())) break;
    }
}

TMessageForm* THeadlessBackend::OpenBox() const {
    if (!Application) return nullptr;
    const auto& forms = Application->Forms();
    // The list is read from its end, so the last unanswered modal box in it is the one returned.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if (auto* box = dynamic_cast<TMessageForm*>(*it); box && box->Modal() && box->ModalResult() == mrNone)
            return box;
    return nullptr;
}

bool THeadlessBackend::AnswerBoxes() {
    std::vector<TMessageForm*> shown;
    for (TForm* f : App().Forms())
        if (auto* box = dynamic_cast<TMessageForm*>(f); box && box->Modal() && box->ModalResult() == mrNone)
            shown.push_back(box);
    // A box no longer up is forgotten: another may come at its address.
    std::erase_if(FSeenBoxes,
                  [&](const TMessageForm* b) { return std::find(shown.begin(), shown.end(), b) == shown.end(); });
    bool answered = false;
    for (TMessageForm* box : shown) {
        // A box already seen is skipped, so one left open is logged once and not answered again by
        // a later answer in the queue.
        if (!FSeenBoxes.insert(box).second) continue;
        int answer = 0;
        // A queued answer goes first, even a queued 0, which leaves that box open but still uses
        // up the queue entry.
        if (!MessageBoxAnswers.empty()) {
            answer = MessageBoxAnswers.front();
            MessageBoxAnswers.pop_front();
        } else if (!LeaveBoxesOpen) {
            answer = box->EscapeResult();
        }
        // Logged even when unanswered, with Answer 0.
        MessageBoxesAsked.push_back({box->Text(), box->Caption(), box->Flags(), answer});
        if (answer) {
            // Only setting the result here; the box closes in a later pass, which is why true
            // makes Flush run again.
            box->SetModalResult(answer);
            answered = true;
        }
    }
    return answered;
}

void THeadlessBackend::WaitEvents(int timeoutMs) {
    // A zero timeout is only a check for work, so no virtual time passes.
    if (timeoutMs == 0) return;
    // A box just answered gives the next pass work, so no time passes.
    if (AnswerBoxes()) return;
    // A negative timeout waits for ever. Either that or passing the budget stalls the run. For
    // example, with a budget of 600000, 599000 already waited and a wait of 2000, the total is
    // 601000 and the application is terminated. Only waits here count toward the budget; Advance
    // and PassTime move the clock without it.
    if (timeoutMs < 0 || FWaited + static_cast<std::uint64_t>(timeoutMs) > RunBudgetMs) {
        // Nothing more will happen: end the loop instead of hanging the test.
        Stalled = true;
        App().Terminate();
        return;
    }
    FNow += static_cast<std::uint64_t>(timeoutMs);
    FWaited += static_cast<std::uint64_t>(timeoutMs);
}

THeadlessBackend::TWindowRecord* THeadlessBackend::Find(TWindowId window) {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : &it->second;
}

// The stage maps the form to a window id; null when there is no application or that id has no
// record here.
const THeadlessBackend::TWindowRecord* THeadlessBackend::Window(const TForm& form) const {
    if (!Application) return nullptr;
    auto it = FWindows.find(Application->Stage().WindowOf(form));
    return it == FWindows.end() ? nullptr : &it->second;
}

const THeadlessBackend::TWindowRecord* THeadlessBackend::WindowById(TWindowId window) const {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : &it->second;
}

TWindowId THeadlessBackend::CreateWindow(const TWindowDesc& desc) {
    // Id 0 means no window: FNextId starts at 1, so it is never handed out. The record's pixels
    // stay empty until the window is first fitted.
    if (!Display) return 0;
    const TWindowId id = FNextId++;
    TWindowRecord& w = FWindows[id];
    w.Border = desc.Border;
    w.Title = desc.Title;
    w.Bounds = desc.Bounds;
    w.InTaskbar = desc.InTaskbar;
    w.Shaped = desc.Shape != nullptr;
    return id;
}

void THeadlessBackend::Fit(TWindowId id, TWindowRecord& w) {
    // True only for bounds at the origin with exactly the applied mode's size. AppliedMode is read
    // later in the next line only when this holds.
    const bool covers = AppliedMode && w.Bounds.Left == 0 && w.Bounds.Top == 0 && w.Bounds.Width() == AppliedMode->X &&
                        w.Bounds.Height() == AppliedMode->Y;
    const bool coversScreen = w.Border == TFormBorderStyle::bsNone && w.State == TWindowState::wsMaximized;
    // A window covering an applied mode is full screen only if that mode differs from Screen. For
    // example, with Screen 1024×768 and bounds 0,0,800,600 under an applied 800×600, it is full
    // screen; under an applied 1024×768 it is not, unless it is borderless and maximized.
    w.Fullscreen = (covers && !(Screen.X == AppliedMode->X && Screen.Y == AppliedMode->Y)) || coversScreen;
    // Set before the size is chosen, so ScreenSize below already reports the applied mode.
    if (covers && w.Shown && SwitchesModes) ModeOnScreen = true;
    const TPoint size = coversScreen                     ? ScreenSize()
                        : w.Fullscreen && !SwitchesModes ? Screen
                                                         : TPoint{w.Bounds.Width(), w.Bounds.Height()};
    if (w.Pixels.Width() != size.X || w.Pixels.Height() != size.Y) {
        const bool drawn = !w.Pixels.Empty();
        // Only the first replaced pixels are kept as retired; they stay until WindowPixels next
        // hands out the new ones.
        if (w.Retired.Empty()) w.Retired = std::move(w.Pixels);
        w.Pixels = TBitmap();
        // At least 1×1, so empty or inverted bounds still give a bitmap.
        w.Pixels.SetSize(std::max(1, size.X), std::max(1, size.Y));
        if (FreshPixel) w.Pixels.Fill(FreshPixel);
        w.Fresh = true;
        // Only a window that was already drawn and is shown is reported exposed; a first sizing
        // reports nothing.
        if (drawn && w.Shown && Sink()) Sink()->Exposed(id);
    }
}

void THeadlessBackend::ShowWindow(TWindowId window, TWindowId owner) {
    TWindowRecord* w = Find(window);
    if (!w) return;
    w->Shown = true;
    w->Owner = owner;
    Fit(window, *w);
}

void THeadlessBackend::HideWindow(TWindowId window) {
    // Hiding refits nothing: the pixels and mode state stay as they were.
    if (TWindowRecord* w = Find(window)) w->Shown = false;
}

void THeadlessBackend::PlaceWindow(TWindowId window, const TRect& bounds) {
    TWindowRecord* w = Find(window);
    if (!w) return;
    w->Bounds = bounds;
    Fit(window, *w);
}

void THeadlessBackend::SetWindowTitle(TWindowId window, const std::string& utf8Title) {
    if (TWindowRecord* w = Find(window)) w->Title = utf8Title;
}

void THeadlessBackend::SetWindowBorder(TWindowId window, TFormBorderStyle border) {
    if (TWindowRecord* w = Find(window)) {
        w->Border = border;
        Fit(window, *w);
    }
}

void THeadlessBackend::SetWindowState(TWindowId window, TWindowState state) {
    if (TWindowRecord* w = Find(window)) {
        w->State = state;
        Fit(window, *w);
    }
}

void THeadlessBackend::ActivateWindow(TWindowId window) {
    // A window with no form behind it, or no application, is not recorded.
    if (TForm* f = Application ? Application->Stage().FormOfWindow(window) : nullptr) Activated.push_back(f);
}

bool THeadlessBackend::IsFullscreen(TWindowId window) {
    const TWindowRecord* w = Find(window);
    return w && w->Fullscreen;
}

TWindowPixels THeadlessBackend::WindowPixels(TWindowId window) {
    TWindowRecord* w = Find(window);
    if (!w || w->Pixels.Empty()) return {};
    // Fresh is reported once, then cleared. The retired pixels are released because the form now
    // has the current ones.
    TWindowPixels p{w->Pixels.Data(), w->Pixels.Width(), w->Pixels.Height(), w->Fresh, SharedPixels};
    w->Fresh = false;
    w->Retired = TBitmap();
    return p;
}

// Nothing is copied: the pixels already hold what was drawn, so only the count and the area are
// kept.
void THeadlessBackend::PresentWindow(TWindowId, const TRect& area) {
    ++FPresentCount;
    Presented.push_back(area);
}

void THeadlessBackend::UserPlaces(TForm& form, const TRect& bounds) {
    const TWindowId id = App().Stage().WindowOf(form);
    // The record changes first, as the window manager would have done, and the event is reported
    // after.
    if (TWindowRecord* w = Find(id)) {
        w->Bounds = bounds;
        Fit(id, *w);
    }
    Events().Placed(id, bounds);
    Flush();
}

void THeadlessBackend::UserSetsState(TForm& form, TWindowState state) {
    const TWindowId id = App().Stage().WindowOf(form);
    if (TWindowRecord* w = Find(id)) {
        w->State = state;
        Fit(id, *w);
    }
    Events().StateChanged(id, state);
    Flush();
}

std::optional<TDisplayMode> THeadlessBackend::DisplayMode(int index) {
    if (index < 0 || index >= static_cast<int>(Modes.size())) return std::nullopt;
    return Modes[static_cast<std::size_t>(index)];
}

bool THeadlessBackend::ApplyDisplayMode(int width, int height) {
    // A refused switch changes no state and is not counted.
    if (RefuseApply) return false;
    AppliedMode = TPoint{width, height};
    // The applied mode reaches the screen only once a shown window covers it, which the refit
    // below may set.
    ModeOnScreen = false;
    for (auto& [id, w] : FWindows) Fit(id, w);
    ++ApplyCount;
    return true;
}

void THeadlessBackend::RestoreDisplayMode() {
    AppliedMode.reset();
    ModeOnScreen = false;
    for (auto& [id, w] : FWindows) Fit(id, w);
    ++RestoreCount;
}

// ---------------------------------------------------------------- input

void THeadlessBackend::MouseDown(TForm& form, int x, int y, TMouseButton button, TShiftState shift) {
    // The pointer moves to the point first, so the form sees it there before the press.
    App().DispatchMouseMove(form, shift, x, y);
    App().DispatchMouseDown(form, button, shift, x, y);
    Flush();
}

void THeadlessBackend::MouseUp(TForm& form, int x, int y, TMouseButton button, TShiftState shift) {
    App().DispatchMouseUp(form, button, shift, x, y);
    Flush();
}

void THeadlessBackend::MouseMove(TForm& form, int x, int y, TShiftState shift) {
    App().DispatchMouseMove(form, shift, x, y);
    Flush();
}

void THeadlessBackend::MouseWheel(TForm& form, int x, int y, int notches, TShiftState shift) {
    App().DispatchMouseMove(form, shift, x, y);
    // 120 units per notch: two notches give 240.
    App().DispatchMouseWheel(form, shift, notches * 120, x, y);
    Flush();
}

void THeadlessBackend::ClickAt(TForm& form, int x, int y, TMouseButton button) {
    // Each half flushes, so work posted by the press runs before the release.
    MouseDown(form, x, y, button);
    MouseUp(form, x, y, button);
}

void THeadlessBackend::DoubleClickAt(TForm& form, int x, int y) {
    ClickAt(form, x, y);
    ClickAt(form, x, y);
}

TForm* THeadlessBackend::ClickAtScreen(int x, int y, TMouseButton button) {
    TForm* f = App().FormAtScreen(x, y);
    // Screen to client coordinates: a form at (100, 50) clicked at (130, 70) gets (30, 20).
    if (f) ClickAt(*f, x - f->Left(), y - f->Top(), button);
    return f;
}

void THeadlessBackend::PointerMove(TForm& windowForm, int x, int y) {
    // Unlike MouseMove, this reports to the event sink, so the stage does the routing.
    Events().PointerMoved(App().Stage().WindowOf(windowForm), 0, x, y);
    Flush();
}

void THeadlessBackend::PointerClick(TForm& windowForm, int x, int y, TMouseButton button) {
    const TWindowId id = App().Stage().WindowOf(windowForm);
    Events().PointerPressed(id, button, 0, x, y);
    Events().PointerReleased(id, button, 0, x, y);
    Flush();
}

namespace {
// The character a key types, as the keyboard would give it.
char TypedChar(int vk, TShiftState shift) {
    // Letters type lower case unless Shift is held: 'A' + 32 gives 'a'. Digits ignore Shift.
    if (vk >= 'A' && vk <= 'Z') return static_cast<char>((shift & ssShift) ? vk : vk + 32);
    if (vk >= '0' && vk <= '9') return static_cast<char>(vk);
    // Keypad digits type plain digits: VK_NUMPAD0 + 3 gives '3'.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<char>('0' + vk - VK_NUMPAD0);
    if (vk == VK_SPACE || vk == VK_RETURN || vk == VK_BACK || vk == VK_ESCAPE || vk == VK_TAB)
        return static_cast<char>(vk);
    return 0;
}
}  // namespace

void THeadlessBackend::KeyHit(TForm& form, int vk, TShiftState shift) {
    App().DispatchKeyDown(form, vk, shift);
    // Keys that type nothing still get down and up, and a single flush follows all three.
    if (char ch = TypedChar(vk, shift)) App().DispatchKeyPress(form, ch);
    App().DispatchKeyUp(form, vk, shift);
    Flush();
}

void THeadlessBackend::KeyHit(int vk, TShiftState shift) {
    TForm* f = App().ActiveForm();
    if (f) KeyHit(*f, vk, shift);
}

void THeadlessBackend::TypeText(TForm& form, const std::string& text) {
    for (char ch : text) {
        unsigned char u = static_cast<unsigned char>(ch);
        // Lower case maps to its key without Shift: 'c' minus 32 is 'C'.
        if (u >= 'a' && u <= 'z')
            KeyHit(form, u - 32);
        else if (u >= 'A' && u <= 'Z')
            KeyHit(form, u, ssShift);
        else if (u == ' ' || (u >= '0' && u <= '9'))
            KeyHit(form, u);
        else {
            // Any other byte, each byte of a multibyte UTF-8 character included, reaches the form
            // only as a key press, with no key down or up and a flush for each.
            App().DispatchKeyPress(form, ch);
            Flush();
        }
    }
}

}  // namespace qv
