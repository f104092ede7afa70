// SPDX-License-Identifier: MIT
#include <csignal>

#include "GameFixture.h"
#include "components/KelEditorGraph.h"
#include "framework/SettingsStore.h"
#include "game/Splash.h"

using namespace qv;

// Logout, shutdown or Ctrl+C in the middle of a game, or the display going
// away (0: the backend ends the session), with the program run as shipped:
// the game is stored as abandoned without a question, the screen goes back,
// the settings are written and the program ends with 0. The close button
// still asks.
class SessionEndTest : public GameFixture, public testing::WithParamInterface<int> {};

TEST_P(SessionEndTest, Stores_the_game_unasked_restores_the_screen_and_writes_the_settings) {
    hb->Screen = {1280, 1024};
    hb->Modes = {{1280, 1024, 32, 60}, {1024, 768, 32, 60}};
    hb->Time = {1, 1, 1, 1};  // table 1
    app->CatchSessionEndSignals();
    auto* splash = app->CreateForm<TFrmSplash>(SharedAssets());
    form = app->CreateForm<TForm1>(SharedAssets());
    splash->GameForm = form;
    TPoint screenInGame;
    ASSERT_TRUE(app->Start());
    hb->Advance(4100);                       // the game window opens
    hb->ClickAt(*form, 716 + 100, 96 + 20);  // NEW GAME
    form->NomeGiocatore->SetCaption("EVE");
    hb->ClickAt(*form, 32 + 576 + 38, 16 + 616 + 16);  // OK
    hb->Advance(3500 + 2000);                          // the countdown, then two seconds of play
    screenInGame = hb->ScreenSize();
    hb->MessageBoxAnswers = {IDNO};
    app->DispatchCloseRequest(*form);
    hb->Flush();
    if (GetParam())
        std::raise(GetParam());
    else
        app->EndSession();

    EXPECT_EQ(app->Run(), 0);
    EXPECT_FALSE(hb->Stalled);
    ASSERT_EQ(hb->MessageBoxesAsked.size(), 1u);  // the close button's, answered No
    EXPECT_EQ(hb->MessageBoxesAsked[0].Text, "Are You sure you want to exit the game?");
    EXPECT_EQ(ScoreFile(), "EVE         ,0,1,0000001,00:00:02:00,3\r\n");
    EXPECT_EQ(screenInGame, Point(1024, 768));
    EXPECT_EQ(hb->ScreenSize(), Point(1280, 1024));
    TSettingsStore store;
    ASSERT_TRUE(store.OpenKey("Software\\Quorvastel\\Sudoku", false));
    EXPECT_EQ(store.ReadString("Giocatore"), "EVE");
    EXPECT_EQ(store.ReadString("Tabella"), "000001");
    EXPECT_EQ(store.ReadString("Livello"), "1");
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndTest, testing::Values(SIGTERM, SIGHUP, SIGINT, 0), [](const auto& info) {
    return std::string(info.param == SIGTERM  ? "SIGTERM"
                       : info.param == SIGHUP ? "SIGHUP"
                       : info.param == SIGINT ? "SIGINT"
                                              : "display_gone");
});
