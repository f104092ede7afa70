// SPDX-License-Identifier: MIT
#include <random>

#include "GameFixture.h"

using namespace qv;

// A long run of random clicks, keys and time on the real game window: nothing
// may crash, and the board keeps to its digits and states.
TEST_F(GameFixture, Random_input_never_breaks_the_game) {
    StartGameWindow();
    std::mt19937 rng(20261212);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    hb->MessageBoxAnswers.assign(100000, IDNO);  // never leave through the exit question
    // Escape is left out: with no game running it rightly closes the window.
    const int keys[] = {VK_RETURN, VK_BACK, VK_LEFT, VK_DELETE, VK_SPACE,       '0',
                        '5',       '9',     'A',     'Z',       VK_NUMPAD0 + 3, 0x7F};
    int stepsInGame = 0;
    for (int step = 0; step < 4000; ++step) {
        switch (pick(0, 9)) {
            case 0:
                hb->ClickAt(*form, 716 + pick(0, 271), 96 + pick(0, 57));
                break;  // NEW GAME
            case 1:
                hb->ClickAt(*form, 32 + 576 + pick(0, 75), 16 + 616 + pick(0, 32));
                break;  // OK
            case 2:
                hb->ClickAt(*form, 904 + pick(0, 75), 248 + pick(0, 72));
                break;  // CHECK and HINT
            case 3:
            case 4:
                hb->ClickAt(*form, pick(0, 1023), pick(0, 767),
                            pick(0, 2) == 0 ? TMouseButton::mbRight : TMouseButton::mbLeft);
                break;
            case 5:
                hb->MouseMove(*form, pick(0, 1023), pick(0, 767));
                break;
            case 6:
                hb->KeyHit(*form, keys[pick(0, static_cast<int>(std::size(keys)) - 1)],
                           pick(0, 1) ? TShiftState{ssShift} : TShiftState{0});
                break;
            case 7:
                hb->DoubleClickAt(*form, pick(0, 1023), pick(0, 767));
                break;
            default:
                hb->Advance(static_cast<std::uint64_t>(pick(1, 800)));
                break;
        }
        ASSERT_TRUE(form->Visible()) << "step " << step;
        for (int b = 1; b <= 9; ++b)
            for (int s = 1; s <= 9; ++s) {
                const TBoardCell& c = form->Game.Board()[b][s];
                ASSERT_TRUE(c.State >= TCellState::Blank && c.State <= TCellState::OpenMarked) << "step " << step;
                ASSERT_TRUE(c.Value >= 0 && c.Value <= 9) << "step " << step;
            }
        ASSERT_GE(form->Game.ChecksLeft(), 0);
        ASSERT_GE(form->Game.HintsLeft(), 0);
        stepsInGame += form->Game.Running();
    }
    EXPECT_GT(stepsInGame, 100);  // the storm did play, not only knock on the panel
}
