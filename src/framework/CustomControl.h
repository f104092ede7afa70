// SPDX-License-Identifier: MIT
#pragma once

#include "WinControl.h"

namespace qv {

// A windowed control that paints itself on its own canvas.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* owner) : TWinControl(owner) {}
    TCanvas& Canvas() { return ControlCanvas(); }

protected:
    void PaintBackground() override {}
};

}  // namespace qv
