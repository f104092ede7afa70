// SPDX-License-Identifier: MIT
#include "KelGraphic.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Font.h"

namespace qv {

namespace {

constexpr TPixel kWhite = 0xFFFFFF;
constexpr TPixel kBlack = 0x000000;

// The operations promise thin solid lines whatever pen the caller left, but
// only the pen colour is theirs to change for good.
class TThinPen {
public:
    explicit TThinPen(TCanvas& canvas) : FCanvas(canvas), FWidth(canvas.Pen().Width), FStyle(canvas.Pen().Style) {
        canvas.Pen().Width = 1;
        canvas.Pen().Style = TPenStyle::psSolid;
    }
    ~TThinPen() {
        FCanvas.Pen().Width = FWidth;
        FCanvas.Pen().Style = FStyle;
    }
    TThinPen(const TThinPen&) = delete;
    TThinPen& operator=(const TThinPen&) = delete;

private:
    TCanvas& FCanvas;
    int FWidth;
    TPenStyle FStyle;
};

TPixel PixelFromRGB(int r, int g, int b) { return static_cast<TPixel>((r << 16) | (g << 8) | b); }

TColor HSLColor(int h, int s, int l) {
    int r = 0, g = 0, b = 0;
    KelGraphic::HSL2RGB(h, s, l, r, g, b);
    return RGB(r, g, b);
}

TPixel HSLPixel(int h, int s, int l) {
    int r = 0, g = 0, b = 0;
    KelGraphic::HSL2RGB(h, s, l, r, g, b);
    return PixelFromRGB(r, g, b);
}

void ColorToHSL(TColor color, int& h, int& s, int& l) {
    const TColor rgb = ColorToRGB(color);
    KelGraphic::RGB2HSL(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb), h, s, l);
}

// Lowers a pixel's lightness by a fixed amount. Shadows darken the same few
// background colours again and again, so recent answers are remembered.
class TDarkener {
public:
    // Any strength beyond ±240 already takes every lightness to an end.
    explicit TDarkener(int strength) : FStrength(std::clamp(strength, -240, 240)) { FKeys.fill(kEmpty); }

    TPixel operator()(TPixel p) {
        const std::size_t slot = ((p * 0x9E3779B1u) >> 24) & (kSlots - 1);
        if (FKeys[slot] == p) return FValues[slot];
        int h = 0, s = 0, l = 0;
        KelGraphic::RGB2HSL(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                            static_cast<int>(p & 0xFF), h, s, l);
        const TPixel result = HSLPixel(h, s, std::max(l - FStrength, 0));
        FKeys[slot] = p;
        FValues[slot] = result;
        return result;
    }

private:
    static constexpr std::size_t kSlots = 256;
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};  // no pixel has this value
    int FStrength;
    std::array<std::uint64_t, kSlots> FKeys{};
    std::array<TPixel, kSlots> FValues{};
};

// The surface's whole bitmap in the canvas's logical coordinates.
TRect SurfaceArea(const TCanvas& canvas) {
    return canvas.Target().BoundsRect().Offset(-canvas.Origin().X, -canvas.Origin().Y);
}

// Copies the surface's rectangle into a bitmap of its size.
TBitmap GrabArea(TCanvas& canvas, const TRect& area) {
    TBitmap bitmap(area.Width(), area.Height());
    bitmap.Canvas().CopyRect(bitmap.BoundsRect(), canvas, area);
    return bitmap;
}

void PutArea(TCanvas& canvas, const TRect& area, const TBitmap& bitmap) {
    const TCopyMode saved = canvas.CopyMode();
    canvas.SetCopyMode(TCopyMode::cmSrcCopy);
    canvas.CopyRect(area, bitmap, bitmap.BoundsRect());
    canvas.SetCopyMode(saved);
}

// Where the mask is black the face shows, where it is white the target
// keeps its pixel: target ^ face, & mask, ^ face.
void MaskFaceOnto(TBitmap& target, const TBitmap& face, const TBitmap& mask) {
    const std::size_t count = static_cast<std::size_t>(target.Width()) * target.Height();
    TPixel* t = target.Data();
    const TPixel* f = face.Data();
    const TPixel* m = mask.Data();
    for (std::size_t i = 0; i < count; ++i) t[i] = ((t[i] ^ f[i]) & m[i]) ^ f[i];
}

