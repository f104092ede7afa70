#include <fstream>

#include "GameFixture.h"
#include "support/TextStamp.h"
#include "components/KelEditorGraph.h"
#include "components/KelSudoku.h"
#include "game/ScoreFile.h"

using namespace qv;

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
        AppendScoreLine("punteggi.txt",
                        FormatScoreRecord({name, solved ? TGameOutcome::Solved : TGameOutcome::Abandoned, 1, 5, 100, 3}));
    }
};

TEST_F(NewGameTest, DefaultTableNumberComesFromTheTimeOfDay) {
    StartGameWindow();
    struct Case {
        TTimeOfDay time;
        int table;
        const char* caption;
    } cases[] = {{{10, 20, 30, 50}, 300000, "300000"}, {{9, 15, 0, 73}, 0, "000000"}, {{23, 59, 59, 99}, 7926237, "7926237"}};
    for (const auto& c : cases) {
        hb->Time = c.time;
        form->Bt_NewGameClick(nullptr);
        EXPECT_EQ(form->TableNumber, c.table);
        EXPECT_EQ(form->NumeroTabella->Caption(), c.caption);
    }
}

TEST_F(NewGameTest, OkTakesOverTheFieldsAndClampsTheLevel) {
    StartGameWindow();
    struct Case {
        const char* level;
        int expected;
    } cases[] = {{"7", 5}, {"0", 0}, {"3A", 3}, {"", 0}, {"5", 5}};
    for (const auto& c : cases) {
        OpenPanel();
        form->NomeGiocatore->SetCaption("MARIO");
        form->NumeroTabella->SetCaption("0042");
        form->NumeroLivello->SetCaption(c.level);
        ClickOk();
        EXPECT_EQ(form->Level, c.expected) << c.level;
        EXPECT_EQ(form->TableNumber, 42);
        EXPECT_EQ(form->PlayerName, "MARIO");
        EXPECT_EQ(form->StartCountdown, 35);
        EXPECT_EQ(form->StatsName, "zz");
        EXPECT_FALSE(form->Timer2->Enabled());
    }
}

TEST_F(NewGameTest, StatisticsCountThePlayersGamesIgnoringCase) {
    AppendRecord("MARIO", true);
    AppendRecord("mario", true);
    AppendRecord("Mario", false);
    AppendRecord("LUIGI", true);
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
    form->NomeGiocatore->SetCaption("NOBODY");
    hb->Advance(1000);
    EXPECT_EQ(form->Stat1->Caption(), "00000");
    EXPECT_EQ(form->Stat3->Caption(), "00%");
    // The game clock stands still while the panel is open.
    form->GameRunning = true;
    int elapsed = form->ElapsedTenths;
    hb->Advance(2000);
    EXPECT_EQ(form->ElapsedTenths, elapsed);
}

TEST_F(NewGameTest, TypedNameAndTableGoThroughTheFields) {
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
    EXPECT_EQ(form->PlayerName, "ANN A");
    EXPECT_EQ(form->TableNumber, 1234567);
}

TEST_F(NewGameTest, LeavingARunningGameForANewOneAsksFirst) {
    StartGameWindow();
    form->GameRunning = true;
    form->PlayerName = "BOB";
    hb->MessageBoxAnswers = {IDNO};
    hb->ClickAt(*form, 716 + 100, 96 + 20);
    EXPECT_FALSE(form->Panel1->Visible());
    EXPECT_EQ(ScoreFile(), "");
    EXPECT_TRUE(form->GameRunning);
    hb->MessageBoxAnswers = {IDYES};
    hb->Advance(1000);  // not a double click
    hb->ClickAt(*form, 716 + 100, 96 + 20);
    EXPECT_TRUE(form->Panel1->Visible());
    EXPECT_EQ(ScoreFile().substr(0, 15), "BOB         ,0,");
    // No game running: no question.
    form->GameRunning = false;
    hb->MessageBoxesAsked.clear();
    form->Bt_NewGameClick(nullptr);
    EXPECT_TRUE(hb->MessageBoxesAsked.empty());
}

TEST_F(NewGameTest, DoubleClickOnThePlayerLineDropsTheName) {
    StartGameWindow();
    form->PlayerName = "ANNA";
    form->ClearBoardAndLabels();
    EXPECT_TRUE(SamePixels(form->Image7->Picture(), SpellFromStrip(SharedAssets().Alphabet, "Player Name: ANNA")));
    hb->DoubleClickAt(*form, 41 + 20, 690 + 20);
    EXPECT_TRUE(SamePixels(form->Image7->Picture(), SpellFromStrip(SharedAssets().Alphabet, "Player Name:")));
    EXPECT_EQ(form->Image7->Width(), form->Image7->Picture().Width());
}
