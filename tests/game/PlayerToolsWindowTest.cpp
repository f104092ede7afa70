// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "components/KelSudoku.h"
#include "framework/MessageForm.h"
#include "game/NoteLayout.h"
#include "game/NotePad.h"
#include "support/Golden.h"
#include "support/Pixels.h"

using namespace qv;
using test::Copied;
using test::FilledWith;

namespace {

constexpr int kCell = KelSudoku::CellSize;
constexpr int kPad = TNoteLayout::kPadSize;

// The largest difference of two pixels in one of red, green and blue.
int Distance(TPixel a, TPixel b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return d;
}

// The cell as the strips give it: the stamp for its state and digit, and
// over an empty cell its notes from the notes' strip.
TBitmap ExpectedCell(const TBoardCell& cell, TNoteMask notes = 0) {
    const TGameAssets& a = SharedAssets();
    const TBitmap* strip = &a.Cell;
    if (cell.Value >= 1 && cell.Value <= 9) {
        if (cell.State == TCellState::Given) strip = &a.DigitsGreen;
        if (cell.State == TCellState::Open) strip = &a.DigitsBlue;
        if (cell.State == TCellState::GivenMarked || cell.State == TCellState::OpenMarked) strip = &a.DigitsRed;
    }
    TBitmap b(kCell, kCell);
    const int column = strip == &a.Cell ? 0 : kCell * (cell.Value - 1);
    b.Canvas().CopyRect({0, 0, kCell, kCell}, *strip, Bounds(column, 0, kCell, kCell));
    // Note d in row (d - 1) / 3 and column (d - 1) % 3 of the cell's thirds.
    constexpr int thirds[] = {0, 19, 39, kCell};
    for (int d = 1; d <= 9; ++d)
        if (notes & NoteBit(d)) {
            const int row = (d - 1) / 3, col = (d - 1) % 3;
            const TRect area{thirds[col], thirds[row], thirds[col + 1], thirds[row + 1]};
            b.Canvas().CopyRect(area, a.Notes, area.Offset(kCell * (d - 1), 0));
        }
    return b;
}

}  // namespace

class PlayerToolsWindowTest : public GameFixture {
protected:
    // Table 1, level 1, through the panel's OK and the countdown: box 1
    // slot 1 is a given 1, slot 2 an empty open cell.
    void StartTable1() {
        StartGameWindow();
        form->Game.TakeOver("KIM", "1", "1");
        hb->Advance(3500);
        ASSERT_TRUE(form->Game.Running());
        ASSERT_EQ(Cell(1, 1).State, TCellState::Given);
        ASSERT_EQ(Cell(1, 2).State, TCellState::Open);
    }
    const TBoardCell& Cell(int box, int slot) { return form->Game.Board()[box][slot]; }
    void Keys(std::initializer_list<int> keys, TShiftState shift = 0) {
        for (int k : keys) hb->KeyHit(*form, k, shift);
    }
    TPoint Middle(int box, int slot) {
        TPoint p = TForm1::CellOrigin(box, slot);
        return {p.X + kCell / 2, p.Y + kCell / 2};
    }
    void CtrlClick(TPoint p) {
        hb->MouseDown(*form, p.X, p.Y, TMouseButton::mbLeft, ssCtrl);
        hb->MouseUp(*form, p.X, p.Y, TMouseButton::mbLeft, ssCtrl);
    }
    // A click on a key of the open pad, a while after the last click.
    void ClickPadKey(int digit) {
        hb->Advance(1000);
        const TRect key = TNoteLayout::PadKey(digit).Offset(Pad().PadRect().Left, Pad().PadRect().Top);
        hb->ClickAt(*form, key.Left + kPad / 6, key.Top + kPad / 6);
    }
    TNotePad& Pad() { return *form->Tools.Pad; }
    // The cell at box, slot on the board picture and on the screen is `want`.
    testing::AssertionResult CellShows(int box, int slot, const TBitmap& want) {
        const TPoint p = TForm1::CellOrigin(box, slot);
        if (auto ok = Copied(form->Image1->Picture(), Bounds(p.X, p.Y, kCell, kCell), want, 0, 0); !ok)
            return ok << " on the board picture";
        if (auto ok = Copied(form->BackBuffer(), Bounds(p.X, p.Y, kCell, kCell), want, 0, 0); !ok)
            return ok << " on the screen";
        return testing::AssertionSuccess();
    }
    // Every cell shows its stamp and nothing more.
    testing::AssertionResult EveryCellPlain() {
        for (int b = 1; b <= 9; ++b)
            for (int s = 1; s <= 9; ++s)
                if (auto ok = CellShows(b, s, ExpectedCell(Cell(b, s))); !ok) return ok << " in " << b << "," << s;
        return testing::AssertionSuccess();
    }
    // Where the empty cells of the puzzle are, row by row.
    std::vector<TBoxSlot> OpenCells() {
        std::vector<TBoxSlot> cells;
        for (int row = 1; row <= 9; ++row)
            for (int col = 1; col <= 9; ++col) {
                TBoxSlot at = BoxSlotFromRowCol(row, col);
                if (Cell(at.Box, at.Slot).State == TCellState::Open) cells.push_back(at);
            }
        return cells;
    }
};

