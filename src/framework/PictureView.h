// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include "Bitmap.h"
#include "Geometry.h"

namespace qv {

// Whether a picture smaller than its window is enlarged to fill it.
enum class TPictureFit {
    // Shown at its own size, centred; scaled down only where the window is
    // too small for it. A picture is never enlarged.
    ShrinkToFit,
    // Scaled up or down to the largest size that fits the window, centred.
    ScaleToFit,
};

// Where a form's picture shows in a window of another size, keeping its
// proportions, on black. Scaled down, each window pixel averages the picture
// pixels it covers; enlarged, it stays sharp: a window pixel inside one
// picture pixel shows it unchanged, and only one straddling a picture edge
// mixes the two sides. At a whole factor that is plain nearest pixels; at
// any other, every edge spreads over one window pixel at most ("sharp
// bilinear": the whole factor in nearest pixels, the remaining fraction
// smoothed).
class TPictureView {
public:
    TPictureView() = default;
    TPictureView(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight,
                 TPictureFit fit = TPictureFit::ShrinkToFit);

    // The largest size that fits the window with the picture's proportions;
    // with ShrinkToFit at most the picture's own.
    static TPoint FittedSize(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight,
                             TPictureFit fit = TPictureFit::ShrinkToFit);

    // The picture's place in the window.
    const TRect& Placed() const { return FPlaced; }
    // Shown at its own size and at the window's origin: nothing to map.
    bool Identity() const { return FPlaced == TRect(0, 0, FPictureWidth, FPictureHeight); }
    bool Scaled() const { return FPlaced.Width() != FPictureWidth || FPlaced.Height() != FPictureHeight; }
    // Shown larger than its own size.
    bool Enlarged() const { return FPlaced.Width() > FPictureWidth || FPlaced.Height() > FPictureHeight; }

    // The picture's point under a window point (outside the picture when the
    // window point is outside it). Enlarged, the picture pixel under the
    // window pixel's centre: the one that shows most in it.
    TPoint ToPicture(int windowX, int windowY) const;
    // The window pixels a change of the picture's area shows on, the mixed
    // ones along its edges included.
    TRect ToWindow(const TRect& pictureArea) const;
    // The window's area (within Placed) drawn from the picture into a bitmap
    // of the area's size: each window pixel the average of the picture
    // pixels it covers. Costs in proportion to the area.
    void Render(const TBitmap& picture, const TRect& windowArea, TBitmap& out) const;
    // The same straight into the window's pixels: to is the window area's
    // top-left pixel, stride the pixels from one row to the next. Only the
    // part within Placed is written.
    void Render(const TBitmap& picture, const TRect& windowArea, TPixel* to, int stride) const;

private:
    // Scaled down: how much of each source pixel one target pixel takes, in
    // 1/256ths.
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

    // Enlarged: a target pixel covers at most two neighbouring source pixels,
    // Source and, by Next 1/256ths (0 for none), the one after it.
    struct TSpan {
        int Source;
        int Next;
    };
    static std::vector<TSpan> MakeSpans(int source, int target);
    // Where the window row y of an area is written.
    using TRowOf = std::function<TPixel*(int y)>;
    void RenderEnlarged(const TBitmap& picture, const TRect& area, const TRowOf& rowOf) const;
    void RenderReduced(const TBitmap& picture, const TRect& area, const TRowOf& rowOf) const;

    int FPictureWidth = 0, FPictureHeight = 0;
    TRect FPlaced;
    TAxis FColumns, FRows;
    std::vector<TSpan> FColumnSpans, FRowSpans;
};

}  // namespace qv
