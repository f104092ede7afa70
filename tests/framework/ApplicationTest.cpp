// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Button.h"
#include "framework/MessageForm.h"
#include "framework/Timer.h"
#include "support/HeadlessForm.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

class Timers : public HeadlessForm {
protected:
    TTimer* MakeTimer(const std::string& name, unsigned interval) {
        auto* t = new TTimer(form);
        t->SetName(name);
        t->SetInterval(interval);
        t->OnTimer = [this, name](TComponent*) { log.push_back(name + "@" + std::to_string(hb->NowMs())); };
        return t;
    }
};

TEST_F(Timers, Fire_in_due_order_as_the_clock_advances) {
    MakeTimer("c", 250);
    MakeTimer("a", 70);
    MakeTimer("b", 100);
    hb->Advance(250);
    EXPECT_EQ(TakeLog(), (Strings{"a@70", "b@100", "a@140", "b@200", "a@210", "c@250"}));
    // Overdue together after a busy spell, they fire in the order they fell due.
    hb->PassTime(100);
    hb->Advance(0);
    EXPECT_EQ(TakeLog(), (Strings{"a@350", "b@350"}));
}

// Run waits on the test backend's virtual clock as long as its budget
// allows, to the millisecond, and past that stops instead of hanging.
struct TBudgetCase {
    unsigned Interval;
    std::uint64_t Budget;
};
class RunBudget : public Timers, public testing::WithParamInterface<TBudgetCase> {};

INSTANTIATE_TEST_SUITE_P(Budgets, RunBudget,
                         testing::Values(TBudgetCase{1000, 1000}, TBudgetCase{1000, 999}, TBudgetCase{1, 1},
                                         TBudgetCase{1, 0}));

TEST_P(RunBudget, Run_waits_on_the_virtual_clock_up_to_its_budget) {
    const auto [interval, budget] = GetParam();
    const bool enough = budget >= interval;
    hb->RunBudgetMs = budget;
    TTimer* t = MakeTimer("t", interval);
    t->OnTimer = [this](TComponent*) {
        log.push_back("t");
        form->Close();
    };
    const std::uint64_t start = hb->NowMs();
    app->Run();
    EXPECT_EQ(hb->Stalled, !enough);
    EXPECT_EQ(TakeLog(), enough ? Strings{"t"} : Strings{});
    EXPECT_EQ(hb->NowMs() - start, enough ? interval : 0u);
}

// A loop ended with a code (a display that can show nothing) returns it.
TEST_F(Timers, Run_returns_the_code_it_was_ended_with) {
    TTimer* t = MakeTimer("t", 10);
    t->OnTimer = [this](TComponent*) { app->TerminateWith(3); };
    EXPECT_EQ(app->Run(), 3);
}

// Once nothing is left to wait for, Run stops at once, the clock where the
// last thing happened.
TEST_F(Timers, Run_with_nothing_left_to_wait_for_stops_where_the_clock_stands) {
    TTimer* t = MakeTimer("t", 100);
    t->OnTimer = [t](TComponent*) { t->SetEnabled(false); };
    const std::uint64_t start = hb->NowMs();
    app->Run();
    EXPECT_TRUE(hb->Stalled);
    EXPECT_EQ(hb->NowMs() - start, 100u);
}

// Logout, shutdown and Ctrl+C end the session while the application lives;
// after it, each of them has its former handler back.
TEST_F(Timers, Session_end_signals_get_their_former_handlers_back_when_the_application_ends) {
    static volatile std::sig_atomic_t heard = 0;
    const int signals[] = {SIGTERM, SIGHUP, SIGINT};
    struct sigaction saved[3] = {};
    struct sigaction mine = {};
    mine.sa_handler = [](int s) { heard = s; };
    sigemptyset(&mine.sa_mask);
    for (int i = 0; i < 3; ++i) sigaction(signals[i], &mine, &saved[i]);
    app->CatchSessionEndSignals();
    form = nullptr;
    app.reset();
    for (int s : signals) {
        heard = 0;
        std::raise(s);
        EXPECT_EQ(heard, s) << s;
    }
    for (int i = 0; i < 3; ++i) sigaction(signals[i], &saved[i], nullptr);
}

