// SPDX-License-Identifier: MIT
#include "Memo.h"

#include <algorithm>
#include <array>

#include "Application.h"
#include "Cp1252.h"
#include "Font.h"

namespace qv {

namespace {
// The x of each row of text in Paint, inside the text area's clip.
constexpr int kTextLeft = 4;  // from the control's left edge
constexpr int kTextRightPad = 2;
constexpr int kMinThumb = 10;
// Rows scrolled for each 120 units of wheel delta.
constexpr int kWheelRows = 3;  // per notch
}  // namespace

TMemo::TMemo(TComponent* owner) : TCustomControl(owner) {
    FWidth = 185;
    FHeight = 89;
    FColor = clWindow;
    // Taking tab stops lets the memo get the focus, and with it the keys that KeyDown scrolls
    // with.
    SetTabStop(true);
}

void TMemo::SetLines(std::vector<std::string> lines) {
    FLines = std::move(lines);
    // New lines reset the scroll position and the selection. Relayout then rebuilds the wrapped
    // rows.
    FTopLine = 0;
    FSelStart = FSelLength = 0;
    Relayout();
}

void TMemo::SetText(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(line);
            line.clear();
            // A CR directly followed by LF counts as one break, so "a\r\nb" gives {"a","b"} and
            // "a\n\nb" gives {"a","","b"}.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += ch;
        }
    }
    // A final break adds no empty last line: "a\nb\n" gives {"a","b"}.
    if (!line.empty()) lines.push_back(line);
    SetLines(std::move(lines));
}

std::string TMemo::Text() const {
    std::string s;
    // Every line ends with CRLF, so selection offsets count two characters per line break.
    for (const auto& l : FLines) s += l + "\r\n";
    return s;
}

void TMemo::SetWordWrap(bool v) {
    if (v == FWordWrap) return;
    FWordWrap = v;
    Relayout();
}

void TMemo::SetScrollBars(TScrollStyle s) {
    if (s == FScrollBars) return;
    FScrollBars = s;
    Relayout();
}

void TMemo::BoundsChanged() {
    TCustomControl::BoundsChanged();
    Relayout();
}

void TMemo::FontChanged() {
    TCustomControl::FontChanged();
    Relayout();
}

void TMemo::Relayout() {
    // Marks the rows stale before SetTopLine re-clamps the top row, which makes RowCount rebuild
    // them for the new width, font or bar.
    FRowsValid = false;
    SetTopLine(FTopLine);
    Invalidate();
}

TRect TMemo::TextArea() const {
    // The text area sits inside a 2-pixel border and, with a vertical bar, stops one pixel left of
    // it. The max calls keep tiny controls from getting inverted rectangles.
    const int right = FScrollBars == TScrollStyle::ssVertical ? BarArea().Left - 1 : FWidth - 2;
    return {2, 2, std::max(2, right), std::max(2, FHeight - 2)};
}

TRect TMemo::BarArea() const {
    // The bar is a strip kScrollBarWidth wide against the right edge, inside the 1-pixel frame.
    return {std::max(1, FWidth - 1 - kScrollBarWidth), 1, std::max(1, FWidth - 1), std::max(1, FHeight - 1)};
}

TRect TMemo::TrackArea() const {
    const TRect bar = BarArea();
    // The arrow squares sit at both ends. A bar shorter than two squares splits its height between
    // them, leaving no track.
    const int arrow = std::min(kScrollBarWidth, bar.Height() / 2);
    return {bar.Left, bar.Top + arrow, bar.Right, bar.Bottom - arrow};
}

TRect TMemo::ThumbArea() const {
    const TRect track = TrackArea();
    const int range = RowCount() - VisibleLineCount();
    // When everything fits, or there is no track, the thumb has zero height, and callers test
    // Height() > 0 before using it.
    if (range <= 0 || track.Height() <= 0) return {track.Left, track.Top, track.Left, track.Top};
    // The thumb length is proportional to visible rows over all rows, at least kMinThumb. With a
    // 100-pixel track and 10 of 40 rows visible it is 25 pixels, and at top row 15 of range 30 its
    // top is track.Top + 75*15/30 = track.Top + 37.
    const int thumb = std::clamp(track.Height() * VisibleLineCount() / RowCount(), std::min(kMinThumb, track.Height()),
                                 track.Height());
    const int top = track.Top + static_cast<int>(static_cast<long long>(track.Height() - thumb) * FTopLine / range);
    return {track.Left, top, track.Right, top + thumb};
}

