// SPDX-License-Identifier: MIT
#include "Image.h"

#include "Canvas.h"

namespace qv {

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
    // The default size until the layout or AutoSize changes it.
    FWidth = 105;
    FHeight = 105;
    // The bitmap reports each changed area in picture coordinates, and PictureChanged turns it
    // into a repaint of the form.
    FPicture.OnChange = [this](const TRect& area) { PictureChanged(area); };
}

// The handler captures this, so it is cleared before the members are destroyed.
TImage::~TImage() { FPicture.OnChange = nullptr; }

void TImage::PictureChanged(const TRect& area) {
    if (FAutoSize && (FPicture.Width() != FWidth || FPicture.Height() != FHeight))
        SetBounds(FLeft, FTop, FPicture.Width(), FPicture.Height());
    if (FStretch) {
        // A stretched picture maps every pixel anew, so the whole control repaints.
        Invalidate();
        return;
    }
    TPoint o = FormOrigin();
    // The unstretched picture sits at client (0, 0), so the area is shifted by the control's form
    // origin and clipped to the control: area (0,0,50,50) at origin (10,20), size 30×30, gives
    // (10,20,40,50).
    InvalidateFormRect(area.Offset(o.X, o.Y).Intersect(Bounds(o.X, o.Y, FWidth, FHeight)));
}

void TImage::SetStretch(bool v) {
    if (v == FStretch) return;
    FStretch = v;
    Invalidate();
}

void TImage::SetAutoSize(bool v) {
    FAutoSize = v;
    if (v && FPicture.Present()) SetBounds(FLeft, FTop, FPicture.Width(), FPicture.Height());
}

void TImage::Paint() {
    if (!FPicture.Present()) return;
    TCanvas& c = Canvas();
    if (FStretch)
        c.StretchDraw(ClientRect(), FPicture);
    else
        c.Draw(0, 0, FPicture);
}

}  // namespace qv
