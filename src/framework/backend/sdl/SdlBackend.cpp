#include "SdlBackend.h"

#include <SDL.h>
#include <SDL_shape.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "SdlKeys.h"
#include "SdlSurfaces.h"
#include "StderrAside.h"
#include "X11Placement.h"
#include "XDesktopHints.h"
#include "XErrorReporter.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Cp1252.h"
#include "framework/Form.h"
#include "framework/Region.h"
#include "framework/backend/AddressOpener.h"
#include "framework/backend/SystemClock.h"

namespace qv {

namespace {

// Puts the window's client area at (x, y). SDL moves a framed window by the
// frame's size, as if the window manager placed the frame at the asked
// point; our windows ask it to keep the client area in place instead
// (KeepClientAreaInPlace), so the frame SDL takes off is added back first.
void PlaceClientArea(SDL_Window* window, int x, int y) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = 0;
    SDL_SetWindowPosition(window, x + left, y + top);
}

}  // namespace

struct TSdlBackend::TWindow {
    SDL_Window* Window = nullptr;
    bool Shaped = false;
    bool Fullscreen = false;
    // The part of a maximized window beyond the form's back buffer has been
    // filled since the window last changed size.
    bool BeyondFilled = false;
    // The window manager's frame has been seen and the title bar kept on the screen.
    bool TitleBarChecked = false;
};

TSdlBackend::TSdlBackend() = default;

TSdlBackend::~TSdlBackend() {
    if (FVideo == 1) {
        if (FAppliedMode) RestoreDisplayMode();
        SDL_Quit();
    }
}

bool TSdlBackend::EnsureVideo() {
    if (FVideo == 0) {
        // Closing a window is the program's decision, not SDL's.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // The game's own message boxes take the keyboard from its full-screen
        // window; that must not minimize it. Losing the keyboard to another
        // program is handled in CheckFocus.
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        // Plain window surfaces, never a GL renderer behind them: that costs
        // about 100 MiB on a software GL stack, and recreating the window for
        // it loses a shaped window's position.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Before SDL starts: SDL keeps the handler it finds and puts it back
        // when it closes its second X connection, where a late error about a
        // window just destroyed can still turn up.
        InstallXErrorReporter();
        // Each video library SDL tries may complain on the way; without a
        // display that gives way to one clear line, with one it is passed on.
        TStderrAside aside;
        bool up = SDL_Init(SDL_INIT_VIDEO) == 0;
        const char* driver = up ? SDL_GetCurrentVideoDriver() : nullptr;
        // A driver that shows nothing is no display: nobody could answer.
        if (!up || !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
            aside.Drop();
            const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
            const char* display = std::getenv("DISPLAY");
            if (asked && *asked)
                std::fprintf(stderr, "quorvastel: no display to show windows on (video driver %s)\n", asked);
            else if (display && *display)
                std::fprintf(stderr, "quorvastel: cannot open the display \"%s\"; the game needs a graphical desktop\n",
                             display);
            else
                std::fprintf(stderr, "quorvastel: no display is set; the game needs a graphical desktop\n");
            if (up) SDL_Quit();
            FVideo = -1;
        } else {
            aside.PassOn();
            FVideo = 1;
            FX11 = std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
            if (FX11) InstallXErrorReporter();
            SDL_StartTextInput();
        }
    }
    return FVideo == 1;
}

bool TSdlBackend::HasDisplay() { return EnsureVideo(); }

std::uint64_t TSdlBackend::NowMs() { return MonotonicMs(); }

TSdlBackend::TWindow* TSdlBackend::WindowOf(const TForm& form) {
    auto it = FWindows.find(&form);
    return it == FWindows.end() ? nullptr : it->second.get();
}

TForm* TSdlBackend::FormOfWindowId(unsigned id) {
    auto it = FForms.find(id);
    return it == FForms.end() ? nullptr : it->second;
}

