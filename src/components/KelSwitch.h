// SPDX-License-Identifier: MIT
#pragma once

#include "framework/GraphicControl.h"

namespace qv {

// A panel-mounted toggle switch: a rounded silver plate with four screws, a
// bevelled round socket and a lever pointing up or down. A left press flips
// the lever. Always 32 × 64; the plate's rounded corners show the parent.
class KelSwitch : public TGraphicControl {
public:
    static constexpr int kWidth = 32;
    static constexpr int kHeight = 64;

    explicit KelSwitch(TComponent* owner);

    // True while the lever points up.
    bool Up() const { return FUp; }
    // Stores the position and repaints at once, even when it is unchanged.
    void SetUp(bool v);

    // Keeps the requested position; the size stays 32 × 64.
    void SetBounds(int left, int top, int width, int height) override;
    void Paint() override;
    // A left press flips the lever; other buttons leave it.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    bool FUp = true;
};

}  // namespace qv
