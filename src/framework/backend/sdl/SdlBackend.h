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

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace qv {

// Real windows through SDL2: one window per shown form, borderless or framed
// by the desktop as the form's BorderStyle says, frames copied from the
// form's back buffer into the window's software surface.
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
    static std::uint32_t BorderFlags(TFormBorderStyle style);
    // Takes the window's normal placement, moved or resized by the desktop,
    // over into the form.
    void FollowWindow(TApplication& app, TForm& form);
    void KeepTitleBarOnScreen(TApplication& app, TWindow& w, TForm& form);
    void FillBeyondBuffer(TWindow& w, TForm& form, SDL_Surface* surface);
    void Dispatch(TApplication& app, const SDL_Event& e);
    TForm* FormOfWindowId(unsigned id);

    int FVideo = 0;  // 0 untried, 1 up, -1 failed
    bool FX11 = false;
    // The window of each form that has one, and the form of each window id.
    std::unordered_map<const TForm*, std::unique_ptr<TWindow>> FWindows;
    std::map<unsigned, TForm*> FForms;
    std::optional<TPoint> FAppliedMode;
    std::vector<TBitmap> FIcon;
    // When a full-screen window lost the keyboard: the moment to see where
    // it went.
    std::optional<std::uint64_t> FFocusCheckAt;
};

}  // namespace qv