// Darkens target (x + c, y + c) for every selected mask pixel (x, y) with
// y < rows, for c = deepest down to 0; pixels under several offsets darken
// several times.
template <typename Selected>
void CastShadow(TBitmap& target, const TBitmap& mask, int deepest, int rows, TDarkener& darken, Selected selected) {
    const int w = target.Width(), h = target.Height();
    // An offset as large as the bitmap moves every pixel off it.
    deepest = std::min(deepest, std::min(w, h) - 1);
    rows = std::min(rows, h);
    for (int c = deepest; c >= 0; --c) {
        for (int y = 0; y < rows && y + c < h; ++y) {
            const TPixel* m = mask.ScanLine(y);
            TPixel* t = target.ScanLine(y + c);
            for (int x = 0; x + c < w; ++x)
                if (selected(m[x])) t[x + c] = darken(t[x + c]);
        }
    }
}

// The pill's lightness maps. 240 lies outside the shape, 150 is the rim.
constexpr int kAquaOutside = 240;
constexpr int kAquaRim = 150;
constexpr int kAquaCapWidth = 20;
constexpr int kAquaBodyLeft = 20;
constexpr int kAquaBodyRight = 120;  // exclusive

constexpr std::array<int, KelGraphic::AquaHeight> kAquaBody = {150, 63,  64,  66,  68,  225, 208, 198, 185, 171, 159,
                                                               145, 131, 117, 99,  90,  90,  91,  93,  95,  96,  97,
                                                               99,  101, 103, 105, 107, 109, 110, 112, 113, 113};

using TCapMap = std::array<std::array<int, kAquaCapWidth>, KelGraphic::AquaHeight>;

// The left cap is a half-disc of radius 16.5 centred on row 16 at the cap's
// right edge; its top row is rim like the body's, its bottom row is not.
constexpr bool InsideLeftCap(int x, int y) {
    if (y < 0 || x < 0) return false;
    if (y >= KelGraphic::AquaHeight || x >= kAquaCapWidth) return true;
    const int dx = 2 * x - 33, dy = 2 * (y - 16);
    return dx * dx + dy * dy <= 33 * 33;
}

constexpr TCapMap BuildLeftCap() {
    TCapMap map{};
    for (int y = 0; y < KelGraphic::AquaHeight; ++y)
        for (int x = 0; x < kAquaCapWidth; ++x) {
            int v = kAquaOutside;
            if (InsideLeftCap(x, y)) {
                const bool edge = !InsideLeftCap(x - 1, y) || !InsideLeftCap(x + 1, y) || !InsideLeftCap(x, y - 1) ||
                                  !InsideLeftCap(x, y + 1);
                v = edge ? kAquaRim : kAquaBody[static_cast<std::size_t>(y)];
            }
            map[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = v;
        }
    return map;
}

constexpr TCapMap Mirrored(const TCapMap& map) {
    TCapMap out{};
    for (std::size_t y = 0; y < map.size(); ++y)
        for (std::size_t x = 0; x < kAquaCapWidth; ++x) out[y][x] = map[y][kAquaCapWidth - 1 - x];
    return out;
}

constexpr TCapMap kAquaLeftCap = BuildLeftCap();
constexpr TCapMap kAquaRightCap = Mirrored(kAquaLeftCap);

// The pill's lightness at (x, y) of its 140 × 32 box.
constexpr int AquaLightness(int x, int y) {
    const auto row = static_cast<std::size_t>(y);
    if (x < kAquaBodyLeft) return kAquaLeftCap[row][static_cast<std::size_t>(x)];
    if (x < kAquaBodyRight) return kAquaBody[row];
    return kAquaRightCap[row][static_cast<std::size_t>(x - kAquaBodyRight)];
}

static_assert(AquaLightness(12, 0) == kAquaOutside && AquaLightness(13, 0) == kAquaRim);
static_assert(AquaLightness(0, 16) == kAquaRim && AquaLightness(1, 16) == 90 && AquaLightness(19, 16) == 90);
static_assert(AquaLightness(126, 0) == kAquaRim && AquaLightness(127, 0) == kAquaOutside);

}  // namespace

KelGraphic::KelGraphic(TComponent* owner) : TComponent(owner) {}

