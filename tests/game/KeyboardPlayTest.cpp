// SPDX-License-Identifier: MIT
#include <initializer_list>
#include <vector>

#include "GameFixture.h"
#include "components/KelEditorGraph.h"
#include "components/KelSudoku.h"
#include "game/NoteLayout.h"
#include "support/Pixels.h"

using namespace qv;
using test::CountPixels;
using test::FilledWithPixel;

namespace {

// Table 1, level 1: box 1 slot 1 is a given 1, slot 2 an open cell whose
// solution is 4; column 2 holds a given 1 further down.
constexpr int kGivenOne = 1;
constexpr int kSolutionOfSlot2 = 4;

const TPixel kCursor = ColorToPixel(TKeyboardPlay::kCursorColour);
constexpr int kCell = KelSudoku::CellSize;
constexpr int kIn = TKeyboardPlay::kCursorInset;
constexpr int kRing = TKeyboardPlay::kCursorWidth;

// How many pixels the frame has: three nested one-pixel outlines.
constexpr int RingPixels() {
    int n = 0;
    for (int i = kIn; i < kIn + kRing; ++i) n += 4 * (kCell - 2 * i) - 4;
    return n;
}

// The cell's stamp as the strips give it: the area `r` of the cell at `at`
// on the board shows the strip's cell for its state and value, with the
// notes of an empty cell from the notes' strip.
testing::AssertionResult ShowsStamp(const TBitmap& board, TPoint at, const TRect& r, const TBoardCell& cell,
                                    TNoteMask notes = 0) {
    const TGameAssets& a = SharedAssets();
    const TBitmap* strip = &a.Cell;
    if (cell.Value >= 1 && cell.Value <= 9) {
        if (cell.State == TCellState::Given) strip = &a.DigitsGreen;
        if (cell.State == TCellState::Open) strip = &a.DigitsBlue;
        if (cell.State == TCellState::GivenMarked || cell.State == TCellState::OpenMarked) strip = &a.DigitsRed;
    }
    const int column = strip == &a.Cell ? 0 : kCell * (cell.Value - 1);
    TBitmap expected(kCell, kCell);
    expected.Canvas().CopyRect({0, 0, kCell, kCell}, *strip, Bounds(column, 0, kCell, kCell));
    for (int d = 1; d <= 9; ++d)
        if (cell.Value == 0 && (notes & NoteBit(d)))
            expected.Canvas().CopyRect(TNoteLayout::CellArea(d), a.Notes,
                                       TNoteLayout::CellArea(d).Offset(kCell * (d - 1), 0));
    return test::Copied(board, r.Offset(at.X, at.Y), expected, r.Left, r.Top);
}

}  // namespace

class KeyboardPlayTest : public GameFixture {
protected:
    // A fresh game of table 1, level 1, through the panel's OK and the
    // countdown, as a player starts one.
    void StartTable1() {
        if (!form) StartGameWindow();
        if (form->Panel1->Visible()) form->OkNewClick(nullptr);
        form->Game.SetRunning(false);
        form->Game.TakeOver("KIM", "1", "1");
        hb->Advance(3500);
        ASSERT_TRUE(form->Game.Running());
        ASSERT_EQ(form->Game.Board()[1][1].Value, kGivenOne);
        ASSERT_EQ(form->Game.Board()[1][2].State, TCellState::Open);
    }
    void Keys(std::initializer_list<int> keys, TShiftState shift = 0) {
        for (int k : keys) hb->KeyHit(*form, k, shift);
    }
    const TBitmap& BoardPicture() { return form->Image1->Picture(); }
    const TBoardCell& CellAt(int row, int col) {
        TBoxSlot at = BoxSlotFromRowCol(row, col);
        return form->Game.Board()[at.Box][at.Slot];
    }