// A form of nobody's released just before the application ends goes with
// it, not left behind for a pass that never comes.
TEST_F(Timers, A_form_released_as_the_application_ends_is_freed_with_it) {
    bool freed = false;
    auto* loose = new TForm(nullptr);
    loose->OnDestroy = [&freed](TComponent*) { freed = true; };
    loose->Show();
    loose->Release();
    EXPECT_FALSE(freed) << "not before the next pass";
    form = nullptr;
    app.reset();
    EXPECT_TRUE(freed);
}

// The session ending asks each window to close; one that will not close
// does not keep the program from ending.
TEST_F(Timers, The_session_ending_ends_the_program_past_a_window_that_stays) {
    int asked = 0;
    form->OnCloseQuery = [&asked](TComponent*, bool& canClose) {
        ++asked;
        canClose = false;
    };
    app->EndSession();
    hb->Flush();
    EXPECT_TRUE(app->Terminated());
    EXPECT_EQ(asked, 1);
}

// A pass tells when the loop must run it again: at once while work is left
// for it (a job a job posted, an event reported meanwhile, a session ending),
// else when the next timer falls due.
TEST_F(Timers, A_pass_asks_for_the_next_at_once_while_work_is_left) {
    MakeTimer("a", 100);
    const std::uint64_t now = hb->NowMs();
    EXPECT_EQ(app->Step(now), now + 100);
    app->Post([this] { app->Post([this] { log.push_back("second"); }); });
    EXPECT_EQ(app->Step(now), now);
    EXPECT_EQ(app->Step(now), now + 100);
    EXPECT_EQ(TakeLog(), Strings{"second"});
    app->Post([this] { hb->Events().PointerMoved(app->Stage().WindowOf(*form), 0, 5, 5); });
    EXPECT_EQ(app->Step(now), now);
    EXPECT_EQ(app->Step(now), now + 100);
    app->EndSession();
    EXPECT_EQ(app->Step(now), now);
}

// The test backend's flush runs passes for as long as work is left for now.
TEST_F(Timers, A_flush_runs_passes_until_no_work_is_left_for_now) {
    app->Post([this] { app->Post([this] { app->Post([this] { log.push_back("third"); }); }); });
    hb->Flush();
    EXPECT_EQ(TakeLog(), Strings{"third"});
}

// A program busy in a long job of its own keeps its windows alive this way.
TEST_F(Timers, ProcessMessages_runs_what_is_due_and_never_waits_for_more) {
    MakeTimer("a", 100);
    const std::uint64_t start = hb->NowMs();
    app->ProcessMessages();
    EXPECT_EQ(hb->NowMs(), start);
    EXPECT_FALSE(hb->Stalled);
    EXPECT_FALSE(app->Terminated());
    EXPECT_EQ(TakeLog(), Strings{});
    hb->Advance(100);
    EXPECT_EQ(TakeLog(), Strings{"a@" + std::to_string(start + 100)});
}