void KelGraphic::RGB2HSL(int R, int G, int B, int& H, int& S, int& L) {
    R = std::clamp(R, 0, 255);
    G = std::clamp(G, 0, 255);
    B = std::clamp(B, 0, 255);
    const int mx = std::max({R, G, B});
    const int mn = std::min({R, G, B});
    const int sum = mx + mn;
    L = static_cast<int>(static_cast<float>(sum) * 240.0f / 510.0f + 0.5f);
    if (mx == mn) {
        S = 0;
        H = 160;
        return;
    }
    const float d = static_cast<float>(mx - mn);
    const float q = static_cast<float>(sum <= 255 ? sum : 510 - sum);
    S = static_cast<int>(d / q * 240.0f + 0.5f);
    float h = 0.0f;
    if (mx == R)
        h = static_cast<float>(G - B) / d;
    else if (mx == G)
        h = 2.0f + static_cast<float>(B - R) / d;
    else
        h = 4.0f + static_cast<float>(R - G) / d;
    h = h * 40.0f;
    if (h > 240.0f) h -= 240.0f;
    if (h < 0.0f) h += 240.0f;
    H = static_cast<int>(h + 0.5f);
}

void KelGraphic::HSL2RGB(int& H, int& S, int& L, int& R, int& G, int& B) {
    H = std::clamp(H, 0, 239);
    S = std::clamp(S, 0, 240);
    L = std::clamp(L, 0, 240);
    const float hd = static_cast<float>(H) * 360.0f / 240.0f;
    const float s = static_cast<float>(S) / 240.0f;
    const float l = static_cast<float>(L) / 240.0f;
    if (s == 0.0f) {
        R = G = B = static_cast<int>(l * 255.0f + 0.5f);
        return;
    }
    const float m2 = L <= 120 ? l * (1.0f + s) : l + s - l * s;
    const float m1 = 2.0f * l - m2;
    R = ToRGB(m1, m2, hd + 120.0f);
    G = ToRGB(m1, m2, hd);
    B = ToRGB(m1, m2, hd - 120.0f);
}

int KelGraphic::ToRGB(float m1, float m2, float hue) {
    if (hue > 360.0f)
        hue -= 360.0f;
    else if (hue < 0.0f)
        hue += 360.0f;
    float v = m1;
    if (hue < 60.0f)
        v = m1 + (m2 - m1) * hue / 60.0f;
    else if (hue < 180.0f)
        v = m2;
    else if (hue < 240.0f)
        v = m1 + (m2 - m1) * (240.0f - hue) / 60.0f;
    // Bounds a hair outside 0..1 from float rounding must still give a byte.
    return std::clamp(static_cast<int>(v * 255.0f + 0.5f), 0, 255);
}

void KelGraphic::LightnessGradient(TCanvas& canvas, TColor color, int direction, int left, int top, int right,
                                   int bottom, int target) {
    if (direction != 0 && direction != 1) return;
    const long long rows = static_cast<long long>(bottom) - top;
    // A line from left to right - 1 with no length would still set the
    // pixel at left, outside a rectangle that has no width.
    if (rows <= 0 || static_cast<long long>(right) - 1 <= left) return;
    int h = 0, s = 0, l0 = 0;
    ColorToHSL(color, h, s, l0);
    TThinPen thin(canvas);
    const float step = static_cast<float>(target - l0) / static_cast<float>(rows);
    float c = static_cast<float>(l0);
    for (long long i = 0; i < rows; ++i) {
        c += step;
        const int y = static_cast<int>(direction == 1 ? top + i : bottom - 1 - i);
        canvas.Pen().Color = HSLColor(h, s, static_cast<int>(c));
        canvas.MoveTo(left, y);
        canvas.LineTo(right - 1, y);
    }
}

void KelGraphic::Gradient(TCanvas& canvas, TColor color, int mode, int left, int top, int right, int bottom) {
    const int middle = static_cast<int>(top + (static_cast<long long>(bottom) - top) / 2);
    switch (mode) {
        case 0:
        case 1:
            LightnessGradient(canvas, color, mode, left, top, right, bottom, GradientTarget);
            break;
        case 2:
        case 3: {
            const int upper = mode == 2 ? 0 : 1;
            LightnessGradient(canvas, color, upper, left, top, right, middle, GradientTarget);
            LightnessGradient(canvas, color, 1 - upper, left, middle, right, bottom, GradientTarget);
            break;
        }
        default:
            break;
    }
}