    // The frame stands in the cell at (row, col) and nowhere else; in the
    // window's picture as well as the board's.
    testing::AssertionResult CursorAt(int row, int col) {
        if (!form->Keyboard.CursorShown()) return testing::AssertionFailure() << "the cursor is hidden";
        if (form->Keyboard.CursorCell() != TRowCol{row, col})
            return testing::AssertionFailure()
                   << "the cursor is at " << form->Keyboard.CursorCell().Row << "," << form->Keyboard.CursorCell().Col;
        TBoxSlot at = BoxSlotFromRowCol(row, col);
        TPoint p = TForm1::CellOrigin(at.Box, at.Slot);
        for (int i = kIn; i < kIn + kRing; ++i) {
            const int l = p.X + i, t = p.Y + i, r = p.X + kCell - i, b = p.Y + kCell - i;
            for (const TRect& side :
                 {TRect{l, t, r, t + 1}, TRect{l, b - 1, r, b}, TRect{l, t, l + 1, b}, TRect{r - 1, t, r, b}})
                if (auto ok = FilledWithPixel(form->BackBuffer(), side, kCursor); !ok) return ok;
        }
        // Inside and outside the frame the cell is as stamped.
        const TBoardCell& cell = form->Game.Board()[at.Box][at.Slot];
        const TNoteMask notes = form->Game.Notes().Of(at.Box, at.Slot);
        if (auto ok = ShowsStamp(BoardPicture(), p,
                                 {kIn + kRing, kIn + kRing, kCell - kIn - kRing, kCell - kIn - kRing}, cell, notes);
            !ok)
            return ok << " inside the frame";
        if (auto ok = ShowsStamp(BoardPicture(), p, {0, 0, kCell, kIn}, cell, notes); !ok)
            return ok << " above the frame";
        if (int n = CountPixels(BoardPicture(), kCursor); n != RingPixels())
            return testing::AssertionFailure() << n << " pixels of the cursor's colour, not " << RingPixels();
        return testing::AssertionSuccess();
    }
    testing::AssertionResult NoCursor() {
        if (int n = CountPixels(BoardPicture(), kCursor); n != 0)
            return testing::AssertionFailure() << n << " pixels of the cursor's colour on the board";
        if (form->Keyboard.CursorShown()) return testing::AssertionFailure() << "the cursor counts as shown";
        return testing::AssertionSuccess();
    }
};

// No digit, mark or show paints the cursor's colour, so the frame can be told
// from every cell state, and the board around the cells has none of it.
TEST_F(KeyboardPlayTest, The_cursor_colour_appears_in_no_cell_strip_and_nowhere_on_the_board) {
    const TGameAssets& a = SharedAssets();
    for (const TBitmap* strip : {&a.Cell, &a.DigitsGreen, &a.DigitsBlue, &a.DigitsRed, &a.Board})
        EXPECT_EQ(CountPixels(*strip, kCursor), 0);
}

// Each row: keys pressed in a fresh game, then where the cursor is (0, 0 for
// hidden) and what box 1 holds in its first two slots.
TEST_F(KeyboardPlayTest, Keys_move_the_cursor_and_write_into_the_players_cells) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        TShiftState shift;
        int row, col;
        int slot1, slot2;
    } cases[] = {
        {"no key, no cursor", {}, 0, 0, 0, kGivenOne, 0},
        {"the first arrow shows the cursor at the top-left", {VK_RIGHT}, 0, 1, 1, kGivenOne, 0},
        {"arrows move one cell", {VK_DOWN, VK_RIGHT, VK_DOWN, VK_RIGHT}, 0, 2, 3, kGivenOne, 0},
        {"and back one cell", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RIGHT, VK_UP, VK_LEFT}, 0, 2, 2, kGivenOne, 0},
        {"the top and left edges hold", {VK_UP, VK_UP, VK_LEFT, VK_LEFT}, 0, 1, 1, kGivenOne, 0},
        {"the bottom and right edges hold",
         {VK_DOWN,  VK_DOWN,  VK_DOWN,  VK_DOWN,  VK_DOWN,  VK_DOWN,  VK_DOWN,  VK_DOWN,  VK_DOWN,  VK_DOWN,
          VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT},
         0,
         9,
         9,
         kGivenOne,
         0},
        {"a digit of the main row", {VK_RIGHT, VK_RIGHT, '4'}, 0, 1, 2, kGivenOne, 4},
        {"a digit of the keypad", {VK_RIGHT, VK_RIGHT, VK_NUMPAD0 + 7}, 0, 1, 2, kGivenOne, 7},
        // Shift with a digit takes a note: the cell stays empty (see the
        // notes' own tests).
        {"a digit with Shift", {VK_RIGHT, VK_RIGHT, '9'}, ssShift, 1, 2, kGivenOne, 0},
        {"0 empties", {VK_RIGHT, VK_RIGHT, '4', '0'}, 0, 1, 2, kGivenOne, 0},
        {"keypad 0 empties", {VK_RIGHT, VK_RIGHT, '4', VK_NUMPAD0}, 0, 1, 2, kGivenOne, 0},
        {"Delete empties", {VK_RIGHT, VK_RIGHT, '4', VK_DELETE}, 0, 1, 2, kGivenOne, 0},
        {"Backspace empties", {VK_RIGHT, VK_RIGHT, '4', VK_BACK}, 0, 1, 2, kGivenOne, 0},
        {"a given does not change", {VK_RIGHT, '5', VK_DELETE}, 0, 1, 1, kGivenOne, 0},
        {"a hidden cursor takes no digit", {'4', VK_NUMPAD0 + 4}, 0, 0, 0, kGivenOne, 0},
        {"Ctrl keeps its digits to itself", {VK_RIGHT, VK_RIGHT, '4'}, ssCtrl, 1, 2, kGivenOne, 0},
        {"Alt keeps its digits to itself", {VK_RIGHT, VK_RIGHT, '4'}, ssAlt, 1, 2, kGivenOne, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartTable1();
        ASSERT_TRUE(NoCursor());
        // The shift state goes with the last key only.
        for (std::size_t i = 0; i < c.keys.size(); ++i)
            hb->KeyHit(*form, c.keys[i], i + 1 == c.keys.size() ? c.shift : 0);
        EXPECT_EQ(form->Game.Board()[1][1].Value, c.slot1);
        EXPECT_EQ(form->Game.Board()[1][2].Value, c.slot2);
        if (c.row)
            EXPECT_TRUE(CursorAt(c.row, c.col));
        else
            EXPECT_TRUE(NoCursor());
    }
}

