// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "Bitmap.h"
#include "PictureView.h"
#include "Region.h"
#include "WinControl.h"
#include "WindowTypes.h"

namespace qv {

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
// Where a form first shows: as laid out, centred on the screen, on the main
// form, or on the window it stays above (its PopupParent; the main form when
// it has none).
enum class TPosition { poDesigned, poScreenCenter, poMainFormCenter, poOwnerFormCenter };
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

using TCloseQueryEvent = std::function<void(TComponent* Sender, bool& CanClose)>;
using TCloseEvent = std::function<void(TComponent* Sender, TCloseAction& Action)>;
// What a modal window gives back when it closes: its modal result.
using TModalDone = std::function<void(int result)>;

// A top-level window. It paints into its own back buffer (or its window
// pixels), which the stage puts on the screen; Left and Top are screen coordinates and, with no
// border, the client area is the whole window.
class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    void SetClientWidth(int w) { SetBounds(FLeft, FTop, w, FHeight); }
    void SetClientHeight(int h) { SetBounds(FLeft, FTop, FWidth, h); }
    void SetCaption(const std::string& c) override;
    void SetVisible(bool v) override;

    // bsNone is a borderless window; the others are framed by the desktop,
    // with the caption as title, around a client area of the form's size.
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle b);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition p) { FPosition = p; }
    // Maximized and minimized act on the window; Left, Top, Width and Height
    // keep describing the normal placement meanwhile.
    // A borderless form maximized covers the whole screen as it is (full
    // screen without a change of the screen's mode).
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState s);
    // How the picture shows in a window of another size. ShrinkToFit, the
    // default: a framed window is the form's client area (the desktop's
    // resizing resizes the form; maximized, the picture stays at its
    // top-left corner), a borderless one shows it centred, scaled down only
    // where the screen is too small. ScaleToFit: the picture keeps the
    // form's size and is scaled, up or down, to the largest size that fits
    // whatever window it has (the size the player gives a framed one, the
    // whole screen), centred on black.
    TPictureFit PictureFit() const { return FPictureFit; }
    void SetPictureFit(TPictureFit fit);
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool v) { FKeyPreview = v; }
    int ModalResult() const { return FModalResult; }
    // A modal form given a result closes in the loop's next pass.
    void SetModalResult(int r) { FModalResult = r; }
    bool Modal() const { return FModal; }
    // The window this one stays above on the desktop (its owner); ShowModal
    // sets it to the window that was active. An owned window has no entry of
    // its own in the taskbar.
    TForm* PopupParent() const { return FPopupParent; }
    void SetPopupParent(TForm* f) { FPopupParent = f; }
    // False for a helper window such as a splash: no entry in the taskbar or
    // the window switcher, and the windows it opens stand on their own.
    bool ShowInTaskbar() const { return FShowInTaskbar; }
    void SetShowInTaskbar(bool v) { FShowInTaskbar = v; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnPaint;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;

    // Runs OnCreate and the loaded notification once the layout is built.
    void AfterConstruction();
    // Shows the form above the active window, the windows beneath taking no
    // input until it closes, and returns at once. Once it has a modal result
    // (a button's, or mrCancel when closed) it hides, the window that was
    // active gets the keyboard back, and done gets the result.
    void ShowModal(TModalDone done = nullptr);
    // Ends the modal state once the form has its result (the loop calls it).
    void EndModal();
    // Asks OnCloseQuery, then closes as OnClose decides. Safe inside any of
    // the form's own handlers: a freed form is deleted later by the loop.
    void Close();
    virtual bool CloseQuery();
    // Schedules deletion once the current event is done.
    void Release();
    // Gives a hidden form's window and its pixels back to the desktop; the
    // form gets a new window, placed anew, if it is shown again. Backends
    // that cannot do so safely keep the window hidden.
    void DestroyHandle();

    // The visible shape: outside it nothing is drawn and clicks pass through.
    void SetWindowRegion(std::optional<TRegion> region);
    const TRegion* WindowRegion() const { return FRegion ? &*FRegion : nullptr; }
    bool HitTest(int clientX, int clientY) const;

    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* c);
    TCanvas& Canvas() { return ControlCanvas(); }
    // The picture the form paints in: pixels of its own, made when it is
    // painted and given back when it hides, or the backend's (see DrawIn).
    TBitmap& BackBuffer() { return FBackBuffer; }
    const TBitmap& BackBuffer() const { return FBackBuffer; }
    // From the backend: memory of its own the form paints in from now on
    // (a window's pixels: the form's size, row after row, valid until the
    // next call), or null for pixels of the form's own again. Either way
    // the whole form is painted anew.
    void DrawIn(TPixel* pixels);

    void InvalidateRect(const TRect& formRect);
    bool NeedsPaint() const { return !FDirty.empty(); }
    // Paints the scheduled areas now.
    void PaintDirty();
    // Areas changed since the last call, for the backend to put on screen.
    std::vector<TRect> TakePresentAreas();
    bool Painting() const { return FPainting; }

    // Input from the application, in client coordinates.
    void HandleMouseDown(TMouseButton button, TShiftState shift, int x, int y, bool doubleClick);
    void HandleMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void HandleMouseMove(TShiftState shift, int x, int y);
    void HandleMouseLeaveWindow();
    void HandleMouseWheel(TShiftState shift, int wheelDelta, int x, int y);
    void HandleKeyDown(int key, TShiftState shift);
    void HandleKeyUp(int key, TShiftState shift);
    void HandleKeyPress(char key);

    // From the desktop: it moved or resized the window in its normal state,
    // or maximized, minimized or restored it. Nothing is sent back to the
    // window.
    void WindowPlaced(const TRect& bounds);
    void WindowStateChanged(TWindowState s);

    // A control and its children leave the pointer: the hover and the hold
    // they had are dropped, each control told as at a leave and a release.
    // Disabling a control does this.
    void DropPointer(TControl* c);
    // A control is hidden or moved to another parent: as DropPointer, and it
    // and its children lose the keyboard focus.
    void ControlRemoved(TControl* c);
    // A control is being freed: forget every reference to it, telling nobody.
    void ControlFreed(TControl* c);
    // Another window is going away: forget it as owner or opener.
    void FormRemoved(TForm* f);
    TControl* HoverControl() const { return FHover; }