const std::vector<TMemo::TRow>& TMemo::Rows() const {
    // Rows are cached until Relayout clears FRowsValid. Each row is a line index with a start and
    // length in that line.
    if (FRowsValid) return FRows;
    FRows.clear();
    const int room = TextArea().Right - kTextLeft - kTextRightPad;
    // Without kerning a text is as wide as its characters added up.
    std::array<int, 256> widths{};
    // The width of every byte is looked up once, and only when wrapping.
    if (FWordWrap)
        for (int b = 0; b < 256; ++b) {
            const char ch = static_cast<char>(b);
            widths[static_cast<std::size_t>(b)] = FFont.TextWidth(std::string_view(&ch, 1));
        }
    for (std::size_t i = 0; i < FLines.size(); ++i) {
        const std::string& line = FLines[i];
        // Unwrapped or empty lines become one whole row, so an empty line still takes a row.
        if (!FWordWrap || line.empty()) {
            FRows.push_back({i, 0, line.size()});
            continue;
        }
        std::size_t start = 0;
        while (start < line.size()) {
            int used = 0;
            std::size_t end = start, breakAfter = std::string::npos;
            for (; end < line.size(); ++end) {
                const int w = widths[static_cast<unsigned char>(line[end])];
                // The end > start test puts at least one character on each row, even one wider
                // than the room, so the loop always advances.
                if (end > start && used + w > room) break;
                used += w;
                if (line[end] == ' ') breakAfter = end + 1;
            }
            // Break after the last space that fits, unless the row would
            // hold nothing but spaces before it.
            if (end < line.size() && breakAfter != std::string::npos && breakAfter > start &&
                line.find_first_not_of(' ', start) < breakAfter)
                end = breakAfter;
            // Trailing spaces stay on the row they end. With room for four characters, "ab cd"
            // stops at 'd' with breakAfter 3, giving "ab " and "cd".
            FRows.push_back({i, start, end - start});
            start = end;
        }
    }
    FRowsValid = true;
    return FRows;
}

int TMemo::RowCount() const { return static_cast<int>(Rows().size()); }

int TMemo::VisibleLineCount() const {
    // Both max calls keep the count at least 1, even for a zero font height or a text area shorter
    // than one line.
    int h = std::max(1, FFont.TextHeight());
    return std::max(1, TextArea().Height() / h);
}

void TMemo::SetTopLine(int row) {
    // The top row is clamped so the last page fills the view: 40 rows with 10 visible allow rows 0
    // to 30. Only a real change repaints.
    int maxTop = std::max(0, RowCount() - VisibleLineCount());
    row = std::clamp(row, 0, maxTop);
    if (row == FTopLine) return;
    FTopLine = row;
    Invalidate();
}

void TMemo::SetSelStart(int start) {
    // Offsets index Text(), including its CRLFs. Setting the start clears the length.
    FSelStart = std::clamp(start, 0, static_cast<int>(Text().size()));
    FSelLength = 0;
}

void TMemo::SetSelLength(int length) {
    // The length is clamped so the selection ends within Text().
    FSelLength = std::clamp(length, 0, static_cast<int>(Text().size()) - FSelStart);
}

void TMemo::SelectAll() {
    FSelStart = 0;
    FSelLength = static_cast<int>(Text().size());
}

std::string TMemo::SelText() const {
    const std::string text = Text();
    const auto start = std::min(static_cast<std::size_t>(FSelStart), text.size());
    return text.substr(start, static_cast<std::size_t>(FSelLength));
}

void TMemo::CopyToClipboard() {
    // Without an application nothing is copied.
    if (!Application) return;
    std::string text = SelText();
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) plain += text[i];
    Application->Backend().SetClipboardText(Cp1252ToUtf8(plain));
}

void TMemo::Paint() {
    TCanvas& c = Canvas();
    TRect r = ClientRect();
    c.Brush().Style = TBrushStyle::bsSolid;
    c.Brush().Color = FColor;
    c.FillRect(r);
    // The frame colour shows the focus. DoEnter and DoExit repaint so it follows focus changes.
    c.Brush().Color = Focused() ? RGB(0, 120, 215) : RGB(122, 122, 122);
    c.FrameRect(r);
    if (FScrollBars == TScrollStyle::ssVertical) PaintScrollBar(c);
    c.Font() = FFont;
    c.Brush().Style = TBrushStyle::bsClear;
    int h = std::max(1, c.TextHeight("A"));
    const TRect inner = TextArea();
    const std::vector<TRow>& rows = Rows();
    int y = inner.Top;
    // Rows are drawn from FTopLine down to the text area's bottom. TextRect clips to inner, so a
    // partly visible last row is cut off.
    for (std::size_t i = static_cast<std::size_t>(FTopLine); i < rows.size() && y < inner.Bottom; ++i, y += h)
        c.TextRect(inner, kTextLeft, y, std::string_view(FLines[rows[i].Line]).substr(rows[i].Start, rows[i].Length));
}