// Shift with a digit of either row takes a note; the notes stand small in
// their places, go under a placed digit and come back when it goes.
TEST_F(PlayerToolsWindowTest, Notes_by_keys_show_small_in_their_places_under_a_digit_they_hide) {
    StartTable1();
    Keys({VK_RIGHT, VK_RIGHT});  // the frame on box 1, slot 2
    Keys({'1', VK_NUMPAD0 + 5, '9'}, ssShift);
    const TNoteMask notes = NoteBit(1) | NoteBit(5) | NoteBit(9);
    EXPECT_EQ(form->Game.Notes().Of(1, 2), notes);
    Keys({'9'}, ssShift);
    Keys({VK_NUMPAD0 + 7}, ssShift);
    const TNoteMask later = NoteBit(1) | NoteBit(5) | NoteBit(7);
    EXPECT_EQ(form->Game.Notes().Of(1, 2), later);
    hb->ClickAt(*form, 250, 100);  // between the cells: the frame goes
    EXPECT_TRUE(CellShows(1, 2, ExpectedCell(Cell(1, 2), later)));

    Keys({VK_RIGHT, '4'});  // the frame shows where it was, and takes the 4
    hb->ClickAt(*form, 250, 100);
    EXPECT_TRUE(CellShows(1, 2, ExpectedCell(Cell(1, 2))));  // a blue 4, no notes
    // Shift with 0 still empties the cell; its notes are back.
    Keys({VK_RIGHT});
    Keys({'0'}, ssShift);
    EXPECT_EQ(Cell(1, 2).Value, 0);
    hb->ClickAt(*form, 250, 100);
    EXPECT_TRUE(CellShows(1, 2, ExpectedCell(Cell(1, 2), later)));
}

// Every point of a pad key, corner to corner, is that key; the frame around
// and the world beyond are none.
TEST(NoteLayout, Each_pad_key_answers_for_every_point_of_it) {
    for (int d = 1; d <= 9; ++d) {
        const TRect key = TNoteLayout::PadKey(d);
        for (const auto& [x, y] : {std::pair{key.Left, key.Top}, {key.Right - 1, key.Bottom - 1}})
            EXPECT_EQ(TNoteLayout::PadKeyAt(x, y), d) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{0, 0}, {kPad - 1, kPad / 2}, {kPad / 2, kPad - 1}, {-1, 10}, {kPad, 10}})
        EXPECT_EQ(TNoteLayout::PadKeyAt(x, y), 0) << x << "," << y;
}

