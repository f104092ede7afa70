// SPDX-License-Identifier: MIT
#include <fstream>

#include "GameFixture.h"
#include "components/KelEditorGraph.h"
#include "components/KelSudoku.h"
#include "game/model/ScoreFile.h"
#include "support/TextStamp.h"

using namespace qv;
using namespace qv::test;

namespace {

// Window coordinates of a point inside a field of the new-game panel.
TPoint InField(KelEditorGraph* field) { return {32 + field->Left() + 10, 16 + field->Top() + 10}; }

}  // namespace

class NewGameTest : public GameFixture {
protected:
    void OpenPanel() {
        hb->ClickAt(*form, 716 + 100, 96 + 20);
        ASSERT_TRUE(form->Panel1->Visible());
    }
    void ClickOk() { hb->ClickAt(*form, 32 + 576 + 38, 16 + 616 + 16); }
    void AppendRecord(const std::string& name, bool solved) {
        AppendScoreLine(
            "punteggi.txt",
            FormatScoreRecord({name, solved ? TGameOutcome::Solved : TGameOutcome::Abandoned, 1, 5, 100, 3}));
    }
};

TEST_F(NewGameTest, Default_table_number_comes_from_the_time_of_day) {
    StartGameWindow();
    struct Case {
        TTimeOfDay time;
        int table;
        const char* caption;
    } cases[] = {
        {{10, 20, 30, 50}, 300000, "300000"}, {{9, 15, 0, 73}, 0, "000000"}, {{23, 59, 59, 99}, 7926237, "7926237"}};
    for (const auto& c : cases) {
        hb->Time = c.time;
        form->Bt_NewGameClick(nullptr);
        EXPECT_EQ(form->Game.TableNumber(), c.table);
        EXPECT_EQ(form->NumeroTabella->Caption(), c.caption);
    }
}

// The panel opens on the last game's player and level, whatever they were.
TEST_F(NewGameTest, The_panel_opens_on_the_last_games_player_and_level) {
    StartGameWindow();
    for (const int level : {7, 2}) {
        form->Game.SetPlayerName(level == 7 ? "ZOE" : "MAX");
        form->Game.SetLevel(level);
        form->Bt_NewGameClick(nullptr);
        EXPECT_EQ(form->NomeGiocatore->Caption(), level == 7 ? "ZOE" : "MAX");
        EXPECT_EQ(form->NumeroLivello->Caption(), std::to_string(level));
    }
}

TEST_F(NewGameTest, Ok_takes_over_the_fields_and_clamps_the_level) {
    StartGameWindow();
    struct Case {
        const char* level;
        int expected;
    } cases[] = {{"7", 5}, {"6", 5}, {"0", 0}, {"3A", 3}, {"", 0}, {"5", 5}};
    for (const auto& c : cases) {
        OpenPanel();
        form->NomeGiocatore->SetCaption("MARIO");
        form->NumeroTabella->SetCaption("0042");
        form->NumeroLivello->SetCaption(c.level);
        ClickOk();
        EXPECT_EQ(form->Game.Level(), c.expected) << c.level;
        EXPECT_EQ(form->Game.TableNumber(), 42);
        EXPECT_EQ(form->Game.PlayerName(), "MARIO");
        EXPECT_EQ(form->Game.StartCountdown(), 35);
        EXPECT_EQ(form->StatsName(), "zz");
        EXPECT_FALSE(form->Timer2->Enabled());
    }
}

