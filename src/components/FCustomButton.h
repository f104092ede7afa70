// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "framework/Bitmap.h"
#include "framework/CustomControl.h"

namespace qv {

// The header button of a KelSimplePanel: a flat silver bar with a centred
// caption and a plus or minus sign at its left, raised while the pointer is
// over it and sunken while the left button holds it down. It is at least
// 96 × 10 pixels.
class FCustomButton : public TCustomControl {
public:
    explicit FCustomButton(TComponent* owner);

    // "-" or "+"; stored and drawn at once.
    const std::string& Sign() const { return FSign; }
    void SetSign(const std::string& sign);
    TColor SignColor() const { return FSignColor; }
    void SetSignColor(TColor c);
    // While painting is suppressed the button keeps showing what it showed
    // last, whatever is painted around it.
    bool PaintSuppressed() const { return FPaintSuppressed; }
    void SetPaintSuppressed(bool v) { FPaintSuppressed = v; }

    void SetBounds(int left, int top, int width, int height) override;
    void Paint() override;
    void Click() override;

protected:
    // Raised under the pointer, sunken while held: each change repaints.
    void PointerStateChanged(TPointerState) override { Repaint(); }

private:
    friend class KelSimplePanel;
    void DrawFace(TCanvas& c) const;

    std::string FSign = "-";
    TColor FSignColor = clBlack;
    bool FPaintSuppressed = false;
    TBitmap FFace;                         // the look last painted
    std::function<void()> FOnHeaderClick;  // the panel's own handler, before OnClick
};

}  // namespace qv