// A digit typed is a click that reached it: the conflicts are counted, the
// red marks of a check go, and the frame stays over every state of a cell.
TEST_F(KeyboardPlayTest, A_typed_digit_recounts_the_conflicts_and_the_frame_shows_over_every_cell_state) {
    StartTable1();
    Keys({VK_RIGHT, VK_RIGHT});
    ASSERT_TRUE(CursorAt(1, 2));  // over an empty open cell
    Keys({'0' + kGivenOne});      // repeats the given in its box, row and column
    EXPECT_EQ(form->Game.ConflictCount(), 5);
    EXPECT_TRUE(CursorAt(1, 2));  // over a blue digit
    Keys({'C'});
    ASSERT_EQ(CellAt(1, 2).State, TCellState::OpenMarked);
    EXPECT_TRUE(CursorAt(1, 2));  // over a red-marked open cell
    Keys({VK_LEFT});
    ASSERT_EQ(CellAt(1, 1).State, TCellState::GivenMarked);
    EXPECT_TRUE(CursorAt(1, 1));  // over a red-marked given
    Keys({VK_DOWN});
    ASSERT_EQ(CellAt(2, 1).State, TCellState::Given);
    EXPECT_TRUE(CursorAt(2, 1));  // over a given
    // A digit on a given changes nothing, not even the marks.
    Keys({'5'});
    EXPECT_EQ(CellAt(1, 2).State, TCellState::OpenMarked);
    // The right digit: the marks go, nothing conflicts.
    Keys({VK_UP, VK_RIGHT, '0' + kSolutionOfSlot2});
    EXPECT_EQ(CellAt(1, 2).State, TCellState::Open);
    EXPECT_EQ(CellAt(1, 1).State, TCellState::Given);
    EXPECT_EQ(form->Game.ConflictCount(), 0);
    EXPECT_TRUE(CursorAt(1, 2));
}

TEST_F(KeyboardPlayTest, A_click_on_the_board_hides_the_cursor_and_the_next_arrow_shows_it_where_it_was) {
    StartTable1();
    Keys({VK_RIGHT, VK_DOWN, VK_DOWN});
    ASSERT_TRUE(CursorAt(3, 1));
    ASSERT_EQ(CellAt(3, 1).State, TCellState::Open);
    ClickCell(1, 2);  // a click on another cell acts there, as ever
    EXPECT_EQ(form->Game.Board()[1][2].Value, 1);
    EXPECT_TRUE(NoCursor());
    Keys({'7'});  // a hidden cursor takes no digit
    EXPECT_EQ(CellAt(3, 1).Value, 0);
    Keys({VK_RIGHT});
    EXPECT_TRUE(CursorAt(3, 1));
    // Any button, between the cells too.
    hb->ClickAt(*form, 250, 100, TMouseButton::mbMiddle);
    EXPECT_TRUE(NoCursor());
    Keys({VK_UP});
    EXPECT_TRUE(CursorAt(3, 1));
}

