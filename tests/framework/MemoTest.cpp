// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/CustomControl.h"
#include "framework/Memo.h"
#include "support/HeadlessForm.h"
#include "support/Pixels.h"

namespace qv::test {
namespace {

// A memo with a vertical bar whose text room is exactly three "mmmm "
// words wide, so rows are easy to count.
class MemoRows : public HeadlessForm {
protected:
    MemoRows() {
        memo = Place<TMemo>(form, "Memo", 10, 10, 100, 100);
        memo->SetScrollBars(TScrollStyle::ssVertical);
        word = memo->Font().TextWidth("mmmm ");
        memo->SetBounds(10, 10, 3 * word + 2 + kChrome, 4 * memo->Font().TextHeight() + 4);
    }

    static std::string Words(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += i ? " mmmm" : "mmmm";
        return s;
    }

    // Frame, bar, the gap before it and the text's margins.
    static constexpr int kChrome = 2 + TMemo::kScrollBarWidth + 6;
    TMemo* memo = nullptr;
    int word = 0;
};

TEST_F(MemoRows, Word_wrap_breaks_long_lines_at_spaces_or_inside_a_word) {
    struct Case {
        std::vector<std::string> Lines;
        bool Wrap;
        int Rows;
    } cases[] = {
        {{Words(10)}, false, 1},
        {{Words(3)}, true, 1},
        {{Words(4)}, true, 2},
        {{Words(10)}, true, 4},
        {{Words(10), "", Words(2)}, true, 6},
        {{std::string(200, 'm')}, true, 0},       // one word: split anywhere
        {{" " + std::string(20, 'm')}, true, 2},  // a row is never only the spaces before a word
        {{std::string(200, '\xFF')}, true, 0},    // the code page's first and last letters
        {{std::string(200, '\x80')}, true, 0},
        {{std::string(40, ' ')}, true, 0},
        {{}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Lines) + (c.Wrap ? " wrapped" : ""));
        memo->SetWordWrap(c.Wrap);
        memo->SetLines(c.Lines);
        if (c.Rows > 0) {
            EXPECT_EQ(memo->RowCount(), c.Rows);
        } else if (!c.Lines.empty()) {
            // However it breaks, every row holds something and fits.
            const int width = memo->Font().TextWidth(c.Lines[0]);
            EXPECT_GE(memo->RowCount(), width / (3 * word + 2));
            EXPECT_LE(memo->RowCount(), static_cast<int>(c.Lines[0].size()));
        } else {
            EXPECT_EQ(memo->RowCount(), 0);
        }
    }
    // A wider box takes the same text in fewer rows.
    memo->SetLines({Words(10)});
    memo->SetWidth(memo->Width() + 2 * word);
    EXPECT_EQ(memo->RowCount(), 2);
    // Text exactly as wide as the room fits on a row; a pixel less breaks it.
    memo->SetLines({Words(3)});
    const int exact = memo->Font().TextWidth(Words(3)) + kChrome;
    for (const auto& [width, rows] : {std::pair(exact, 1), std::pair(exact - 1, 2)}) {
        memo->SetWidth(width);
        EXPECT_EQ(memo->RowCount(), rows) << width;
    }
}

TEST_F(MemoRows, Keys_wheel_and_scroll_bar_reach_every_row) {
    memo->SetWordWrap(true);
    memo->SetLines({Words(30), "end"});  // 10 rows and one
    ASSERT_EQ(memo->RowCount(), 11);
    const int visible = memo->VisibleLineCount();
    ASSERT_EQ(visible, 4);
    const int last = 11 - visible;

    memo->SetFocus();
    hb->KeyHit(*form, VK_END);
    EXPECT_EQ(memo->TopLine(), last);
    hb->KeyHit(*form, VK_HOME);
    EXPECT_EQ(memo->TopLine(), 0);
    const struct {
        int Key, TopLine;
    } steps[] = {{VK_DOWN, 1}, {VK_NEXT, 1 + visible}, {VK_UP, visible}, {VK_PRIOR, 0}};
    for (const auto& step : steps) {
        hb->KeyHit(*form, step.Key);
        EXPECT_EQ(memo->TopLine(), step.TopLine) << "key " << step.Key;
    }

    const int x = memo->Left() + 20, y = memo->Top() + 20;
    hb->MouseWheel(*form, x, y, -1);
    EXPECT_EQ(memo->TopLine(), 3);
    hb->MouseWheel(*form, x, y, -10);
    EXPECT_EQ(memo->TopLine(), last);
    hb->MouseWheel(*form, x, y, 1);
    EXPECT_EQ(memo->TopLine(), last - 3);

    // The bar: arrows step one row, the track a page, the thumb follows the
    // pointer to either end.
    const int barX = memo->Left() + memo->Width() - 1 - TMemo::kScrollBarWidth / 2;
    const int top = memo->Top(), bottom = memo->Top() + memo->Height();
    memo->SetTopLine(0);
    hb->ClickAt(*form, barX, top + 5);
    EXPECT_EQ(memo->TopLine(), 0);
    hb->Advance(1000);
    hb->ClickAt(*form, barX, bottom - 5);
    EXPECT_EQ(memo->TopLine(), 1);
    hb->Advance(1000);
    hb->ClickAt(*form, barX, bottom - 1 - TMemo::kScrollBarWidth - 1);
    EXPECT_EQ(memo->TopLine(), 1 + visible);
    hb->Advance(1000);
    // Only the left button works the bar, and only on the bar.
    hb->ClickAt(*form, barX, top + 5, TMouseButton::mbRight);
    hb->Advance(1000);
    hb->ClickAt(*form, memo->Left() + 10, top + 5);
    EXPECT_EQ(memo->TopLine(), 1 + visible);
    hb->Advance(1000);
    hb->ClickAt(*form, barX, top + 5);
    EXPECT_EQ(memo->TopLine(), visible);
    hb->Advance(1000);
    hb->ClickAt(*form, barX, top + 1 + TMemo::kScrollBarWidth + 1);  // the track above the thumb
    EXPECT_EQ(memo->TopLine(), 0);
    hb->Advance(1000);
    const int thumbTop = top + 1 + TMemo::kScrollBarWidth;
    hb->MouseDown(*form, barX, thumbTop);  // held by its very top row
    hb->MouseMove(*form, barX, bottom + 50);
    EXPECT_EQ(memo->TopLine(), last);
    hb->MouseMove(*form, barX, top - 50);
    EXPECT_EQ(memo->TopLine(), 0);
    hb->MouseUp(*form, barX, top - 50);
    // The row just below the thumb is the track's: a page, not a drag.
    hb->Advance(1000);
    int below = thumbTop;
    while (form->BackBuffer().Pixel(barX, below) == ColorToPixel(RGB(192, 192, 192))) ++below;
    ASSERT_GT(below, thumbTop);
    hb->ClickAt(*form, barX, below);
    EXPECT_EQ(memo->TopLine(), visible);

    // Text that fits does not scroll at all.
    memo->SetLines({"a", "b"});
    hb->MouseWheel(*form, x, y, -3);
    hb->KeyHit(*form, VK_END);
    EXPECT_EQ(memo->TopLine(), 0);
}

// The look: a frame grey or, with the focus, blue; a pale bar whose thumb
// darkens while dragged; two small arrows, dark while there is somewhere to
// scroll, each the other turned upside down.
TEST_F(MemoRows, Draws_its_frame_and_a_bar_with_thumb_and_arrows) {
    const TColor kBar = RGB(240, 240, 240), kThumb = RGB(192, 192, 192), kDragged = RGB(150, 150, 150);
    const TColor kInk = RGB(96, 96, 96), kPale = RGB(191, 191, 191);
    const TRect m = memo->BoundsRect();
    const int bar = m.Width() - 1 - TMemo::kScrollBarWidth;  // the bar's left, in the memo
    auto at = [&](int x, int y) { return At(m.Left + x, m.Top + y); };
    // The pixels of one colour in an arrow's square, seen from the bar's top
    // (up) or its bottom (down).
    auto arrow = [&](TColor ink, bool fromBottom) {
        std::vector<TPoint> points;
        for (int dy = 0; dy < TMemo::kScrollBarWidth; ++dy)
            for (int x = bar; x < m.Width() - 1; ++x)
                if (at(x, fromBottom ? m.Height() - 2 - dy : 1 + dy) == ink) points.push_back({x - bar, dy});
        return points;
    };
    memo->SetWordWrap(true);
    memo->SetLines({Words(30), "end"});
    hb->Flush();
    EXPECT_EQ(at(0, 0), RGB(122, 122, 122));
    EXPECT_EQ(at(m.Width() - 1, m.Height() - 1), RGB(122, 122, 122));
    EXPECT_EQ(at(bar, 1), kBar);
    EXPECT_EQ(at(bar + 1, m.Height() / 2), kBar);
    const int thumbY = 1 + TMemo::kScrollBarWidth + 2;
    EXPECT_EQ(at(bar + 2, thumbY), kThumb);
    EXPECT_EQ(at(m.Width() - 4, thumbY), kThumb);
    EXPECT_EQ(at(bar + 1, thumbY), kBar);
    EXPECT_EQ(at(m.Width() - 3, thumbY), kBar);
    std::vector<TPoint> up;
    for (int row = 0; row < 4; ++row)
        for (int x = 8 - row; x <= 8 + row; ++x) up.push_back({x, 6 + row});
    EXPECT_EQ(arrow(kInk, false), up);
    EXPECT_EQ(arrow(kInk, true), up);

    memo->SetFocus();
    hb->MouseDown(*form, m.Left + bar + 8, m.Top + 1 + TMemo::kScrollBarWidth);  // the thumb's top row
    hb->Flush();
    EXPECT_EQ(at(0, 0), RGB(0, 120, 215));
    EXPECT_EQ(at(bar + 2, thumbY), kDragged);
    hb->MouseUp(*form, m.Left + bar + 8, m.Top + 1 + TMemo::kScrollBarWidth);
    hb->Flush();
    EXPECT_EQ(at(bar + 2, thumbY), kThumb) << "released";

    // No thumb and pale arrows with nothing to scroll: one row, or as many
    // as the memo shows.
    for (const std::vector<std::string>& rows : {std::vector<std::string>{"one row"}, {"1", "2", "3", "4"}}) {
        SCOPED_TRACE(rows.size());
        memo->SetLines(rows);
        hb->Flush();
        EXPECT_EQ(at(bar + 2, thumbY), kBar);
        EXPECT_EQ(arrow(kPale, false), up);
        EXPECT_EQ(arrow(kPale, true), up);
    }
}

// A thumb one pixel shorter than its track still runs from the first row to
// the last; one that fills its track has nowhere to go.
TEST_F(HeadlessForm, Memo_thumb_with_a_pixel_to_travel_drags_to_either_end_and_one_with_none_stays) {
    for (const int track : {11, 10}) {
        SCOPED_TRACE(track);
        auto* memo = Place<TMemo>(form, "Memo", 10, 10, 100, 2 + 2 * TMemo::kScrollBarWidth + track);
        memo->SetScrollBars(TScrollStyle::ssVertical);
        memo->SetLines(std::vector<std::string>(100, "row"));
        const int last = track == 11 ? 100 - memo->VisibleLineCount() : 0;
        const int barX = memo->Left() + memo->Width() - 1 - TMemo::kScrollBarWidth / 2;
        const int thumbY = memo->Top() + 1 + TMemo::kScrollBarWidth + 2;
        hb->MouseDown(*form, barX, thumbY);
        hb->MouseMove(*form, barX, thumbY + 1);
        EXPECT_EQ(memo->TopLine(), last);
        hb->MouseMove(*form, barX, thumbY);
        EXPECT_EQ(memo->TopLine(), 0);
        hb->MouseUp(*form, barX, thumbY);
        delete memo;
    }
}

// A bar too short for two whole arrows is all arrows: its upper half scrolls
// up, its lower half down.
TEST_F(HeadlessForm, Memo_bar_too_short_for_its_arrows_splits_between_them) {
    auto* memo = Place<TMemo>(form, "Memo", 10, 10, 100, 2 + TMemo::kScrollBarWidth + 6);
    memo->SetScrollBars(TScrollStyle::ssVertical);
    memo->SetLines(std::vector<std::string>(20, "row"));
    const int barX = memo->Left() + memo->Width() - 1 - TMemo::kScrollBarWidth / 2;
    const int middle = memo->Top() + memo->Height() / 2;
    const struct { int Y, TopLine; } clicks[] = {{middle, 1}, {middle + 1, 2}, {middle - 1, 1}, {memo->Top() + 2, 0}};
    for (const auto& click : clicks) {
        hb->ClickAt(*form, barX, click.Y);
        hb->Advance(1000);
        EXPECT_EQ(memo->TopLine(), click.TopLine) << "clicked " << click.Y - memo->Top() << " pixels down";
    }
}

// Dragged, the thumb shows the row nearest its place on the track: the two
// ends of its travel hold half a row's share each, the rows between a whole.
TEST_F(HeadlessForm, Memo_thumb_dragged_shows_the_row_nearest_its_place) {
    auto* memo = Place<TMemo>(form, "Memo", 10, 5, 100, H - 10);
    memo->SetScrollBars(TScrollStyle::ssVertical);
    memo->SetLines(std::vector<std::string>(4 + memo->VisibleLineCount(), "row"));
    const int range = memo->RowCount() - memo->VisibleLineCount();
    ASSERT_EQ(range, 4);
    hb->Flush();
    const int barX = memo->Left() + memo->Width() - 1 - TMemo::kScrollBarWidth / 2;
    const int trackTop = memo->Top() + 1 + TMemo::kScrollBarWidth;
    const int track = memo->Height() - 2 - 2 * TMemo::kScrollBarWidth;
    int thumb = 0;
    while (At(barX, trackTop + thumb) == RGB(192, 192, 192)) ++thumb;
    const int travel = track - thumb;
    ASSERT_GE(travel, 6 * range) << "a few pixels to each row";

    hb->MouseDown(*form, barX, trackTop + 1);
    for (int d = 0; d <= travel; ++d) {
        hb->MouseMove(*form, barX, trackTop + 1 + d);
        const long long off = static_cast<long long>(memo->TopLine()) * travel - static_cast<long long>(d) * range;
        EXPECT_LE(2 * std::abs(off), travel) << d << " pixels down shows row " << memo->TopLine();
    }
    EXPECT_EQ(memo->TopLine(), range);
    hb->MouseUp(*form, barX, trackTop + 1 + travel);
}

// A panel of a program's own that scrolls with the wheel.
class TWheelPanel : public TCustomControl {
public:
    explicit TWheelPanel(TComponent* owner) : TCustomControl(owner) {}
    bool DoMouseWheel(TShiftState, int, int, int) override {
        ++Turns;
        return true;
    }
    int Turns = 0;
};

// The memo's handlers hear what it is told, and a wheel it scrolls with goes
// no further; with nothing to scroll the wheel is the panel's around it.
TEST_F(HeadlessForm, Memo_passes_keys_moves_and_focus_to_its_handlers_and_keeps_the_wheel_it_uses) {
    auto* panel = Place<TWheelPanel>(form, "Panel", 0, 0, 150, 120);
    auto* memo = new TMemo(form);
    memo->SetParent(panel);
    memo->SetBounds(10, 10, 100, 60);
    std::vector<std::string> heard;
    memo->OnKeyDown = [&](TComponent*, int& key, TShiftState) { heard.push_back("key " + std::to_string(key)); };
    memo->OnMouseMove = [&](TComponent*, TShiftState, int x, int y) {
        heard.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    memo->OnEnter = [&](TComponent*) { heard.push_back("enter"); };
    memo->OnExit = [&](TComponent*) { heard.push_back("exit"); };
    auto* other = new TMemo(form);
    other->SetParent(form);
    other->SetBounds(0, 130, 100, 60);
    memo->SetFocus();
    hb->KeyHit(*form, VK_DOWN);
    hb->MouseMove(*form, 30, 40);
    other->SetFocus();
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "key 40", "move 20,30", "exit"}));
    memo->SetFocus();

    std::vector<std::string> rows;
    for (int i = 0; i < 30; ++i) rows.push_back(std::string(i % 4 + 1, 'W'));
    memo->SetLines(rows);
    hb->Flush();
    const TBitmap before = form->BackBuffer();
    hb->MouseWheel(*form, 30, 40, -1);
    EXPECT_EQ(memo->TopLine(), 3);
    EXPECT_FALSE(Shows(form->BackBuffer(), 0, 0, before)) << "the rows scrolled to show at once";
    EXPECT_EQ(panel->Turns, 0);
    memo->SetLines({"one"});
    hb->MouseWheel(*form, 30, 40, -1);
    EXPECT_EQ(panel->Turns, 1);
}