// A middle click or a left click with Ctrl opens the pad over an empty
// cell; its keys toggle the notes, and a click elsewhere or Escape only
// closes it.
TEST_F(PlayerToolsWindowTest, The_note_pad_toggles_notes_and_any_other_click_or_Escape_closes_it) {
    StartTable1();
    const TGameAssets& a = SharedAssets();
    hb->ClickAt(*form, Middle(1, 2).X, Middle(1, 2).Y, TMouseButton::mbMiddle);
    ASSERT_TRUE(form->Tools.PadOpen());
    const TRect pad = Pad().PadRect();
    EXPECT_TRUE(pad.Contains(Middle(1, 2)));
    EXPECT_TRUE(Copied(form->BackBuffer(), pad, a.NotePad, 0, 0));  // every key up

    for (const int d : {1, 3, 8, 3, 9}) ClickPadKey(d);
    const TNoteMask noted = NoteBit(1) | NoteBit(8) | NoteBit(9);
    EXPECT_EQ(form->Game.Notes().Of(1, 2), noted);
    // A noted digit's key shows down, the others up.
    for (int d = 1; d <= 9; ++d) {
        const TRect key = TNoteLayout::PadKey(d);
        const int down = noted & NoteBit(d) ? kPad : 0;
        EXPECT_TRUE(Copied(form->BackBuffer(), key.Offset(pad.Left, pad.Top), a.NotePad, down + key.Left, key.Top))
            << d;
    }
    hb->Advance(1000);
    hb->ClickAt(*form, pad.Left + 1, pad.Top + 1);  // the pad's frame: nothing
    EXPECT_TRUE(form->Tools.PadOpen());

    // A click on another cell closes the pad and changes nothing there.
    const TBoxSlot other = OpenCells()[1];
    hb->ClickAt(*form, Middle(other.Box, other.Slot).X, Middle(other.Box, other.Slot).Y);
    EXPECT_FALSE(form->Tools.PadOpen());
    EXPECT_EQ(Cell(other.Box, other.Slot).Value, 0);
    EXPECT_TRUE(CellShows(1, 2, ExpectedCell(Cell(1, 2), noted)));

    // Ctrl with the left button, and the second press of a double click is
    // no click on the key under it. Escape closes without a question.
    hb->Advance(1000);
    CtrlClick(Middle(1, 2));
    CtrlClick(Middle(1, 2));
    ASSERT_TRUE(form->Tools.PadOpen());
    EXPECT_EQ(form->Game.Notes().Of(1, 2), noted);
    Keys({VK_SHIFT, VK_CONTROL, VK_MENU});  // a modifier alone leaves the pad up
    EXPECT_TRUE(form->Tools.PadOpen());
    Keys({VK_ESCAPE});
    EXPECT_FALSE(form->Tools.PadOpen());
    EXPECT_TRUE(hb->MessageBoxesAsked.empty());
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(CellShows(1, 2, ExpectedCell(Cell(1, 2), noted)));

    // No pad over a given or a cell holding a digit; Ctrl+left counts no digit.
    hb->Advance(1000);
    hb->ClickAt(*form, Middle(1, 1).X, Middle(1, 1).Y, TMouseButton::mbMiddle);
    CtrlClick(Middle(1, 1));
    form->Game.Enter(other.Box, other.Slot, 6);
    hb->Advance(1000);
    CtrlClick(Middle(other.Box, other.Slot));
    EXPECT_FALSE(form->Tools.PadOpen());
    EXPECT_EQ(Cell(other.Box, other.Slot).Value, 6);
}

// With the cursor over a digit, the other cells holding it are tinted on
// their ground and keep the ink of their digit (green, blue or red); with
// the cursor hidden the board is as it always was.
// On a board whose ground is the empty cell's all over, the tint fills the
// cell and goes no further.
TEST(TintCell, Tints_the_cells_ground_whole_and_nothing_beside_it) {
    // Half way to red, each channel on its own, odd values and even.
    const std::pair<TPixel, TPixel> grounds[] = {{0x202020, 0x8F1010}, {0x658FC9, 0xB24865}};
    for (const auto& [ground, tinted] : grounds) {
        TBitmap board(kCell + 20, kCell + 20), blank(kCell, kCell);
        board.Fill(ground);
        blank.Fill(ground);
        TintCell(board, {10, 10}, blank, RGB(255, 0, 0), 50);
        EXPECT_EQ(test::InkBox(board, ground), Bounds(10, 10, kCell, kCell)) << std::hex << ground;
        EXPECT_TRUE(test::FilledWithPixel(board, Bounds(10, 10, kCell, kCell), tinted)) << std::hex << ground;
    }
}

