// SPDX-License-Identifier: MIT
#pragma once

#include "GraphicControl.h"

namespace qv {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// A line of text in a font, optionally over its own colour.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment a);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);

    void Paint() override;

private:
    TAlignment FAlignment = TAlignment::taLeftJustify;
    bool FTransparent = false;
};

}  // namespace qv