TEST_F(NewGameTest, Statistics_count_the_players_games_ignoring_case) {
    AppendRecord("MARIO", true);
    AppendRecord("mario", true);
    AppendRecord("Mario", false);
    AppendRecord("LUIGI", true);
    for (int i = 0; i < 10; ++i) AppendRecord("LUIGI", false);
    StartGameWindow();
    OpenPanel();
    // With an empty name at the first opening nothing is counted.
    hb->Advance(1000);
    EXPECT_EQ(form->Stat1->Caption(), "00001");
    form->NomeGiocatore->SetCaption("MARIO");
    hb->Advance(1000);
    EXPECT_EQ(form->Stat1->Caption(), "00003");
    EXPECT_EQ(form->Stat2->Caption(), "00002");
    EXPECT_EQ(form->Stat3->Caption(), "66%");
    // On the screen at once: a repaint of the whole window draws them the same.
    auto shown = [&](KelEditorGraph* field) {
        TBitmap part(field->Width(), field->Height());
        part.Canvas().CopyRect(part.BoundsRect(), form->BackBuffer(),
                               Bounds(32 + field->Left(), 16 + field->Top(), field->Width(), field->Height()));
        return part;
    };
    const TBitmap before[] = {shown(form->Stat1), shown(form->Stat2), shown(form->Stat3)};
    form->Repaint();
    hb->Flush();
    EXPECT_TRUE(SamePixels(shown(form->Stat1), before[0]));
    EXPECT_TRUE(SamePixels(shown(form->Stat2), before[1]));
    EXPECT_TRUE(SamePixels(shown(form->Stat3), before[2]));
    form->NomeGiocatore->SetCaption("LUIGI");  // one won in eleven: a share of one digit
    hb->Advance(1000);
    EXPECT_EQ(form->Stat1->Caption(), "00011");
    EXPECT_EQ(form->Stat3->Caption(), "09%");
    form->NomeGiocatore->SetCaption("NOBODY");
    hb->Advance(1000);
    EXPECT_EQ(form->Stat1->Caption(), "00000");
    EXPECT_EQ(form->Stat2->Caption(), "00000");
    EXPECT_EQ(form->Stat3->Caption(), "00%");
    // The game clock stands still while the panel is open.
    form->Game.SetRunning(true);
    int elapsed = form->Game.ElapsedTenths();
    hb->Advance(2000);
    EXPECT_EQ(form->Game.ElapsedTenths(), elapsed);
}

// The three fields lie on the panel's own grey, right of their text too.
TEST_F(NewGameTest, The_fields_lie_on_the_panels_grey) {
    StartGameWindow();
    OpenPanel();
    hb->MouseMove(*form, 5, 5);
    for (KelEditorGraph* field : {form->NomeGiocatore, form->NumeroTabella, form->NumeroLivello}) {
        const TPoint right{32 + field->Left() + field->Width() - 3, 16 + field->Top() + field->Height() / 2};
        EXPECT_EQ(At(form->BackBuffer(), right.X, right.Y), RGB(149, 150, 152)) << field->Name();
    }
}

TEST_F(NewGameTest, Typed_name_and_table_go_through_the_fields) {
    StartGameWindow();
    OpenPanel();
    TPoint name = InField(form->NomeGiocatore);
    hb->MouseMove(*form, name.X, name.Y);
    hb->ClickAt(*form, name.X, name.Y);
    for (int i = 0; i < 10; ++i) hb->KeyHit(*form, VK_BACK);
    hb->TypeText(*form, "ann a");
    EXPECT_EQ(form->NomeGiocatore->Caption(), "ANN A");
    // The pointer moves away: keys no longer reach the field.
    hb->MouseMove(*form, 5, 5);
    hb->TypeText(*form, "x");
    EXPECT_EQ(form->NomeGiocatore->Caption(), "ANN A");
    // The table field takes at most seven digits.
    TPoint table = InField(form->NumeroTabella);
    hb->MouseMove(*form, table.X, table.Y);
    hb->ClickAt(*form, table.X, table.Y);
    for (int i = 0; i < 8; ++i) hb->KeyHit(*form, VK_BACK);
    hb->TypeText(*form, "123456789");
    EXPECT_EQ(form->NumeroTabella->Caption(), "1234567");
    hb->MouseMove(*form, 5, 5);
    ClickOk();
    EXPECT_EQ(form->Game.PlayerName(), "ANN A");
    EXPECT_EQ(form->Game.TableNumber(), 1234567);
}

