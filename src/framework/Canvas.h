// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Color.h"
#include "Font.h"
#include "Forward.h"
#include "Geometry.h"

namespace qv {

enum class TPenStyle { psSolid, psClear };
enum class TBrushStyle { bsSolid, bsClear };
// How CopyRect and Draw combine source pixels with the target.
enum class TCopyMode { cmSrcCopy, cmSrcAnd, cmSrcInvert, cmSrcPaint };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;  // 1 or 2 pixels
    TPenStyle Style = TPenStyle::psSolid;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

// Draws on a bitmap. Coordinates are logical: the origin is added to them,
// then everything is clipped to the clip rectangle and the bitmap.
// Filled shapes cover left..right-1 and top..bottom-1; lines leave out their
// end point.
class TCanvas {
public:
    explicit TCanvas(TBitmap& target);

    TBitmap& Target() const { return *FTarget; }

    TPen& Pen() { return FPen; }
    const TPen& Pen() const { return FPen; }
    TBrush& Brush() { return FBrush; }
    const TBrush& Brush() const { return FBrush; }
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode m) { FCopyMode = m; }

    // Logical (0, 0) lands on this bitmap pixel.
    TPoint Origin() const { return FOrigin; }
    void SetOrigin(TPoint p) { FOrigin = p; }
    // The clip rectangle, in logical coordinates; always within the bitmap.
    TRect ClipRect() const;
    void SetClipRect(const TRect& logical);
    // Restores the clip to the whole bitmap.
    void ResetClip();

    void FillRect(const TRect& r);
    void FrameRect(const TRect& r);
    void Rectangle(int l, int t, int r, int b);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void MoveTo(int x, int y) { FPenPos = {x, y}; }
    void LineTo(int x, int y);
    TPoint PenPos() const { return FPenPos; }
    void Polyline(std::span<const TPoint> points);
    // Fills by the non-zero winding rule, then outlines.
    void Polygon(std::span<const TPoint> points);
    void Ellipse(int l, int t, int r, int b);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    // Corners are quarter ellipses of w × h.
    void RoundRect(int l, int t, int r, int b, int w, int h);
    // Counter-clockwise from the ray towards (x1, y1) to the ray towards
    // (x2, y2); equal points draw the whole outline.
    void Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2);

    // The whole source bitmap with its top-left at (x, y), combined by CopyMode.
    void Draw(int x, int y, const TBitmap& source);
    // Copies src (in the source canvas's logical coordinates, or in bitmap
    // coordinates) onto dest, combined by CopyMode. Equal sizes copy; other
    // sizes stretch nearest-neighbour (opposite signs mirror). Destination
    // pixels whose source pixel lies outside the source bitmap are left alone.
    // Source and target may be the same bitmap, overlapping or not.
    void CopyRect(const TRect& dest, const TCanvas& source, const TRect& src);
    void CopyRect(const TRect& dest, const TBitmap& source, const TRect& src);
    void StretchDraw(const TRect& dest, const TBitmap& source);

    // Text with the top-left of its cell at (x, y); the brush fills the cell
    // first unless it is clear. Moves the pen to the end of the text.
    void TextOut(int x, int y, std::string_view text);
    // Text at (x, y) clipped to r; unless the brush is clear the whole of r is
    // filled with it first (the platform's opaque clipped text). The pen stays.
    void TextRect(const TRect& r, int x, int y, std::string_view text);
    int TextWidth(std::string_view text) const { return FFont.TextWidth(text); }
    int TextHeight(std::string_view text) const;

    // Logical coordinates through origin and clip, as the platform's pixel
    // access: reads outside the clip (so outside the bitmap) give black (0),
    // writes there are ignored.
    TColor Pixels(int x, int y) const;
    void SetPixels(int x, int y, TColor c);

private:
    friend class TCanvasState;
    struct TSpan;
    class TArcFilter;
    TRect ToDevice(const TRect& r) const { return r.Offset(FOrigin.X, FOrigin.Y); }
    int PenWidth() const { return FPen.Width > 1 ? FPen.Width : 1; }
    // All in device coordinates, clipped here.
    void FillDev(const TRect& r, TPixel p);
    void LineDev(int x0, int y0, int x1, int y1, TPixel p);
    TRect LineBounds(int x0, int y0, int x1, int y1) const;
    void PaintShape(int left, int top, int right, int bottom, const std::vector<TSpan>& rows, bool fill,
                    const TArcFilter* arc);
    void Blit(TRect dest, const TBitmap& source, TRect src);
    void Touch(const TRect& device) const;

    TBitmap* FTarget;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    TCopyMode FCopyMode = TCopyMode::cmSrcCopy;
    TPoint FOrigin;
    TRect FClip;  // device coordinates
    TPoint FPenPos;
};

// Saves pen, brush, font, copy mode, origin, clip and pen position, and
// restores them when it goes out of scope.
class TCanvasState {
public:
    explicit TCanvasState(TCanvas& canvas);
    ~TCanvasState();
    TCanvasState(const TCanvasState&) = delete;
    TCanvasState& operator=(const TCanvasState&) = delete;

private:
    TCanvas& FCanvas;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    TCopyMode FCopyMode;
    TPoint FOrigin;
    TRect FClip;
    TPoint FPenPos;
};

}  // namespace qv
