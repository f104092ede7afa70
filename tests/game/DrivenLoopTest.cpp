// SPDX-License-Identifier: MIT
#include <memory>
#include <string>

#include "GameFixture.h"
#include "framework/MessageForm.h"
#include "game/Splash.h"

using namespace qv;

namespace {

// The backend of a platform that owns the loop (a browser page, a
// compositor's frame callback): it calls Step once a frame and never lets
// the program wait.
class TFrameBackend : public THeadlessBackend {
public:
    int Waits = 0;
    void WaitEvents(int) override { ++Waits; }
};

class DrivenLoopTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        app.reset();
        auto backend = std::make_unique<TFrameBackend>();
        frames = backend.get();
        hb = frames;
        app = std::make_unique<TApplication>(std::move(backend));
        app->SetTitle("Quorvastel Sudoku Version 1.00");
    }

    // Frames of 16 ms, Step called once each, as a frame callback would.
    void Frames(int ms) {
        for (int t = 0; t < ms && !app->Terminated(); t += 16) {
            hb->PassTime(16);
            nextStep = app->Step(hb->NowMs());
        }
    }
    // Input as the platform reports it, then a frame.
    void Key(int vk, char typed, TShiftState shift = 0) {
        hb->Events().KeyPressed(0, vk, shift);
        if (typed) hb->Events().CharTyped(0, typed);
        hb->Events().KeyReleased(0, vk, shift);
        Frames(16);
    }
    void Click(int x, int y) {
        const TWindowId window = app->Stage().WindowOf(*form);
        hb->Events().PointerPressed(window, TMouseButton::mbLeft, 0, x, y);
        hb->Events().PointerReleased(window, TMouseButton::mbLeft, 0, x, y);
        Frames(16);
    }

    TFrameBackend* frames = nullptr;
    std::uint64_t nextStep = 0;
};

TEST_F(DrivenLoopTest, A_whole_game_runs_through_Step_called_once_a_frame_and_nothing_ever_waits) {
    hb->Time = {1, 1, 1, 1};  // table 1
    hb->LeaveBoxesOpen = true;
    auto* splash = app->CreateForm<TFrmSplash>(SharedAssets());
    form = app->CreateForm<TForm1>(SharedAssets());
    splash->GameForm = form;
    ASSERT_TRUE(app->Start());
    Frames(4100);
    ASSERT_TRUE(form->Visible());
    ASSERT_FALSE(splash->Visible());

    Key('N', 'n');  // the panel, its name field ready for typing
    ASSERT_TRUE(form->Panel1->Visible());
    for (char c : std::string("EVE")) Key(c, c, ssShift);
    Key(VK_RETURN, '\r');
    ASSERT_FALSE(form->Panel1->Visible());
    Frames(3600);  // the countdown
    ASSERT_TRUE(form->Game.Running());
    EXPECT_LE(nextStep, hb->NowMs() + 100) << "the game's clock needs the next pass within a tick";

    // A click on an open cell puts a 1 in it.
    TBoxSlot open{0, 0};
    for (int b = 1; b <= 9 && !open.Box; ++b)
        for (int s = 1; s <= 9 && !open.Box; ++s)
            if (form->Game.Board()[b][s].State == TCellState::Open) open = {b, s};
    ASSERT_NE(open.Box, 0);
    const TPoint cell = TForm1::CellOrigin(open.Box, open.Slot);
    Click(cell.X + 29, cell.Y + 29);
    EXPECT_EQ(form->Game.Board()[open.Box][open.Slot].Value, 1);
    Frames(1000);

    // Escape asks; the question is answered as it appears, and Yes ends it all.
    Key(VK_ESCAPE, '\x1b');
    TMessageForm* box = hb->OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(), "Are You sure you want to exit the game?");
    EXPECT_TRUE(form->Visible());
    Key('Y', 'y');
    Frames(32);
    EXPECT_TRUE(app->Terminated());
    EXPECT_EQ(app->ExitCode(), 0);
    const std::string scores = ScoreFile();
    EXPECT_EQ(scores.rfind("EVE         ,0,", 0), 0u) << scores;
    EXPECT_EQ(scores.find("\r\n"), scores.size() - 2) << "one record";
    EXPECT_EQ(frames->Waits, 0);
}

}  // namespace
