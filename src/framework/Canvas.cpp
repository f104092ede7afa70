// SPDX-License-Identifier: MIT
#include "Canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "Bitmap.h"
#include "CanvasMath.h"

namespace qv {

// One row of a shape: columns L..R inclusive, empty when L > R.
struct TCanvas::TSpan {
    int L = 1;
    int R = 0;
    bool Empty() const { return L > R; }
};

// Keeps the pixels of an ellipse outline whose angle around the centre lies on
// the counter-clockwise sweep (as seen on screen, y down) from the start ray
// to the end ray, the end ray included. Angles are compared by cross and dot
// products, not computed: outlines are long and arcs are drawn often.
class TCanvas::TArcFilter {
public:
    TArcFilter(double cx, double cy, double x1, double y1, double x2, double y2) : FCx(cx), FCy(cy) {
        FStart = Ray(x1, y1);
        FEnd = Ray(x2, y2);
        FFull = (x1 == x2 && y1 == y2) || (Cross(FStart, FEnd) == 0 && Dot(FStart, FEnd) > 0);
    }
    // Pixel (x, y) is sampled at its centre.
    bool Contains(int x, int y) const { return FFull || !Before(FEnd, Ray(x + 0.5, y + 0.5)); }

private:
    struct TVector {
        double X, Y;
    };
    // The direction from the centre, y up; the centre itself counts as
    // pointing right.
    TVector Ray(double x, double y) const {
        TVector v{x - FCx, FCy - y};
        if (v.X == 0 && v.Y == 0) v.X = 1;
        return v;
    }
    static double Cross(TVector a, TVector b) { return a.X * b.Y - a.Y * b.X; }
    static double Dot(TVector a, TVector b) { return a.X * b.X + a.Y * b.Y; }
    // 0 for the half turn counter-clockwise from the start ray (the start ray
    // included), 1 for the other half.
    int Half(TVector v) const {
        const double c = Cross(FStart, v);
        return c > 0 || (c == 0 && Dot(FStart, v) > 0) ? 0 : 1;
    }
    // True when a comes strictly before b, turning counter-clockwise from the
    // start ray.
    bool Before(TVector a, TVector b) const {
        const int ha = Half(a), hb = Half(b);
        return ha != hb ? ha < hb : Cross(a, b) > 0;
    }