TEST_F(PlayerToolsWindowTest, The_same_digits_are_tinted_under_the_cursor_and_mouse_play_looks_as_before) {
    StartTable1();
    const TBoardCell given = Cell(1, 1);
    form->Game.Enter(1, 2, given.Value);  // a blue repeat of the given
    form->Bt_CheckClick(nullptr);         // now red, with the given
    ASSERT_EQ(Cell(1, 2).State, TCellState::OpenMarked);
    hb->Flush();
    EXPECT_TRUE(EveryCellPlain());

    Keys({VK_DOWN});  // the frame on the given, box 1 slot 1
    std::vector<TBoxSlot> same, others;
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 9; ++s)
            if (TBoxSlot{b, s} != TBoxSlot{1, 1}) (Cell(b, s).Value == given.Value ? same : others).push_back({b, s});
    ASSERT_GE(same.size(), 3u);
    for (TBoxSlot c : others) EXPECT_TRUE(CellShows(c.Box, c.Slot, ExpectedCell(Cell(c.Box, c.Slot))));
    const TBitmap& ground = SharedAssets().Cell;
    for (TBoxSlot c : same) {
        SCOPED_TRACE(testing::Message() << c.Box << "," << c.Slot);
        const TBitmap stamp = ExpectedCell(Cell(c.Box, c.Slot));
        const TPoint o = TForm1::CellOrigin(c.Box, c.Slot);
        int ink = 0, tinted = 0;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                const TPixel want = stamp.Pixel(x, y), got = form->BackBuffer().Pixel(o.X + x, o.Y + y);
                if (want == ground.Pixel(x, y)) {
                    // The ground: warmer, red up and blue not.
                    tinted += ((got >> 16) & 0xFF) > ((want >> 16) & 0xFF) && (got & 0xFF) <= (want & 0xFF) + 2;
                } else if (Distance(want, ground.Pixel(x, y)) > 60) {
                    // The heart of the digit keeps its colour.
                    ++ink;
                    ASSERT_EQ(got, want) << "at " << x << "," << y;
                }
            }
        EXPECT_GT(ink, 100);
        EXPECT_GT(tinted, 1000);
    }

    // On an empty cell the cursor tints nothing.
    const TBoxSlot empty = OpenCells()[1];
    ASSERT_EQ(Cell(empty.Box, empty.Slot).Value, 0);
    const TRowCol to = RowColFromBoxSlot(empty.Box, empty.Slot);
    for (int i = 1; i < to.Row; ++i) Keys({VK_DOWN});
    for (int i = 1; i < to.Col; ++i) Keys({VK_RIGHT});
    ASSERT_EQ(form->Keyboard.CursorCell().Row, to.Row);
    ASSERT_EQ(form->Keyboard.CursorCell().Col, to.Col);
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 9; ++s)
            if (TBoxSlot{b, s} != empty) {
                EXPECT_TRUE(CellShows(b, s, ExpectedCell(Cell(b, s)))) << b << "," << s;
            }
    // The first digit and the last are tinted as the others.
    for (int digit : {1, 9}) {
        form->Game.Enter(empty.Box, empty.Slot, digit);
        EXPECT_EQ(form->Keyboard.FramedDigit(), digit);
    }
    form->Game.Enter(empty.Box, empty.Slot, 0);

    // The mouse hides the cursor, and the board is the plain one again.
    hb->ClickAt(*form, 250, 100);
    EXPECT_TRUE(EveryCellPlain());
}