protected:
    void PaintBackground() override;
    void BoundsChanged() override;

private:
    void PlaceOnScreen();
    // Move the hover or the hold to c (or to nothing), telling the control
    // that loses it and then the one that gets it.
    void SetHover(TControl* c);
    void SetHeld(TControl* c);
    // Clears the pointer's state without telling anyone: the form is going.
    void ForgetPointer();
    void AddPresentArea(const TRect& area);

    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsNone;
    TPosition FPosition = TPosition::poScreenCenter;
    TWindowState FWindowState = TWindowState::wsNormal;
    TPictureFit FPictureFit = TPictureFit::ShrinkToFit;
    bool FKeyPreview = false;
    int FModalResult = mrNone;
    bool FModal = false;
    TForm* FPopupParent = nullptr;
    TForm* FOpener = nullptr;
    TModalDone FModalDone;
    bool FShowInTaskbar = true;
    bool FClosing = false;
    bool FCreated = false;
    bool FWindowShown = false;
    bool FPlacedByWindow = false;
    std::optional<TRegion> FRegion;
    TWinControl* FActiveControl = nullptr;
    TBitmap FBackBuffer;
    std::vector<TRect> FDirty;
    std::vector<TRect> FPresent;
    bool FPainting = false;
    // The pointer: the control under it, the one that gets its moves and
    // the release, the one the left button holds down, and the one a
    // release would click.
    TControl* FHover = nullptr;
    TControl* FCapture = nullptr;
    TControl* FHeld = nullptr;
    TControl* FClickTarget = nullptr;
};

}  // namespace qv