void KelGraphic::GradientRect(TCanvas& canvas, TColor color, TColor outline, int mode, int left, int top, int right,
                              int bottom) {
    Gradient(canvas, color, mode, left, top, right, bottom);
    TThinPen thin(canvas);
    canvas.Pen().Color = outline;
    canvas.Brush().Style = TBrushStyle::bsClear;
    canvas.Rectangle(left, top, right, bottom);
}

namespace {

// The rounded outline of the gradient boxes, with the corner colour laid on
// two pixels beside each corner.
void RoundOutline(TCanvas& canvas, TColor outline, TColor corner, int left, int top, int right, int bottom) {
    TThinPen thin(canvas);
    canvas.Pen().Color = outline;
    canvas.Brush().Style = TBrushStyle::bsClear;
    canvas.RoundRect(left, top, right, bottom, 7, 7);
    canvas.Pen().Color = corner;
    for (int y : {top, bottom - 1}) {
        canvas.MoveTo(left + 1, y);
        canvas.LineTo(left + 3, y);
        canvas.MoveTo(right - 3, y);
        canvas.LineTo(right - 1, y);
    }
}

}  // namespace

void KelGraphic::GradientRound(TCanvas& canvas, TColor color, TColor outline, TColor corner, int mode, int left,
                               int top, int right, int bottom) {
    Gradient(canvas, color, mode, left + 1, top, right, bottom);
    RoundOutline(canvas, outline, corner, left, top, right, bottom);
}

void KelGraphic::GradientOffice(TCanvas& canvas, TColor color, TColor outline, TColor corner, int type, int left,
                                int top, int right, int bottom) {
    if (type >= 0 && type <= 7) {
        // Upper and lower gradient modes of types 0..3; 4..7 repeat them.
        static constexpr int kParts[4][2] = {{0, 0}, {1, 1}, {0, 1}, {1, 0}};
        const int quarter = static_cast<int>((static_cast<long long>(bottom) - top) / 4);
        const int split = type < 4 ? top + quarter : bottom - quarter;
        const int* parts = kParts[type % 4];
        Gradient(canvas, color, parts[0], left + 1, top, right, split);
        Gradient(canvas, color, parts[1], left + 1, split, right, bottom);
    }
    RoundOutline(canvas, outline, corner, left, top, right, bottom);
}

void KelGraphic::Gray(TCanvas& canvas, int left, int top, int right, int bottom) {
    // Only what lies on the surface can change; the rest needs no memory.
    const TRect area = TRect(left, top, right, bottom).Intersect(SurfaceArea(canvas));
    if (area.IsEmpty()) return;
    TBitmap work = GrabArea(canvas, area);
    const std::size_t count = static_cast<std::size_t>(work.Width()) * work.Height();
    TPixel* p = work.Data();
    for (std::size_t i = 0; i < count; ++i) {
        const TPixel v = (((p[i] >> 16) & 0xFF) + ((p[i] >> 8) & 0xFF) + (p[i] & 0xFF)) / 3;
        p[i] = (v << 16) | (v << 8) | v;
    }
    PutArea(canvas, area, work);
}