    double FCx, FCy;
    TVector FStart{1, 0}, FEnd{1, 0};
    bool FFull = false;
};

using canvas_math::FloorDiv;
using canvas_math::Normalized;

namespace {

// Row spans of the ellipse whose pixels cover exactly columns 0..w-1 and rows
// 0..h-1, by A. Zingl's midpoint algorithm for an ellipse bounded by a
// rectangle, which also handles even sizes and very flat shapes.
std::vector<std::pair<int, int>> EllipseRows(int w, int h) {
    std::vector<std::pair<int, int>> rows(static_cast<std::size_t>(h), {INT_MAX, INT_MIN});
    auto plot = [&](std::int64_t x, std::int64_t y) {
        if (y < 0 || y >= h) return;
        int xi = static_cast<int>(std::clamp<std::int64_t>(x, 0, w - 1));
        auto& row = rows[static_cast<std::size_t>(y)];
        row.first = std::min(row.first, xi);
        row.second = std::max(row.second, xi);
    };
    std::int64_t x0 = 0, x1 = w - 1, y0 = 0, y1;
    std::int64_t a = w - 1, b = h - 1, b1 = b & 1;
    std::int64_t dx = 4 * (1 - a) * b * b, dy = 4 * (b1 + 1) * a * a;
    std::int64_t err = dx + dy + b1 * a * a, e2;
    y0 += (b + 1) / 2;
    y1 = y0 - b1;
    a = 8 * a * a;
    b1 = 8 * b * b;
    do {
        plot(x1, y0);
        plot(x0, y0);
        plot(x0, y1);
        plot(x1, y1);
        e2 = 2 * err;
        if (e2 <= dy) {
            ++y0;
            --y1;
            err += dy += a;
        }
        if (e2 >= dx || 2 * err > dy) {
            ++x0;
            --x1;
            err += dx += b1;
        }
    } while (x0 <= x1);
    while (y0 - y1 <= b) {  // flat ellipses stop early: finish the tips
        plot(x0 - 1, y0);
        plot(x1 + 1, y0++);
        plot(x0 - 1, y1);
        plot(x1 + 1, y1--);
    }
    // The rows are convex and nested towards the middle; a row the walk left
    // out (none is expected) takes its neighbour towards the middle.
    int mid = (h - 1) / 2;
    for (int y = mid; y >= 0; --y)
        if (rows[static_cast<std::size_t>(y)].first > rows[static_cast<std::size_t>(y)].second)
            rows[static_cast<std::size_t>(y)] = y < mid ? rows[static_cast<std::size_t>(y) + 1] : std::pair{0, w - 1};
    for (int y = mid + 1; y < h; ++y)
        if (rows[static_cast<std::size_t>(y)].first > rows[static_cast<std::size_t>(y)].second)
            rows[static_cast<std::size_t>(y)] = rows[static_cast<std::size_t>(y) - 1];
    return rows;
}

}  // namespace

TCanvas::TCanvas(TBitmap& target) : FTarget(&target) { ResetClip(); }

TRect TCanvas::ClipRect() const { return FClip.Offset(-FOrigin.X, -FOrigin.Y); }

void TCanvas::SetClipRect(const TRect& logical) { FClip = ToDevice(logical).Intersect(FTarget->BoundsRect()); }

void TCanvas::ResetClip() { FClip = FTarget->BoundsRect(); }

void TCanvas::Touch(const TRect& device) const {
    TRect area = device.Intersect(FClip);
    if (!area.IsEmpty()) FTarget->Changed(area);
}

void TCanvas::FillDev(const TRect& r, TPixel p) {
    TRect c = r.Intersect(FClip);
    if (c.IsEmpty()) return;
    const int n = c.Width();
    for (int y = c.Top; y < c.Bottom; ++y) std::fill_n(FTarget->ScanLine(y) + c.Left, n, p);
}

// As the platform's FillRect (a pattern blit), a rectangle given right-to-left
// or bottom-to-top fills the same pixels as its normalized form.
void TCanvas::FillRect(const TRect& r) {
    if (FBrush.Style == TBrushStyle::bsClear) return;
    TRect d = ToDevice(Normalized(r.Left, r.Top, r.Right, r.Bottom));
    if (d.IsEmpty()) return;
    FillDev(d, ColorToPixel(FBrush.Color));
    Touch(d);
}

// Unlike FillRect, the platform's FrameRect draws nothing for a rectangle
// given right-to-left or bottom-to-top.
void TCanvas::FrameRect(const TRect& r) {
    if (FBrush.Style == TBrushStyle::bsClear || r.IsEmpty()) return;
    TRect d = ToDevice(r);
    TPixel p = ColorToPixel(FBrush.Color);
    FillDev({d.Left, d.Top, d.Right, d.Top + 1}, p);
    FillDev({d.Left, d.Bottom - 1, d.Right, d.Bottom}, p);
    FillDev({d.Left, d.Top + 1, d.Left + 1, d.Bottom - 1}, p);
    FillDev({d.Right - 1, d.Top + 1, d.Right, d.Bottom - 1}, p);
    Touch(d);
}

// Draws a shape given by its rows (device columns, rows from top): the
// interior with the brush when fill is set, and the outline with the pen. The
// outline is every pixel of the shape within the pen width of its edge, so
// a pen of width w lies inside the shape: the shape covers exactly its rows.
void TCanvas::PaintShape(int left, int top, int right, int bottom, const std::vector<TSpan>& rows, bool fill,
                         const TArcFilter* arc) {
    const bool pen = FPen.Style == TPenStyle::psSolid;
    const bool brush = fill && FBrush.Style == TBrushStyle::bsSolid;
    if (!pen && !brush) return;
    const int n = static_cast<int>(rows.size());

    // The interior: pixels whose disc of radius pen-width lies in the shape.
    std::vector<TSpan> inner;
    const std::vector<TSpan>* interior = &rows;
    if (pen) {
        const int k = PenWidth();
        std::vector<int> reach(static_cast<std::size_t>(k) + 1);
        for (int dy = 0; dy <= k; ++dy) reach[dy] = static_cast<int>(std::sqrt(double(k) * k - double(dy) * dy));
        inner.resize(rows.size());
        for (int y = 0; y < n; ++y) {
            int l = INT_MIN, r = INT_MAX;
            bool empty = false;
            for (int dy = -k; dy <= k && !empty; ++dy) {
                int yy = y + dy;
                if (yy < 0 || yy >= n || rows[yy].Empty()) {
                    empty = true;
                } else {
                    l = std::max(l, rows[yy].L + reach[std::abs(dy)]);
                    r = std::min(r, rows[yy].R - reach[std::abs(dy)]);
                }
            }
            if (!empty && l <= r) inner[y] = {l, r};
        }
        interior = &inner;
    }

    const TPixel penPixel = ColorToPixel(FPen.Color);
    const TPixel brushPixel = ColorToPixel(FBrush.Color);
    auto outline = [&](int y, int x0, int x1) {
        x0 = std::max(x0, FClip.Left);
        x1 = std::min(x1, FClip.Right - 1);
        if (x0 > x1) return;
        TPixel* line = FTarget->ScanLine(y);
        if (!arc) {
            std::fill(line + x0, line + x1 + 1, penPixel);
            return;
        }
        for (int x = x0; x <= x1; ++x)
            if (arc->Contains(x, y)) line[x] = penPixel;
    };
    const int y0 = std::max(top, FClip.Top), y1 = std::min(top + n, FClip.Bottom);
    for (int y = y0; y < y1; ++y) {
        const TSpan& o = rows[y - top];
        const TSpan& i = (*interior)[y - top];
        if (o.Empty()) continue;
        if (brush && !i.Empty()) FillDev({i.L, y, i.R + 1, y + 1}, brushPixel);
        if (!pen) continue;
        if (i.Empty()) {
            outline(y, o.L, o.R);
        } else {
            outline(y, o.L, i.L - 1);
            outline(y, i.R + 1, o.R);
        }
    }
    Touch({left, top, right, bottom});
}

void TCanvas::Rectangle(int l, int t, int r, int b) {
    TRect d = ToDevice(Normalized(l, t, r, b));
    if (d.IsEmpty()) return;
    std::vector<TSpan> rows(static_cast<std::size_t>(d.Height()), TSpan{d.Left, d.Right - 1});
    PaintShape(d.Left, d.Top, d.Right, d.Bottom, rows, true, nullptr);
}

void TCanvas::Ellipse(int l, int t, int r, int b) {
    TRect d = ToDevice(Normalized(l, t, r, b));
    if (d.IsEmpty()) return;
    auto spans = EllipseRows(d.Width(), d.Height());
    std::vector<TSpan> rows(spans.size());
    for (std::size_t y = 0; y < spans.size(); ++y) rows[y] = {d.Left + spans[y].first, d.Left + spans[y].second};
    PaintShape(d.Left, d.Top, d.Right, d.Bottom, rows, true, nullptr);
}

void TCanvas::RoundRect(int l, int t, int r, int b, int w, int h) {
    TRect d = ToDevice(Normalized(l, t, r, b));
    if (d.IsEmpty()) return;
    const int width = d.Width(), height = d.Height();
    w = std::min(std::abs(w), width);
    h = std::min(std::abs(h), height);
    std::vector<TSpan> rows(static_cast<std::size_t>(height), TSpan{d.Left, d.Right - 1});
    if (w > 0 && h > 0) {
        // Top corner rows take the corner ellipse's upper half (with its middle
        // row when h is odd), bottom corner rows its lower half.
        auto corner = EllipseRows(w, h);
        const int upper = (h + 1) / 2, lower = h - upper;
        for (int y = 0; y < height; ++y) {
            int ey = y < upper ? y : (y >= height - lower ? y - (height - h) : -1);
            if (ey < 0) continue;
            rows[y] = {d.Left + corner[ey].first, d.Right - 1 - (w - 1 - corner[ey].second)};
        }
    }
    PaintShape(d.Left, d.Top, d.Right, d.Bottom, rows, true, nullptr);
}

void TCanvas::Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    if (FPen.Style == TPenStyle::psClear) return;
    TRect d = ToDevice(Normalized(l, t, r, b));
    if (d.IsEmpty()) return;
    auto spans = EllipseRows(d.Width(), d.Height());
    std::vector<TSpan> rows(spans.size());
    for (std::size_t y = 0; y < spans.size(); ++y) rows[y] = {d.Left + spans[y].first, d.Left + spans[y].second};
    TArcFilter arc((d.Left + d.Right) / 2.0, (d.Top + d.Bottom) / 2.0, x1 + FOrigin.X, y1 + FOrigin.Y, x2 + FOrigin.X,
                   y2 + FOrigin.Y);
    PaintShape(d.Left, d.Top, d.Right, d.Bottom, rows, false, &arc);
}