// The cursor is part of a game only: not before it, not during the
// countdown, not over the colour show, and each game starts it afresh.
TEST_F(KeyboardPlayTest, The_cursor_lives_from_the_countdowns_end_to_the_win) {
    StartGameWindow();
    Keys({VK_RIGHT, VK_DOWN});
    EXPECT_TRUE(NoCursor());
    form->Game.TakeOver("KIM", "1", "1");
    hb->Advance(1000);
    Keys({VK_RIGHT, VK_DOWN});
    EXPECT_TRUE(NoCursor());
    hb->Advance(2500);
    ASSERT_TRUE(form->Game.Running());
    Keys({VK_RIGHT});
    EXPECT_TRUE(CursorAt(1, 1));

    // The whole board by keys, row by row, every cell given or not.
    for (int row = 1; row <= 9; ++row) {
        for (int col = 1; col <= 9; ++col) {
            TBoxSlot at = BoxSlotFromRowCol(row, col);
            Keys({form->Game.Puzzle().SolutionDigits[at.Box][at.Slot - 1]});
            if (col < 9) Keys({VK_RIGHT});
        }
        Keys({VK_DOWN, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT});
    }
    EXPECT_TRUE(CursorAt(9, 1));
    hb->Advance(100);  // the tick that finds the board solved
    EXPECT_FALSE(form->Game.Running());
    EXPECT_EQ(ScoreFile(), "KIM         ,1,1,0000001,00:00:00:01,3\r\n");
    EXPECT_TRUE(NoCursor());
    Keys({VK_RIGHT, '5'});
    EXPECT_TRUE(NoCursor());
    hb->Advance(8600);

    // The next game: the first arrow shows it at the top-left again.
    StartTable1();
    Keys({VK_DOWN});
    EXPECT_TRUE(CursorAt(1, 1));
}

// C, H and N do what a click on CHECK, HINT and NEW GAME does, with the same
// question and the same cost: the same game after either.
TEST_F(KeyboardPlayTest, Letters_act_as_the_clicks_on_their_buttons) {
    struct Outcome {
        int Checks, Hints, Elapsed, Conflicts;
        std::vector<TBoardCell> Cells;
        size_t Asked;
        std::string Stored;
        bool Panel, Running;
    };
    auto outcome = [&](size_t scoresBefore) {
        Outcome o{form->Game.ChecksLeft(),
                  form->Game.HintsLeft(),
                  form->Game.ElapsedTenths(),
                  form->Game.ConflictCount(),
                  {},
                  hb->MessageBoxesAsked.size(),
                  ScoreFile().substr(scoresBefore),
                  form->Panel1->Visible(),
                  form->Game.Running()};
        for (int b = 1; b <= 9; ++b)
            for (int s = 1; s <= 9; ++s) o.Cells.push_back(form->Game.Board()[b][s]);
        return o;
    };
    struct Case {
        int key;
        TPoint button;
        std::vector<int> answers;
    } cases[] = {
        {'C', {904 + 38, 248 + 16}, {}},
        {'H', {904 + 38, 288 + 16}, {}},
        {'N', {716 + 100, 96 + 20}, {IDNO}},
        {'N', {716 + 100, 96 + 20}, {IDYES}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.key));
        Outcome after[2];
        for (int byKey = 0; byKey < 2; ++byKey) {
            StartTable1();
            form->Game.Enter(1, 2, kGivenOne);  // something for the check to find
            hb->MessageBoxesAsked.clear();
            hb->MessageBoxAnswers.assign(c.answers.begin(), c.answers.end());
            const size_t scoresBefore = ScoreFile().size();
            if (byKey)
                Keys({c.key});
            else
                hb->ClickAt(*form, c.button.X, c.button.Y);
            after[byKey] = outcome(scoresBefore);
        }
        const Outcome &click = after[0], &key = after[1];
        EXPECT_EQ(key.Checks, click.Checks);
        EXPECT_EQ(key.Hints, click.Hints);
        EXPECT_EQ(key.Elapsed, click.Elapsed);
        EXPECT_EQ(key.Conflicts, click.Conflicts);
        for (size_t i = 0; i < key.Cells.size(); ++i) {
            EXPECT_EQ(key.Cells[i].State, click.Cells[i].State) << i;
            EXPECT_EQ(key.Cells[i].Value, click.Cells[i].Value) << i;
        }
        EXPECT_EQ(key.Asked, c.answers.size());
        EXPECT_EQ(key.Asked, click.Asked);
        EXPECT_EQ(key.Stored, click.Stored);
        EXPECT_EQ(key.Panel, click.Panel);
        EXPECT_EQ(key.Running, click.Running);
    }
    EXPECT_TRUE(form->Panel1->Visible());  // the last case left the game for the panel
}

