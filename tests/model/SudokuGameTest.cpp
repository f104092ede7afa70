// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/model/BoardRules.h"
#include "game/model/SudokuGame.h"
#include "support/FailingScoreIo.h"
#include "support/ScratchDir.h"

using namespace qv;
using namespace qv::test;

namespace {

// Writes down what the game asks its window for, with the tick it came in.
class TRecordingView : public IGameView {
public:
    int TickNo = 0;
    std::vector<std::string> Log;

    void DrawBoard() override { Note("draw"); }
    void ResetLabels() override { Note("labels"); }
    void ShowStatus(TStatusText which, const std::string& text) override {
        static const char* names[] = {"clock", "remaining", "errors", "level", "table"};
        Note(std::string(names[static_cast<int>(which)]) + " " + text);
    }
    void ShowAids(int checks, int hints) override { Note("aids " + std::to_string(checks) + std::to_string(hints)); }
    void ScoresChanged() override { Note("scores"); }
    void GenerationFailed() override { Note("error box"); }
    void RecordNotStored(const TScoreWriteResult& r) override {
        Note("not stored " + std::to_string(static_cast<int>(r.Fault)));
    }

private:
    void Note(const std::string& what) { Log.push_back(std::to_string(TickNo) + " " + what); }
};

class SudokuGameTest : public ::testing::Test {
protected:
    TScratchDir scratch{"qv-model"};
    TRecordingView view;
    TSudokuGame game{view, (scratch / "punteggi.txt").string()};

    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            ++view.TickNo;
            game.Tick();
        }
    }
    // Table 1, level 1 through the panel's OK and the whole countdown.
    void StartTable1() {
        game.Prepare();
        game.TakeOver("ANNA", "000001", "1");
        Ticks(TSudokuGame::kCountdownTenths);
        view.Log.clear();
        view.TickNo = 0;
    }
    void Solve() {
        for (int b = 1; b <= 9; ++b)
            for (int s = 1; s <= 9; ++s)
                if (game.Board()[b][s].State == TCellState::Open)
                    game.Board()[b][s].Value = game.Puzzle().SolutionDigits[b][s - 1] - '0';
    }
    std::vector<std::string> Told() {
        std::vector<std::string> told;
        for (const auto& line : view.Log)
            if (line.find("not stored") != std::string::npos) told.push_back(line);
        return told;
    }
    std::string ScoreFile() {
        std::ifstream in(scratch / "punteggi.txt", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(SudokuGameTest, The_countdown_paints_3_2_1_then_builds_the_game_on_its_35th_tick) {
    game.Prepare();
    EXPECT_EQ(view.Log, (std::vector<std::string>{"0 labels"}));  // the first generation draws nothing
    // Aids used before the game (or in the one before) come back with it.
    game.Check();
    game.Hint();
    view.Log.clear();
    game.TakeOver("ANNA", "000001", "1");
    EXPECT_EQ(game.StartCountdown(), 35);
    Ticks(35);
    EXPECT_EQ(view.Log, (std::vector<std::string>{"1 draw", "6 draw", "16 draw", "35 labels", "35 draw", "35 draw",
                                                  "35 level 1", "35 table 1", "35 scores"}));
    EXPECT_TRUE(game.Running());
    EXPECT_EQ(game.ElapsedTenths(), 0);
    EXPECT_EQ(game.ChecksLeft(), 3);
    EXPECT_EQ(game.HintsLeft(), 3);
    EXPECT_EQ(game.Board()[1][2].State, TCellState::Open);  // the first hole of table 1, level 1
}

TEST_F(SudokuGameTest, The_running_clock_reports_the_status_once_a_second) {
    StartTable1();
    Ticks(10);
    ASSERT_EQ(view.Log.size(), 3u);
    EXPECT_EQ(view.Log[0], "10 clock 00:00:01");
    EXPECT_EQ(view.Log[1].rfind("10 remaining ", 0), 0u);
    EXPECT_EQ(view.Log[2], "10 aids 33");
    view.Log.clear();
    game.Check();
    game.Hint();
    EXPECT_EQ(game.ElapsedTenths(), 10 + 2 * TSudokuGame::kAidCostTenths);
    Ticks(10);
    EXPECT_EQ(view.Log.back(), "20 aids 22");
    EXPECT_EQ(ClockText(3599999 + 1), "100:00:00");
    for (auto [tenths, text] : {std::pair{599, "00:00:59"}, std::pair{600, "00:01:00"}, std::pair{35999, "00:59:59"},
                                std::pair{36000, "01:00:00"}})
        EXPECT_EQ(ClockText(tenths), text);
}

TEST_F(SudokuGameTest, A_solved_board_is_stored_once_and_shown_in_three_rounds_of_colours) {
    StartTable1();
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 9; ++s)
            if (game.Board()[b][s].State == TCellState::Open)
                game.Board()[b][s].Value = game.Puzzle().SolutionDigits[b][s - 1] - '0';
    Ticks(1);
    EXPECT_FALSE(game.Running());
    EXPECT_EQ(ScoreFile(), "ANNA        ,1,1,0000001,00:00:00:01,3\r\n");
    // Every draw of the show, by tick and colour.
    std::vector<std::pair<int, TCellState>> draws;
    auto noteDraws = [&] {
        for (const auto& line : view.Log)
            if (line.ends_with(" draw")) draws.push_back({std::stoi(line), game.Board()[5][5].State});
        view.Log.clear();
    };
    noteDraws();
    for (int t = 1; t < 86; ++t) {
        Ticks(1);
        noteDraws();
    }
    const TCellState red = ShowColour(3), blue = ShowColour(2), green = ShowColour(1);
    EXPECT_EQ(
        draws,
        (std::vector<std::pair<int, TCellState>>{
            {1, red}, {6, blue}, {16, green}, {26, red}, {36, blue}, {46, green}, {56, red}, {66, blue}, {76, green}}));
    EXPECT_EQ(game.FinaleTicks(), 0);
    EXPECT_EQ(game.RemainingCount(), 0);
    Ticks(50);
    EXPECT_EQ(ScoreFile(), "ANNA        ,1,1,0000001,00:00:00:01,3\r\n");
    game.Click(5, 5, TCellStep::Up);  // the finished board takes no clicks
    EXPECT_TRUE(view.Log.empty());
}

// A digit put straight into a cell leaves the game exactly as the clicks that
// count up to it would: the same board, marks cleared, conflicts recounted.
TEST_F(SudokuGameTest, An_entered_digit_acts_as_the_clicks_that_reach_it) {
    StartTable1();
    ASSERT_EQ(game.Board()[1][2].State, TCellState::Open);
    const int given = game.Board()[1][1].Value;
    ASSERT_EQ(game.Board()[1][1].State, TCellState::Given);
    TRecordingView clickView;
    TSudokuGame clicked{clickView, (scratch / "other.txt").string()};
    clicked.Board() = game.Board();
    for (int digit : {given, 9, 0, given}) {
        SCOPED_TRACE(digit);
        game.Check();  // marks the repeat left by the case before, if any
        clicked.Check();
        view.Log.clear();
        game.Enter(1, 2, digit);
        while (clicked.Board()[1][2].Value != digit) clicked.Click(1, 2, TCellStep::Up);
        for (int b = 1; b <= 9; ++b)
            for (int s = 1; s <= 9; ++s) {
                EXPECT_EQ(game.Board()[b][s].State, clicked.Board()[b][s].State) << b << "," << s;
                EXPECT_EQ(game.Board()[b][s].Value, clicked.Board()[b][s].Value) << b << "," << s;
            }
        EXPECT_EQ(game.ConflictCount(), clicked.ConflictCount());
        EXPECT_EQ(view.Log, (std::vector<std::string>{"0 draw"}));
    }
    EXPECT_GE(game.ConflictCount(), 3);  // the given's digit again, in its box and row
    // A given cell, a digit out of range and a place off the board change nothing.
    view.Log.clear();
    const TBoard before = game.Board();
    game.Enter(1, 1, given == 9 ? 1 : given + 1);
    game.Enter(1, 2, 10);
    game.Enter(1, 2, -1);
    game.Enter(0, 2, 1);
    game.Enter(1, 10, 1);
    for (const auto& [box, slot] : {std::pair{0, 2}, {10, 2}, {2, 0}, {2, 10}}) game.Click(box, slot, TCellStep::Up);
    EXPECT_TRUE(view.Log.empty());
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 9; ++s) EXPECT_EQ(game.Board()[b][s].Value, before[b][s].Value);
}

