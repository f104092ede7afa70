// SPDX-License-Identifier: MIT
#include "SdlBackend.h"

#include <SDL.h>
#include <SDL_shape.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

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
    // Where the form's picture shows in the window; the rest has been filled
    // since the window last changed size.
    TPictureView View;
    bool AroundFilled = false;
    // The surface last seen; null once the window may have changed size, as
    // SDL then makes a new one (possibly at the same address) and frees it.
    SDL_Surface* Surface = nullptr;
    // The window's place is not the form's bounds (see WindowPlace), so the
    // form does not follow it.
    bool OwnPlace = false;
    // The form's picture with the forms inset in it, while there are any.
    TBitmap Composite;
    // The window manager's frame has been seen and the title bar kept on the screen.
    bool TitleBarChecked = false;
};

TSdlBackend::TSdlBackend() = default;

TSdlBackend::~TSdlBackend() {
    // A display that went away is left alone: closing the broken connection
    // would end the process from inside Xlib.
    if (FVideo == TVideo::Up || FVideo == TVideo::Unusable) {
        if (FAppliedMode) RestoreDisplayMode();
        SDL_Quit();
    }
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
            // SDL has no software framebuffer on Wayland: the window surface
            // there is a texture that GL draws (through EGL, which Mesa gives
            // even without a GPU).
            if (!FX11) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
            SDL_StartTextInput();
        }
    }
    return FVideo == TVideo::Up;
}

bool TSdlBackend::HasDisplay() { return EnsureVideo(); }

std::uint64_t TSdlBackend::NowMs() { return MonotonicMs(); }

TSdlBackend::TWindow* TSdlBackend::WindowOf(const TForm& form) {
    // Once the display is gone or useless, no window is ever touched again.
    if (FVideo != TVideo::Up) return nullptr;
    auto it = FWindows.find(&form);
    return it == FWindows.end() ? nullptr : it->second.get();
}