void TMemo::PaintScrollBar(TCanvas& c) {
    const TRect bar = BarArea(), track = TrackArea(), thumb = ThumbArea();
    const bool scrolls = RowCount() > VisibleLineCount();
    c.Brush().Style = TBrushStyle::bsSolid;
    c.Brush().Color = RGB(240, 240, 240);
    c.FillRect(bar);
    if (thumb.Height() > 0) {
        // The thumb is darker while it is being dragged (FDragOffset >= 0).
        c.Brush().Color = FDragOffset >= 0 ? RGB(150, 150, 150) : RGB(192, 192, 192);
        c.FillRect({thumb.Left + 2, thumb.Top, thumb.Right - 2, thumb.Bottom});
    }
    // Arrows: triangles 7 pixels wide and 4 high in the middle of the two end
    // squares, each the other upside down.
    c.Brush().Color = scrolls ? RGB(96, 96, 96) : RGB(191, 191, 191);
    const int cx = (bar.Left + bar.Right) / 2;
    const int upTip = (bar.Top + track.Top) / 2 - 2, downTip = (track.Bottom + bar.Bottom) / 2 + 1;
    // Rows i = 0..3 are 1, 3, 5 and 7 pixels wide. The up arrow widens downward from its tip, and
    // the down arrow widens upward.
    for (int i = 0; i < 4; ++i) {
        c.FillRect({cx - i, upTip + i, cx + i + 1, upTip + i + 1});
        c.FillRect({cx - i, downTip - i, cx + i + 1, downTip - i + 1});
    }
}

void TMemo::DoEnter() {
    Invalidate();
    TCustomControl::DoEnter();
}

void TMemo::DoExit() {
    Invalidate();
    TCustomControl::DoExit();
}

void TMemo::KeyDown(int& key, TShiftState shift) {
    // The base runs first, and key is passed by reference, so the switch sees whatever code the
    // base leaves.
    TCustomControl::KeyDown(key, shift);
    int page = VisibleLineCount();
    switch (key) {
        case VK_UP:
            SetTopLine(FTopLine - 1);
            break;
        case VK_DOWN:
            SetTopLine(FTopLine + 1);
            break;
        case VK_PRIOR:
            SetTopLine(FTopLine - page);
            break;
        case VK_NEXT:
            SetTopLine(FTopLine + page);
            break;
        case VK_HOME:
            SetTopLine(0);
            break;
        case VK_END:
            // Asking for RowCount lets SetTopLine clamp to the last full page.
            SetTopLine(RowCount());
            break;
        default:
            return;
    }
    // Handled keys are zeroed. Unhandled ones return above and keep their code.
    key = 0;
}

void TMemo::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != TMouseButton::mbLeft || FScrollBars != TScrollStyle::ssVertical || !BarArea().Contains({x, y}))
        return;
    const TRect track = TrackArea(), thumb = ThumbArea();
    // The checks go in order: the arrows step one row, the track above or below the thumb pages,
    // and the thumb itself starts a drag.
    if (y < track.Top)
        SetTopLine(FTopLine - 1);
    else if (y >= track.Bottom)
        SetTopLine(FTopLine + 1);
    else if (thumb.Height() > 0 && y < thumb.Top)
        SetTopLine(FTopLine - VisibleLineCount());
    else if (thumb.Height() > 0 && y >= thumb.Bottom)
        SetTopLine(FTopLine + VisibleLineCount());
    else if (thumb.Height() > 0) {
        // The grab point's distance from the thumb top. -1 means no drag.
        FDragOffset = y - thumb.Top;
        Invalidate();
    }
}

void TMemo::MouseMove(TShiftState shift, int x, int y) {
    TCustomControl::MouseMove(shift, x, y);
    if (FDragOffset < 0) return;
    const TRect track = TrackArea(), thumb = ThumbArea();
    const int travel = track.Height() - thumb.Height();
    const int range = RowCount() - VisibleLineCount();
    if (travel <= 0 || range <= 0) return;
    // The thumb's top in the track maps back to the nearest row: with travel 75 and range 30, at =
    // 37 gives (1110 + 37) / 75 = 15.
    const int at = std::clamp(y - FDragOffset - track.Top, 0, travel);
    SetTopLine(static_cast<int>((static_cast<long long>(at) * range + travel / 2) / travel));
}

void TMemo::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // Any release ends a drag.
    if (FDragOffset >= 0) {
        FDragOffset = -1;
        Invalidate();
    }
    TCustomControl::MouseUp(button, shift, x, y);
}

bool TMemo::DoMouseWheel(TShiftState, int wheelDelta, int, int) {
    // Text that fits leaves the wheel to the controls around.
    if (RowCount() <= VisibleLineCount()) return false;
    // One notch up (+120) scrolls 3 rows up, and -240 scrolls 6 rows down. Returning true reports
    // the wheel as used.
    SetTopLine(FTopLine - wheelDelta * kWheelRows / 120);
    return true;
}

}  // namespace qv
