// SPDX-License-Identifier: MIT
// What SDL reports, passed on to the sink in each window's own pixels; the
// wait for it; and what a full-screen window does when the keyboard goes.
#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "DisplayWait.h"
#include "SdlBackend.h"
#include "SdlKeys.h"
#include "X11Placement.h"
#include "XDesktopHints.h"
#include "XErrorReporter.h"

namespace qv {

namespace {

TMouseButton ButtonOf(Uint8 button) {
    return button == SDL_BUTTON_RIGHT    ? TMouseButton::mbRight
           : button == SDL_BUTTON_MIDDLE ? TMouseButton::mbMiddle
                                         : TMouseButton::mbLeft;
}

}  // namespace

void TSdlBackend::ReportPlace(TWindowId id, TWindow& w) {
    // Only the normal placement is the window's own: a maximized, minimized
    // or full-screen window leaves it as it was.
    if (SDL_GetWindowFlags(w.Window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) return;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(w.Window, &x, &y);
    SDL_GetWindowSize(w.Window, &width, &height);
    const TRect placed = Bounds(x, y, width, height);
    if (placed == w.Desc.Bounds) return;
    w.Desc.Bounds = placed;
    Sink()->Placed(id, placed);
}

// The client area is where the program puts it; a framed window placed close
// to the screen's top or left edge would have its frame, title bar and all,
// hang off the screen where nobody can grab it. Once the window manager has
// framed it, such a window moves in by the frame's size.
void TSdlBackend::KeepTitleBarOnScreen(TWindowId id, TWindow& w) {
    if (w.TitleBarChecked || w.Desc.Border == TFormBorderStyle::bsNone) return;
    if (SDL_GetWindowFlags(w.Window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(w.Window, &top, &left, &bottom, &right) != 0 || top <= 0) return;  // not framed yet
    w.TitleBarChecked = true;
    SDL_Rect screen{0, 0, 0, 0};
    const int display = SDL_GetWindowDisplayIndex(w.Window);
    if (display >= 0) SDL_GetDisplayBounds(display, &screen);
    int x = 0, y = 0;
    SDL_GetWindowPosition(w.Window, &x, &y);
    const int inX = std::max(x, screen.x + left), inY = std::max(y, screen.y + top);
    if (inX == x && inY == y) return;
    PlaceClientArea(w.Window, inX, inY);
    ReportPlace(id, w);
}

void TSdlBackend::Dispatch(const SDL_Event& e) {
    IEventSink& sink = *Sink();
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (TWindowId id = IdOf(e.motion.windowID)) {
                const TPoint at = InPixels(*Find(id), e.motion.x, e.motion.y);
                sink.PointerMoved(id, ShiftState(SDL_GetModState(), e.motion.state), at.X, at.Y);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const TWindowId id = IdOf(e.button.windowID);
            if (!id || (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT &&
                        e.button.button != SDL_BUTTON_MIDDLE))
                break;
            const TShiftState shift = ShiftState(SDL_GetModState(), SDL_GetMouseState(nullptr, nullptr));
            const TPoint at = InPixels(*Find(id), e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                sink.PointerPressed(id, ButtonOf(e.button.button), shift, at.X, at.Y);
            else
                sink.PointerReleased(id, ButtonOf(e.button.button), shift, at.X, at.Y);
            break;
        }
        case SDL_MOUSEWHEEL: {
            const TWindowId id = IdOf(e.wheel.windowID);
            if (!id || e.wheel.y == 0) break;
            int x = 0, y = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
            x = e.wheel.mouseX;
            y = e.wheel.mouseY;
#else
            SDL_GetMouseState(&x, &y);
#endif
            const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            const TPoint at = InPixels(*Find(id), x, y);
            sink.PointerWheel(id, ShiftState(SDL_GetModState(), SDL_GetMouseState(nullptr, nullptr)), notches * 120,
                              at.X, at.Y);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int vk = VirtualKey(e.key.keysym);
            if (!vk) break;
            // A key for a window of no form's goes to the active one (id 0).
            const TWindowId id = IdOf(e.key.windowID);
            const TShiftState shift = ShiftState(e.key.keysym.mod, 0);
            if (e.type == SDL_KEYDOWN) {
                sink.KeyPressed(id, vk, shift);
                // Control characters arrive as typed characters too, as the
                // classic platform delivers them.
                if (vk == VK_RETURN || vk == VK_BACK || vk == VK_ESCAPE || vk == VK_TAB)
                    sink.CharTyped(id, static_cast<char>(vk));
            } else {
                sink.KeyReleased(id, vk, shift);
            }
            break;
        }
        case SDL_TEXTINPUT: {
            const TWindowId id = IdOf(e.text.windowID);
            for (char ch : TypedCharacters(e.text.text)) sink.CharTyped(id, ch);
            break;
        }
        case SDL_WINDOWEVENT: {
            const TWindowId id = IdOf(e.window.windowID);
            TWindow* w = Find(id);
            if (!w) break;
            KeepTitleBarOnScreen(id, *w);
            switch (e.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                    sink.Exposed(id);
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    ReportPlace(id, *w);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    w->Surface = nullptr;
                    ReportPlace(id, *w);
                    sink.Exposed(id);
                    break;
                case SDL_WINDOWEVENT_MAXIMIZED:
                    w->Cover = true;
                    sink.StateChanged(id, TWindowState::wsMaximized);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    sink.StateChanged(id, TWindowState::wsMinimized);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // A borderless window covering the screen comes back
                    // covering it; a framed one to its normal placement.
                    if (w->Desc.Border != TFormBorderStyle::bsNone) w->Cover = false;
                    // Back before a keyboard lost on the way out was looked
                    // into: where the keyboard goes now is what counts.
                    if (FFocusCheckAt) FFocusCheckAt = NowMs() + 300;
                    sink.StateChanged(id, w->Cover ? TWindowState::wsMaximized : TWindowState::wsNormal);
                    ReportPlace(id, *w);
                    sink.Exposed(id);
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    sink.PointerLeft(id);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    sink.CloseRequested(id);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The full-screen window itself or a box above it: where
                    // the keyboard went shows only once the window that takes
                    // it has heard so.
                    FFocusCheckAt = std::max(NowMs() + 300, FReframedUntil);
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_QUIT:
            // Signals are the application's and closing the last window is the
            // program's decision, so this is the session ending: on Wayland,
            // the compositor has gone.
            if (!FX11) LoseDisplay();
            sink.SessionEnded();
            break;
        default:
            break;
    }
}

void TSdlBackend::LoseDisplay() {
    if (FVideo != TVideo::Up) return;
    FVideo = TVideo::Lost;
    std::fprintf(stderr, "quorvastel: the display has gone; the running game is stored and the program ends\n");
}

void TSdlBackend::WaitEvents(int timeoutMs) {
    if (!Sink()) return;
    if (FVideo == TVideo::Up && DisplayLost()) LoseDisplay();
    if (FVideo == TVideo::Unusable) {
        Sink()->DisplayUnusable();
        return;
    }
    if (FVideo == TVideo::Lost) {
        // As at a logout: the windows close one a pass, unasked, storing
        // what they hold; nothing is drawn or read any more.
        Sink()->SessionEnded();
        SDL_Delay(static_cast<Uint32>(timeoutMs < 0 || timeoutMs > 50 ? 50 : timeoutMs));
        return;
    }
    if (!EnsureVideo()) {
        // Nothing can ever arrive: sleep until the next timer, or end.
        if (timeoutMs < 0) {
            Sink()->SessionEnded();
            SDL_Delay(50);
            return;
        }
        if (timeoutMs > 0) SDL_Delay(static_cast<Uint32>(timeoutMs));
        return;
    }
    // What the pass drew goes to the screen before the wait.
    if (!FX11) ShowRendered();
    // SDL sets a handler of its own that, on any error, first leaves the
    // applied display mode; errors arrive while events are read, so ours
    // is the one in place here.
    if (FX11) InstallXErrorReporter();
    if (FFocusCheckAt) {
        const std::uint64_t now = NowMs();
        const int untilCheck = *FFocusCheckAt > now ? static_cast<int>(*FFocusCheckAt - now) : 0;
        if (timeoutMs < 0 || untilCheck < timeoutMs) timeoutMs = untilCheck;
    }
    // A signal does not cut SDL's wait short: wake now and then, so that the
    // loop sees a session's end well within a second.
    constexpr int kLongestWait = 250;
    if (timeoutMs < 0 || timeoutMs > kLongestWait) timeoutMs = kLongestWait;
    SDL_Event e;
    if (NextEvent(e, timeoutMs)) {
        Dispatch(e);
        // Take the rest of the batch before the next pass paints.
        for (int i = 0; i < 256 && SDL_PollEvent(&e); ++i) Dispatch(e);
    }
    if (DisplayLost()) {
        LoseDisplay();
        Sink()->SessionEnded();
        return;
    }
    TellXErrors(false);
    CheckFocus();
}

bool TSdlBackend::NextEvent(SDL_Event& e, int timeoutMs) {
    for (auto it = FWindows.begin(); !FConnection && it != FWindows.end(); ++it)
        if (const TDisplayConnection c = Find(it->first) ? ConnectionOf(it->second.Window) : TDisplayConnection{};
            c.Known())
            FConnection = std::make_unique<TDisplayConnection>(c);
    // Before any window there is nothing to wake SDL's wait with.
    if (!FConnection) return SDL_WaitEventTimeout(&e, timeoutMs) != 0;
    // The wait is ours (see DisplayWait.h); SDL only reads.
    if (SDL_PollEvent(&e)) return true;
    if (EventsWaiting(*FConnection)) return SDL_PollEvent(&e);
    // On Wayland SDL repeats a held key only as it reads: it reads often
    // while one is down.
    int keys = 0;
    const Uint8* state = SDL_GetKeyboardState(&keys);
    if (!FX11 && std::any_of(state, state + keys, [](Uint8 down) { return down != 0; }))
        timeoutMs = std::min(timeoutMs, 10);
    return WaitReadable(*FConnection, timeoutMs) && SDL_PollEvent(&e);
}

void TSdlBackend::CheckFocus() {
    ReturnWithWorkspace();
    if (!FFocusCheckAt || NowMs() < *FFocusCheckAt) return;
    FFocusCheckAt.reset();
    // Still with one of our windows (a message box of the program's own):
    // the full-screen window stays as it is.
    if (SDL_GetKeyboardFocus()) return;
    // Another program has the keyboard: step aside and give the desktop its
    // own mode back; SDL applies the switch again when the window returns.
    // Where nobody could minimize it (no window manager, or one that cannot
    // hide windows and would only take it out of full screen), it stays, and
    // the desktop stacks the other program above it.
    for (auto& [id, w] : FWindows)
        if (Find(id) && w.Fullscreen && !(SDL_GetWindowFlags(w.Window) & SDL_WINDOW_MINIMIZED) &&
            WindowManagerMinimizes(w.Window)) {
            // Gone with its workspace: some window managers leave it
            // minimized when the workspace shows again, as nobody asked for
            // it back.
            w.AwayWithWorkspace = OnShownWorkspace(w.Window) == false ? TWindow::TAway::Asked : TWindow::TAway::No;
            SDL_MinimizeWindow(w.Window);
        }
}

void TSdlBackend::ReturnWithWorkspace() {
    for (auto& [id, w] : FWindows) {
        if (w.AwayWithWorkspace == TWindow::TAway::No || !Find(id)) continue;
        const bool minimized = (SDL_GetWindowFlags(w.Window) & SDL_WINDOW_MINIMIZED) != 0;
        if (w.AwayWithWorkspace == TWindow::TAway::Asked) {
            // The window manager minimizes it in its own time.
            if (minimized) w.AwayWithWorkspace = TWindow::TAway::Gone;
        } else if (!minimized) {
            // Brought back another way (Alt+Tab, the window list).
            w.AwayWithWorkspace = TWindow::TAway::No;
        } else if (OnShownWorkspace(w.Window) == true) {
            w.AwayWithWorkspace = TWindow::TAway::No;
            if (!BringBack(w.Window)) SDL_RestoreWindow(w.Window);
        }
    }
}

}  // namespace qv
