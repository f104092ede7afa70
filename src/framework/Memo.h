#pragma once

#include <string>
#include <vector>

#include "CustomControl.h"

namespace qv {

// A framed box of text lines; read-only here, scrolled with the arrow and
// page keys.
class TMemo : public TCustomControl {
public:
    explicit TMemo(TComponent* owner);

    const std::vector<std::string>& Lines() const { return FLines; }
    void SetLines(std::vector<std::string> lines);
    // Splits at CR LF, LF or CR.
    void SetText(const std::string& text);
    std::string Text() const;
    int TopLine() const { return FTopLine; }
    void SetTopLine(int line);
    int VisibleLineCount() const;

    void Paint() override;
    void KeyDown(int& key, TShiftState shift) override;

private:
    std::vector<std::string> FLines;
    int FTopLine = 0;
};

}  // namespace qv
