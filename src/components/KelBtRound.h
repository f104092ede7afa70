// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "framework/GraphicControl.h"

namespace qv {

// How a KelBtRound looks while it is up: Standard always raised, Win95 flat
// until the pointer is over it.
enum class TTipo { Standard, Win95 };

// A push button shaped as the ellipse that fills its bounds, with a centred
// caption, drawn with ellipses and elliptic arcs only: raised when up, sunken
// while the left button is held on it, greyed when disabled. A new button is
// 64 × 32 and says "OK"; it is never smaller than 16 × 16.
class KelBtRound : public TGraphicControl {
public:
    static constexpr int kMinSize = 16;

    explicit KelBtRound(TComponent* owner);

    // Stores the text and repaints at once, even when it is unchanged.
    void SetCaption(const std::string& c) override;
    // A disabled button draws greyed and gets no mouse input; it repaints at
    // once, even when the flag is unchanged.
    void SetEnabled(bool v) override;
    TTipo Tipo() const { return FTipo; }
    void SetTipo(TTipo v);

    // The caption is centred on the button as set here; sizes below 16 are
    // raised to 16.
    void SetBounds(int left, int top, int width, int height) override;
    void Paint() override;

protected:
    // A press and its release repaint; the pointer coming and going repaints
    // only the Win95 look, the one that shows it.
    void PointerStateChanged(TPointerState changed) override;

private:
    void LowerArc(TCanvas& c, int inset) const;
    void UpperArc(TCanvas& c, int inset) const;
    void FullOutline(TCanvas& c) const;
    void RaisedRim(TCanvas& c) const;
    void DrawCaption(TCanvas& c, bool pressed) const;
    void DrawUp(TCanvas& c) const;
    void DrawPressed(TCanvas& c) const;
    void DrawDisabled(TCanvas& c) const;

    TTipo FTipo = TTipo::Standard;
    int FCx = 32;
    int FCy = 16;
};

}  // namespace qv