TSdlBackend::TWindow* TSdlBackend::CreateWindowFor(TForm& form) {
    if (!EnsureVideo()) return nullptr;
    auto w = std::make_unique<TWindow>();
    std::string title = Cp1252ToUtf8(form.Caption().empty() && Application ? Application->Title() : form.Caption());
    Uint32 flags = BorderFlags(form.BorderStyle()) | SDL_WINDOW_HIDDEN;
    // One taskbar entry per program: helpers and owned windows have none.
    if (!form.ShowInTaskbar() || form.PopupParent()) flags |= SDL_WINDOW_SKIP_TASKBAR;
    int width = std::max(1, form.Width()), height = std::max(1, form.Height());
    if (form.WindowRegion()) {
        w->Window = SDL_CreateShapedWindow(title.c_str(), static_cast<unsigned>(std::max(0, form.Left())),
                                           static_cast<unsigned>(std::max(0, form.Top())), width, height, flags);
        w->Shaped = w->Window != nullptr;
    }
    if (!w->Window) w->Window = SDL_CreateWindow(title.c_str(), form.Left(), form.Top(), width, height, flags);
    if (!w->Window) {
        std::fprintf(stderr, "quorvastel: cannot create a window: %s\n", SDL_GetError());
        return nullptr;
    }
    TWindow& made = *(FWindows[&form] = std::move(w));
    FForms[SDL_GetWindowID(made.Window)] = &form;
    KeepClientAreaInPlace(made.Window);
    if (made.Shaped) ApplyShape(made, form);
    ApplyIcon(made);
    return &made;
}

void TSdlBackend::ApplyIcon(TWindow& w) {
    if (FIcon.empty() || SetIconHint(w.Window, FIcon)) return;
    // Elsewhere SDL takes one picture: the largest.
    const TBitmap* best = &FIcon.front();
    for (const TBitmap& b : FIcon)
        if (b.Width() * b.Height() > best->Width() * best->Height()) best = &b;
    SDL_Surface* s = SurfaceOfBitmap(*best);
    if (!s) return;
    SDL_SetWindowIcon(w.Window, s);
    SDL_FreeSurface(s);
}

void TSdlBackend::SetIcon(const std::vector<TBitmap>& images) {
    FIcon = images;
    for (auto& [id, form] : FForms)
        if (TWindow* w = WindowOf(*form)) ApplyIcon(*w);
}

void TSdlBackend::ApplyShape(TWindow& w, TForm& form) {
    const TRegion* region = form.WindowRegion();
    if (!region || !w.Shaped) return;
    int width = std::max(1, form.Width()), height = std::max(1, form.Height());
    SDL_Surface* mask = MaskOfRegion(*region, width, height);
    if (!mask) return;
    SDL_WindowShapeMode mode{};
    mode.mode = ShapeModeBinarizeAlpha;
    mode.parameters.binarizationCutoff = 128;
    if (SDL_SetWindowShape(w.Window, mask, &mode) != 0)
        std::fprintf(stderr, "quorvastel: window shape refused: %s\n", SDL_GetError());
    SDL_FreeSurface(mask);
}

void TSdlBackend::UpdateFullscreen(TWindow& w, TForm& form) {
    bool want = FAppliedMode && form.Left() == 0 && form.Top() == 0 && form.Width() == FAppliedMode->X &&
                form.Height() == FAppliedMode->Y;
    if (want) {
        SDL_DisplayMode desktop{};
        SDL_GetDesktopDisplayMode(0, &desktop);
        // Already the desktop's size: the window simply covers the screen.
        if (desktop.w == FAppliedMode->X && desktop.h == FAppliedMode->Y) want = false;
    }
    if (want == w.Fullscreen) return;
    if (want) {
        SDL_DisplayMode mode{};
        SDL_DisplayMode asked{};
        asked.w = FAppliedMode->X;
        asked.h = FAppliedMode->Y;
        if (SDL_GetClosestDisplayMode(0, &asked, &mode)) SDL_SetWindowDisplayMode(w.Window, &mode);
        w.Fullscreen = SDL_SetWindowFullscreen(w.Window, SDL_WINDOW_FULLSCREEN) == 0;
    } else {
        SDL_SetWindowFullscreen(w.Window, 0);
        w.Fullscreen = false;
    }
}

