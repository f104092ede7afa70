#include "Memo.h"

#include <algorithm>

namespace qv {

TMemo::TMemo(TComponent* owner) : TCustomControl(owner) {
    FWidth = 185;
    FHeight = 89;
    FColor = clWindow;
    SetTabStop(true);
}

void TMemo::SetLines(std::vector<std::string> lines) {
    FLines = std::move(lines);
    FTopLine = 0;
    Invalidate();
}

void TMemo::SetText(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(line);
            line.clear();
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += ch;
        }
    }
    if (!line.empty()) lines.push_back(line);
    SetLines(std::move(lines));
}

std::string TMemo::Text() const {
    std::string s;
    for (const auto& l : FLines) s += l + "\r\n";
    return s;
}

int TMemo::VisibleLineCount() const {
    int h = std::max(1, FFont.TextHeight());
    return std::max(1, (FHeight - 4) / h);
}

void TMemo::SetTopLine(int line) {
    int maxTop = std::max(0, static_cast<int>(FLines.size()) - VisibleLineCount());
    line = std::clamp(line, 0, maxTop);
    if (line == FTopLine) return;
    FTopLine = line;
    Invalidate();
}

void TMemo::Paint() {
    TCanvas& c = Canvas();
    TRect r = ClientRect();
    c.Brush().Style = TBrushStyle::bsSolid;
    c.Brush().Color = FColor;
    c.FillRect(r);
    c.Brush().Color = Focused() ? RGB(0, 120, 215) : RGB(122, 122, 122);
    c.FrameRect(r);
    c.Font() = FFont;
    c.Brush().Style = TBrushStyle::bsClear;
    int h = std::max(1, c.TextHeight("A"));
    TRect inner{2, 2, r.Right - 2, r.Bottom - 2};
    int y = 2;
    for (std::size_t i = static_cast<std::size_t>(FTopLine); i < FLines.size() && y < inner.Bottom; ++i, y += h)
        c.TextRect(inner, 4, y, FLines[i]);
}

void TMemo::KeyDown(int& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    int page = VisibleLineCount();
    switch (key) {
        case VK_UP: SetTopLine(FTopLine - 1); break;
        case VK_DOWN: SetTopLine(FTopLine + 1); break;
        case VK_PRIOR: SetTopLine(FTopLine - page); break;
        case VK_NEXT: SetTopLine(FTopLine + page); break;
        case VK_HOME: SetTopLine(0); break;
        case VK_END: SetTopLine(static_cast<int>(FLines.size())); break;
        default: return;
    }
    key = 0;
}

}  // namespace qv