// P covers the board with the word, stops the clock and leaves only NEW
// GAME working; P again or a click on the panel goes on.
TEST_F(PlayerToolsWindowTest, Pause_covers_the_board_stops_the_clock_and_leaves_only_new_game) {
    StartTable1();
    hb->Advance(1000);
    Keys({'P'});
    ASSERT_TRUE(form->Game.Paused());
    TPanel* panel = form->Tools.PausePanel;
    ASSERT_TRUE(panel->Visible());
    for (int b : {1, 5, 9}) {
        const TPoint o = TForm1::CellOrigin(b, 1);
        EXPECT_TRUE(FilledWith(form->BackBuffer(), Bounds(o.X, o.Y, kCell, kCell), panel->Color()));
    }
    // The word, rendered like the captions, in the middle of the panel.
    TImage* word = form->Tools.PauseLabel;
    auto* probe = new TImage(form);
    form->RenderLabel(probe, "Paused");
    EXPECT_TRUE(test::SamePixels(word->Picture(), probe->Picture()));
    EXPECT_EQ(word->Left(), (panel->Width() - word->Width()) / 2);
    EXPECT_EQ(word->Top(), (panel->Height() - word->Picture().Height()) / 2);
    EXPECT_TRUE(
        test::Shows(form->BackBuffer(), panel->Left() + word->Left(), panel->Top() + word->Top(), word->Picture()));
    EXPECT_STREQ(GameText(TGameText::Paused, TLanguage::Italian), "In pausa");

    const int elapsed = form->Game.ElapsedTenths();
    const TBitmap clock = form->ImageSecondi->Picture();
    hb->Advance(3000);
    hb->ClickAt(*form, 904 + 38, 248 + 16);  // CHECK
    hb->ClickAt(*form, 904 + 38, 288 + 16);  // HINT
    Keys({'C', 'H', VK_RIGHT, '5'});
    Keys({'Z'}, ssCtrl);
    EXPECT_EQ(form->Game.ElapsedTenths(), elapsed);
    EXPECT_TRUE(test::SamePixels(form->ImageSecondi->Picture(), clock));
    EXPECT_EQ(form->Game.ChecksLeft(), 3);
    EXPECT_EQ(form->Game.HintsLeft(), 3);
    EXPECT_FALSE(form->Keyboard.CursorShown());

    Keys({'P'});
    EXPECT_FALSE(panel->Visible());
    hb->Advance(1000);
    EXPECT_EQ(form->Game.ElapsedTenths(), elapsed + 10);

    // A click on the panel goes on; it does not reach the cell beneath.
    Keys({'P'});
    hb->ClickAt(*form, Middle(1, 2).X, Middle(1, 2).Y);
    EXPECT_FALSE(form->Game.Paused());
    EXPECT_FALSE(panel->Visible());
    EXPECT_EQ(Cell(1, 2).Value, 0);

    // Escape asks as always; NEW GAME leaves the paused game, its time the
    // time played.
    Keys({'P'});
    hb->MessageBoxAnswers = {IDNO, IDYES};
    Keys({VK_ESCAPE});
    EXPECT_EQ(hb->MessageBoxesAsked.size(), 1u);
    EXPECT_TRUE(form->Game.Paused());
    hb->Advance(5000);
    hb->ClickAt(*form, 716 + 100, 96 + 20);
    EXPECT_EQ(hb->MessageBoxesAsked.size(), 2u);
    EXPECT_FALSE(panel->Visible());
    EXPECT_TRUE(form->Panel1->Visible());
    EXPECT_EQ(ScoreFile(), "KIM         ,0,1,0000001,00:00:02:00,3\r\n");
}

