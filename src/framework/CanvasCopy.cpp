// SPDX-License-Identifier: MIT
// Copying bitmaps onto a canvas: straight, stretched or mirrored, in each
// copy mode.

#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "Bitmap.h"
#include "Canvas.h"
#include "CanvasMath.h"

namespace qv {

using canvas_math::FloorDiv;
using canvas_math::Normalized;

namespace {

// Applies op to each destination pixel and its source pixel in order. Only the non-copy modes
// reach this loop, and Blit never passes them rows from the target bitmap itself.
template <class Op>
void CombineRow(TPixel* d, const TPixel* s, int n, Op op) {
    for (int i = 0; i < n; ++i) d[i] = op(d[i], s[i]);
}

void CombineRow(TPixel* d, const TPixel* s, int n, TCopyMode mode) {
    switch (mode) {
        case TCopyMode::cmSrcCopy:
            // memmove, not memcpy, because a plain copy within the target bitmap reaches here
            // without a temporary. The source and destination runs of one row can then overlap, as
            // in a shift one pixel to the right.
            std::memmove(d, s, sizeof(TPixel) * static_cast<std::size_t>(n));
            break;
        case TCopyMode::cmSrcAnd:
            CombineRow(d, s, n, [](TPixel a, TPixel b) { return a & b; });
            break;
        case TCopyMode::cmSrcInvert:
            CombineRow(d, s, n, [](TPixel a, TPixel b) { return a ^ b; });
            break;
        case TCopyMode::cmSrcPaint:
            CombineRow(d, s, n, [](TPixel a, TPixel b) { return a | b; });
            break;
    }
}

// s is a whole source row. columns[i] is the source column for destination pixel i, so the same
// source pixel may be read many times.
template <class Op>
void StretchRow(TPixel* d, const TPixel* s, const int* columns, int n, Op op) {
    for (int i = 0; i < n; ++i) d[i] = op(d[i], s[columns[i]]);
}

void StretchRow(TPixel* d, const TPixel* s, const int* columns, int n, TCopyMode mode) {
    switch (mode) {
        case TCopyMode::cmSrcCopy:
            // Copy mode ignores the destination value and just takes the mapped source pixel.
            StretchRow(d, s, columns, n, [](TPixel, TPixel b) { return b; });
            break;
        case TCopyMode::cmSrcAnd:
            StretchRow(d, s, columns, n, [](TPixel a, TPixel b) { return a & b; });
            break;
        case TCopyMode::cmSrcInvert:
            StretchRow(d, s, columns, n, [](TPixel a, TPixel b) { return a ^ b; });
            break;
        case TCopyMode::cmSrcPaint:
            StretchRow(d, s, columns, n, [](TPixel a, TPixel b) { return a | b; });
            break;
    }
}

}  // namespace

// dest in device coordinates, src in source bitmap coordinates; both may be
// given right-to-left or bottom-to-top, which mirrors.
void TCanvas::Blit(TRect dest, const TBitmap& source, TRect src) {
    // An empty rectangle on either side draws nothing. This also keeps dstLen in map from being
    // zero.
    if (dest.Width() == 0 || dest.Height() == 0 || src.Width() == 0 || src.Height() == 0) return;
    // Edges swap in pairs, so mirroring moves into src. Example: dest (10,0,0,5) with src
    // (0,0,10,5) becomes dest (0,0,10,5) with src (10,0,0,5), so sw is -10.
    if (dest.Right < dest.Left) {
        std::swap(dest.Left, dest.Right);
        std::swap(src.Left, src.Right);
    }
    if (dest.Bottom < dest.Top) {
        std::swap(dest.Top, dest.Bottom);
        std::swap(src.Top, src.Bottom);
    }
    TRect visible = dest.Intersect(FClip);
    if (visible.IsEmpty()) return;
    const int dw = dest.Width(), dh = dest.Height(), sw = src.Width(), sh = src.Height();
    // Sizes are signed, so an equal-sized but mirrored copy is not plain. It goes through the
    // nearest-neighbour path.
    const bool plain = sw == dw && sh == dh;

    // A combine or a stretch could read target pixels it has already written. Only a plain SrcCopy
    // is done in place, by memmove and row order.
    if (&source == FTarget && !(plain && FCopyMode == TCopyMode::cmSrcCopy)) {
        // Reading and writing the same pixels: work from a copy of what can be read.
        TRect area = Normalized(src.Left, src.Top, src.Right, src.Bottom).Intersect(source.BoundsRect());
        if (area.IsEmpty()) return;
        TBitmap copy(area.Width(), area.Height());
        for (int y = 0; y < area.Height(); ++y)
            std::memcpy(copy.ScanLine(y), source.ScanLine(area.Top + y) + area.Left,
                        sizeof(TPixel) * static_cast<std::size_t>(area.Width()));
        // Shifting src into the copy's coordinates keeps its size and direction, so the mapping is
        // unchanged. Parts outside the source bitmap stay outside the copy. The recursion ends
        // because the copy is not FTarget.
        Blit(dest, copy, src.Offset(-area.Left, -area.Top));
        return;
    }

    if (plain) {
        // Source pixel = destination pixel + (ox, oy).
        const int ox = src.Left - dest.Left, oy = src.Top - dest.Top;
        // Keeps only destination pixels whose source pixel is inside the source bitmap; the others
        // are left alone.
        visible = visible.Intersect(source.BoundsRect().Offset(-ox, -oy));
        if (visible.IsEmpty()) return;
        const int n = visible.Width();
        auto row = [&](int y) {
            CombineRow(FTarget->ScanLine(y) + visible.Left, source.ScanLine(y + oy) + visible.Left + ox, n, FCopyMode);
        };
        // When the source rows lie above the destination rows, the rows are done bottom first.
        // With oy = -2, row 5 reads row 3 before row 3 is overwritten from row 1.
        if (oy < 0 && &source == FTarget) {
            for (int y = visible.Bottom - 1; y >= visible.Top; --y) row(y);  // overlapping upwards copy
        } else {
            for (int y = visible.Top; y < visible.Bottom; ++y) row(y);
        }
        Touch(visible);
        return;
    }

    // Nearest neighbour: the destination pixel's centre maps into the source.
    // The map is monotonic, so the pixels reading inside the source bitmap form
    // one run per axis.
    auto map = [](int i, int dstLen, int srcStart, int srcLen) {
        return static_cast<int>(srcStart + FloorDiv((2 * std::int64_t{i} + 1) * srcLen, 2 * std::int64_t{dstLen}));
    };
    std::vector<int> columns;
    columns.reserve(static_cast<std::size_t>(visible.Width()));
    // Because the kept columns form one run, columns[k] belongs to x = firstX + k.
    int firstX = INT_MAX, lastX = INT_MIN;
    for (int x = visible.Left; x < visible.Right; ++x) {
        int u = map(x - dest.Left, dw, src.Left, sw);
        if (u < 0 || u >= source.Width()) continue;
        if (firstX == INT_MAX) firstX = x;
        lastX = x;
        columns.push_back(u);
    }
    if (columns.empty()) return;
    const int n = static_cast<int>(columns.size());
    TRect touched;
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        int v = map(y - dest.Top, dh, src.Top, sh);
        if (v < 0 || v >= source.Height()) continue;
        StretchRow(FTarget->ScanLine(y) + firstX, source.ScanLine(v), columns.data(), n, FCopyMode);
        // touched collects the rows actually written, across the column run, for Touch.
        touched = touched.Union({firstX, y, lastX + 1, y + 1});
    }
    Touch(touched);
}

// Source and destination have equal sizes here, so this takes the plain path.
void TCanvas::Draw(int x, int y, const TBitmap& source) {
    Blit(ToDevice(Bounds(x, y, source.Width(), source.Height())), source, source.BoundsRect());
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& src) {
    // src is shifted by the source canvas's own origin. The source's clip rectangle is not
    // applied; only the source bitmap's bounds limit the read.
    Blit(ToDevice(dest), *source.FTarget, src.Offset(source.FOrigin.X, source.FOrigin.Y));
}

void TCanvas::CopyRect(const TRect& dest, const TBitmap& source, const TRect& src) {
    Blit(ToDevice(dest), source, src);
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& source) {
    // The whole source bitmap is scaled to dest; a reversed dest mirrors it.
    Blit(ToDevice(dest), source, source.BoundsRect());
}

}  // namespace qv