void TSdlBackend::ShowWindow(TForm& form) {
    TWindow* w = WindowOf(form);
    if (!w) w = CreateWindowFor(form);
    if (!w) return;
    // Told before the window shows, so the window manager keeps it above its
    // owner from the start.
    TWindow* owner = form.PopupParent() ? WindowOf(*form.PopupParent()) : nullptr;
    SetOwnerHint(w->Window, owner ? owner->Window : nullptr);
    UpdateFullscreen(*w, form);
    SDL_ShowWindow(w->Window);
    PlaceClientArea(w->Window, form.Left(), form.Top());
    SDL_RaiseWindow(w->Window);
    // Without a window manager nobody else hands the new window the keyboard.
    SDL_SetWindowInputFocus(w->Window);
    if (form.WindowState() != TWindowState::wsNormal) SetWindowState(form);
    form.InvalidateRect({0, 0, form.Width(), form.Height()});
}

void TSdlBackend::HideWindow(TForm& form) {
    if (TWindow* w = WindowOf(form)) SDL_HideWindow(w->Window);
}

void TSdlBackend::DestroyWindow(TForm& form) {
    TWindow* w = WindowOf(form);
    if (!w) return;
    FForms.erase(SDL_GetWindowID(w->Window));
    SDL_DestroyWindow(w->Window);
    FWindows.erase(&form);
}

void TSdlBackend::MoveWindow(TForm& form) {
    TWindow* w = WindowOf(form);
    if (!w) return;
    int cw = 0, ch = 0;
    SDL_GetWindowSize(w->Window, &cw, &ch);
    if (cw != form.Width() || ch != form.Height()) SDL_SetWindowSize(w->Window, form.Width(), form.Height());
    PlaceClientArea(w->Window, form.Left(), form.Top());
    UpdateFullscreen(*w, form);
    if (w->Shaped) ApplyShape(*w, form);
}

void TSdlBackend::SetWindowShape(TForm& form, const TRegion* shape) {
    TWindow* w = WindowOf(form);
    if (!w) return;  // applied when the window is created
    if (shape && !w->Shaped) {
        // Only a window made shaped can take a shape: make it again.
        bool shown = (SDL_GetWindowFlags(w->Window) & SDL_WINDOW_SHOWN) != 0;
        DestroyWindow(form);
        w = CreateWindowFor(form);
        if (w && shown) ShowWindow(form);
        return;
    }
    ApplyShape(*w, form);
}

void TSdlBackend::SetWindowTitle(TForm& form, const std::string& utf8Title) {
    if (TWindow* w = WindowOf(form)) SDL_SetWindowTitle(w->Window, utf8Title.c_str());
}

void TSdlBackend::ActivateWindow(TForm& form) {
    TWindow* w = WindowOf(form);
    if (!w) return;
    SDL_RaiseWindow(w->Window);
    // Set on the X server itself: without a window manager nobody else does.
    SDL_SetWindowInputFocus(w->Window);
}

Uint32 TSdlBackend::BorderFlags(TFormBorderStyle style) {
    switch (style) {
        case TFormBorderStyle::bsNone:
            return SDL_WINDOW_BORDERLESS;
        case TFormBorderStyle::bsSizeable:
            return SDL_WINDOW_RESIZABLE;
        default:
            return 0;
    }
}

void TSdlBackend::SetWindowBorder(TForm& form) {
    TWindow* w = WindowOf(form);
    if (!w) return;  // applied when the window is created
    SDL_SetWindowBordered(w->Window, form.BorderStyle() == TFormBorderStyle::bsNone ? SDL_FALSE : SDL_TRUE);
    SDL_SetWindowResizable(w->Window, form.BorderStyle() == TFormBorderStyle::bsSizeable ? SDL_TRUE : SDL_FALSE);
}

