// SPDX-License-Identifier: MIT
#include "SdlBackend.h"

#include <SDL.h>
#include <SDL_shape.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "DisplayWait.h"
#include "SdlSurfaces.h"
#include "StderrAside.h"
#include "X11Placement.h"
#include "XDesktopHints.h"
#include "XErrorReporter.h"
#include "framework/Region.h"
#include "framework/backend/AddressOpener.h"
#include "framework/backend/SystemClock.h"

namespace qv {

namespace {

Uint32 BorderFlags(TFormBorderStyle style) {
    switch (style) {
        case TFormBorderStyle::bsNone:
            return SDL_WINDOW_BORDERLESS;
        case TFormBorderStyle::bsSizeable:
            return SDL_WINDOW_RESIZABLE;
        default:
            return 0;
    }
}

// How long a window taken into or out of full screen, or framed anew, may
// take to have the keyboard back.
constexpr std::uint64_t kReframeSettleMs = 2000;

// The surface's own pixels, where the framework can draw in them as they are.
bool Direct(const SDL_Surface* s) {
    const Uint32 format = s->format->format;
    return s->pitch == s->w * 4 && !SDL_MUSTLOCK(s) &&
           (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

TSdlBackend::TSdlBackend() = default;

TSdlBackend::~TSdlBackend() {
    // A display that went away is left alone: closing the broken connection
    // would end the process from inside Xlib.
    if (FVideo == TVideo::Up || FVideo == TVideo::Unusable) {
        if (FAppliedMode) RestoreDisplayMode();
        SDL_Quit();
    }
    TellXErrors(true);
}

bool TSdlBackend::EnsureVideo() {
    if (FVideo == TVideo::Untried) {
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
            FVideo = TVideo::Absent;
        } else {
            aside.PassOn();
            FVideo = TVideo::Up;
            FX11 = std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
            if (FX11) InstallXErrorReporter();
            SDL_StartTextInput();
        }
    }
    return FVideo == TVideo::Up;
}

bool TSdlBackend::HasDisplay() { return EnsureVideo(); }

std::uint64_t TSdlBackend::NowMs() { return MonotonicMs(); }

TSdlBackend::TWindow* TSdlBackend::Find(TWindowId id) {
    // Once the display is gone or useless, no window is ever touched again.
    if (FVideo != TVideo::Up) return nullptr;
    auto it = FWindows.find(id);
    return it == FWindows.end() || !it->second.Window ? nullptr : &it->second;
}

TWindowId TSdlBackend::IdOf(std::uint32_t sdlWindowId) const {
    if (FVideo != TVideo::Up) return 0;
    for (const auto& [id, w] : FWindows)
        if (w.Window && SDL_GetWindowID(w.Window) == sdlWindowId) return id;
    return 0;
}

bool TSdlBackend::Make(TWindow& w) {
    const TWindowDesc& d = w.Desc;
    Uint32 flags = BorderFlags(d.Border) | SDL_WINDOW_HIDDEN;
    if (!d.InTaskbar) flags |= SDL_WINDOW_SKIP_TASKBAR;
    // Drawn through GL from the start where its pixels go through a GL
    // texture, in the output's pixels: SDL would otherwise make the window
    // again when it is first drawn, and a scaled output would enlarge it.
    if (!FX11) flags |= SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    const TRect& place = d.Bounds;
    w.Shaped = false;
    w.Window = nullptr;
    w.Renderer = nullptr;
    w.Texture = nullptr;
    if (w.Shape) {
        w.Window =
            SDL_CreateShapedWindow(d.Title.c_str(), static_cast<unsigned>(std::max(0, place.Left)),
                                   static_cast<unsigned>(std::max(0, place.Top)), place.Width(), place.Height(), flags);
        w.Shaped = w.Window != nullptr;
    }
    if (!w.Window)
        w.Window = SDL_CreateWindow(d.Title.c_str(), place.Left, place.Top, place.Width(), place.Height(), flags);
    if (!w.Window) {
        std::fprintf(stderr, "quorvastel: cannot create a window: %s\n", SDL_GetError());
        return false;
    }
    w.Surface = nullptr;
    w.Fullscreen = w.FullscreenDesktop = false;
    WatchDisplayOf(w.Window);
    KeepClientAreaInPlace(w.Window);
    if (w.Shaped) ApplyShape(w);
    ApplyIcon(w);
    return true;
}

TWindowId TSdlBackend::CreateWindow(const TWindowDesc& desc) {
    if (!EnsureVideo()) return 0;
    TWindow w;
    w.Desc = desc;
    w.Desc.Shape = nullptr;
    if (desc.Shape) w.Shape = *desc.Shape;
    if (!Make(w)) return 0;
    const TWindowId id = FNextId++;
    FWindows.emplace(id, std::move(w));
    return id;
}

void TSdlBackend::DestroyWindow(TWindowId window) {
    auto it = FWindows.find(window);
    if (it == FWindows.end()) return;
    if (FVideo == TVideo::Up && it->second.Window) {
        DropRenderer(it->second);
        SDL_DestroyWindow(it->second.Window);
    }
    FWindows.erase(it);
}

bool TSdlBackend::CanReleaseWindows() {
    // SDL 2.26 on Wayland frees a window that libdecor still calls back
    // into: there a hidden window stays.
    return FX11;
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
    for (auto& [id, w] : FWindows)
        if (Find(id)) ApplyIcon(w);
}

void TSdlBackend::ApplyShape(TWindow& w) {
    if (!w.Shape || !w.Shaped) return;
    const int width = std::max(1, w.Desc.Bounds.Width()), height = std::max(1, w.Desc.Bounds.Height());
    SDL_Surface* mask = MaskOfRegion(*w.Shape, width, height);
    if (!mask) return;
    SDL_WindowShapeMode mode{};
    mode.mode = ShapeModeBinarizeAlpha;
    mode.parameters.binarizationCutoff = 128;
    if (SDL_SetWindowShape(w.Window, mask, &mode) != 0)
        std::fprintf(stderr, "quorvastel: window shape refused: %s\n", SDL_GetError());
    SDL_FreeSurface(mask);
}

void TSdlBackend::SetWindowShape(TWindowId window, const TRegion* shape) {
    TWindow* w = Find(window);
    if (!w) return;
    if (shape)
        w->Shape = *shape;
    else
        w->Shape.reset();
    if (shape && !w->Shaped) {
        // Only a window made shaped can take a shape: make it again.
        const bool shown = (SDL_GetWindowFlags(w->Window) & SDL_WINDOW_SHOWN) != 0;
        DropRenderer(*w);
        SDL_DestroyWindow(w->Window);
        if (!Make(*w)) {
            FWindows.erase(window);
            return;
        }
        if (shown) ShowWindow(window, 0);
        if (Sink()) Sink()->Exposed(window);
        return;
    }
    ApplyShape(*w);
}

void TSdlBackend::UpdateFullscreen(TWindow& w) {
    const TRect& b = w.Desc.Bounds;
    bool inMode =
        FAppliedMode && b.Left == 0 && b.Top == 0 && b.Width() == FAppliedMode->X && b.Height() == FAppliedMode->Y;
    if (inMode) {
        SDL_DisplayMode desktop{};
        SDL_GetDesktopDisplayMode(0, &desktop);
        // Already the desktop's size: the window simply covers the screen.
        if (desktop.w == FAppliedMode->X && desktop.h == FAppliedMode->Y) inMode = false;
    }
    // Wayland switches no modes: the window takes the desktop as it is and
    // the picture is placed in it. (SDL's emulated modes scale the picture
    // out of shape and, on some compositors, lose the pointer's position.)
    // A borderless window maximized covers the desktop as it is too.
    const bool overDesktop = (inMode && !FX11) || (!inMode && w.Cover && w.Desc.Border == TFormBorderStyle::bsNone);
    const bool want = inMode || overDesktop;
    if (want == w.Fullscreen && overDesktop == w.FullscreenDesktop) return;
    w.Surface = nullptr;
    FReframedUntil = NowMs() + kReframeSettleMs;
    const bool shown = (SDL_GetWindowFlags(w.Window) & SDL_WINDOW_SHOWN) != 0;
    if (overDesktop) {
        w.Fullscreen = SDL_SetWindowFullscreen(w.Window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
        if (w.Fullscreen && shown && FX11) CoverDisplayUnmanaged(w.Window);
    } else if (want) {
        SDL_DisplayMode mode{};
        SDL_DisplayMode asked{};
        asked.w = FAppliedMode->X;
        asked.h = FAppliedMode->Y;
        if (SDL_GetClosestDisplayMode(0, &asked, &mode)) SDL_SetWindowDisplayMode(w.Window, &mode);
        w.Fullscreen = SDL_SetWindowFullscreen(w.Window, SDL_WINDOW_FULLSCREEN) == 0;
    } else {
        SDL_SetWindowFullscreen(w.Window, 0);
        if (w.FullscreenDesktop && shown && FX11) PlaceUnmanaged(w.Window, b.Left, b.Top, b.Width(), b.Height());
        w.Fullscreen = false;
    }
    w.FullscreenDesktop = w.Fullscreen && overDesktop;
}

void TSdlBackend::ShowWindow(TWindowId window, TWindowId owner) {
    TWindow* w = Find(window);
    if (!w) return;
    // Told before the window shows, so the window manager keeps it above its
    // owner from the start.
    const TWindow* over = owner ? Find(owner) : nullptr;
    SetOwnerHint(w->Window, over ? over->Window : nullptr);
    UpdateFullscreen(*w);
    SDL_ShowWindow(w->Window);
    // A window nothing can be drawn in would leave the player waiting before
    // an empty screen for ever.
    if (FX11 ? !SDL_GetWindowSurface(w->Window) : !EnsureRenderer(*w)) {
        std::fprintf(stderr, "quorvastel: this display gives no surface to draw the game on (%s)\n", SDL_GetError());
        FVideo = TVideo::Unusable;
        if (Sink()) Sink()->DisplayUnusable();
        return;
    }
    w->Surface = nullptr;
    // Over the desktop, the window's place is the screen's.
    if (!w->FullscreenDesktop)
        PlaceClientArea(w->Window, w->Desc.Bounds.Left, w->Desc.Bounds.Top);
    else if (FX11)
        CoverDisplayUnmanaged(w->Window);
    SDL_RaiseWindow(w->Window);
    // Without a window manager nobody else hands the new window the keyboard.
    SDL_SetWindowInputFocus(w->Window);
}

void TSdlBackend::HideWindow(TWindowId window) {
    if (TWindow* w = Find(window)) SDL_HideWindow(w->Window);
}

void TSdlBackend::PlaceWindow(TWindowId window, const TRect& bounds) {
    TWindow* w = Find(window);
    if (!w) return;
    w->Desc.Bounds = bounds;
    // A window covering the desktop as it is keeps the screen's place; the
    // form's is its place once it leaves.
    if (w->Cover && w->Desc.Border == TFormBorderStyle::bsNone) {
        UpdateFullscreen(*w);
        if (w->FullscreenDesktop) return;
    }
    int cw = 0, ch = 0;
    SDL_GetWindowSize(w->Window, &cw, &ch);
    if (cw != bounds.Width() || ch != bounds.Height()) {
        w->Surface = nullptr;
        SDL_SetWindowSize(w->Window, bounds.Width(), bounds.Height());
    }
    PlaceClientArea(w->Window, bounds.Left, bounds.Top);
    UpdateFullscreen(*w);
}

void TSdlBackend::SetWindowTitle(TWindowId window, const std::string& utf8Title) {
    if (TWindow* w = Find(window)) {
        w->Desc.Title = utf8Title;
        SDL_SetWindowTitle(w->Window, utf8Title.c_str());
    }
}

void TSdlBackend::ActivateWindow(TWindowId window) {
    TWindow* w = Find(window);
    if (!w) return;
    SDL_RaiseWindow(w->Window);
    // Set on the X server itself: without a window manager nobody else does.
    SDL_SetWindowInputFocus(w->Window);
}

bool TSdlBackend::IsFullscreen(TWindowId window) {
    const TWindow* w = Find(window);
    return w && w->Fullscreen;
}

// On Wayland a program can neither place its windows nor take the keyboard
// back once a window of its own goes.
bool TSdlBackend::StacksWindows() { return FX11; }

void TSdlBackend::SetWindowBorder(TWindowId window, TFormBorderStyle border) {
    TWindow* w = Find(window);
    if (!w) return;
    w->Desc.Border = border;
    FReframedUntil = NowMs() + kReframeSettleMs;
    // SDL keeps a full-screen window's frame as it was: out of full screen
    // first, into it last.
    if (border != TFormBorderStyle::bsNone) UpdateFullscreen(*w);
    SDL_SetWindowBordered(w->Window, border == TFormBorderStyle::bsNone ? SDL_FALSE : SDL_TRUE);
    SDL_SetWindowResizable(w->Window, border == TFormBorderStyle::bsSizeable ? SDL_TRUE : SDL_FALSE);
    if (border == TFormBorderStyle::bsNone) UpdateFullscreen(*w);
}

void TSdlBackend::SetWindowState(TWindowId window, TWindowState state) {
    TWindow* w = Find(window);
    if (!w) return;
    // A borderless window maximized covers the screen: full screen over the
    // desktop as it is; restored, it leaves it.
    if (state != TWindowState::wsMinimized) {
        w->Cover = state == TWindowState::wsMaximized;
        UpdateFullscreen(*w);
        if (w->Desc.Border == TFormBorderStyle::bsNone && state == TWindowState::wsMaximized) return;
    }
    // A hidden window takes its state when it is shown.
    if (!(SDL_GetWindowFlags(w->Window) & SDL_WINDOW_SHOWN)) return;
    switch (state) {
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

TWindowPixels TSdlBackend::WindowPixels(TWindowId window) {
    TWindow* w = Find(window);
    if (!w) return {};
    if (!FX11) return RenderedPixels(*w);
    SDL_Surface* surface = SDL_GetWindowSurface(w->Window);
    if (!surface) return {};
    bool fresh = surface != w->Surface;
    w->Surface = surface;
    if (Direct(surface)) {
        w->Shadow = TBitmap();
        return {static_cast<TPixel*>(surface->pixels), surface->w, surface->h, fresh, true};
    }
    if (w->Shadow.Width() != surface->w || w->Shadow.Height() != surface->h) {
        w->Shadow.SetSize(surface->w, surface->h);
        fresh = true;
    }
    return {w->Shadow.Data(), surface->w, surface->h, fresh, true};
}

void TSdlBackend::PresentWindow(TWindowId window, const TRect& area) {
    TWindow* w = Find(window);
    if (w && !FX11) {
        PresentRendered(*w, area);
        return;
    }
    if (!w || !w->Surface) return;
    const TRect r = area.Intersect({0, 0, w->Surface->w, w->Surface->h});
    if (r.IsEmpty()) return;
    if (!w->Shadow.Empty()) CopyToSurface(w->Shadow, r, w->Surface, {r.Left, r.Top});
    SDL_Rect rect{r.Left, r.Top, r.Width(), r.Height()};
    SDL_UpdateWindowSurfaceRects(w->Window, &rect, 1);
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
    for (auto& [id, w] : FWindows)
        if (Find(id)) UpdateFullscreen(w);
    return true;
}

void TSdlBackend::RestoreDisplayMode() {
    FAppliedMode.reset();
    for (auto& [id, w] : FWindows)
        if (Find(id)) UpdateFullscreen(w);
}

TTimeOfDay TSdlBackend::TimeOfDay() { return LocalTimeOfDay(); }

}  // namespace qv
