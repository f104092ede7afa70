// SPDX-License-Identifier: MIT
#include "GameFixture.h"
#include "components/KelSudoku.h"
#include "components/ScrollingList.h"
#include "support/TextStamp.h"

using namespace qv;
using namespace qv::test;

using PlayTest = GameFixture;

TEST_F(PlayTest, Hit_bands_are_open_intervals) {
    struct Case {
        int x, y, box, slot;
    } cases[] = {
        {52, 40, 0, 0},   {53, 34, 0, 0},  {53, 35, 1, 1},  {685, 667, 9, 9}, {685, 668, 0, 0},
        {250, 100, 0, 0}, {182, 40, 0, 0}, {183, 40, 1, 3}, {686, 600, 0, 0}, {339 + 29, 324 + 29, 5, 5},
    };
    for (auto c : cases) EXPECT_EQ(TForm1::HitTestCell(c.x, c.y), (TBoxSlot{c.box, c.slot})) << c.x << "," << c.y;
}

TEST_F(PlayTest, Clicks_count_open_cells_up_and_down_and_leave_givens_alone) {
    StartGameWindow();
    form->Game.Board()[1][1] = {TCellState::Open, 0};
    form->Game.Board()[1][2] = {TCellState::Given, 4};
    ClickCell(1, 1);
    EXPECT_EQ(form->Game.Board()[1][1].Value, 1);
    ClickCell(1, 1, TMouseButton::mbRight);
    ClickCell(1, 1, TMouseButton::mbRight);
    EXPECT_EQ(form->Game.Board()[1][1].Value, 9);
    ClickCell(1, 1);
    EXPECT_EQ(form->Game.Board()[1][1].Value, 0);
    ClickCell(1, 1, TMouseButton::mbMiddle);
    EXPECT_EQ(form->Game.Board()[1][1].Value, 0);
    ClickCell(1, 2);
    ClickCell(1, 2, TMouseButton::mbRight);
    EXPECT_EQ(form->Game.Board()[1][2].Value, 4);
    // A double click is two steps.
    hb->DoubleClickAt(*form, TForm1::CellOrigin(1, 1).X + 29, TForm1::CellOrigin(1, 1).Y + 29);
    EXPECT_EQ(form->Game.Board()[1][1].Value, 2);
}

TEST_F(PlayTest, Check_marks_red_and_the_next_click_clears_the_marks) {
    StartGameWindow();
    form->Game.Board()[1][1] = {TCellState::Given, 5};
    form->Game.Board()[2][1] = {TCellState::Open, 5};
    form->Game.Board()[9][9] = {TCellState::Open, 0};
    form->Bt_CheckClick(nullptr);
    EXPECT_EQ(form->Game.Board()[1][1].State, TCellState::GivenMarked);
    EXPECT_EQ(form->Game.Board()[2][1].State, TCellState::OpenMarked);
    EXPECT_EQ(form->Game.ElapsedTenths(), 600);
    EXPECT_EQ(form->Game.ChecksLeft(), 2);
    EXPECT_TRUE(SamePixels(form->ImageErrori->Picture(), SpellFromStrip(SharedAssets().Alphabet, "2")));
    form->Game.CountRemaining();
    EXPECT_EQ(form->Game.RemainingCount(), 79 + 2);  // the empty cells and the two marked ones
    ClickCell(9, 9);
    EXPECT_EQ(form->Game.Board()[1][1].State, TCellState::Given);
    EXPECT_EQ(form->Game.Board()[2][1].State, TCellState::Open);
    EXPECT_EQ(form->Game.ConflictCount(), 2);
    // Three checks a game, and a fourth does nothing.
    form->Bt_CheckClick(nullptr);
    form->Bt_CheckClick(nullptr);
    int elapsed = form->Game.ElapsedTenths();
    form->Bt_CheckClick(nullptr);
    EXPECT_EQ(form->Game.ChecksLeft(), 0);
    EXPECT_EQ(form->Game.ElapsedTenths(), elapsed);
}