TRect TCanvas::LineBounds(int x0, int y0, int x1, int y1) const {
    const int k = PenWidth(), off = (k - 1) / 2;
    return {std::min(x0, x1) - off, std::min(y0, y1) - off, std::max(x0, x1) - off + k, std::max(y0, y1) - off + k};
}

// Bresenham from (x0, y0) to (x1, y1), device coordinates, end point left out.
// A pen wider than one pixel stamps a square of its width at every point.
void TCanvas::LineDev(int x0, int y0, int x1, int y1, TPixel p) {
    if (LineBounds(x0, y0, x1, y1).Intersect(FClip).IsEmpty()) return;
    const int k = PenWidth(), off = (k - 1) / 2;
    const std::int64_t dx = std::abs(std::int64_t{x1} - x0), dy = -std::abs(std::int64_t{y1} - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    std::int64_t err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        if (k == 1) {
            if (FClip.Contains(x0, y0)) FTarget->ScanLine(y0)[x0] = p;
        } else {
            FillDev({x0 - off, y0 - off, x0 - off + k, y0 - off + k}, p);
        }
        std::int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void TCanvas::LineTo(int x, int y) {
    if (FPen.Style == TPenStyle::psSolid) {
        int x0 = FPenPos.X + FOrigin.X, y0 = FPenPos.Y + FOrigin.Y, x1 = x + FOrigin.X, y1 = y + FOrigin.Y;
        LineDev(x0, y0, x1, y1, ColorToPixel(FPen.Color));
        Touch(LineBounds(x0, y0, x1, y1));
    }
    FPenPos = {x, y};
}

// As on the platform, Polyline neither uses nor moves the pen position.
void TCanvas::Polyline(std::span<const TPoint> points) {
    if (points.size() < 2 || FPen.Style == TPenStyle::psClear) return;
    const TPixel p = ColorToPixel(FPen.Color);
    TRect touched;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        int x0 = points[i].X + FOrigin.X, y0 = points[i].Y + FOrigin.Y;
        int x1 = points[i + 1].X + FOrigin.X, y1 = points[i + 1].Y + FOrigin.Y;
        LineDev(x0, y0, x1, y1, p);
        touched = touched.Union(LineBounds(x0, y0, x1, y1));
    }
    Touch(touched);
}

// Vertices are pixel centres, as for lines. A pixel is filled when its centre
// lies inside by the non-zero winding rule, with the right and bottom edges
// left out, so a polygon through the corners of a rectangle fills the same
// pixels as FillRect. The outline then runs along the edges with the pen,
// closing the shape (so it also covers the right and bottom edges), and the
// pen position stays where it was.
void TCanvas::Polygon(std::span<const TPoint> points) {
    if (points.size() < 2) return;
    const bool pen = FPen.Style == TPenStyle::psSolid, brush = FBrush.Style == TBrushStyle::bsSolid;
    if (!pen && !brush) return;
    std::vector<TPoint> pts(points.size());
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (std::size_t i = 0; i < points.size(); ++i) {
        pts[i] = {points[i].X + FOrigin.X, points[i].Y + FOrigin.Y};
        minX = std::min(minX, pts[i].X);
        maxX = std::max(maxX, pts[i].X);
        minY = std::min(minY, pts[i].Y);
        maxY = std::max(maxY, pts[i].Y);
    }
    const std::size_t n = pts.size();
    if (brush) {
        const TPixel p = ColorToPixel(FBrush.Color);
        // Each crossing as the first pixel at or right of it, exactly.
        std::vector<std::pair<std::int64_t, int>> crossings;
        const int y0 = std::max(minY, FClip.Top), y1 = std::min(maxY, FClip.Bottom);
        for (int y = y0; y < y1; ++y) {
            crossings.clear();
            for (std::size_t i = 0; i < n; ++i) {
                const TPoint& a = pts[i];
                const TPoint& b = pts[(i + 1) % n];
                if (a.Y == b.Y) continue;
                const bool down = b.Y > a.Y;
                if (down ? (y < a.Y || y >= b.Y) : (y < b.Y || y >= a.Y)) continue;
                std::int64_t den = std::int64_t{b.Y} - a.Y;
                std::int64_t num = std::int64_t{a.X} * den + (std::int64_t{y} - a.Y) * (std::int64_t{b.X} - a.X);
                if (den < 0) {
                    den = -den;
                    num = -num;
                }
                crossings.push_back({-FloorDiv(-num, den), down ? 1 : -1});
            }
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            std::int64_t start = 0;
            for (const auto& [x, dir] : crossings) {
                int before = winding;
                winding += dir;
                if (before == 0 && winding != 0) {
                    start = x;
                } else if (before != 0 && winding == 0 && x > start) {
                    FillDev({static_cast<int>(std::max<std::int64_t>(start, FClip.Left)), y,
                             static_cast<int>(std::min<std::int64_t>(x, FClip.Right)), y + 1},
                            p);
                }
            }
        }
    }
    TRect touched{minX, minY, maxX, maxY};
    if (pen) {
        const TPixel p = ColorToPixel(FPen.Color);
        for (std::size_t i = 0; i < n; ++i) {
            const TPoint& a = pts[i];
            const TPoint& b = pts[(i + 1) % n];
            LineDev(a.X, a.Y, b.X, b.Y, p);
            touched = touched.Union(LineBounds(a.X, a.Y, b.X, b.Y));
        }
    }
    Touch(touched);
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
    const int w = TextWidth(text);
    const TRect cell = ToDevice(Bounds(x, y, w, TextHeight(text)));
    if (FBrush.Style == TBrushStyle::bsSolid) FillDev(cell, ColorToPixel(FBrush.Color));
    FFont.DrawText(*FTarget, FClip, x + FOrigin.X, y + FOrigin.Y, text);
    // Glyphs may overhang their advance (italics, negative bearings).
    const int overhang = cell.Height() / 2;
    Touch({cell.Left - overhang, cell.Top, cell.Right + overhang, cell.Bottom});
    FPenPos = {x + w, y};
}

void TCanvas::TextRect(const TRect& r, int x, int y, std::string_view text) {
    const TRect clip = ToDevice(r).Intersect(FClip);
    if (clip.IsEmpty()) return;
    if (FBrush.Style == TBrushStyle::bsSolid) FillDev(clip, ColorToPixel(FBrush.Color));
    FFont.DrawText(*FTarget, clip, x + FOrigin.X, y + FOrigin.Y, text);
    Touch(clip);
}

int TCanvas::TextHeight(std::string_view) const { return FFont.TextHeight(); }

TColor TCanvas::Pixels(int x, int y) const {
    x += FOrigin.X;
    y += FOrigin.Y;
    if (!FClip.Contains(x, y)) return clBlack;
    return PixelToColor(FTarget->ScanLine(y)[x]);
}

void TCanvas::SetPixels(int x, int y, TColor c) {
    x += FOrigin.X;
    y += FOrigin.Y;
    if (!FClip.Contains(x, y)) return;
    FTarget->ScanLine(y)[x] = ColorToPixel(c);
    FTarget->Changed({x, y, x + 1, y + 1});
}

TCanvasState::TCanvasState(TCanvas& c)
    : FCanvas(c),
      FPen(c.FPen),
      FBrush(c.FBrush),
      FFont(c.FFont),
      FCopyMode(c.FCopyMode),
      FOrigin(c.FOrigin),
      FClip(c.FClip),
      FPenPos(c.FPenPos) {}

TCanvasState::~TCanvasState() {
    FCanvas.FPen = FPen;
    FCanvas.FBrush = FBrush;
    FCanvas.FFont = FFont;
    FCanvas.FCopyMode = FCopyMode;
    FCanvas.FOrigin = FOrigin;
    // The bitmap may have shrunk meanwhile; the clip never leaves it.
    FCanvas.FClip = FClip.Intersect(FCanvas.FTarget->BoundsRect());
    FCanvas.FPenPos = FPenPos;
}

}  // namespace qv
