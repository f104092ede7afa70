// SPDX-License-Identifier: MIT
#pragma once

#include <unordered_map>
#include <vector>

#include "Backend.h"
#include "Bitmap.h"
#include "InsetForms.h"
#include "PictureView.h"

namespace qv {

// Puts each shown form's picture on the screen, whatever the backend: in a
// window of its own (painted straight into the window's pixels where the
// picture fills it one to one, else centred on black or scaled to fit), or
// drawn inset in the window of the form it stays above, where a window of
// its own would go astray. It also routes each window's pointer to the form
// under it, inset or not, with one capture between a press and its release.
class TStage {
public:
    explicit TStage(IBackend& backend) : FBackend(backend) {}

    // --- the forms' windows, as the forms change
    void ShowForm(TForm& form);
    void HideForm(TForm& form);
    // The form is going, and with it its window.
    void DropForm(TForm& form);
    // A hidden form gives its window back; false where the backend keeps it.
    bool ReleaseForm(TForm& form);
    void FormMoved(TForm& form);
    void ShapeChanged(TForm& form);
    void TitleChanged(TForm& form);
    void BorderChanged(TForm& form);
    // The form's picture fits its window another way now.
    void FitChanged(TForm& form);
    void StateChanged(TForm& form);
    void ActivateForm(TForm& form);

    // Puts areas of a form's picture (painted since they were last shown)
    // on the screen.
    void Present(TForm& form, const std::vector<TRect>& areas);

    // --- the windows, as the platform reports them
    TForm* FormOfWindow(TWindowId window) const;
    // The form's own window, or 0 (none yet, or drawn inset).
    TWindowId WindowOf(const TForm& form) const;
    // The form whose window an inset form is drawn in, or null.
    TForm* InsetHostOf(const TForm& form) const { return FInsets.HostOf(form); }
    // Where the form's picture shows in its window.
    const TPictureView* ViewOf(const TForm& form) const;

    enum class TPointerPhase { Move, Press, Release };
    struct TPointerTarget {
        TForm* Form = nullptr;
        TPoint At;
    };
    // The form a pointer event at a window's point goes to and the point of
    // it; the form the pointer leaves for another in the same window is told
    // so. A press on an inset form keeps the pointer its own until released.
    TPointerTarget RoutePointer(TApplication& app, TWindowId window, int x, int y, TPointerPhase phase);
    void PointerLeftWindow(TApplication& app, TWindowId window);
    // The window's pixels were lost or resized: all of it is drawn again.
    void WindowExposed(TWindowId window);
    // The desktop placed the window; the form follows unless the window is
    // where it is on purpose (a picture too large for the screen).
    void WindowPlaced(TApplication& app, TWindowId window, const TRect& bounds);

private:
    struct TWindow {
        TWindowId Id = 0;
        TForm* Form = nullptr;
        TPictureView View;
        // The size of the pixels the view was made for; 0 until then.
        int Width = 0;
        int Height = 0;
        // Placed apart from the form's bounds on purpose.
        bool OwnPlace = false;
        // The size the desktop or the player gave a framed window whose
        // picture scales to it; none until then.
        TPoint ChosenSize;
        // The form's picture with the forms inset in it, while there are any.
        TBitmap Composite;
    };
    TWindow* Find(const TForm& form);
    const TWindow* Find(const TForm& form) const;
    TWindow* FindWindow(TWindowId id);
    // Where the form's window goes: its own bounds, but for a borderless form
    // larger than the screen, scaled down to fit and centred; a framed one
    // whose picture scales keeps the size it was given.
    TRect WindowPlace(const TForm& form);
    // The window goes where WindowPlace says.
    void PlaceFormWindow(TWindow& w);
    // All of the window is framed and drawn again at the next picture shown.
    void Reframe(TWindow& w);
    // The form a new form is drawn inset in instead of a window of its own.
    TForm* InsetHostFor(const TForm& form);
    void TakeInsetAway(TForm& form);
    // A new view for pixels of a new size, and the ground around it filled.
    void Frame(TWindow& w, const TWindowPixels& pixels);
    void Show(TWindow& w, const TBitmap& picture, const TRect& area, const TWindowPixels& pixels);

    IBackend& FBackend;
    std::unordered_map<const TForm*, TWindow> FWindows;
    TInsetForms FInsets;
    // The form the pointer was last over, and the inset form holding it
    // while a button is down.
    TForm* FPointerForm = nullptr;
    TForm* FHeldInset = nullptr;
};

}  // namespace qv
