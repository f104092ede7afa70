// SPDX-License-Identifier: MIT
#pragma once

#include "CustomPanel.h"

namespace qv {

class TPanel : public TCustomPanel {
public:
    explicit TPanel(TComponent* owner) : TCustomPanel(owner) {}
};

}  // namespace qv