// Ctrl+Z takes back the player's last change, Ctrl+Y and Ctrl+Shift+Z make
// it again; a run of clicks on a cell is one change.
TEST_F(PlayerToolsWindowTest, Undo_and_redo_keys_take_back_clicks_keys_and_notes) {
    StartTable1();
    Keys({'Z'}, ssCtrl);  // nothing to take back
    const TPoint m = Middle(1, 2);
    for (int i = 0; i < 3; ++i) hb->ClickAt(*form, m.X, m.Y);
    hb->ClickAt(*form, m.X, m.Y, TMouseButton::mbRight);
    ASSERT_EQ(Cell(1, 2).Value, 2);
    Keys({VK_RIGHT, VK_RIGHT, '7'});
    // Row 2, column 5: an empty cell of table 1.
    Keys({VK_DOWN, VK_RIGHT, VK_RIGHT, VK_RIGHT});
    const TBoxSlot noted = BoxSlotFromRowCol(2, 5);
    ASSERT_EQ(Cell(noted.Box, noted.Slot).Value, 0);
    Keys({'5'}, ssShift);
    ASSERT_EQ(form->Game.Notes().Of(noted.Box, noted.Slot), NoteBit(5));
    Keys({'Z'}, ssCtrl);
    EXPECT_EQ(form->Game.Notes().Of(noted.Box, noted.Slot), 0);
    Keys({'Z'}, ssCtrl);
    EXPECT_EQ(Cell(1, 2).Value, 2);
    Keys({'Z'}, ssCtrl);
    EXPECT_EQ(Cell(1, 2).Value, 0);
    EXPECT_EQ(form->Game.ConflictCount(), 0);
    Keys({'Y'}, ssCtrl);
    EXPECT_EQ(Cell(1, 2).Value, 2);
    Keys({'Z'}, ssCtrl | ssShift);
    EXPECT_EQ(Cell(1, 2).Value, 7);
    EXPECT_EQ(form->Game.Notes().Of(noted.Box, noted.Slot), 0);
    hb->ClickAt(*form, 250, 100);
    EXPECT_TRUE(CellShows(1, 2, ExpectedCell(Cell(1, 2))));
    EXPECT_TRUE(CellShows(noted.Box, noted.Slot, ExpectedCell(Cell(noted.Box, noted.Slot))));
}

// The whole window looks as kept at each turn of a game: the first screen,
// play with the cursor, a digit, its twins tinted and notes, the note pad,
// the pause, the question before leaving a game, and the new-game panel.
TEST_F(PlayerToolsWindowTest, The_window_looks_as_kept_through_a_game) {
    StartGameWindow();
    hb->Advance(1000);
    EXPECT_TRUE(test::LooksAsKept(form->BackBuffer(), "game-first-screen"));
    form->Game.TakeOver("KIM", "1", "1");
    hb->Advance(3500);
    ASSERT_TRUE(form->Game.Running());
    const std::vector<TBoxSlot> open = OpenCells();
    Keys({VK_RIGHT, VK_RIGHT, '1'});  // box 1, slot 2 takes a 1: the given 1s are its twins
    const TPoint second = Middle(open[1].Box, open[1].Slot);
    hb->ClickAt(*form, second.X, second.Y);
    hb->ClickAt(*form, second.X, second.Y);
    Keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_LEFT});  // shown again where it was, then down to box 1, slot 7
    Keys({'2', '6', '7'}, ssShift);
    Keys({VK_UP, VK_UP, VK_RIGHT});  // back on the 1: its twins tinted
    hb->Advance(2000);
    EXPECT_TRUE(test::LooksAsKept(form->BackBuffer(), "game-playing"));
    const TPoint fourth = Middle(open[3].Box, open[3].Slot);
    hb->ClickAt(*form, fourth.X, fourth.Y, TMouseButton::mbMiddle);
    ASSERT_TRUE(form->Tools.PadOpen());
    EXPECT_TRUE(test::LooksAsKept(form->BackBuffer(), "game-note-pad"));
    Keys({VK_ESCAPE});
    Keys({'P'});
    EXPECT_TRUE(test::LooksAsKept(form->BackBuffer(), "game-paused"));
    Keys({'P'});
    hb->LeaveBoxesOpen = true;
    Keys({'N'});
    TMessageForm* box = hb->OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(test::LooksAsKept(box->BackBuffer(), "game-leave-question"));
    hb->KeyHit(*box, 'Y');
    ASSERT_TRUE(form->Panel1->Visible());
    hb->Advance(1000);
    EXPECT_TRUE(test::LooksAsKept(form->BackBuffer(), "game-new-game-panel"));
}