TEST_F(PlayTest, Hint_fills_the_first_empty_open_cell_from_the_solution) {
    StartGameWindow();
    form->Game.SetTableNumber(1);
    form->Game.SetLevel(1);
    form->Game.StartNewGame();
    // Box 1 slot 2 is the first hole of table 1 level 1.
    ASSERT_EQ(form->Game.Board()[1][2].State, TCellState::Open);
    form->Game.Board()[1][2].Value = 0;
    form->Bt_HintClick(nullptr);
    EXPECT_EQ(form->Game.Board()[1][2].Value, 4);
    EXPECT_EQ(form->Game.Board()[1][2].State, TCellState::Open);
    EXPECT_EQ(form->Game.ElapsedTenths(), 600);
    // On the board at once, in blue: no click or check has to follow.
    hb->Flush();
    const TPoint cell = TForm1::CellOrigin(1, 2);
    EXPECT_TRUE(test::Copied(form->BackBuffer(), Bounds(cell.X, cell.Y, 58, 58), SharedAssets().DigitsBlue, 58 * 3, 0));
    // With every open cell holding a digit a hint is used up for nothing.
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 9; ++s)
            if (form->Game.Board()[b][s].State == TCellState::Open) form->Game.Board()[b][s].Value = 1;
    form->Bt_HintClick(nullptr);
    EXPECT_EQ(form->Game.HintsLeft(), 1);
    EXPECT_EQ(form->Game.ElapsedTenths(), 600);
}