void TSdlBackend::SetWindowState(TForm& form) {
    TWindow* w = WindowOf(form);
    // A hidden window takes its state when it is shown.
    if (!w || !(SDL_GetWindowFlags(w->Window) & SDL_WINDOW_SHOWN)) return;
    switch (form.WindowState()) {
        case TWindowState::wsMaximized:
            SDL_MaximizeWindow(w->Window);
            break;
        case TWindowState::wsMinimized:
            SDL_MinimizeWindow(w->Window);
            break;
        case TWindowState::wsNormal:
            SDL_RestoreWindow(w->Window);
            break;
    }
}

void TSdlBackend::FollowWindow(TApplication& app, TForm& form) {
    TWindow* w = WindowOf(form);
    if (!w) return;
    w->BeyondFilled = false;
    // Only the normal placement is the form's: a maximized, minimized or
    // full-screen window leaves the form's bounds as they were.
    if (SDL_GetWindowFlags(w->Window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) return;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(w->Window, &x, &y);
    SDL_GetWindowSize(w->Window, &width, &height);
    const TRect placed = Bounds(x, y, width, height);
    if (placed != form.BoundsRect()) app.Guard([&] { form.WindowPlaced(placed); });
}

// The form's place is its client area's; a framed window placed close to the
// screen's top or left edge would have its frame, title bar and all, hang off
// the screen where nobody can grab it. Once the window manager has framed it,
// such a window moves in by the frame's size.
void TSdlBackend::KeepTitleBarOnScreen(TApplication& app, TWindow& w, TForm& form) {
    if (w.TitleBarChecked || form.BorderStyle() == TFormBorderStyle::bsNone) return;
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
    FollowWindow(app, form);
}

void TSdlBackend::FillBeyondBuffer(TWindow& w, TForm& form, SDL_Surface* surface) {
    const TBitmap& buffer = form.BackBuffer();
    w.BeyondFilled = true;
    if (surface->w <= buffer.Width() && surface->h <= buffer.Height()) return;
    // A window larger than the form (maximized) shows the form's colour
    // beyond the form's own area.
    const TColor rgb = ColorToRGB(form.Color());
    const Uint32 fill = SDL_MapRGB(surface->format, static_cast<Uint8>(GetRValue(rgb)),
                                   static_cast<Uint8>(GetGValue(rgb)), static_cast<Uint8>(GetBValue(rgb)));
    SDL_Rect beyond[2] = {{buffer.Width(), 0, surface->w - buffer.Width(), surface->h},
                          {0, buffer.Height(), std::min(buffer.Width(), surface->w), surface->h - buffer.Height()}};
    for (SDL_Rect& r : beyond)
        if (r.w > 0 && r.h > 0) SDL_FillRect(surface, &r, fill);
    SDL_UpdateWindowSurfaceRects(w.Window, beyond, 2);
}

void TSdlBackend::Present(TForm& form, const TRect& area) {
    TWindow* w = WindowOf(form);
    if (!w) return;
    SDL_Surface* surface = SDL_GetWindowSurface(w->Window);
    if (!surface) return;
    if (!w->BeyondFilled) FillBeyondBuffer(*w, form, surface);
    const TBitmap& buffer = form.BackBuffer();
    TRect r = area.Intersect({0, 0, std::min(buffer.Width(), surface->w), std::min(buffer.Height(), surface->h)});
    if (r.IsEmpty()) return;
    CopyToSurface(buffer, r, surface);
    SDL_Rect rect{r.Left, r.Top, r.Width(), r.Height()};
    SDL_UpdateWindowSurfaceRects(w->Window, &rect, 1);
}

void TSdlBackend::Dispatch(TApplication& app, const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (TForm* f = FormOfWindowId(e.motion.windowID))
                app.DispatchMouseMove(*f, ShiftState(SDL_GetModState(), e.motion.state), e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            TForm* f = FormOfWindowId(e.button.windowID);
            if (!f) break;
            TMouseButton b = e.button.button == SDL_BUTTON_RIGHT    ? TMouseButton::mbRight
                             : e.button.button == SDL_BUTTON_MIDDLE ? TMouseButton::mbMiddle
                                                                    : TMouseButton::mbLeft;
            if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT &&
                e.button.button != SDL_BUTTON_MIDDLE)
                break;
            TShiftState shift = ShiftState(SDL_GetModState(), SDL_GetMouseState(nullptr, nullptr));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                app.DispatchMouseMove(*f, shift, e.button.x, e.button.y);
                app.DispatchMouseDown(*f, b, shift, e.button.x, e.button.y);
            } else {
                app.DispatchMouseUp(*f, b, shift, e.button.x, e.button.y);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            TForm* f = FormOfWindowId(e.wheel.windowID);
            if (!f || e.wheel.y == 0) break;
            int x = 0, y = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
            x = e.wheel.mouseX;
            y = e.wheel.mouseY;
#else
            SDL_GetMouseState(&x, &y);
#endif
            const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            app.DispatchMouseWheel(*f, ShiftState(SDL_GetModState(), SDL_GetMouseState(nullptr, nullptr)),
                                   notches * 120, x, y);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            TForm* f = FormOfWindowId(e.key.windowID);
            if (!f) f = app.ActiveForm();
            if (!f) break;
            int vk = VirtualKey(e.key.keysym);
            if (!vk) break;
            TShiftState shift = ShiftState(e.key.keysym.mod, 0);
            if (e.type == SDL_KEYDOWN) {
                app.DispatchKeyDown(*f, vk, shift);
                // Control characters arrive as typed characters too, as the
                // classic platform delivers them.
                if (vk == VK_RETURN || vk == VK_BACK || vk == VK_ESCAPE || vk == VK_TAB)
                    app.DispatchKeyPress(*f, static_cast<char>(vk));
            } else {
                app.DispatchKeyUp(*f, vk, shift);
            }
            break;
        }
        case SDL_TEXTINPUT: {
            TForm* f = FormOfWindowId(e.text.windowID);
            if (!f) f = app.ActiveForm();
            if (!f) break;
            for (char ch : TypedCharacters(e.text.text)) app.DispatchKeyPress(*f, ch);
            break;
        }
        case SDL_WINDOWEVENT: {
            TForm* f = FormOfWindowId(e.window.windowID);
            if (!f) break;
            if (TWindow* w = WindowOf(*f)) KeepTitleBarOnScreen(app, *w, *f);
            switch (e.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                    app.DispatchExpose(*f);
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    FollowWindow(app, *f);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    FollowWindow(app, *f);
                    app.DispatchExpose(*f);
                    break;
                case SDL_WINDOWEVENT_MAXIMIZED:
                    f->WindowStateChanged(TWindowState::wsMaximized);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    f->WindowStateChanged(TWindowState::wsMinimized);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    f->WindowStateChanged(TWindowState::wsNormal);
                    FollowWindow(app, *f);
                    app.DispatchExpose(*f);
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    app.DispatchMouseLeave(*f);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    app.DispatchCloseRequest(*f);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The full-screen window itself or a box above it: where
                    // the keyboard went shows only once the window that takes
                    // it has heard so.
                    FFocusCheckAt = NowMs() + 300;
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_QUIT:
            // A signal or the session ending: ask the topmost window to close.
            if (TForm* f = app.ActiveForm()) app.DispatchCloseRequest(*f);
            break;
        default:
            break;
    }
}

void TSdlBackend::WaitEvents(TApplication& app, int timeoutMs) {
    if (!EnsureVideo()) {
        // Nothing can ever arrive: sleep until the next timer, or give up.
        if (timeoutMs < 0) {
            app.Terminate();
            return;
        }
        if (timeoutMs > 0) SDL_Delay(static_cast<Uint32>(timeoutMs));
        return;
    }
    // SDL sets a handler of its own that, on any error, first leaves the
    // applied display mode; errors arrive while events are read, so ours
    // is the one in place here.
    if (FX11) InstallXErrorReporter();
    if (FFocusCheckAt) {
        std::uint64_t now = NowMs();
        int untilCheck = *FFocusCheckAt > now ? static_cast<int>(*FFocusCheckAt - now) : 0;
        if (timeoutMs < 0 || untilCheck < timeoutMs) timeoutMs = untilCheck;
    }
    // A signal does not cut SDL's wait short: wake now and then, so that the
    // loop sees a session's end well within a second.
    constexpr int kLongestWait = 250;
    if (timeoutMs < 0 || timeoutMs > kLongestWait) timeoutMs = kLongestWait;
    SDL_Event e;
    int got = SDL_WaitEventTimeout(&e, timeoutMs);
    if (got) {
        Dispatch(app, e);
        // Handle the rest of the batch before painting.
        for (int i = 0; i < 256 && !app.Terminated() && SDL_PollEvent(&e); ++i) Dispatch(app, e);
    }
    CheckFocus();
}

void TSdlBackend::CheckFocus() {
    if (!FFocusCheckAt || NowMs() < *FFocusCheckAt) return;
    FFocusCheckAt.reset();
    // Still with one of our windows (a message box of the program's own):
    // the full-screen window stays as it is.
    if (SDL_GetKeyboardFocus()) return;
    // Another program has the keyboard: step aside and give the desktop its
    // own mode back; SDL applies the switch again when the window returns.
    // Without a window manager nobody could bring it back, so it stays.
    for (auto& [id, form] : FForms) {
        TWindow* w = WindowOf(*form);
        if (w && w->Fullscreen && !(SDL_GetWindowFlags(w->Window) & SDL_WINDOW_MINIMIZED) &&
            WindowManagerRuns(w->Window))
            SDL_MinimizeWindow(w->Window);
    }
}

void TSdlBackend::SetClipboardText(const std::string& utf8) {
    if (EnsureVideo()) SDL_SetClipboardText(utf8.c_str());
}

bool TSdlBackend::OpenAddress(const std::string& address) { return LaunchAddressOpener(address); }

TPoint TSdlBackend::ScreenSize() {
    if (!EnsureVideo()) return FAppliedMode.value_or(TPoint{1024, 768});
    // The screen as it is now: an applied mode takes effect only while the
    // full-screen window that asked for it shows.
    SDL_DisplayMode m{};
    if (SDL_GetCurrentDisplayMode(0, &m) != 0) return FAppliedMode.value_or(TPoint{1024, 768});
    return {m.w, m.h};
}

int TSdlBackend::ScreenBitsPerPixel() {
    if (!EnsureVideo()) return 32;
    SDL_DisplayMode m{};
    if (SDL_GetDesktopDisplayMode(0, &m) != 0) return 32;
    return static_cast<int>(SDL_BITSPERPIXEL(m.format));
}

std::optional<TDisplayMode> TSdlBackend::DisplayMode(int index) {
    if (!EnsureVideo() || index < 0 || index >= SDL_GetNumDisplayModes(0)) return std::nullopt;
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(0, index, &m) != 0) return std::nullopt;
    return TDisplayMode{m.w, m.h, static_cast<int>(SDL_BITSPERPIXEL(m.format)), m.refresh_rate};
}

TDisplayChangeResult TSdlBackend::TestDisplayMode(int width, int height) {
    for (int i = 0;; ++i) {
        auto m = DisplayMode(i);
        if (!m) return TDisplayChangeResult::Failed;
        if (m->Width == width && m->Height == height) return TDisplayChangeResult::Successful;
    }
}

bool TSdlBackend::ApplyDisplayMode(int width, int height) {
    if (!EnsureVideo()) return false;
    FAppliedMode = TPoint{width, height};
    for (auto& [id, form] : FForms)
        if (TWindow* w = WindowOf(*form)) UpdateFullscreen(*w, *form);
    return true;
}

void TSdlBackend::RestoreDisplayMode() {
    FAppliedMode.reset();
    for (auto& [id, form] : FForms)
        if (TWindow* w = WindowOf(*form)) UpdateFullscreen(*w, *form);
}

TTimeOfDay TSdlBackend::TimeOfDay() { return LocalTimeOfDay(); }

}  // namespace qv
