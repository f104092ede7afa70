// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Color.h"
#include "Forward.h"
#include "Geometry.h"

namespace qv {

// A 32-bit pixel buffer (0x00RRGGBB per pixel) with a canvas to draw on it.
// Copies behave as deep copies and each gets its own canvas; the pixels are
// shared until one side writes, so a picture handed to several components
// is held once. A bitmap can also draw in memory held elsewhere (a window's
// own pixels), see UsePixels.
class TBitmap {
public:
    TBitmap();
    TBitmap(int width, int height);
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    TBitmap(TBitmap&& other) noexcept;
    TBitmap& operator=(TBitmap&& other) noexcept;
    ~TBitmap();

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Resizing keeps the pixels that still fit; new pixels are black.
    void SetWidth(int w) { SetSize(w, FHeight); }
    void SetHeight(int h) { SetSize(FWidth, h); }
    void SetSize(int w, int h);
    // Draws from now on in the caller's memory: width × height pixels, row
    // after row, which must stay valid until this bitmap is given other
    // pixels (a new size, an assignment or UsePixels again). What the bitmap
    // held is not carried over. Null gives an empty bitmap. Copies of the
    // bitmap get pixels of their own.
    void UsePixels(TPixel* pixels, int width, int height);
    bool UsesOthersPixels() const { return FOthers != nullptr; }
    bool Empty() const { return FWidth <= 0 || FHeight <= 0; }
    // An image counts as present when it has both a width and a height.
    bool Present() const { return !Empty(); }
    void Assign(const TBitmap& other) { *this = other; }
    TRect BoundsRect() const { return {0, 0, FWidth, FHeight}; }

    // Writable access makes the pixels this bitmap's own first.
    TPixel* ScanLine(int y) { return Data() + static_cast<std::size_t>(y) * FWidth; }
    const TPixel* ScanLine(int y) const { return Data() + static_cast<std::size_t>(y) * FWidth; }
    TPixel* Data() {
        if (FOthers) return FOthers;
        if (FPixels.use_count() > 1) Unshare();
        return FPixels ? FPixels->data() : nullptr;
    }
    const TPixel* Data() const { return FOthers ? FOthers : FPixels ? FPixels->data() : nullptr; }
    // Direct pixel access; reads outside give 0, writes outside are ignored.
    TPixel Pixel(int x, int y) const;
    void SetPixel(int x, int y, TPixel p);
    void Fill(TPixel p);

    TCanvas& Canvas();

    // Raised after anything is drawn on the bitmap through its canvas, with the
    // changed area in bitmap coordinates. Images use it to repaint themselves.
    std::function<void(const TRect&)> OnChange;
    void Changed(const TRect& area) const {
        if (OnChange) OnChange(area);
    }

private:
    void Unshare();
    // Pixels of its own with a copy of the other's, wherever those lie.
    void CopyPixelsOf(const TBitmap& other);

    int FWidth = 0;
    int FHeight = 0;
    std::shared_ptr<std::vector<TPixel>> FPixels;
    // Memory held elsewhere, in place of FPixels.
    TPixel* FOthers = nullptr;
    std::unique_ptr<TCanvas> FCanvas;
};

}  // namespace qv
