// SPDX-License-Identifier: MIT
#pragma once

#include "framework/CustomControl.h"
#include "framework/Geometry.h"

namespace qv {

class TCanvas;

// Which caption-bar button a KelBtWinControl shows.
enum class TKindKelBtWinControl { wcMinimize, wcMaximize, wcClose, wcNormalize, wcHelp };

// A 16 × 14 windowed button that looks like one of a window's caption-bar
// buttons, for programs with a caption bar of their own: raised when up,
// sunken with its glyph moved one pixel down and right while the left button
// is held on it, with an embossed grey glyph when disabled.
class KelBtWinControl : public TCustomControl {
public:
    static constexpr int kWidth = 16;
    static constexpr int kHeight = 14;

    // The drawing's state word: one button code, plus the flags.
    static constexpr unsigned kCodeClose = 0;
    static constexpr unsigned kCodeMinimize = 1;
    static constexpr unsigned kCodeMaximize = 2;
    static constexpr unsigned kCodeRestore = 3;
    static constexpr unsigned kCodeHelp = 4;
    static constexpr unsigned kInactive = 256;
    static constexpr unsigned kPushed = 512;

    explicit KelBtWinControl(TComponent* owner);

    TKindKelBtWinControl Kind() const { return FKind; }
    // Stores the kind and draws at once, even when it is unchanged.
    void SetKind(TKindKelBtWinControl v);
    // A disabled button draws inactive and gets no mouse input; it draws at
    // once, even when the flag is unchanged.
    void SetEnabled(bool v) override;

    // The state word the button is drawn with now.
    unsigned DrawState() const;

    // Keeps the requested position; the size stays 16 × 14.
    void SetBounds(int left, int top, int width, int height) override;
    void Paint() override;

    // Draws a caption-bar button into r: the state word's low byte is the
    // button code (0 close, 1 minimise, 2 maximise, 3 restore, 4 help; others
    // draw no glyph), kPushed gives the sunken look, kInactive the embossed
    // grey glyph. The glyphs are made for 16 × 14 and centred in other sizes.
    static void DrawCaptionButton(TCanvas& canvas, const TRect& r, unsigned state);

protected:
    // A press and its release draw at once; the pointer coming and going
    // does not show.
    void PointerStateChanged(TPointerState changed) override;

private:
    TKindKelBtWinControl FKind = TKindKelBtWinControl::wcMinimize;
};

}  // namespace qv
