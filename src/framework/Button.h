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
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void KeyDown(int& key, TShiftState shift) override;
    void DoEnter() override;
    void DoExit() override;

private:
    int FModalResult = 0;
    bool FDefault = false;
    bool FDown = false;
    bool FHot = false;
};

}  // namespace qv