TEST_F(NewGameTest, Leaving_a_running_game_for_a_new_one_asks_first) {
    StartGameWindow();
    form->Game.SetRunning(true);
    form->Game.SetPlayerName("BOB");
    hb->MessageBoxAnswers = {IDNO};
    hb->ClickAt(*form, 716 + 100, 96 + 20);
    EXPECT_FALSE(form->Panel1->Visible());
    EXPECT_EQ(ScoreFile(), "");
    EXPECT_TRUE(form->Game.Running());
    hb->MessageBoxAnswers = {IDYES};
    hb->Advance(1000);  // not a double click
    hb->ClickAt(*form, 716 + 100, 96 + 20);
    EXPECT_TRUE(form->Panel1->Visible());
    EXPECT_EQ(ScoreFile().substr(0, 15), "BOB         ,0,");
    // No game running: no question.
    form->Game.SetRunning(false);
    hb->MessageBoxesAsked.clear();
    form->Bt_NewGameClick(nullptr);
    EXPECT_TRUE(hb->MessageBoxesAsked.empty());
}

TEST_F(NewGameTest, Double_click_on_the_player_line_drops_the_name) {
    StartGameWindow();
    form->Game.SetPlayerName("ANNA");
    form->ClearBoardAndLabels();
    EXPECT_TRUE(SamePixels(form->Image7->Picture(), SpellFromStrip(SharedAssets().Alphabet, "Player Name: ANNA")));
    hb->DoubleClickAt(*form, 41 + 20, 690 + 20);
    EXPECT_TRUE(SamePixels(form->Image7->Picture(), SpellFromStrip(SharedAssets().Alphabet, "Player Name:")));
    EXPECT_EQ(form->Image7->Width(), form->Image7->Picture().Width());
}

// A game left for a new one is over once stored: whichever way the player
// goes on (NEW GAME again, or Escape), nothing asks about it or stores it
// again, until the next game has started.
enum class TheWayOn { NewGameAgain, Escape };

class LeftGameTest : public NewGameTest, public testing::WithParamInterface<TheWayOn> {};

TEST_P(LeftGameTest, Is_stored_once_and_never_asked_about_again) {
    StartGameWindow();
    form->Game.SetPlayerName("BOB");
    hb->Time = {1, 1, 1, 1};  // table 1
    OpenPanel();
    ClickOk();
    hb->Advance(3500 + 1000);
    ASSERT_TRUE(form->Game.Running());
    hb->MessageBoxAnswers = {IDYES};
    OpenPanel();
    EXPECT_FALSE(form->Game.Running());

    hb->Time = {2, 2, 2, 2};  // the panel would now offer table 16
    hb->Advance(1000);        // not a double click
    if (GetParam() == TheWayOn::NewGameAgain)
        OpenPanel();
    else
        hb->KeyHit(*form, VK_ESCAPE);
    EXPECT_EQ(hb->MessageBoxesAsked.size(), 1u);
    EXPECT_EQ(ScoreFile(), "BOB         ,0,1,0000001,00:00:01:00,3\r\n");
    EXPECT_EQ(form->Visible(), GetParam() == TheWayOn::NewGameAgain);
    if (GetParam() == TheWayOn::Escape) return;

    // The next game is a game again: leaving it asks.
    ClickOk();
    hb->Advance(3500);
    ASSERT_TRUE(form->Game.Running());
    form->Bt_NewGameClick(nullptr);
    hb->Flush();
    EXPECT_EQ(hb->MessageBoxesAsked.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(BothWaysOn, LeftGameTest, testing::Values(TheWayOn::NewGameAgain, TheWayOn::Escape),
                         [](const auto& info) { return info.param == TheWayOn::Escape ? "Escape" : "NewGameAgain"; });
