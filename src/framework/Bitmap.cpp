// SPDX-License-Identifier: MIT
#include "Bitmap.h"

#include <algorithm>
#include <cstring>

#include "Canvas.h"

namespace qv {

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

// The copy shares the pixel vector until one side writes. When the source draws in memory held
// elsewhere, the copy takes a vector of its own instead, so it never points into that memory.
TBitmap::TBitmap(const TBitmap& other) : FWidth(other.FWidth), FHeight(other.FHeight), FPixels(other.FPixels) {
    if (other.FOthers) CopyPixelsOf(other);
}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this == &other) return *this;
    FWidth = other.FWidth;
    FHeight = other.FHeight;
    // Any foreign memory is dropped first, so the copied or shared pixels below are what Data
    // returns. The clip is reset and the whole area reported, since the size may have changed.
    FOthers = nullptr;
    if (other.FOthers)
        CopyPixelsOf(other);
    else
        FPixels = other.FPixels;
    if (FCanvas) FCanvas->ResetClip();
    Changed(BoundsRect());
    return *this;
}

// The moved-from bitmap ends empty, and its canvas clip is reset to its new empty bounds.
TBitmap::TBitmap(TBitmap&& other) noexcept
    : FWidth(other.FWidth), FHeight(other.FHeight), FPixels(std::move(other.FPixels)), FOthers(other.FOthers) {
    other.FWidth = other.FHeight = 0;
    other.FPixels.reset();
    other.FOthers = nullptr;
    if (other.FCanvas) other.FCanvas->ResetClip();
}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
    if (this == &other) return *this;
    FWidth = other.FWidth;
    FHeight = other.FHeight;
    FPixels = std::move(other.FPixels);
    FOthers = other.FOthers;
    other.FWidth = other.FHeight = 0;
    other.FPixels.reset();
    other.FOthers = nullptr;
    if (other.FCanvas) other.FCanvas->ResetClip();
    if (FCanvas) FCanvas->ResetClip();
    Changed(BoundsRect());
    return *this;
}

// A source with no pixels gives null FPixels. The count is computed in size_t so width × height
// cannot overflow int.
void TBitmap::CopyPixelsOf(const TBitmap& other) {
    const TPixel* from = other.Data();
    FPixels = from ? std::make_shared<std::vector<TPixel>>(
                         from, from + static_cast<std::size_t>(other.FWidth) * static_cast<std::size_t>(other.FHeight))
                   : nullptr;
}

TBitmap::~TBitmap() = default;

// Negative sizes count as 0. Example: 4×3 to 2×5 copies 2 columns of the first 3 rows, and rows
// 3–4 stay black. The const self reads the old pixels without Unshare, even from foreign memory. A
// zero width or height leaves no vector.
void TBitmap::SetSize(int w, int h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (w == FWidth && h == FHeight) return;
    auto pixels = std::make_shared<std::vector<TPixel>>(static_cast<std::size_t>(w) * h, 0);
    int cw = std::min(w, FWidth), ch = std::min(h, FHeight);
    const TBitmap& self = *this;
    if (cw > 0)
        for (int y = 0; y < ch; ++y)
            std::memcpy(pixels->data() + static_cast<std::size_t>(y) * w, self.ScanLine(y), sizeof(TPixel) * cw);
    FPixels = w > 0 && h > 0 ? std::move(pixels) : nullptr;
    FOthers = nullptr;
    FWidth = w;
    FHeight = h;
    if (FCanvas) FCanvas->ResetClip();
    Changed(BoundsRect());
}

// A non-positive size or null memory leaves the bitmap empty, at 0×0.
void TBitmap::UsePixels(TPixel* pixels, int width, int height) {
    FPixels.reset();
    FOthers = width > 0 && height > 0 ? pixels : nullptr;
    FWidth = FOthers ? width : 0;
    FHeight = FOthers ? height : 0;
    if (FCanvas) FCanvas->ResetClip();
    Changed(BoundsRect());
}

TPixel TBitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return 0;
    return ScanLine(y)[x];
}

void TBitmap::SetPixel(int x, int y, TPixel p) {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
    ScanLine(y)[x] = p;
}

void TBitmap::Fill(TPixel p) {
    if (TPixel* d = Data()) std::fill(d, d + static_cast<std::size_t>(FWidth) * FHeight, p);
}

// Runs only from Data when the vector is shared, so writes never reach other bitmaps.
void TBitmap::Unshare() { FPixels = std::make_shared<std::vector<TPixel>>(*FPixels); }

// The canvas is made on first use and lives with the bitmap.
TCanvas& TBitmap::Canvas() {
    if (!FCanvas) FCanvas = std::make_unique<TCanvas>(*this);
    return *FCanvas;
}

}  // namespace qv
