// SPDX-License-Identifier: MIT
#include "GameFixture.h"
#include "game/Splash.h"
#include "support/Golden.h"

using namespace qv;

using SplashTest = GameFixture;

TEST_F(SplashTest, The_window_is_a_disc_of_radius_237) {
    auto* splash = app->CreateForm<TFrmSplash>(SharedAssets());
    auto points = TFrmSplash::DiscVertices(522, 499);
    ASSERT_EQ(points.size(), 720u);
    int top = points[0].Y;
    for (auto p : points) top = std::min(top, p.Y);
    EXPECT_EQ(top, 12);
    const TRegion* shape = splash->WindowRegion();
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(splash->HitTest(261, 249));
    EXPECT_FALSE(splash->HitTest(0, 0));
    EXPECT_FALSE(splash->HitTest(521, 498));
    EXPECT_TRUE(splash->HitTest(261, 14));
    EXPECT_FALSE(splash->HitTest(261, 10));
}

// The program as shipped: the splash alone for four seconds, then the game
// window modally in its place; closing the game window ends everything.
TEST_F(SplashTest, Runs_the_game_window_after_four_seconds_and_ends_with_it) {
    auto* splash = app->CreateForm<TFrmSplash>(SharedAssets());
    auto* game = app->CreateForm<TForm1>(SharedAssets());
    splash->GameForm = game;
    ASSERT_EQ(app->MainForm(), splash);
    bool sawSplashAlone = false, sawGame = false, medallionGone = false, windowGone = false;
    ASSERT_TRUE(app->Start());
    hb->Advance(3999);
    sawSplashAlone = splash->Visible() && !game->Visible();
    const testing::AssertionResult looks = test::LooksAsKept(splash->BackBuffer(), "game-splash");
    hb->Advance(1);  // four seconds to the millisecond: the splash's tick opens the game window
    sawGame = game->Visible() && game->Modal() && !splash->Visible();
    medallionGone = splash->Image1->Picture().Empty();
    windowGone = hb->Window(*splash) == nullptr;
    hb->KeyHit(*game, VK_ESCAPE);  // no game running: closes at once
    int rc = app->Run();
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(sawSplashAlone);
    EXPECT_TRUE(looks);
    EXPECT_TRUE(sawGame);
    EXPECT_TRUE(medallionGone) << "the splash, out of sight for good, holds no picture while the game shows";
    EXPECT_TRUE(windowGone) << "nor a window, with its surface";
    EXPECT_FALSE(hb->Stalled);
    EXPECT_FALSE(splash->Visible());
    EXPECT_TRUE(app->Terminated());
}

// The switch to 1024 × 768 waits for the game window; until then the player
// sees the desktop, and the splash sits in its middle.
TEST_F(SplashTest, Is_centred_on_the_desktop_while_the_switch_waits_for_the_game_window) {
    hb->Screen = {1280, 1024};
    hb->Modes = {{1280, 1024, 32, 60}, {1024, 768, 32, 60}};
    auto* splash = app->CreateForm<TFrmSplash>(SharedAssets());
    auto* game = app->CreateForm<TForm1>(SharedAssets());
    splash->GameForm = game;
    ASSERT_EQ(hb->AppliedMode, Point(1024, 768));
    TPoint screenWithSplash, screenWithGame;
    ASSERT_TRUE(app->Start());
    screenWithSplash = hb->ScreenSize();
    hb->Advance(4100);
    screenWithGame = hb->ScreenSize();
    hb->KeyHit(*game, VK_ESCAPE);
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(screenWithSplash, Point(1280, 1024));
    EXPECT_EQ(splash->BoundsRect(), Rect((1280 - 522) / 2, (1024 - 499) / 2, (1280 + 522) / 2, (1024 + 499) / 2));
    EXPECT_EQ(screenWithGame, Point(1024, 768));
    EXPECT_EQ(game->BoundsRect(), Rect(0, 0, 1024, 768));
}

TEST_F(SplashTest, A_damaged_settings_file_never_stops_the_start) {
    // Garbage throughout: no key at all, so the start-up values stand.
    // The key readable but its values not: the name empty, the default
    // level, and a new table from the clock (12:00:00.00 gives 0).
    struct Case {
        const char* what;
        std::string bytes;
        int table, level;
    } cases[] = {
        {"garbage", std::string("\xff\xfe\x00[[[\nLivello", 14), 1, 1},
        {"bad values", "[Software\\Quorvastel\\Sudoku]\nGiocatore=\x01\x02\nTabella=i:zz\n\xff garbage\nLivello", 0, 1},
    };
    std::filesystem::create_directories(dir / "config" / "quorvastel");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(dir / "config" / "quorvastel" / "settings", std::ios::binary) << c.bytes;
        auto* f = app->CreateForm<TForm1>(SharedAssets());
        EXPECT_EQ(f->Game.PlayerName(), "");
        EXPECT_EQ(f->Game.TableNumber(), c.table);
        EXPECT_EQ(f->Game.Level(), c.level);
        delete f;
    }
}