// With Ctrl or Alt the letters are left to the desktop.
TEST_F(KeyboardPlayTest, Letters_with_Ctrl_or_Alt_do_nothing) {
    StartTable1();
    for (TShiftState shift : {TShiftState{ssCtrl}, TShiftState{ssAlt}})
        for (int key : {'C', 'H', 'N'}) hb->KeyHit(*form, key, shift);
    EXPECT_EQ(form->Game.ChecksLeft(), 3);
    EXPECT_EQ(form->Game.HintsLeft(), 3);
    EXPECT_TRUE(hb->MessageBoxesAsked.empty());
    EXPECT_FALSE(form->Panel1->Visible());
}

class KeyboardPanelTest : public KeyboardPlayTest {
protected:
    KelEditorGraph* Fields(int i) {
        KelEditorGraph* fields[] = {form->NomeGiocatore, form->NumeroTabella, form->NumeroLivello};
        return fields[i];
    }
    // Which of name, table and level is being edited, as a string of 0s and 1s.
    std::string Editing() {
        std::string s;
        for (int i = 0; i < 3; ++i) s += Fields(i)->Editing() ? '1' : '0';
        return s;
    }
    void Erase(int n) {
        for (int i = 0; i < n; ++i) hb->KeyHit(*form, VK_BACK);
    }
};

// N opens the panel with the name taking the typing; Tab and Shift+Tab go
// round name, table and level; Return is OK.
TEST_F(KeyboardPanelTest, A_new_game_by_keys_alone) {
    StartGameWindow();
    form->Game.SetPlayerName("ANNA");
    hb->Time = {10, 20, 30, 50};  // the panel proposes table 300000
    Keys({'N'});
    ASSERT_TRUE(form->Panel1->Visible());
    EXPECT_TRUE(hb->MessageBoxesAsked.empty());  // no game to leave
    EXPECT_EQ(Editing(), "100");
    Erase(2);
    hb->TypeText(*form, "ton");
    EXPECT_EQ(form->NomeGiocatore->Caption(), "ANTON");
    Keys({VK_TAB});
    EXPECT_EQ(Editing(), "010");
    Erase(4);
    Keys({VK_NUMPAD0 + 4, '2'});  // the keypad types digits into a field the keys opened
    EXPECT_EQ(form->NumeroTabella->Caption(), "3042");
    Keys({VK_TAB});
    EXPECT_EQ(Editing(), "001");
    Erase(1);
    hb->TypeText(*form, "3");
    Keys({VK_TAB});
    EXPECT_EQ(Editing(), "100");
    Keys({VK_TAB}, ssShift);
    EXPECT_EQ(Editing(), "001");
    Keys({VK_TAB}, ssShift);
    EXPECT_EQ(Editing(), "010");
    Keys({VK_RETURN});
    EXPECT_FALSE(form->Panel1->Visible());
    EXPECT_EQ(Editing(), "000");
    EXPECT_EQ(form->Game.PlayerName(), "ANTON");
    EXPECT_EQ(form->Game.TableNumber(), 3042);
    EXPECT_EQ(form->Game.Level(), 3);
    EXPECT_EQ(form->Game.StartCountdown(), TSudokuGame::kCountdownTenths);
    EXPECT_EQ(form->StatsName(), "zz");
}

