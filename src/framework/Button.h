// SPDX-License-Identifier: MIT
#pragma once

#include "CustomControl.h"

namespace qv {

// A plain push button with a caption; it can end a modal form.
class TButton : public TCustomControl {
public:
    explicit TButton(TComponent* owner);

    int ModalResult() const { return FModalResult; }
    void SetModalResult(int r) { FModalResult = r; }
    bool Default() const { return FDefault; }
    void SetDefault(bool v);

    void Paint() override;
    void Click() override;
    void KeyDown(int& key, TShiftState shift) override;
    void DoEnter() override;
    void DoExit() override;

protected:
    void PointerStateChanged(TPointerState) override { Invalidate(); }

private:
    int FModalResult = 0;
    bool FDefault = false;
};

}  // namespace qv
