// SPDX-License-Identifier: MIT
#include "PictureView.h"

#include <algorithm>
#include <cstdint>

namespace qv {

TPoint TPictureView::FittedSize(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight,
                                TPictureFit fit) {
    if (fit == TPictureFit::ShrinkToFit && pictureWidth <= windowWidth && pictureHeight <= windowHeight)
        return {pictureWidth, pictureHeight};
    // The side that runs out of room first sets the scale; the other follows
    // it, rounded down so the picture never spills over.
    const long long wideEnough = static_cast<long long>(pictureWidth) * windowHeight;
    const long long tallEnough = static_cast<long long>(pictureHeight) * windowWidth;
    if (wideEnough >= tallEnough)
        return {windowWidth, static_cast<int>(static_cast<long long>(pictureHeight) * windowWidth / pictureWidth)};
    return {static_cast<int>(static_cast<long long>(pictureWidth) * windowHeight / pictureHeight), windowHeight};
}

TPictureView::TPictureView(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight, TPictureFit fit)
    : FPictureWidth(pictureWidth), FPictureHeight(pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return;
    const TPoint size = FittedSize(pictureWidth, pictureHeight, windowWidth, windowHeight, fit);
    FPlaced = Bounds((windowWidth - size.X) / 2, (windowHeight - size.Y) / 2, size.X, size.Y);
    // The fit keeps the proportions, so both sides grow or both shrink.
    if (Enlarged()) {
        FColumnSpans = MakeSpans(pictureWidth, size.X);
        FRowSpans = MakeSpans(pictureHeight, size.Y);
    } else if (Scaled()) {
        FColumns = MakeAxis(pictureWidth, size.X);
        FRows = MakeAxis(pictureHeight, size.Y);
    }
}

TPictureView::TAxis TPictureView::MakeAxis(int source, int target) {
    // Target pixel t covers the source span [t * source / target,
    // (t + 1) * source / target); each source pixel in it counts by how much
    // of it lies inside, all in units of 1/target of a source pixel.
    TAxis axis;
    axis.First.reserve(static_cast<std::size_t>(target) + 1);
    for (int t = 0; t < target; ++t) {
        axis.First.push_back(static_cast<int>(axis.Shares.size()));
        const long long from = static_cast<long long>(t) * source, to = from + source;
        int weightLeft = 256;
        for (long long s = from / target; s * target < to; ++s) {
            const long long inside = std::min(to, (s + 1) * target) - std::max(from, s * target);
            int weight = static_cast<int>(inside * 256 / source);
            const bool last = (s + 1) * target >= to;
            if (last) weight = weightLeft;  // rounding leftovers, so the weights add up to 256
            weightLeft -= weight;
            axis.Shares.push_back({static_cast<int>(s), weight});
        }
    }
    axis.First.push_back(static_cast<int>(axis.Shares.size()));
    return axis;
}

std::vector<TPictureView::TSpan> TPictureView::MakeSpans(int source, int target) {
    // Target pixel t covers the source span [t * source / target,
    // (t + 1) * source / target), at most one source pixel long: it starts
    // in one source pixel and may reach into the next. All in units of
    // 1/target of a source pixel.
    std::vector<TSpan> spans;
    spans.reserve(static_cast<std::size_t>(target));
    for (int t = 0; t < target; ++t) {
        const long long from = static_cast<long long>(t) * source, to = from + source;
        int s = static_cast<int>(from / target);
        const long long edge = static_cast<long long>(s + 1) * target;
        int next = to > edge ? static_cast<int>(((to - edge) * 256 + source / 2) / source) : 0;
        // Where the first share rounds to nothing, the next pixel stands alone.
        if (next == 256) {
            ++s;
            next = 0;
        }
        spans.push_back({s, next});
    }
    return spans;
}

TPoint TPictureView::ToPicture(int windowX, int windowY) const {
    if (FPlaced.IsEmpty()) return {windowX, windowY};
    const int dx = windowX - FPlaced.Left, dy = windowY - FPlaced.Top;
    if (!Scaled()) return {dx, dy};
    // Rounded towards minus infinity, so a point left of the picture stays
    // left of it.
    auto floorDiv = [](long long n, long long d) { return static_cast<int>(n >= 0 ? n / d : -((-n + d - 1) / d)); };
    // Enlarged, where the window pixel's centre falls: that picture pixel
    // covers at least half of it. Scaled down, where it starts.
    auto scale = [&](int d, int from, int to) {
        return Enlarged() ? floorDiv((2LL * d + 1) * to, 2LL * from) : floorDiv(static_cast<long long>(d) * to, from);
    };
    return {scale(dx, FPlaced.Width(), FPictureWidth), scale(dy, FPlaced.Height(), FPictureHeight)};
}

TRect TPictureView::ToWindow(const TRect& pictureArea) const {
    if (FPlaced.IsEmpty()) return pictureArea;
    if (!Scaled()) return pictureArea.Offset(FPlaced.Left, FPlaced.Top);
    // Every target pixel whose span touches the area.
    auto down = [](int p, int from, int to) { return static_cast<int>(static_cast<long long>(p) * to / from); };
    auto up = [](int p, int from, int to) {
        return static_cast<int>((static_cast<long long>(p) * to + from - 1) / from);
    };
    TRect r{down(pictureArea.Left, FPictureWidth, FPlaced.Width()),
            down(pictureArea.Top, FPictureHeight, FPlaced.Height()),
            up(pictureArea.Right, FPictureWidth, FPlaced.Width()),
            up(pictureArea.Bottom, FPictureHeight, FPlaced.Height())};
    return r.Offset(FPlaced.Left, FPlaced.Top).Intersect(FPlaced);
}

void TPictureView::Render(const TBitmap& picture, const TRect& windowArea, TBitmap& out) const {
    const TRect area = windowArea.Intersect(FPlaced);
    out.SetSize(area.Width(), area.Height());
    if (area.IsEmpty()) return;
    Render(picture, area, out.Data(), out.Width());
}

void TPictureView::Render(const TBitmap& picture, const TRect& windowArea, TPixel* to, int stride) const {
    const TRect area = windowArea.Intersect(FPlaced);
    if (area.IsEmpty()) return;
    // Rows of the area, the first at the area's top-left corner.
    const auto row = [&](int y) {
        return to + static_cast<std::ptrdiff_t>(y - windowArea.Top) * stride + (area.Left - windowArea.Left);
    };
    if (!Scaled()) {
        for (int y = area.Top; y < area.Bottom; ++y) {
            const TPixel* from = picture.ScanLine(y - FPlaced.Top) + (area.Left - FPlaced.Left);
            std::copy(from, from + area.Width(), row(y));
        }
    } else if (Enlarged()) {
        RenderEnlarged(picture, area, row);
    } else {
        RenderReduced(picture, area, row);
    }
}

namespace {

// a and b mixed, b by weight 1/256ths; two channels per multiplication.
inline TPixel Mix(TPixel a, TPixel b, std::uint32_t weight) {
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t redBlue = ((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight + 0x800080u) >> 8;
    const std::uint32_t green = ((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight + 0x008000u) >> 8;
    return (redBlue & 0xFF00FFu) | (green & 0x00FF00u);
}

}  // namespace

void TPictureView::RenderEnlarged(const TBitmap& picture, const TRect& area, const TRowOf& rowOf) const {
    const int width = area.Width();
    const TSpan* columns = FColumnSpans.data() + (area.Left - FPlaced.Left);
    // Each picture row the area needs is widened once: neighbouring window
    // rows show the same picture row or mix it with the next, so two widened
    // rows are all there is to keep. Rows only go down.
    std::vector<TPixel> wide[2] = {std::vector<TPixel>(static_cast<std::size_t>(width)),
                                   std::vector<TPixel>(static_cast<std::size_t>(width))};
    int wideRow[2] = {-1, -1};
    auto widened = [&](int row) -> const TPixel* {
        if (wideRow[0] == row) return wide[0].data();
        if (wideRow[1] == row) return wide[1].data();
        const int slot = wideRow[0] < wideRow[1] ? 0 : 1;
        const TPixel* line = picture.ScanLine(row);
        TPixel* to = wide[slot].data();
        for (int x = 0; x < width; ++x) {
            const TSpan c = columns[x];
            to[x] =
                c.Next ? Mix(line[c.Source], line[c.Source + 1], static_cast<std::uint32_t>(c.Next)) : line[c.Source];
        }
        wideRow[slot] = row;
        return to;
    };
    for (int y = area.Top; y < area.Bottom; ++y) {
        const TSpan r = FRowSpans[static_cast<std::size_t>(y - FPlaced.Top)];
        TPixel* target = rowOf(y);
        const TPixel* upper = widened(r.Source);
        if (!r.Next) {
            std::copy(upper, upper + width, target);
            continue;
        }
        const TPixel* lower = widened(r.Source + 1);
        for (int x = 0; x < width; ++x) target[x] = Mix(upper[x], lower[x], static_cast<std::uint32_t>(r.Next));
    }
}

void TPictureView::RenderReduced(const TBitmap& picture, const TRect& area, const TRowOf& rowOf) const {
    // Columns first into a row of sums, then rows: each channel kept apart,
    // weights in 1/256ths both ways.
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(area.Width()) * 3);
    for (int y = area.Top; y < area.Bottom; ++y) {
        std::fill(sums.begin(), sums.end(), 0u);
        const int ty = y - FPlaced.Top;
        for (int r = FRows.First[ty]; r < FRows.First[ty + 1]; ++r) {
            const TShare row = FRows.Shares[r];
            const TPixel* line = picture.ScanLine(row.Source);
            for (int x = area.Left; x < area.Right; ++x) {
                const int tx = x - FPlaced.Left;
                std::uint32_t red = 0, green = 0, blue = 0;
                for (int c = FColumns.First[tx]; c < FColumns.First[tx + 1]; ++c) {
                    const TShare col = FColumns.Shares[c];
                    const TPixel p = line[col.Source];
                    red += ((p >> 16) & 0xFF) * col.Weight;
                    green += ((p >> 8) & 0xFF) * col.Weight;
                    blue += (p & 0xFF) * col.Weight;
                }
                std::uint32_t* sum = &sums[static_cast<std::size_t>(x - area.Left) * 3];
                sum[0] += red * row.Weight;
                sum[1] += green * row.Weight;
                sum[2] += blue * row.Weight;
            }
        }
        TPixel* target = rowOf(y);
        for (int x = 0; x < area.Width(); ++x) {
            const std::uint32_t* sum = &sums[static_cast<std::size_t>(x) * 3];
            // Rounded to the nearest of 256 × 256 parts.
            auto channel = [](std::uint32_t s) { return (s + 32768u) >> 16; };
            target[x] = (channel(sum[0]) << 16) | (channel(sum[1]) << 8) | channel(sum[2]);
        }
    }
}

}  // namespace qv