TEST_F(PlayTest, Leds_follow_the_counts_once_a_second) {
    StartGameWindow();
    form->Game.SetRunning(true);
    form->Game.Board()[1][1] = {TCellState::Open, 0};  // keeps the game from being won
    // Every game starts with three of each; a count outside 1 to 3 lights nothing.
    struct Case {
        int checks, hints;
        const char* lit;  // Led1 to Led6, '1' shown
    } cases[] = {
        {3, 3, "111111"}, {2, 0, "110000"}, {1, 2, "100110"}, {0, 1, "000100"}, {4, -1, "000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lit);
        form->Game.SetChecksLeft(c.checks);
        form->Game.SetHintsLeft(c.hints);
        hb->Advance(1000);
        std::string lit;
        for (TImage* led : {form->Led1, form->Led2, form->Led3, form->Led4, form->Led5, form->Led6})
            lit += led->Visible() ? '1' : '0';
        EXPECT_EQ(lit, c.lit);
    }
}

// The clock turns over a minute, an hour and the hundredth hour, and keeps
// minutes and seconds apart; each text must be the one the strip spells, not
// just as wide as it.
TEST_F(PlayTest, Clock_shows_the_elapsed_time_spelled_from_the_strip) {
    StartGameWindow();
    form->Game.Board()[1][1] = {TCellState::Open, 0};  // keeps the game from being won
    struct Case {
        int tenthsBefore;
        const char* shown;
    } cases[] = {{599, "00:01:00"}, {4269, "00:07:07"}, {35999, "01:00:00"}, {3599999, "100:00:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        form->Game.SetRunning(true);
        form->Game.SetElapsedTenths(c.tenthsBefore);
        hb->Advance(100);
        EXPECT_TRUE(SamePixels(form->ImageSecondi->Picture(), SpellFromStrip(SharedAssets().Alphabet, c.shown)));
        EXPECT_EQ(form->ImageSecondi->Width(), form->ImageSecondi->Picture().Width());
    }
}

// After a check the errors image shows the conflicts found, which here differ
// from the checks left.
TEST_F(PlayTest, Errors_image_shows_the_conflict_count_after_a_check) {
    StartGameWindow();
    form->Game.Board()[1][1] = {TCellState::Open, 5};
    form->Game.Board()[1][2] = {TCellState::Open, 5};  // same box and row: three conflicts
    form->Bt_CheckClick(nullptr);
    ASSERT_EQ(form->Game.ConflictCount(), 3);
    ASSERT_EQ(form->Game.ChecksLeft(), 2);
    EXPECT_TRUE(SamePixels(form->ImageErrori->Picture(), SpellFromStrip(SharedAssets().Alphabet, "3")));
}

// A whole game: countdown, every hole filled by clicks, the win, the record
// and the colour show.
TEST_F(PlayTest, Plays_a_whole_game) {
    StartGameWindow();
    form->Game.SetPlayerName("ANNA");
    form->Game.SetLevel(1);
    hb->Time = {1, 1, 1, 1};                 // the panel's table number: 1 × 1 × 1 × 1
    hb->ClickAt(*form, 716 + 100, 96 + 20);  // NEW GAME opens the panel
    ASSERT_TRUE(form->Panel1->Visible());
    hb->ClickAt(*form, 32 + 576 + 38, 16 + 616 + 16);  // OK
    EXPECT_FALSE(form->Panel1->Visible());
    EXPECT_EQ(form->Game.TableNumber(), 1);
    EXPECT_EQ(form->Game.StartCountdown(), 35);

    const auto& a = SharedAssets();
    auto cellIs = [&](const TBitmap& strip, int k) {
        for (int b = 1; b <= 9; ++b)
            for (int s = 1; s <= 9; ++s) {
                TPoint p = TForm1::CellOrigin(b, s);
                if (form->BackBuffer().Pixel(p.X + 29, p.Y + 29) != strip.Pixel(58 * (k - 1) + 29, 29)) return false;
                if (form->BackBuffer().Pixel(p.X + 20, p.Y + 15) != strip.Pixel(58 * (k - 1) + 20, 15)) return false;
            }
        return true;
    };
    hb->Advance(100);
    EXPECT_TRUE(cellIs(a.DigitsRed, 3));
    hb->Advance(500);
    EXPECT_TRUE(cellIs(a.DigitsBlue, 2));
    hb->Advance(1000);
    EXPECT_TRUE(cellIs(a.DigitsGreen, 1));
    hb->Advance(1900);  // the 35th tick builds the game
    EXPECT_TRUE(form->Game.Running());
    EXPECT_EQ(form->Game.ElapsedTenths(), 0);

    // The list shows the placeholders of level 1.
    ASSERT_EQ(form->ScrollingList1->Credits().size(), 20u);
    EXPECT_NE(form->ScrollingList1->Credits()[0].find("Player  1"), std::string::npos);

    int clicks = 0;
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 9; ++s)
            if (form->Game.Board()[b][s].State == TCellState::Open) {
                int digit = form->Game.Puzzle().SolutionDigits[b][s - 1] - '0';
                for (int i = 0; i < digit; ++i, ++clicks) ClickCell(b, s);
            }
    EXPECT_GT(clicks, 0);
    EXPECT_TRUE(form->Game.Running());
    hb->Advance(100);  // the next tick finds the board solved
    EXPECT_FALSE(form->Game.Running());
    EXPECT_EQ(ScoreFile(), "ANNA        ,1,1,0000001,00:00:00:01,3\r\n");
    ASSERT_EQ(form->ScrollingList1->Credits().size(), 20u);
    const std::string& first = form->ScrollingList1->Credits()[0];
    EXPECT_EQ(first.rfind("&c255,255,0;ANNA", 0), 0u) << first;
    EXPECT_TRUE(first.ends_with("00:00:00:01"));

    // The show: red first, then through the colours, ending green.
    EXPECT_EQ(form->Game.Board()[1][1].State, ShowColour(3));
    hb->Advance(85 * 100);
    EXPECT_EQ(form->Game.FinaleTicks(), 0);
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 9; ++s) EXPECT_EQ(form->Game.Board()[b][s].State, TCellState::Given);
    TPoint p = TForm1::CellOrigin(5, 5);
    int k = form->Game.Board()[5][5].Value;
    EXPECT_EQ(form->BackBuffer().Pixel(p.X + 29, p.Y + 29), a.DigitsGreen.Pixel(58 * (k - 1) + 29, 29));
    // Nothing on the finished board can be changed.
    ClickCell(5, 5);
    EXPECT_EQ(form->Game.Board()[5][5].Value, k);
}

TEST_F(PlayTest, Leaving_a_running_game_asks_and_stores_it_as_abandoned) {
    StartGameWindow();
    form->Game.SetPlayerName("BOB");
    form->Game.SetRunning(true);
    form->Game.SetElapsedTenths(4613);
    form->Game.Board()[1][1] = {TCellState::Open, 0};
    hb->MessageBoxAnswers = {IDNO};
    form->Close();
    hb->Flush();
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(ScoreFile(), "");
    ASSERT_EQ(hb->MessageBoxesAsked.size(), 1u);
    EXPECT_EQ(hb->MessageBoxesAsked[0].Text, "Are You sure you want to exit the game?");
    EXPECT_EQ(hb->MessageBoxesAsked[0].Caption, "Warning");
    EXPECT_EQ(hb->MessageBoxesAsked[0].Flags, MB_YESNO | MB_ICONQUESTION);
    hb->MessageBoxAnswers = {IDYES};
    form->Close();
    hb->Flush();
    EXPECT_EQ(ScoreFile(), "BOB         ,0,1,0000001,00:07:41:03,3\r\n");
}
