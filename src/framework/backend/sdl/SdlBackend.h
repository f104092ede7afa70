// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "framework/Backend.h"
#include "framework/Bitmap.h"
#include "framework/Region.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace qv {

struct TDisplayConnection;

// Real windows through SDL2: borderless or framed by the desktop, full
// screen in an applied display mode or over the screen as it is (a
// borderless window maximized), each with its software surface as the
// pixels the framework draws in; on Wayland, pixels of the output's own
// scale that a renderer's texture puts on the screen. Where and how a
// picture shows in a window is the stage's business; this is only SDL.
class TSdlBackend : public IBackend {
public:
    TSdlBackend();
    ~TSdlBackend() override;

    std::uint64_t NowMs() override;
    void WaitEvents(int timeoutMs) override;
    bool HasDisplay() override;
    TWindowId CreateWindow(const TWindowDesc& desc) override;
    void DestroyWindow(TWindowId window) override;
    bool CanReleaseWindows() override;
    void ShowWindow(TWindowId window, TWindowId owner) override;
    void HideWindow(TWindowId window) override;
    void PlaceWindow(TWindowId window, const TRect& bounds) override;
    void SetWindowShape(TWindowId window, const TRegion* shape) override;
    void SetWindowTitle(TWindowId window, const std::string& utf8Title) override;
    void SetWindowBorder(TWindowId window, TFormBorderStyle border) override;
    void SetWindowState(TWindowId window, TWindowState state) override;
    void ActivateWindow(TWindowId window) override;
    bool IsFullscreen(TWindowId window) override;
    bool StacksWindows() override;
    void SetIcon(const std::vector<TBitmap>& images) override;
    TWindowPixels WindowPixels(TWindowId window) override;
    void PresentWindow(TWindowId window, const TRect& area) override;
    void SetClipboardText(const std::string& utf8) override;
    bool OpenAddress(const std::string& address) override;
    TPoint ScreenSize() override;
    int ScreenBitsPerPixel() override;
    std::optional<TDisplayMode> DisplayMode(int index) override;
    TDisplayChangeResult TestDisplayMode(int width, int height) override;
    bool ApplyDisplayMode(int width, int height) override;
    void RestoreDisplayMode() override;
    TTimeOfDay TimeOfDay() override;

private:
    struct TWindow {
        SDL_Window* Window = nullptr;
        bool Shaped = false;
        bool Fullscreen = false;
        // Full screen over the desktop as it is, not in a mode of its own.
        bool FullscreenDesktop = false;
        // Asked to cover the screen as it is: a borderless window maximized.
        bool Cover = false;
        TWindowDesc Desc;
        std::optional<TRegion> Shape;
        // The surface last seen; null once the window may have changed size,
        // as SDL then makes a new one (possibly at the same address).
        SDL_Surface* Surface = nullptr;
        // The pixels the framework draws in where the surface's own are not
        // 32-bit: converted as they are presented.
        TBitmap Shadow;
        // The window manager's frame has been seen and the title bar kept
        // on the screen.
        bool TitleBarChecked = false;
        // Wayland: the texture the pixels (Shadow) go to the screen through,
        // at the output's scale, and whether it has changes not yet shown.
        SDL_Renderer* Renderer = nullptr;
        SDL_Texture* Texture = nullptr;
        bool Unshown = false;
        // Minimized when the player left its workspace (asked, then done):
        // it comes back when that workspace shows again.
        enum class TAway : unsigned char { No, Asked, Gone };
        TAway AwayWithWorkspace = TAway::No;
    };
    bool EnsureVideo();
    TWindow* Find(TWindowId id);
    TWindowId IdOf(std::uint32_t sdlWindowId) const;
    // Makes the SDL window for a record, hidden.
    bool Make(TWindow& w);
    void ApplyShape(TWindow& w);
    void UpdateFullscreen(TWindow& w);
    // --- Wayland: pixels at the output's scale through a renderer
    // The renderer, made once; false when none can be had.
    bool EnsureRenderer(TWindow& w);
    void DropRenderer(TWindow& w);
    TWindowPixels RenderedPixels(TWindow& w);
    void PresentRendered(TWindow& w, const TRect& area);
    // Puts the changes of every window on the screen, once per pass.
    void ShowRendered();
    // A pointer position SDL gives in the window's size on the desktop, in
    // the window's own pixels.
    TPoint InPixels(const TWindow& w, int x, int y) const;
    void ApplyIcon(TWindow& w);
    void CheckFocus();
    void ReturnWithWorkspace();
    // The display went away: say so once and touch no window again.
    void LoseDisplay();
    // The window's normal placement, moved or resized by the desktop, told.
    void ReportPlace(TWindowId id, TWindow& w);
    void KeepTitleBarOnScreen(TWindowId id, TWindow& w);
    void Dispatch(const SDL_Event& e);
    // The next event, waiting for it up to timeoutMs.
    bool NextEvent(SDL_Event& e, int timeoutMs);

    enum class TVideo {
        Untried,
        Up,
        Absent,    // no display at all
        Unusable,  // a display nothing can be drawn on
        Lost,      // a display that went away
    };
    TVideo FVideo = TVideo::Untried;
    bool FX11 = false;
    std::map<TWindowId, TWindow> FWindows;
    TWindowId FNextId = 1;
    std::optional<TPoint> FAppliedMode;
    std::vector<TBitmap> FIcon;
    // When a full-screen window lost the keyboard: the moment to see where
    // it went.
    std::optional<std::uint64_t> FFocusCheckAt;
    // Until then a window the program itself took into or out of full
    // screen, or framed anew, may lose the keyboard on the way (the window
    // manager maps it again): where it went is looked at only after.
    std::uint64_t FReframedUntil = 0;
    // The display connection, once a window shows it.
    std::unique_ptr<TDisplayConnection> FConnection;
};

}  // namespace qv
