// SPDX-License-Identifier: MIT
#include "HeadlessBackend.h"

#include <stdexcept>

#include "framework/Application.h"
#include "framework/Cp1252.h"
#include "framework/Form.h"

namespace qv {

TApplication& THeadlessBackend::App() {
    if (!Application) throw std::logic_error("no application");
    return *Application;
}

void THeadlessBackend::Advance(std::uint64_t ms) {
    TApplication& app = App();
    std::uint64_t target = FNow + ms;
    for (;;) {
        std::uint64_t next = app.NextTimerDue();
        if (next > target) break;
        if (next > FNow) FNow = next;
        app.FireDueTimers();
        app.FreeScheduled();
        app.PaintAll();
        if (app.Terminated()) break;
    }
    FNow = std::max(FNow, target);
    Flush();
}

void THeadlessBackend::Flush() {
    TApplication& app = App();
    app.FreeScheduled();
    app.PaintAll();
}

void THeadlessBackend::WaitEvents(TApplication& app, int timeoutMs) {
    if (timeoutMs == 0) return;
    if (Script.empty()) {
        // Nothing more will happen: end the loop instead of hanging the test.
        Stalled = true;
        app.Terminate();
        return;
    }
    auto step = std::move(Script.front());
    Script.pop_front();
    step();
}

void THeadlessBackend::Delay(int ms) {
    if (ms <= 0) return;
    FNow += static_cast<std::uint64_t>(ms);
    DelayedMs += static_cast<std::uint64_t>(ms);
}

void THeadlessBackend::ShowWindow(TForm& form) {
    TWindowRecord& w = FWindows[&form];
    w.Shown = true;
    w.Border = form.BorderStyle();
    w.State = form.WindowState();
    w.Title = Cp1252ToUtf8(form.Caption());
    SwitchWhenCovered(form);
}

void THeadlessBackend::HideWindow(TForm& form) {
    if (auto it = FWindows.find(&form); it != FWindows.end()) it->second.Shown = false;
}

void THeadlessBackend::SetWindowTitle(TForm& form, const std::string& utf8Title) {
    if (auto it = FWindows.find(&form); it != FWindows.end()) it->second.Title = utf8Title;
}

void THeadlessBackend::SetWindowBorder(TForm& form) {
    if (auto it = FWindows.find(&form); it != FWindows.end()) it->second.Border = form.BorderStyle();
}

void THeadlessBackend::SetWindowState(TForm& form) {
    if (auto it = FWindows.find(&form); it != FWindows.end()) it->second.State = form.WindowState();
}

const THeadlessBackend::TWindowRecord* THeadlessBackend::Window(const TForm& form) const {
    auto it = FWindows.find(&form);
    return it == FWindows.end() ? nullptr : &it->second;
}

void THeadlessBackend::UserPlaces(TForm& form, const TRect& bounds) {
    form.WindowPlaced(bounds);
    Flush();
}

void THeadlessBackend::UserSetsState(TForm& form, TWindowState state) {
    form.WindowStateChanged(state);
    if (auto it = FWindows.find(&form); it != FWindows.end()) it->second.State = state;
    Flush();
}

void THeadlessBackend::MoveWindow(TForm& form) { SwitchWhenCovered(form); }

void THeadlessBackend::SwitchWhenCovered(TForm& form) {
    if (AppliedMode && form.Visible() && form.Left() == 0 && form.Top() == 0 && form.Width() == AppliedMode->X &&
        form.Height() == AppliedMode->Y)
        ModeOnScreen = true;
}

std::optional<int> THeadlessBackend::AnswerMessageBox(const std::string& text, const std::string& caption,
                                                      unsigned flags) {
    if (ShowMessageWindows) return std::nullopt;
    int answer;
    if (!MessageBoxAnswers.empty()) {
        answer = MessageBoxAnswers.front();
        MessageBoxAnswers.pop_front();
    } else {
        answer = (flags & 0xF) == MB_YESNO ? IDNO : IDOK;
    }
    MessageBoxesAsked.push_back({text, caption, flags, answer});
    return answer;
}

std::optional<TDisplayMode> THeadlessBackend::DisplayMode(int index) {
    if (index < 0 || index >= static_cast<int>(Modes.size())) return std::nullopt;
    return Modes[static_cast<std::size_t>(index)];
}

bool THeadlessBackend::ApplyDisplayMode(int width, int height) {
    if (RefuseApply) return false;
    AppliedMode = TPoint{width, height};
    ModeOnScreen = false;
    for (TForm* f : App().Forms()) SwitchWhenCovered(*f);
    ++ApplyCount;
    return true;
}

void THeadlessBackend::RestoreDisplayMode() {
    AppliedMode.reset();
    ModeOnScreen = false;
    ++RestoreCount;
}

void THeadlessBackend::MouseDown(TForm& form, int x, int y, TMouseButton button, TShiftState shift) {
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
    App().DispatchMouseWheel(form, shift, notches * 120, x, y);
    Flush();
}

void THeadlessBackend::ClickAt(TForm& form, int x, int y, TMouseButton button) {
    MouseDown(form, x, y, button);
    MouseUp(form, x, y, button);
}

void THeadlessBackend::DoubleClickAt(TForm& form, int x, int y) {
    ClickAt(form, x, y);
    ClickAt(form, x, y);
}

TForm* THeadlessBackend::ClickAtScreen(int x, int y, TMouseButton button) {
    TForm* f = App().FormAtScreen(x, y);
    if (f) ClickAt(*f, x - f->Left(), y - f->Top(), button);
    return f;
}

namespace {
// The character a key types, as the keyboard would give it.
char TypedChar(int vk, TShiftState shift) {
    if (vk >= 'A' && vk <= 'Z') return static_cast<char>((shift & ssShift) ? vk : vk + 32);
    if (vk >= '0' && vk <= '9') return static_cast<char>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<char>('0' + vk - VK_NUMPAD0);
    if (vk == VK_SPACE || vk == VK_RETURN || vk == VK_BACK || vk == VK_ESCAPE) return static_cast<char>(vk);
    return 0;
}
}  // namespace

void THeadlessBackend::KeyHit(TForm& form, int vk, TShiftState shift) {
    App().DispatchKeyDown(form, vk, shift);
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
        if (u >= 'a' && u <= 'z')
            KeyHit(form, u - 32);
        else if (u >= 'A' && u <= 'Z')
            KeyHit(form, u, ssShift);
        else if (u == ' ' || (u >= '0' && u <= '9'))
            KeyHit(form, u);
        else {
            App().DispatchKeyPress(form, ch);
            Flush();
        }
    }
}

}  // namespace qv