// Every cell holds a digit, but one open cell repeats a 9 of its row, column
// and box: no win, nothing stored, the clock runs on.
TEST_F(SudokuGameTest, A_full_board_with_a_repeated_9_is_not_won) {
    StartTable1();
    TBoxSlot wrong{0, 0};
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 9; ++s)
            if (game.Board()[b][s].State == TCellState::Open) {
                const int digit = game.Puzzle().SolutionDigits[b][s - 1] - '0';
                game.Board()[b][s].Value = digit;
                if (digit != 9) wrong = {b, s};
            }
    ASSERT_NE(wrong.Box, 0);
    game.Board()[wrong.Box][wrong.Slot].Value = 9;
    Ticks(20);
    EXPECT_TRUE(game.Running());
    EXPECT_EQ(game.ElapsedTenths(), 20);
    EXPECT_EQ(game.FinaleTicks(), 0);
    EXPECT_EQ(ScoreFile(), "");
}

// The record's last field is the checks left, never the hints left: games
// that end with a different number of each, won and abandoned.
TEST_F(SudokuGameTest, A_record_ends_with_the_checks_left_not_the_hints_left) {
    // One check and two hints, then solved: 2 checks and 1 hint left.
    StartTable1();
    game.Check();
    game.Hint();
    game.Hint();
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 9; ++s)
            if (IsOpen(game.Board()[b][s])) game.Board()[b][s].Value = game.Puzzle().SolutionDigits[b][s - 1] - '0';
    Ticks(1);
    ASSERT_FALSE(game.Running());
    ASSERT_EQ(game.ChecksLeft(), 2);
    ASSERT_EQ(game.HintsLeft(), 1);
    // Every hint, no check, then abandoned: 3 checks and no hint left.
    StartTable1();
    for (int i = 0; i < 3; ++i) game.Hint();
    game.Abandon();
    ASSERT_EQ(game.HintsLeft(), 0);
    EXPECT_EQ(ScoreFile(),
              "ANNA        ,1,1,0000001,00:03:00:01,2\r\n"
              "ANNA        ,0,1,0000001,00:03:00:00,3\r\n");
}

