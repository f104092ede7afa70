// SPDX-License-Identifier: MIT
#pragma once

#include "framework/Bitmap.h"
#include "framework/GraphicControl.h"

namespace qv {

// A push button drawn from two pictures: Img_Normale while the pointer is
// elsewhere, Img_Attivo while it is over the button. No pressed look, no
// focus, no keys; a click arrives through OnClick.
class KelBtSimple : public TGraphicControl {
public:
    explicit KelBtSimple(TComponent* owner);

    const TBitmap& Img_Normale() const { return FImg_Normale; }
    const TBitmap& Img_Attivo() const { return FImg_Attivo; }
    // Each copies the image into the button's own bitmap and redraws.
    void SetImg_Normale(const TBitmap& v);
    void SetImg_Attivo(const TBitmap& v);

    void Paint() override;
    // Draws the picture of the current state on the button's own surface.
    virtual void Disegna();

protected:
    // Only the pointer coming and going shows; presses draw nothing.
    void PointerStateChanged(TPointerState changed) override;

private:
    TBitmap FImg_Normale;
    TBitmap FImg_Attivo;
};

}  // namespace qv
