// SPDX-License-Identifier: MIT
#pragma once

#include "Bitmap.h"
#include "GraphicControl.h"

namespace qv {

// Shows a picture at its top-left corner (or stretched). Drawing on the
// picture's canvas shows with the next paint.
class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;

    TBitmap& Picture() { return FPicture; }
    const TBitmap& Picture() const { return FPicture; }
    void SetPicture(const TBitmap& b) { FPicture = b; }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool v);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);

    void Paint() override;

private:
    void PictureChanged(const TRect& area);
    TBitmap FPicture;
    bool FStretch = false;
    bool FAutoSize = false;
};

}  // namespace qv