// A line ends at CR, LF or the two together; every other end, even a
// second in a row, is a line of its own.
TEST_F(HeadlessForm, Memo_text_breaks_lines_at_CR_LF_or_both) {
    auto* memo = Place<TMemo>(form, "Memo", 10, 10, 100, 60);
    const struct {
        const char *Text, *Lines;
    } cases[] = {
        {"a\r\nb", "a\r\nb\r\n"},     {"a\n\nb", "a\r\n\r\nb\r\n"},   {"a\r\rb", "a\r\n\r\nb\r\n"},
        {"a\n\rb", "a\r\n\r\nb\r\n"}, {"a\r\n\nb", "a\r\n\r\nb\r\n"}, {"a\r", "a\r\n"},
    };
    for (const auto& c : cases) {
        memo->SetText(c.Text);
        EXPECT_EQ(memo->Text(), c.Lines) << testing::PrintToString(std::string(c.Text));
    }
}

TEST_F(HeadlessForm, Memo_copies_its_selection_as_UTF8_with_LF_line_ends) {
    auto* memo = Place<TMemo>(form, "Memo", 10, 10, 100, 60);
    memo->SetText("perch\xE9\r\nriga\r\n\r\nfine");
    ASSERT_EQ(memo->Text(), "perch\xE9\r\nriga\r\n\r\nfine\r\n");
    memo->SetSelStart(7);
    memo->SetSelLength(4);
    EXPECT_EQ(memo->SelText(), "\nrig");
    memo->SetSelLength(1000);
    EXPECT_EQ(memo->SelLength(), static_cast<int>(memo->Text().size()) - 7);
    memo->SetSelStart(-5);
    EXPECT_EQ(memo->SelStart(), 0);
    EXPECT_EQ(memo->SelLength(), 0);

    memo->SelectAll();
    memo->CopyToClipboard();
    EXPECT_EQ(hb->Clipboard, "perch\xC3\xA9\nriga\n\nfine\n");
    memo->SetText("neu");
    EXPECT_EQ(memo->SelText(), "") << "new lines clear the selection";
    memo->SelectAll();
    memo->SetLines({"eins", "zwei"});
    EXPECT_EQ(memo->SelStart(), 0);
    EXPECT_EQ(memo->SelLength(), 0);
    EXPECT_EQ(memo->SelText(), "");
}

}  // namespace
}  // namespace qv::test
