// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "CustomControl.h"

namespace qv {

// Which scroll bars a memo shows. Long lines are wrapped (WordWrap) or
// clipped; there is no horizontal bar.
enum class TScrollStyle { ssNone, ssVertical };

// A framed box of text lines; read-only here. It scrolls by rows (a wrapped
// line takes several) with the arrow and page keys, the mouse wheel and,
// when shown, its vertical scroll bar.
class TMemo : public TCustomControl {
public:
    // Width of the vertical scroll bar.
    static constexpr int kScrollBarWidth = 16;

    explicit TMemo(TComponent* owner);

    const std::vector<std::string>& Lines() const { return FLines; }
    void SetLines(std::vector<std::string> lines);
    // Splits at CR LF, LF or CR.
    void SetText(const std::string& text);
    std::string Text() const;
    // Breaks lines too wide for the box at spaces (or anywhere in a word
    // wider than the box).
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle s);

    // Rows as shown: one per line, more for a wrapped line.
    int RowCount() const;
    // The first row shown.
    int TopLine() const { return FTopLine; }
    void SetTopLine(int row);
    // Rows that fit whole in the box.
    int VisibleLineCount() const;

    // A selection over Text(), in bytes, made from code; it is not painted.
    // Setting the lines clears it.
    int SelStart() const { return FSelStart; }
    void SetSelStart(int start);
    int SelLength() const { return FSelLength; }
    void SetSelLength(int length);
    void SelectAll();
    std::string SelText() const;
    // Puts the selected text on the clipboard, in UTF-8 with the line ends
    // of the desktop (LF).
    void CopyToClipboard();

    void Paint() override;
    void KeyDown(int& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool DoMouseWheel(TShiftState shift, int wheelDelta, int x, int y) override;
    // The frame shows whether the memo has the keyboard.
    void DoEnter() override;
    void DoExit() override;

protected:
    void BoundsChanged() override;
    void FontChanged() override;

private:
    struct TRow {
        std::size_t Line, Start, Length;
    };
    // The area the text is drawn in, and the scroll bar's parts.
    TRect TextArea() const;
    TRect BarArea() const;
    TRect TrackArea() const;
    TRect ThumbArea() const;
    const std::vector<TRow>& Rows() const;
    void Relayout();
    void PaintScrollBar(TCanvas& c);

    std::vector<std::string> FLines;
    int FTopLine = 0;
    int FSelStart = 0;
    int FSelLength = 0;
    bool FWordWrap = false;
    TScrollStyle FScrollBars = TScrollStyle::ssNone;
    mutable std::vector<TRow> FRows;
    mutable bool FRowsValid = false;
    // Where the thumb was taken, while it is dragged.
    int FDragOffset = -1;
};

}  // namespace qv