TForm* TSdlBackend::FormOfWindowId(unsigned id) {
    if (FVideo != TVideo::Up) return nullptr;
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
    // Drawn through GL from the start where its surface is a GL texture: SDL
    // would otherwise make the window again when it is first drawn.
    if (!FX11) flags |= SDL_WINDOW_OPENGL;
    const TRect place = WindowPlace(form);
    if (form.WindowRegion()) {
        w->Window =
            SDL_CreateShapedWindow(title.c_str(), static_cast<unsigned>(std::max(0, place.Left)),
                                   static_cast<unsigned>(std::max(0, place.Top)), place.Width(), place.Height(), flags);
        w->Shaped = w->Window != nullptr;
    }
    if (!w->Window)
        w->Window = SDL_CreateWindow(title.c_str(), place.Left, place.Top, place.Width(), place.Height(), flags);
    if (!w->Window) {
        std::fprintf(stderr, "quorvastel: cannot create a window: %s\n", SDL_GetError());
        return nullptr;
    }
    TWindow& made = *(FWindows[&form] = std::move(w));
    FForms[SDL_GetWindowID(made.Window)] = &form;
    WatchDisplayOf(made.Window);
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
    w.Surface = nullptr;
    if (want && !FX11) {
        // Wayland switches no modes: the window takes the desktop as it is
        // and the picture is centred in it. (SDL's emulated modes scale the
        // picture out of shape and, on some compositors, lose the pointer's
        // position.)
        w.Fullscreen = SDL_SetWindowFullscreen(w.Window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    } else if (want) {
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
    if (!w && EnsureVideo())
        if (TForm* host = InsetHostFor(form)) {
            FInsets.Add(form, *host);
            form.InvalidateRect({0, 0, form.Width(), form.Height()});
            return;
        }
    if (!w) w = CreateWindowFor(form);
    if (!w) return;
    // Told before the window shows, so the window manager keeps it above its
    // owner from the start.
    TWindow* owner = form.PopupParent() ? WindowOf(*form.PopupParent()) : nullptr;
    SetOwnerHint(w->Window, owner ? owner->Window : nullptr);
    UpdateFullscreen(*w, form);
    SDL_ShowWindow(w->Window);
    // A window nothing can be drawn in would leave the player waiting before
    // an empty screen for ever.
    if (!WindowSurface(*w, form)) {
        std::fprintf(stderr, "quorvastel: this display gives no surface to draw the game on (%s)\n", SDL_GetError());
        FVideo = TVideo::Unusable;
        return;
    }
    const TRect place = WindowPlace(form);
    w->OwnPlace = place != Bounds(form.Left(), form.Top(), form.Width(), form.Height());
    PlaceClientArea(w->Window, place.Left, place.Top);
    SDL_RaiseWindow(w->Window);
    // Without a window manager nobody else hands the new window the keyboard.
    SDL_SetWindowInputFocus(w->Window);
    if (form.WindowState() != TWindowState::wsNormal) SetWindowState(form);
    form.InvalidateRect({0, 0, form.Width(), form.Height()});
}

TForm* TSdlBackend::InsetHostFor(const TForm& form) {
    TForm* parent = form.PopupParent();
    if (!parent) return nullptr;
    // Above another inset form: in the same window.
    if (TForm* host = FInsets.HostOf(*parent)) return host;
    // A box over a full-screen window goes inside it where a window of its
    // own would go astray: on Wayland, where a program can neither place its
    // windows nor take the keyboard back once the box is gone, and where the
    // desktop did not switch modes and the picture is moved or scaled.
    TWindow* over = WindowOf(*parent);
    if (over && ((over->Fullscreen && !FX11) || !over->View.Identity())) return parent;
    return nullptr;
}

void TSdlBackend::TakeInsetAway(TForm& form) {
    TForm* host = FInsets.HostOf(form);
    if (!host) return;
    host->InvalidateRect(FInsets.Remove(form));
    if (FPointerForm == &form) FPointerForm = nullptr;
    if (FHeldInset == &form) FHeldInset = nullptr;
    if (TWindow* w = WindowOf(*host); w && !FInsets.Hosts(*host)) w->Composite = TBitmap();
}

void TSdlBackend::HideWindow(TForm& form) {
    TakeInsetAway(form);
    if (TWindow* w = WindowOf(form)) SDL_HideWindow(w->Window);
}

void TSdlBackend::DestroyWindow(TForm& form) {
    TakeInsetAway(form);
    FInsets.DropHost(form);
    if (FPointerForm == &form) FPointerForm = nullptr;
    TWindow* w = WindowOf(form);
    if (!w) return;
    FForms.erase(SDL_GetWindowID(w->Window));
    // The window's pixels go with it.
    if (form.BackBuffer().UsesOthersPixels()) form.DrawIn(nullptr);
    SDL_DestroyWindow(w->Window);
    FWindows.erase(&form);
}

bool TSdlBackend::ReleaseWindow(TForm& form) {
    // SDL 2.26 on Wayland frees a window that libdecor still calls back
    // into: there the hidden window stays.
    if (!FX11) return false;
    DestroyWindow(form);
    return true;
}

void TSdlBackend::MoveWindow(TForm& form) {
    if (TForm* host = FInsets.HostOf(form)) {
        host->InvalidateRect(FInsets.Moved(form));
        form.InvalidateRect({0, 0, form.Width(), form.Height()});
        return;
    }
    TWindow* w = WindowOf(form);
    if (!w) return;
    const TRect place = WindowPlace(form);
    w->OwnPlace = place != Bounds(form.Left(), form.Top(), form.Width(), form.Height());
    int cw = 0, ch = 0;
    SDL_GetWindowSize(w->Window, &cw, &ch);
    if (cw != place.Width() || ch != place.Height()) {
        w->Surface = nullptr;
        SDL_SetWindowSize(w->Window, place.Width(), place.Height());
    }
    PlaceClientArea(w->Window, place.Left, place.Top);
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
    w->AroundFilled = false;
    // Only the normal placement is the form's: a maximized, minimized or
    // full-screen window leaves the form's bounds as they were, and so does
    // one placed apart from the form's bounds on purpose.
    if (w->OwnPlace) return;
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

TRect TSdlBackend::WindowPlace(const TForm& form) {
    TRect place = Bounds(form.Left(), form.Top(), std::max(1, form.Width()), std::max(1, form.Height()));
    SDL_Rect screen{0, 0, 0, 0};
    if (form.BorderStyle() == TFormBorderStyle::bsNone && SDL_GetDisplayBounds(0, &screen) == 0 &&
        (place.Width() > screen.w || place.Height() > screen.h)) {
        const TPoint size = TPictureView::FittedSize(place.Width(), place.Height(), screen.w, screen.h);
        place = Bounds(screen.x + (screen.w - size.X) / 2, screen.y + (screen.h - size.Y) / 2, size.X, size.Y);
    }
    return place;
}

TForm& TSdlBackend::PointerTarget(TApplication& app, TForm& windowForm, int x, int y, TPoint& at) {
    TWindow* w = WindowOf(windowForm);
    at = w ? w->View.ToPicture(x, y) : TPoint{x, y};
    TForm* target = &windowForm;
    TForm* inset = FHeldInset ? FHeldInset : FInsets.At(windowForm, at);
    if (inset && FInsets.HostOf(*inset) == &windowForm) {
        const TRect place = FInsets.PlaceOf(*inset);
        at = {at.X - place.Left, at.Y - place.Top};
        target = inset;
    }
    // From the window's form to a form inset in it, or back: the one left
    // behind hears of it, as if the pointer had left its window.
    if (FPointerForm && FPointerForm != target) {
        TForm* host = FInsets.HostOf(*FPointerForm);
        if ((host ? host : FPointerForm) == &windowForm) app.DispatchMouseLeave(*FPointerForm);
    }
    FPointerForm = target;
    return *target;
}

void TSdlBackend::FillAroundPicture(TWindow& w, TForm& form, SDL_Surface* surface) {
    w.AroundFilled = true;
    // A borderless window shows its picture centred, or scaled down to fit,
    // on black; a framed one (maximized) at its top-left corner, with the
    // form's colour beyond it.
    const bool framed = form.BorderStyle() != TFormBorderStyle::bsNone;
    const int width = form.Width(), height = form.Height();
    w.View = framed ? TPictureView(width, height, width, height) : TPictureView(width, height, surface->w, surface->h);
    const TRect p = w.View.Placed();
    if (p == TRect(0, 0, surface->w, surface->h)) return;
    const TColor rgb = framed ? ColorToRGB(form.Color()) : clBlack;
    const Uint32 fill = SDL_MapRGB(surface->format, static_cast<Uint8>(GetRValue(rgb)),
                                   static_cast<Uint8>(GetGValue(rgb)), static_cast<Uint8>(GetBValue(rgb)));
    SDL_Rect around[4] = {{0, 0, surface->w, p.Top},
                          {0, p.Bottom, surface->w, surface->h - p.Bottom},
                          {0, p.Top, p.Left, p.Height()},
                          {p.Right, p.Top, surface->w - p.Right, p.Height()}};
    for (SDL_Rect& r : around)
        if (r.w > 0 && r.h > 0) SDL_FillRect(surface, &r, fill);
    SDL_UpdateWindowSurfaceRects(w.Window, around, 4);
}

SDL_Surface* TSdlBackend::WindowSurface(TWindow& w, TForm& form, bool* renewed) {
    SDL_Surface* surface = SDL_GetWindowSurface(w.Window);
    const bool fresh = surface != w.Surface;
    w.Surface = surface;
    if (fresh) w.AroundFilled = false;
    if (surface && !w.AroundFilled) FillAroundPicture(w, form, surface);
    // Where the picture fills the surface pixel for pixel, the form paints
    // straight into it: no back buffer, and nothing to copy.
    const Uint32 format = surface ? surface->format->format : 0;
    const bool direct = surface && w.View.Identity() && surface->w == form.Width() && surface->h == form.Height() &&
                        surface->pitch == surface->w * 4 && !SDL_MUSTLOCK(surface) &&
                        (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) &&
                        !FInsets.Hosts(form);
    auto* pixels = direct ? static_cast<TPixel*>(surface->pixels) : nullptr;
    const bool inOthers = form.BackBuffer().UsesOthersPixels();
    const bool renew = direct ? fresh || !inOthers || std::as_const(form.BackBuffer()).Data() != pixels : inOthers;
    if (renew) form.DrawIn(pixels);
    if (renewed) *renewed = renew;
    return surface;
}

void TSdlBackend::Present(TForm& shown, const TRect& shownArea) {
    // An inset form shows through its host's window.
    TForm* host = FInsets.HostOf(shown);
    TForm& form = host ? *host : shown;
    const TRect place = host ? FInsets.PlaceOf(shown) : TRect{};
    TRect area = host ? shownArea.Offset(place.Left, place.Top).Intersect(place) : shownArea;
    TWindow* w = WindowOf(form);
    if (!w) return;
    bool renewed = false;
    SDL_Surface* surface = WindowSurface(*w, form, &renewed);
    if (!surface) return;
    if (renewed) {
        // Nothing of the picture is in the form's new pixels yet: all of it
        // is painted and shown now.
        form.PaintDirty();
        form.TakePresentAreas();
        area = {0, 0, form.Width(), form.Height()};
    }
    const bool composed = FInsets.Hosts(form);
    if (composed) FInsets.Compose(form, area, w->Composite);
    const TBitmap& buffer = composed ? w->Composite : form.BackBuffer();
    const TRect onSurface{0, 0, surface->w, surface->h};
    const TRect r = w->View.ToWindow(area.Intersect(buffer.BoundsRect())).Intersect(onSurface);
    if (r.IsEmpty()) return;
    if (w->View.Scaled()) {
        w->View.Render(buffer, r, FScratch);
        CopyToSurface(FScratch, FScratch.BoundsRect(), surface, {r.Left, r.Top});
    } else if (buffer.Data() != surface->pixels) {
        // Pixel for pixel, only moved: straight from the picture.
        const TPoint placed{w->View.Placed().Left, w->View.Placed().Top};
        CopyToSurface(buffer, r.Offset(-placed.X, -placed.Y), surface, {r.Left, r.Top});
    }
    SDL_Rect rect{r.Left, r.Top, r.Width(), r.Height()};
    SDL_UpdateWindowSurfaceRects(w->Window, &rect, 1);
}

void TSdlBackend::Dispatch(TApplication& app, const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (TForm* f = FormOfWindowId(e.motion.windowID)) {
                TPoint p;
                TForm& target = PointerTarget(app, *f, e.motion.x, e.motion.y, p);
                app.DispatchMouseMove(target, ShiftState(SDL_GetModState(), e.motion.state), p.X, p.Y);
            }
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
            TPoint p;
            TForm& target = PointerTarget(app, *f, e.button.x, e.button.y, p);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                // A press on an inset form keeps the pointer its own until
                // the release, wherever it goes meanwhile.
                if (&target != f) FHeldInset = &target;
                app.DispatchMouseMove(target, shift, p.X, p.Y);
                app.DispatchMouseDown(target, b, shift, p.X, p.Y);
            } else {
                FHeldInset = nullptr;
                app.DispatchMouseUp(target, b, shift, p.X, p.Y);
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
            TPoint p;
            TForm& target = PointerTarget(app, *f, x, y, p);
            app.DispatchMouseWheel(target, ShiftState(SDL_GetModState(), SDL_GetMouseState(nullptr, nullptr)),
                                   notches * 120, p.X, p.Y);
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
                    if (TWindow* w = WindowOf(*f)) w->Surface = nullptr;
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
                    if (FPointerForm && FPointerForm != f && FInsets.HostOf(*FPointerForm) == f)
                        app.DispatchMouseLeave(*FPointerForm);
                    FPointerForm = nullptr;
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
            // Signals are the application's and closing the last window is the
            // program's decision, so this is the session ending: on Wayland,
            // the compositor has gone.
            if (!FX11) LoseDisplay();
            app.EndSession();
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

void TSdlBackend::WaitEvents(TApplication& app, int timeoutMs) {
    if (FVideo == TVideo::Up && DisplayLost()) LoseDisplay();
    if (FVideo == TVideo::Unusable) {
        app.TerminateWith(1);
        return;
    }
    if (FVideo == TVideo::Lost) {
        // As at a logout: the windows close one a pass, unasked, storing
        // what they hold; nothing is drawn or read any more.
        app.EndSession();
        SDL_Delay(static_cast<Uint32>(timeoutMs < 0 || timeoutMs > 50 ? 50 : timeoutMs));
        return;
    }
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
    if (DisplayLost()) {
        LoseDisplay();
        app.EndSession();
        return;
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
