// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "framework/Backend.h"
#include "framework/Bitmap.h"
#include "framework/Form.h"
#include "framework/InsetForms.h"
#include "framework/PictureView.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace qv {

// Real windows through SDL2: one window per shown form, borderless or framed
// by the desktop as the form's BorderStyle says. A form paints straight into
// its window's software surface where its picture fills it pixel for pixel;
// otherwise frames are copied (moved, scaled or with inset forms on top)
// from its own back buffer into the surface.
class TSdlBackend : public IBackend {
public:
    TSdlBackend();
    ~TSdlBackend() override;

    std::uint64_t NowMs() override;
    void WaitEvents(TApplication& app, int timeoutMs) override;
    bool HasDisplay() override;
    void ShowWindow(TForm& form) override;
    void HideWindow(TForm& form) override;
    void DestroyWindow(TForm& form) override;
    bool ReleaseWindow(TForm& form) override;
    void MoveWindow(TForm& form) override;
    void SetWindowShape(TForm& form, const TRegion* shape) override;
    void SetWindowTitle(TForm& form, const std::string& utf8Title) override;
    void ActivateWindow(TForm& form) override;
    void SetIcon(const std::vector<TBitmap>& images) override;
    void SetWindowBorder(TForm& form) override;
    void SetWindowState(TForm& form) override;
    void Present(TForm& form, const TRect& area) override;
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
    struct TWindow;
    bool EnsureVideo();
    TWindow* WindowOf(const TForm& form);
    TWindow* CreateWindowFor(TForm& form);
    void ApplyShape(TWindow& w, TForm& form);
    void UpdateFullscreen(TWindow& w, TForm& form);
    void ApplyIcon(TWindow& w);
    void CheckFocus();
    // The display went away: say so once and touch no window again.
    void LoseDisplay();
    static std::uint32_t BorderFlags(TFormBorderStyle style);
    // Takes the window's normal placement, moved or resized by the desktop,
    // over into the form.
    void FollowWindow(TApplication& app, TForm& form);
    void KeepTitleBarOnScreen(TApplication& app, TWindow& w, TForm& form);
    void FillAroundPicture(TWindow& w, TForm& form, SDL_Surface* surface);
    // The window's surface, the form told where to paint: straight into the
    // surface where it can, else in pixels of its own. renewed (if given)
    // says the form was given other pixels, which hold nothing yet.
    SDL_Surface* WindowSurface(TWindow& w, TForm& form, bool* renewed = nullptr);
    // Where the form's window goes on the screen, and its size: the form's
    // own bounds, but for a borderless form larger than the screen, which is
    // scaled down to fit.
    TRect WindowPlace(const TForm& form);
    // The window a form owned by another is drawn in instead of a window of
    // its own (see TInsetForms), or null.
    TForm* InsetHostFor(const TForm& form);
    void TakeInsetAway(TForm& form);
    // The form and the point of it a pointer event at a window's point goes
    // to: the window's form, or a form inset in it; tells the form the
    // pointer left, when it moved on to another in the same window.
    TForm& PointerTarget(TApplication& app, TForm& windowForm, int x, int y, TPoint& at);
    void Dispatch(TApplication& app, const SDL_Event& e);
    TForm* FormOfWindowId(unsigned id);

    enum class TVideo {
        Untried,
        Up,
        Absent,    // no display at all
        Unusable,  // a display nothing can be drawn on
        Lost,      // a display that went away
    };
    TVideo FVideo = TVideo::Untried;
    bool FX11 = false;
    // The window of each form that has one, and the form of each window id.
    std::unordered_map<const TForm*, std::unique_ptr<TWindow>> FWindows;
    std::map<unsigned, TForm*> FForms;
    std::optional<TPoint> FAppliedMode;
    std::vector<TBitmap> FIcon;
    // The picture of a scaled or moved window, on its way to the surface.
    TBitmap FScratch;
    TInsetForms FInsets;
    // The form the pointer was last over, and the inset form holding it
    // while a button is down.
    TForm* FPointerForm = nullptr;
    TForm* FHeldInset = nullptr;
    // When a full-screen window lost the keyboard: the moment to see where
    // it went.
    std::optional<std::uint64_t> FFocusCheckAt;
};

}  // namespace qv
