// SPDX-License-Identifier: MIT
#pragma once

#include "Control.h"

namespace qv {

// A control without a surface of its own: it paints on its parent's surface,
// clipped to its bounds, and never takes the keyboard focus.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner) : TControl(owner) {}
    TCanvas& Canvas() { return ControlCanvas(); }
};

}  // namespace qv
