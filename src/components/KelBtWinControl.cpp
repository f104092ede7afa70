// SPDX-License-Identifier: MIT
#include "KelBtWinControl.h"

#include <array>
#include <string_view>

#include "framework/Canvas.h"

namespace qv {

namespace {

// A glyph on the 12 × 10 grid inside the button's two-pixel frame, one
// string per row, 'X' for ink.
constexpr int kGlyphWidth = 12;
constexpr int kGlyphHeight = 10;
using TGlyph = std::array<std::string_view, kGlyphHeight>;

constexpr TGlyph kCloseGlyph = {
    "............",  //
    "..XX....XX..",  //
    "...XX..XX...",  //
    "....XXXX....",  //
    ".....XX.....",  //
    "....XXXX....",  //
    "...XX..XX...",  //
    "..XX....XX..",  //
    "............",  //
    "............",  //
};

constexpr TGlyph kMinimizeGlyph = {
    "............",  //
    "............",  //
    "............",  //
    "............",  //
    "............",  //
    "............",  //
    "............",  //
    "..XXXXXX....",  //
    "..XXXXXX....",  //
    "............",  //
};

constexpr TGlyph kMaximizeGlyph = {
    ".XXXXXXXXX..",  //
    ".XXXXXXXXX..",  //
    ".X.......X..",  //
    ".X.......X..",  //
    ".X.......X..",  //
    ".X.......X..",  //
    ".X.......X..",  //
    ".X.......X..",  //
    ".XXXXXXXXX..",  //
    "............",  //
};

// The restored window in front of another one.
constexpr TGlyph kRestoreGlyph = {
    "...XXXXXX...",  //
    "...XXXXXX...",  //
    "...X....X...",  //
    ".XXXXXX.X...",  //
    ".XXXXXX.X...",  //
    ".X....XXX...",  //
    ".X....X.....",  //
    ".X....X.....",  //
    ".XXXXXX.....",  //
    "............",  //
};

constexpr TGlyph kHelpGlyph = {
    "....XXXX....",  //
    "...XX..XX...",  //
    ".......XX...",  //
    "......XX....",  //
    ".....XX.....",  //
    ".....XX.....",  //
    "............",  //
    ".....XX.....",  //
    ".....XX.....",  //
    "............",  //
};

// Maps the state word's button code to its glyph. Any code outside 0 to 4 gives null, and
// DrawCaptionButton then draws only the face and frame.
const TGlyph* GlyphOf(unsigned code) {
    switch (code) {
        case KelBtWinControl::kCodeClose:
            return &kCloseGlyph;
        case KelBtWinControl::kCodeMinimize:
            return &kMinimizeGlyph;
        case KelBtWinControl::kCodeMaximize:
            return &kMaximizeGlyph;
        case KelBtWinControl::kCodeRestore:
            return &kRestoreGlyph;
        case KelBtWinControl::kCodeHelp:
            return &kHelpGlyph;
        default:
            return nullptr;
    }
}

// Each row is drawn as one-pixel-high fills, one per horizontal run of 'X', with the right edge
// exclusive. For example, the row "..XX....XX.." at left L fills [L+2, L+4) and [L+8, L+10).
void DrawGlyph(TCanvas& c, const TGlyph& glyph, int left, int top, TColor color) {
    c.Brush().Color = color;
    for (int y = 0; y < kGlyphHeight; ++y) {
        const std::string_view row = glyph[static_cast<std::size_t>(y)];
        // Runs of ink as one fill each.
        for (int x = 0; x < kGlyphWidth;) {
            if (row[static_cast<std::size_t>(x)] != 'X') {
                ++x;
                continue;
            }
            int end = x;
            while (end < kGlyphWidth && row[static_cast<std::size_t>(end)] == 'X') ++end;
            c.FillRect({left + x, top + y, left + end, top + y + 1});
            x = end;
        }
    }
}

// Two one-pixel edges: the outer pair on the rectangle's border, the inner
// pair one pixel in; each pair is top-left then bottom-right.
void DrawEdges(TCanvas& c, const TRect& r, TColor outerTL, TColor outerBR, TColor innerTL, TColor innerBR) {
    // The top-left colour covers the top row without its last pixel and the left column without
    // its end pixels. The bottom-right colour covers the whole bottom row and the right column
    // down to Bottom - 1. So the top-right and bottom-left corner pixels take the bottom-right
    // colour.
    auto edge = [&c](const TRect& box, TColor tl, TColor br) {
        c.Brush().Color = tl;
        c.FillRect({box.Left, box.Top, box.Right - 1, box.Top + 1});
        c.FillRect({box.Left, box.Top + 1, box.Left + 1, box.Bottom - 1});
        c.Brush().Color = br;
        c.FillRect({box.Left, box.Bottom - 1, box.Right, box.Bottom});
        c.FillRect({box.Right - 1, box.Top, box.Right, box.Bottom - 1});
    };
    edge(r, outerTL, outerBR);
    // The inner pair is drawn on the rectangle inset by one pixel on every side, just inside the
    // outer pair.
    edge({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, innerTL, innerBR);
}

}  // namespace

KelBtWinControl::KelBtWinControl(TComponent* owner) : TCustomControl(owner) {
    FWidth = kWidth;
    FHeight = kHeight;
}

void KelBtWinControl::SetKind(TKindKelBtWinControl v) {
    FKind = v;
    Repaint();
}

void KelBtWinControl::SetEnabled(bool v) {
    TCustomControl::SetEnabled(v);
    Repaint();
}

unsigned KelBtWinControl::DrawState() const {
    // This starting value is only kept if FKind holds a value outside the enumeration, since the
    // switch names every kind.
    unsigned code = kCodeMinimize;
    switch (FKind) {
        case TKindKelBtWinControl::wcMinimize:
            code = kCodeMinimize;
            break;
        case TKindKelBtWinControl::wcMaximize:
            code = kCodeMaximize;
            break;
        case TKindKelBtWinControl::wcClose:
            code = kCodeClose;
            break;
        case TKindKelBtWinControl::wcNormalize:
            code = kCodeRestore;
            break;
        case TKindKelBtWinControl::wcHelp:
            code = kCodeHelp;
            break;
    }
    // Inactive wins over pushed, so a disabled button never shows sunken, even while pressed.
    if (!Enabled()) return code | kInactive;
    return Pressed() ? code | kPushed : code;
}

// Width and height are ignored, which keeps the button at its fixed size whatever the layout asks.
void KelBtWinControl::SetBounds(int left, int top, int, int) { TCustomControl::SetBounds(left, top, kWidth, kHeight); }

void KelBtWinControl::DrawCaptionButton(TCanvas& c, const TRect& r, unsigned state) {
    // An empty rectangle draws nothing at all, not even the face colour.
    if (r.IsEmpty()) return;
    TCanvasState saved(c);
    c.Brush().Style = TBrushStyle::bsSolid;
    c.Brush().Color = clBtnFace;
    c.FillRect(r);
    const bool pushed = (state & kPushed) != 0;
    // Pushed swaps the light and dark edges of both pairs, which turns the raised frame into a
    // sunken one.
    if (pushed)
        DrawEdges(c, r, clBtnShadow, clBtnHighlight, cl3DDkShadow, cl3DLight);
    else
        DrawEdges(c, r, cl3DLight, cl3DDkShadow, clBtnHighlight, clBtnShadow);
    // Masking with 0xFF drops kInactive (256) and kPushed (512), leaving only the button code.
    const TGlyph* glyph = GlyphOf(state & 0xFF);
    if (!glyph) return;
    const int shift = pushed ? 1 : 0;
    // Centring example: a 16 × 14 rectangle at (0, 0) gives (16 - 12) / 2 = 2 and (14 - 10) / 2 =
    // 2. The glyph starts at (2, 2), just inside the two-pixel frame, or at (3, 3) when pushed.
    const int left = r.Left + (r.Width() - kGlyphWidth) / 2 + shift;
    const int top = r.Top + (r.Height() - kGlyphHeight) / 2 + shift;
    if (state & kInactive) {
        // Embossed: a light copy one pixel down and right under the grey one.
        DrawGlyph(c, *glyph, left + 1, top + 1, clBtnHighlight);
        DrawGlyph(c, *glyph, left, top, clBtnShadow);
    } else {
        DrawGlyph(c, *glyph, left, top, clBtnText);
    }
}

// Each paint recomputes the state word from the current kind, enabled flag and press state.
void KelBtWinControl::Paint() { DrawCaptionButton(Canvas(), ClientRect(), DrawState()); }

void KelBtWinControl::PointerStateChanged(TPointerState changed) {
    // Only changes to the held state repaint. The pointer entering or leaving does not change the
    // drawing.
    if (changed == TPointerState::Held) Repaint();
}

}  // namespace qv
