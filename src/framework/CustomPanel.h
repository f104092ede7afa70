// SPDX-License-Identifier: MIT
#pragma once

#include "CustomControl.h"

namespace qv {

// bvNone draws no edge.
enum class TPanelBevel { bvNone, bvLowered, bvRaised };

// A plain coloured container.
class TCustomPanel : public TCustomControl {
public:
    explicit TCustomPanel(TComponent* owner);

    TPanelBevel BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TPanelBevel b);
    void Paint() override;

protected:
    // No edge by default, so a new panel is only a flat fill.
    TPanelBevel FBevelOuter = TPanelBevel::bvNone;
};

}  // namespace qv
