// Placeholder: the rasteriser lands next.
#include "Canvas.h"

#include "Bitmap.h"

namespace qv {
TCanvas::TCanvas(TBitmap& target) : FTarget(&target) { ResetClip(); }
TRect TCanvas::ClipRect() const { return FClip.Offset(-FOrigin.X, -FOrigin.Y); }
void TCanvas::SetClipRect(const TRect& logical) { FClip = logical.Offset(FOrigin.X, FOrigin.Y).Intersect(FTarget->BoundsRect()); }
void TCanvas::ResetClip() { FClip = FTarget->BoundsRect(); }
void TCanvas::FillRect(const TRect&) {}
void TCanvas::FrameRect(const TRect&) {}
void TCanvas::Rectangle(int, int, int, int) {}
void TCanvas::LineTo(int x, int y) { FPenPos = {x, y}; }
void TCanvas::Polyline(std::span<const TPoint>) {}
void TCanvas::Polygon(std::span<const TPoint>) {}
void TCanvas::Ellipse(int, int, int, int) {}
void TCanvas::RoundRect(int, int, int, int, int, int) {}
void TCanvas::Arc(int, int, int, int, int, int, int, int) {}
void TCanvas::Draw(int, int, const TBitmap&) {}
void TCanvas::CopyRect(const TRect&, const TCanvas&, const TRect&) {}
void TCanvas::CopyRect(const TRect&, const TBitmap&, const TRect&) {}
void TCanvas::StretchDraw(const TRect&, const TBitmap&) {}
void TCanvas::TextOut(int, int, std::string_view) {}
void TCanvas::TextRect(const TRect&, int, int, std::string_view) {}
int TCanvas::TextHeight(std::string_view) const { return FFont.TextHeight(); }
TColor TCanvas::Pixels(int, int) const { return clBlack; }
void TCanvas::SetPixels(int, int, TColor) {}
TCanvasState::TCanvasState(TCanvas& c)
    : FCanvas(c), FPen(c.FPen), FBrush(c.FBrush), FFont(c.FFont), FCopyMode(c.FCopyMode), FOrigin(c.FOrigin), FClip(c.FClip), FPenPos(c.FPenPos) {}
TCanvasState::~TCanvasState() {
    FCanvas.FPen = FPen; FCanvas.FBrush = FBrush; FCanvas.FFont = FFont; FCanvas.FCopyMode = FCopyMode;
    FCanvas.FOrigin = FOrigin; FCanvas.FClip = FClip; FCanvas.FPenPos = FPenPos;
}
}  // namespace qv