TEST_F(Timers, A_timer_may_stop_or_free_itself_inside_its_own_tick) {
    struct Case {
        const char* What;
        std::function<void(TTimer*)> Act;
        bool Frees;
    };
    const Case cases[] = {
        {"disabled", [](TTimer* t) { t->SetEnabled(false); }, false},
        {"interval set to zero", [](TTimer* t) { t->SetInterval(0); }, false},
        {"freed", [](TTimer* t) { delete t; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto* self = MakeTimer("self", 100);
        self->OnTimer = [&](TComponent* sender) {
            log.push_back("self");
            c.Act(static_cast<TTimer*>(sender));
        };
        auto* other = MakeTimer("other", 30);
        other->OnTimer = [&](TComponent*) { log.push_back("other"); };
        hb->Advance(300);
        Strings got = TakeLog();
        EXPECT_EQ(std::count(got.begin(), got.end(), "self"), 1);
        EXPECT_EQ(std::count(got.begin(), got.end(), "other"), 10);
        delete other;
        if (!c.Frees) delete self;
    }
}

TEST_F(Timers, A_timer_created_in_a_tick_first_fires_one_interval_later) {
    TTimer* born = nullptr;
    auto* parent = MakeTimer("a", 100);
    parent->OnTimer = [&](TComponent*) {
        log.push_back("a@" + std::to_string(hb->NowMs()));
        if (!born) born = MakeTimer("b", 30);
    };
    hb->Advance(250);
    EXPECT_EQ(TakeLog(), (Strings{"a@100", "b@130", "b@160", "b@190", "a@200", "b@220", "b@250"}));
}

TEST_F(Timers, A_timer_enabled_again_counts_its_interval_from_then) {
    auto* t = MakeTimer("t", 100);
    t->SetEnabled(false);
    hb->Advance(250);
    t->SetEnabled(true);
    hb->Advance(150);
    EXPECT_EQ(TakeLog(), Strings{"t@350"});
}

// A clock the test sets by hand, to stand for a loop that was busy.
class TManualClockBackend : public THeadlessBackend {
public:
    std::uint64_t Now = 0;
    std::uint64_t NowMs() override { return Now; }
};

TEST(TimerLoop, Ticks_missed_while_the_loop_was_busy_are_not_caught_up) {
    auto backend = std::make_unique<TManualClockBackend>();
    auto* clock = backend.get();
    TApplication app(std::move(backend));
    TTimer timer(nullptr);
    timer.SetInterval(100);
    int ticks = 0;
    timer.OnTimer = [&](TComponent*) { ++ticks; };

    clock->Now = 100;
    app.ProcessMessages();
    EXPECT_EQ(ticks, 1);
    clock->Now = 1050;  // nine ticks late
    app.ProcessMessages();
    app.ProcessMessages();
    EXPECT_EQ(ticks, 2);
    clock->Now = 1250;
    app.ProcessMessages();
    EXPECT_EQ(ticks, 3);
}

class RunLoop : public HeadlessForm {
protected:
    // Message windows up now.
    int OpenBoxes() const {
        return static_cast<int>(std::count_if(app->Forms().begin(), app->Forms().end(),
                                              [](TForm* f) { return f->Name() == "MessageBox"; }));
    }
};

// Like the classic platform: the error box, then the program goes on.
TEST_F(RunLoop, An_error_in_a_click_or_timer_handler_shows_the_error_box_and_the_program_goes_on) {
    auto* b = Place<TButton>(form, "Btn", 10, 10, 60, 25);
    int clicks = 0, ticks = 0;
    b->OnClick = [&](TComponent*) {
        if (++clicks == 1) throw std::runtime_error("click failed");
    };
    auto* t = new TTimer(form);
    t->SetInterval(100);
    t->OnTimer = [&](TComponent*) {
        if (++ticks == 1) throw std::runtime_error("tick failed");
    };
    testing::internal::CaptureStderr();
    hb->Advance(100);
    hb->ClickAt(*form, 20, 20);
    hb->Advance(1000);  // ten more ticks; and no double click
    hb->ClickAt(*form, 20, 20);
    form->Close();
    EXPECT_EQ(app->Run(), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(hb->Stalled);
    EXPECT_EQ(ticks, 11);
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(hb->MessageBoxesAsked.size(), 2u);
    EXPECT_EQ(hb->MessageBoxesAsked[0].Text, "tick failed");
    EXPECT_EQ(hb->MessageBoxesAsked[1].Text, "click failed");
    for (const auto& box : hb->MessageBoxesAsked) EXPECT_EQ(box.Flags, MB_OK | MB_ICONERROR);
    EXPECT_NE(err.find("tick failed"), std::string::npos);
    EXPECT_NE(err.find("click failed"), std::string::npos);
}

// Two timers failing on every tick: while the error box is up, their errors
// go to stderr, never into a second box; once it is answered, the next error
// gets a box again.
TEST_F(RunLoop, Errors_while_the_error_box_is_up_go_to_stderr_one_box_at_a_time) {
    hb->LeaveBoxesOpen = true;
    int errors = 0, mostBoxes = 0;
    std::vector<TTimer*> timers;
    for (int i = 0; i < 2; ++i) {
        auto* t = timers.emplace_back(new TTimer(form));
        t->SetInterval(100);
        t->OnTimer = [&](TComponent*) {
            mostBoxes = std::max(mostBoxes, OpenBoxes());
            throw std::runtime_error("failure " + std::to_string(++errors));
        };
    }
    int boxesWhileUp = 0;
    auto answerTheBox = [&] {
        boxesWhileUp = std::max(boxesWhileUp, OpenBoxes());
        hb->KeyHit(VK_RETURN);
    };
    testing::internal::CaptureStderr();
    hb->Advance(100);   // both fail: the first opens the box
    hb->Advance(1000);  // twenty more while it is up
    answerTheBox();
    hb->Advance(100);  // a box again
    answerTheBox();
    for (TTimer* t : timers) t->SetEnabled(false);
    form->Close();
    EXPECT_EQ(app->Run(), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(hb->Stalled);
    EXPECT_EQ(boxesWhileUp, 1);
    EXPECT_EQ(mostBoxes, 1);
    EXPECT_EQ(OpenBoxes(), 0);
    EXPECT_GE(errors, 24);
    for (int i = 1; i <= errors; ++i)
        EXPECT_NE(err.find("failure " + std::to_string(i) + "\n"), std::string::npos) << i;
}

class MessageBoxes : public HeadlessForm {};

TEST_F(MessageBoxes, Answers_come_from_the_script_and_every_box_is_recorded) {
    hb->MessageBoxAnswers = {IDYES};
    std::vector<int> answers;
    auto ask = [&](const char* text, const char* caption, unsigned flags) {
        app->MessageBox(text, caption, flags, [&](int answer) { answers.push_back(answer); });
        hb->Flush();
        return answers.empty() ? 0 : answers.back();
    };
    EXPECT_EQ(ask("Sure?", "Warning", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(ask("Sure?", "Warning", MB_YESNO | MB_ICONQUESTION), IDNO);  // unscripted: the safe answer
    EXPECT_EQ(ask("Done", "Info", MB_OK), IDOK);
    ASSERT_EQ(hb->MessageBoxesAsked.size(), 3u);
    const auto& first = hb->MessageBoxesAsked[0];
    EXPECT_EQ(first.Text, "Sure?");
    EXPECT_EQ(first.Caption, "Warning");
    EXPECT_EQ(first.Flags, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(first.Answer, IDYES);
    EXPECT_EQ(hb->MessageBoxesAsked[1].Answer, IDNO);
    EXPECT_EQ(hb->MessageBoxesAsked[2].Caption, "Info");
    // Unscripted, a box with Cancel takes Cancel.
    EXPECT_EQ(ask("Go on?", "Question", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(ask("Store it?", "Question", MB_YESNOCANCEL), IDCANCEL);
}

// A Yes/No question that nobody can answer takes No, the answer Escape gives:
// nothing is stored, closed or thrown away because nobody could say Yes. The
// framework's own message window is shown wherever there is a screen.
TEST_F(MessageBoxes, A_question_nobody_answers_or_closed_with_escape_takes_no) {
    // The one place that asks: the answer to one question once it is given,
    // whatever is done to the box while it is up.
    using TAct = std::function<void(TForm & box)>;
    auto ask = [&](unsigned flags, const TAct& act) {
        int answer = 0;
        app->MessageBox("Are You sure?", "Warning", flags, [&](int a) { answer = a; });
        hb->Flush();
        if (TForm* box = hb->OpenBox(); box && act) act(*box);
        hb->Flush();
        return answer;
    };
    struct Case {
        const char* What;
        std::function<void()> Arrange;
        TAct Act;
        std::size_t Told;  // questions told on stderr, of the two
    };
    // The session's end comes last: it lasts.
    const Case cases[] = {
        {"Escape on the box", [] {}, [&](TForm& box) { hb->KeyHit(box, VK_ESCAPE); }, 0},
        {"the box's window closed", [] {}, [&](TForm& box) { app->DispatchCloseRequest(box); }, 0},
        {"no screen to show it on", [&] { hb->Display = false; }, nullptr, 2},
        {"the session ending while it is up", [] {}, [&](TForm&) { app->EndSession(); }, 1},
        {"the session ended, a Yes waiting in the script",
         [&] {
             hb->LeaveBoxesOpen = false;
             hb->MessageBoxAnswers = {IDYES};
         },
         nullptr, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        hb->LeaveBoxesOpen = true;
        hb->Display = true;
        c.Arrange();
        testing::internal::CaptureStderr();
        EXPECT_EQ(ask(MB_YESNO | MB_ICONQUESTION, c.Act), IDNO);
        EXPECT_EQ(ask(MB_OK, c.Act), IDOK);
        // A question nobody saw is at least told on stderr, once each.
        const std::string told = testing::internal::GetCapturedStderr();
        std::size_t lines = 0;
        for (std::size_t at = told.find("Warning: Are You sure?\n"); at != std::string::npos;
             at = told.find("Warning: Are You sure?\n", at + 1))
            ++lines;
        EXPECT_EQ(lines, c.Told) << told;
        EXPECT_EQ(hb->OpenBox(), nullptr) << "no box is left up";
    }
    EXPECT_EQ(hb->MessageBoxAnswers.size(), 1u) << "nobody took the Yes";
}

}  // namespace
}  // namespace qv::test