void KelGraphic::ButtonWebNormal(TCanvas& canvas, TColor upper, TColor lower, TColor outline, std::string_view caption,
                                 const TFont& font, int shadowSize, int shadowStrength, int left, int top, int right,
                                 int bottom, TCaptionInk ink) {
    const TRect area(left, top, right, bottom);
    if (area.IsEmpty()) return;
    const int w = area.Width(), h = area.Height(), g = shadowSize;
    const int y1 = static_cast<int>(static_cast<float>(h) / 34.0f * 14.0f);
    const int y2 = static_cast<int>(static_cast<float>(h) / 34.0f * 27.0f);
    // Rows the shadows are cast from: all but the last g.
    const int shadowRows = static_cast<int>(std::min<long long>(static_cast<long long>(h) - g, h));
    // With no width left beside the shadow there is no face to draw. A
    // negative shadow widens the face past the bitmap; beyond its corner
    // width the visible part no longer changes.
    const long long faceWidth = std::min(static_cast<long long>(w) - g, static_cast<long long>(w) + 12);
    const bool hasFace = faceWidth > 0;
    const int faceRight = hasFace ? static_cast<int>(faceWidth) : 0;

    TBitmap face(w, h);
    TBitmap mask(w, h);
    mask.Fill(kWhite);
    if (hasFace) {
        TCanvas& fc = face.Canvas();
        LightnessGradient(fc, upper, 0, 0, 0, faceRight, y1, WebButtonTarget);
        LightnessGradient(fc, lower, 1, 0, y1, faceRight, y2, WebButtonTarget);
        fc.Pen().Color = outline;
        fc.Brush().Style = TBrushStyle::bsClear;
        fc.RoundRect(0, 0, faceRight, y2, 12, 12);

        TCanvas& mc = mask.Canvas();
        mc.Pen().Color = clBlack;
        mc.Brush().Color = clBlack;
        mc.Brush().Style = TBrushStyle::bsSolid;
        mc.RoundRect(0, 0, faceRight, y2, 12, 12);
    }

    TBitmap work = GrabArea(canvas, area);
    TDarkener darken(shadowStrength);
    CastShadow(work, mask, g, shadowRows, darken, [](TPixel m) { return m == kBlack; });
    MaskFaceOnto(work, face, mask);

    TCanvas& wc = work.Canvas();
    wc.Font() = font;
    const int x0 = (w - wc.TextWidth(caption)) / 2;
    const int y0 = static_cast<int>((static_cast<long long>(h) - g - wc.TextHeight(caption)) / 2);

    mask.Fill(kWhite);
    TCanvas& mc = mask.Canvas();
    mc.Font() = font;
    mc.Font().SetColor(clBlack);
    mc.Brush().Style = TBrushStyle::bsClear;
    mc.TextOut(x0, y0, caption);
    CastShadow(work, mask, g / 2, shadowRows, darken, [](TPixel m) { return m != kWhite; });

    if (ink == TCaptionInk::Black) wc.Font().SetColor(clBlack);
    wc.Brush().Style = TBrushStyle::bsClear;
    wc.TextOut(x0, y0, caption);

    PutArea(canvas, area, work);
}

void KelGraphic::AquaButton(TCanvas& canvas, TColor color, std::int32_t, std::int32_t, int shadowSize, int left,
                            int top, int right, int bottom, int shadowStrength) {
    const TRect area(left, top, right, bottom);
    if (area.IsEmpty()) return;
    const int w = area.Width(), h = area.Height(), g = shadowSize;
    // Only the part of the pill that fits the rectangle is drawn.
    const int pw = std::min(w, AquaWidth), ph = std::min(h, AquaHeight);

    TBitmap back = GrabArea(canvas, area);
    TBitmap mask(w, h);
    mask.Fill(kWhite);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x)
            if (AquaLightness(x, y) != kAquaOutside) mask.ScanLine(y)[x] = kBlack;

    // Each pass reads the background g pixels down and right of the shape and
    // writes it, darkened once more, one step closer; the shadow ends up
    // darkest next to the pill. A source beyond the rectangle or off the
    // surface has nothing to read, so nothing is written for it.
    const TRect readable = area.Intersect(SurfaceArea(canvas)).Offset(-left, -top);
    if (g > 0 && g < w && g < h) {
        TDarkener darken(shadowStrength);
        for (int m = 0; m < g; ++m)
            for (int x = 0; x < pw; ++x)
                for (int y = 0; y < ph; ++y)
                    if (mask.ScanLine(y)[x] != kWhite && readable.Contains(x + g, y + g))
                        back.ScanLine(y + g - m)[x + g - m] = darken(back.ScanLine(y + g)[x + g]);
    }

    TBitmap face(w, h);
    int hue = 0, sat = 0, lum = 0;
    ColorToHSL(color, hue, sat, lum);
    std::array<TPixel, 241> shade{};
    std::array<bool, 241> known{};
    for (int y = 0; y < ph; ++y) {
        TPixel* row = face.ScanLine(y);
        for (int x = 0; x < pw; ++x) {
            const auto v = static_cast<std::size_t>(AquaLightness(x, y));
            if (!known[v]) {
                shade[v] = HSLPixel(hue, sat, static_cast<int>(v));
                known[v] = true;
            }
            row[x] = shade[v];
        }
    }

    MaskFaceOnto(back, face, mask);
    PutArea(canvas, area, back);
}

}  // namespace qv
