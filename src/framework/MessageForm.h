// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "Form.h"
#include "Forward.h"

namespace qv {

// The window behind TApplication::MessageBox: an icon, the text and the
// buttons the flags ask for. Enter presses the first button, Escape the last.
class TMessageForm : public TForm {
public:
    TMessageForm(TComponent* owner, const std::string& text, const std::string& caption, unsigned flags);

    void KeyDown(int& key, TShiftState shift) override;

    const std::string& Text() const { return FText; }
    unsigned Flags() const { return FFlags; }
    // The answer Escape gives: the last button's, No or Cancel where there is one.
    int EscapeResult() const;

private:
    void DrawFace(TCanvas& c);
    std::string FText;
    std::vector<std::string> FLines;
    unsigned FFlags;
    std::vector<TButton*> FButtons;
};

}  // namespace qv