// A panel the keys opened and the mouse closed opens by the mouse as ever:
// the field the keys had opened types no more.
TEST_F(KeyboardPanelTest, A_field_the_keys_opened_is_closed_when_the_panel_opens_again) {
    StartGameWindow();
    Keys({'N'});
    ASSERT_EQ(Editing(), "100");
    hb->ClickAt(*form, 32 + 576 + 38, 16 + 616 + 16);  // OK
    ASSERT_FALSE(form->Panel1->Visible());
    hb->Advance(4000);
    hb->MessageBoxAnswers = {IDYES};  // leave the game begun
    hb->ClickAt(*form, 716 + 100, 96 + 20);
    ASSERT_TRUE(form->Panel1->Visible());
    EXPECT_EQ(Editing(), "000");
    const std::string name = form->NomeGiocatore->Caption();
    hb->TypeText(*form, "x");
    EXPECT_EQ(form->NomeGiocatore->Caption(), name);
}

// A field the keys opened and a click then took keeps each key once.
TEST_F(KeyboardPanelTest, A_field_opened_by_keys_then_clicked_takes_each_key_once) {
    StartGameWindow();
    Keys({'N', VK_TAB});
    ASSERT_EQ(Editing(), "010");
    const TPoint table{32 + form->NumeroTabella->Left() + 10, 16 + form->NumeroTabella->Top() + 10};
    hb->MouseMove(*form, table.X, table.Y);
    hb->ClickAt(*form, table.X, table.Y);
    ASSERT_EQ(Editing(), "010");
    Erase(8);
    hb->TypeText(*form, "5");
    EXPECT_EQ(form->NumeroTabella->Caption(), "5");
    // The pointer leaving it ends its editing; Tab then starts from no field.
    hb->MouseMove(*form, 32 + 20, 16 + 600);
    ASSERT_EQ(Editing(), "000");
    Keys({VK_TAB});
    EXPECT_EQ(Editing(), "100");
}

// Opened with the mouse the panel looks and types as before: nothing is
// edited until a click or Tab. A field opened by a click keeps Return for
// ending its editing; then Return is OK.
TEST_F(KeyboardPanelTest, A_panel_opened_by_the_mouse_waits_for_a_click_or_Tab) {
    StartGameWindow();
    hb->ClickAt(*form, 716 + 100, 96 + 20);
    ASSERT_TRUE(form->Panel1->Visible());
    EXPECT_EQ(Editing(), "000");
    hb->TypeText(*form, "x");
    EXPECT_EQ(form->NomeGiocatore->Caption(), "");
    Keys({VK_TAB}, ssShift);
    EXPECT_EQ(Editing(), "001");
    hb->TypeText(*form, "4");
    EXPECT_EQ(form->NumeroLivello->Caption(), "14");

    TPoint name{32 + form->NomeGiocatore->Left() + 10, 16 + form->NomeGiocatore->Top() + 10};
    hb->MouseMove(*form, name.X, name.Y);
    hb->ClickAt(*form, name.X, name.Y);
    hb->TypeText(*form, "al");
    EXPECT_EQ(form->NomeGiocatore->Caption(), "AL");
    Keys({VK_RETURN});
    EXPECT_TRUE(form->Panel1->Visible());
    EXPECT_FALSE(form->NomeGiocatore->Editing());
    Keys({VK_RETURN});
    EXPECT_FALSE(form->Panel1->Visible());
    EXPECT_EQ(form->Game.PlayerName(), "AL");
    EXPECT_EQ(form->Game.Level(), 5);  // 14, held to 5

    // Opened by the mouse again, Tab goes to the first field as Shift+Tab
    // went to the last.
    hb->Advance(4000);
    hb->MessageBoxAnswers = {IDYES};
    hb->ClickAt(*form, 716 + 100, 96 + 20);
    ASSERT_TRUE(form->Panel1->Visible());
    ASSERT_EQ(Editing(), "000");
    Keys({VK_TAB});
    EXPECT_EQ(Editing(), "100");
}

// Escape keeps its meaning over the panel and over the board.
TEST_F(KeyboardPanelTest, Escape_still_leaves) {
    StartTable1();
    Keys({VK_RIGHT});
    hb->MessageBoxAnswers = {IDNO};
    Keys({VK_ESCAPE});
    EXPECT_EQ(hb->MessageBoxesAsked.size(), 1u);
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(CursorAt(1, 1));
    hb->MessageBoxAnswers = {IDYES};
    Keys({'N'});
    ASSERT_TRUE(form->Panel1->Visible());
    EXPECT_EQ(Editing(), "100");
    Keys({VK_ESCAPE});  // no game runs any more: the window closes
    EXPECT_FALSE(form->Visible());
}
