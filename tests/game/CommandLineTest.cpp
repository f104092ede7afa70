// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/SettingsStore.h"
#include "game/CommandLine.h"
#include "game/WindowMode.h"
#include "support/Environment.h"
#include "support/ScratchDir.h"

namespace qv {
namespace {

struct TRun {
    std::optional<int> Code;
    std::optional<TWindowMode> Mode;
    std::string Out, Err;
};

TRun RunGame(std::vector<const char*> args) {
    args.insert(args.begin(), "quorvastel-sudoku");
    const TCommandLine line = ParseCommandLine(static_cast<int>(args.size()), args.data());
    std::ostringstream out, err;
    const std::optional<int> code = AnswerCommandLine(line, out, err);
    return {code, line.WindowMode, out.str(), err.str()};
}

constexpr std::optional<int> kPlays = std::nullopt;
constexpr std::optional<TWindowMode> kRemembered = std::nullopt;
constexpr auto kWindow = TWindowMode::Window;
constexpr auto kFullScreen = TWindowMode::FullScreen;

// The game starts, with or without a choice for this start; --help prints
// the options on stdout and ends with 0; anything else is one line on
// stderr and exit 2, before any window is made.
TEST(CommandLine, Chooses_the_window_for_one_start_prints_help_or_refuses_what_it_does_not_know) {
    const std::string help(GameCommandLineHelp);
    struct Case {
        std::vector<const char*> Args;
        std::optional<int> Code;
        std::optional<TWindowMode> Mode;
        std::string Out, Err;
    } cases[] = {
        {{}, kPlays, kRemembered, "", ""},
        {{"--window"}, kPlays, kWindow, "", ""},
        {{"--fullscreen"}, kPlays, kFullScreen, "", ""},
        {{"--window", "--fullscreen"}, kPlays, kFullScreen, "", ""},  // the last one wins
        {{"--fullscreen", "--window"}, kPlays, kWindow, "", ""},
        {{"--help"}, 0, kRemembered, help, ""},
        {{"--window", "--help"}, 0, kWindow, help, ""},
        {{"--windowed"}, 2, kRemembered, "", "quorvastel-sudoku: unknown option \"--windowed\" (see --help)\n"},
        {{"-window"}, 2, kRemembered, "", "quorvastel-sudoku: unknown option \"-window\" (see --help)\n"},
        {{"--window=1"}, 2, kRemembered, "", "quorvastel-sudoku: unknown option \"--window=1\" (see --help)\n"},
        {{"--WINDOW"}, 2, kRemembered, "", "quorvastel-sudoku: unknown option \"--WINDOW\" (see --help)\n"},
        {{"-h"}, 2, kRemembered, "", "quorvastel-sudoku: unknown option \"-h\" (see --help)\n"},
        {{"--"}, 2, kRemembered, "", "quorvastel-sudoku: unknown option \"--\" (see --help)\n"},
        {{"punteggi.txt"},
         2,
         kRemembered,
         "",
         "quorvastel-sudoku: unexpected argument \"punteggi.txt\" (see --help)\n"},
        {{""}, 2, kRemembered, "", "quorvastel-sudoku: unexpected argument \"\" (see --help)\n"},
        // Refused even beside --help, and named: the first one not known.
        {{"--help", "--bogus", "--other"},
         2,
         kRemembered,
         "",
         "quorvastel-sudoku: unknown option \"--bogus\" (see --help)\n"},
        // Still one line, and nothing that drives the terminal.
        {{"--x\n\x1b[2J"}, 2, kRemembered, "", "quorvastel-sudoku: unknown option \"--x??[2J\" (see --help)\n"},
        // Spaces and the bytes past ASCII are shown as they are.
        {{"my scores \xE8.txt"},
         2,
         kRemembered,
         "",
         "quorvastel-sudoku: unexpected argument \"my scores \xE8.txt\" (see --help)\n"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const char* a : c.Args) shown += std::string(" [") + a + "]";
        SCOPED_TRACE(shown);
        const TRun run = RunGame(c.Args);
        EXPECT_EQ(run.Code, c.Code);
        if (c.Code != 2) {
            EXPECT_EQ(run.Mode, c.Mode);
        }
        EXPECT_EQ(run.Out, c.Out);
        EXPECT_EQ(run.Err, c.Err);
    }
    // The help names every option.
    for (const char* option : {"--window", "--fullscreen", "--help"}) EXPECT_NE(help.find(option), std::string::npos);

    // Help that cannot be written (a full disk, a closed pipe) is no success.
    const char* args[] = {"quorvastel-sudoku", "--help"};
    std::ostringstream failing, err;
    failing.setstate(std::ios::badbit);
    EXPECT_EQ(AnswerCommandLine(ParseCommandLine(2, args), failing, err), 1);
}

// The player's last choice is kept beside the game's other settings, as an
// integer; what is not a stored 1 starts full screen, as the game always did.
class RememberedWindowMode : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_CONFIG_HOME", scratch.Path().c_str(), 1); }
    void TearDown() override { test::RestoreEnv("XDG_CONFIG_HOME", savedXdg); }
    std::optional<std::string> savedXdg = test::GetEnv("XDG_CONFIG_HOME");
    test::TScratchDir scratch{"qv-window-mode"};
};

TEST_F(RememberedWindowMode, Is_full_screen_until_a_window_is_remembered_and_keeps_the_other_settings) {
    EXPECT_EQ(ReadWindowMode(), TWindowMode::FullScreen);  // no settings at all
    {
        TSettingsStore store;
        ASSERT_TRUE(store.OpenKey("Software\\Quorvastel\\Sudoku", true));
        store.WriteString("Giocatore", "ANNA");
        ASSERT_TRUE(store.CloseKey());
    }
    EXPECT_EQ(ReadWindowMode(), TWindowMode::FullScreen);  // the key without the value
    WriteWindowMode(TWindowMode::Window);
    EXPECT_EQ(ReadWindowMode(), TWindowMode::Window);
    WriteWindowMode(TWindowMode::FullScreen);
    EXPECT_EQ(ReadWindowMode(), TWindowMode::FullScreen);

    TSettingsStore store;
    ASSERT_TRUE(store.OpenKey("Software\\Quorvastel\\Sudoku", false));
    EXPECT_EQ(store.TryReadInteger("Finestra"), 0);
    EXPECT_EQ(store.TryReadString("Giocatore"), "ANNA");
    const std::pair<int, TWindowMode> others[] = {{2, kFullScreen}, {-1, kFullScreen}, {1, kWindow}};
    for (const auto& [stored, mode] : others) {
        store.WriteInteger("Finestra", stored);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(ReadWindowMode(), mode) << stored;
    }
    store.WriteString("Finestra", "1");  // a text is not the remembered integer
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(ReadWindowMode(), TWindowMode::FullScreen);
}

}  // namespace
}  // namespace qv
