// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "Bitmap.h"
#include "Geometry.h"

namespace qv {

// Where a form's picture shows in a window of another size. A full-screen
// window larger than the form (a desktop that does not switch modes) shows
// the picture centred at its own size; a window the screen is too small for
// shows it scaled down to fit, keeping its proportions. The picture is never
// enlarged.
class TPictureView {
public:
    TPictureView() = default;
    TPictureView(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight);

    // The largest size, at most the picture's own, that fits the window with
    // the picture's proportions.
    static TPoint FittedSize(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight);

    // The picture's place in the window.
    const TRect& Placed() const { return FPlaced; }
    // Shown at its own size and at the window's origin: nothing to map.
    bool Identity() const { return FPlaced == TRect(0, 0, FPictureWidth, FPictureHeight); }
    bool Scaled() const { return FPlaced.Width() != FPictureWidth || FPlaced.Height() != FPictureHeight; }

    // The picture's point under a window point (outside the picture when the
    // window point is outside it).
    TPoint ToPicture(int windowX, int windowY) const;
    // The window pixels a change of the picture's area shows on.
    TRect ToWindow(const TRect& pictureArea) const;
    // The window's area (within Placed) drawn from the picture into a bitmap
    // of the area's size: each window pixel the average of the picture
    // pixels it covers.
    void Render(const TBitmap& picture, const TRect& windowArea, TBitmap& out) const;

private:
    // How much of each source pixel one target pixel takes, in 1/256ths.
    struct TShare {
        int Source;
        int Weight;
    };
    // For each target pixel along one axis: the first of its shares in
    // the list, and the list.
    struct TAxis {
        std::vector<int> First;
        std::vector<TShare> Shares;
    };
    static TAxis MakeAxis(int source, int target);

    int FPictureWidth = 0, FPictureHeight = 0;
    TRect FPlaced;
    TAxis FColumns, FRows;
};

}  // namespace qv