TEST_F(SudokuGameTest, An_abandoned_game_is_stored_once_and_its_clock_stops) {
    StartTable1();
    Ticks(25);
    game.Abandon();
    game.Abandon();
    EXPECT_EQ(ScoreFile(), "ANNA        ,0,1,0000001,00:00:02:05,3\r\n");
    Ticks(20);
    EXPECT_EQ(game.ElapsedTenths(), 25);
}

}  // namespace

// A record that fails is told once: a game left at once, after its question;
// a win when its colour show is over, or when something cuts the show short.
TEST_F(SudokuGameTest, A_record_that_fails_is_told_once_when_the_player_can_see_it) {
    const std::string diskFull = "not stored " + std::to_string(static_cast<int>(TScoreFault::DiskFull));
    TFailingScoreIo full;
    full.Budget = 10;
    game.SetScoreFileIo(full);
    testing::internal::CaptureStderr();

    StartTable1();
    Ticks(5);
    game.Abandon();
    EXPECT_EQ(Told(), (std::vector<std::string>{"5 " + diskFull}));
    EXPECT_EQ(view.Log.back(), "5 " + diskFull);  // after the list is read again
    game.TellStoreFailure();
    EXPECT_EQ(Told().size(), 1u);

    full.Budget = 10;
    StartTable1();
    Solve();
    Ticks(1);
    EXPECT_FALSE(game.Running());
    EXPECT_TRUE(Told().empty()) << "not over the colour show";
    Ticks(TSudokuGame::kFinaleTenths - 2);  // the win's tick is the show's first
    EXPECT_TRUE(Told().empty());
    Ticks(1);
    EXPECT_EQ(Told(), (std::vector<std::string>{std::to_string(TSudokuGame::kFinaleTenths) + " " + diskFull}));
    Ticks(20);
    game.TellStoreFailure();
    EXPECT_EQ(Told().size(), 1u);

    full.Budget = 10;
    StartTable1();
    Solve();
    Ticks(30);
    game.TellStoreFailure();  // a new game or a close cuts the show short
    EXPECT_EQ(Told(), (std::vector<std::string>{"30 " + diskFull}));
    Ticks(TSudokuGame::kFinaleTenths);
    EXPECT_EQ(Told().size(), 1u);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ScoreFile(), "");

    // A record stored tells nothing.
    game.SetScoreFileIo(TScoreFileIo::System());
    StartTable1();
    Solve();
    Ticks(TSudokuGame::kFinaleTenths + 1);
    game.TellStoreFailure();
    EXPECT_TRUE(Told().empty());
    EXPECT_EQ(ScoreFile(), "ANNA        ,1,1,0000001,00:00:00:01,3\r\n");
}
