// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/Button.h"
#include "framework/MessageForm.h"
#include "framework/Timer.h"
#include "support/HeadlessForm.h"

namespace qv::test {
namespace {

// Empty fixture: the tests below use the form, hb, app, MakeForm and Place that HeadlessForm
// provides, under the suite name Modal.
class Modal : public HeadlessForm {};

// Each case ends the dialog a different way from a timer tick. The result must reach the ShowModal
// callback, the dialog must be hidden and no longer modal, and the click sent to the main form
// meanwhile must be lost. A plain Close reports mrCancel.
TEST_F(Modal, Show_modal_returns_when_the_form_is_closed_or_given_a_result) {
    struct Case {
        const char* What;
        std::function<void(TForm* dlg, TButton* ok)> Ender;  // called from a timer tick
        int Result;
    };
    const Case cases[] = {
        {"closed by a timer", [](TForm* d, TButton*) { d->Close(); }, mrCancel},
        {"result set by a timer", [](TForm* d, TButton*) { d->SetModalResult(mrOk); }, mrOk},
        {"button with a modal result", [this](TForm* d, TButton*) { hb->ClickAt(*d, 20, 20); }, mrYes},
        {"OK button",
         [this](TForm* d, TButton* ok) {
             ok->SetModalResult(mrOk);
             hb->ClickAt(*d, 20, 20);
         },
         mrOk},
    };
    // MainBtn sits at the same client spot (20, 20) that every case clicks on the main form, so
    // any click that gets through shows up in mainClicks.
    auto* mainButton = Place<TButton>(form, "MainBtn", 10, 10, 60, 25);
    int mainClicks = 0;
    mainButton->OnClick = [&](TComponent*) { ++mainClicks; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TForm* dlg = MakeForm("Dlg", 300, 200, 120, 80);
        auto* ok = new TButton(dlg);
        ok->SetParent(dlg);
        ok->SetBounds(10, 10, 60, 25);
        // The button's own result is mrYes, so clicking it ends the dialog with mrYes. The OK case
        // sets mrOk on it first. Its bounds 10..70 by 10..35 contain the click at (20, 20).
        ok->SetModalResult(mrYes);
        auto* t = new TTimer(dlg);
        t->SetInterval(100);
        // dlg and ok are captured by value because the loop rebinds them on each case, while c is
        // still alive when the tick fires within this iteration.
        t->OnTimer = [&, dlg, ok](TComponent*) { c.Ender(dlg, ok); };
        int result = -1;
        // ShowModal with a callback returns at once, so result stays -1 until one of the later
        // steps ends the dialog.
        dlg->ShowModal([&](int r) { result = r; });
        // The click comes before Advance, so the dialog is certainly still up when the main form
        // is clicked.
        hb->ClickAt(*form, 20, 20);  // blocked by the modal form
        // Advancing 100 ms reaches the timer's 100 ms interval, so Ender runs within this call.
        hb->Advance(100);
        EXPECT_EQ(result, c.Result);
        EXPECT_FALSE(dlg->Visible());
        EXPECT_FALSE(dlg->Modal());
        EXPECT_EQ(mainClicks, 0);
        delete dlg;
    }
    // With every dialog deleted no modal form is left, and the same click now reaches MainBtn: 0
    // becomes 1.
    hb->ClickAt(*form, 20, 20);
    EXPECT_EQ(mainClicks, 1);
}

// A window shown over a modal one (a box it opens) works; the windows
// under the modal one wait.
TEST_F(Modal, A_window_shown_over_a_modal_one_works_and_those_under_it_wait) {
    // clicks[0] counts the main form's button and clicks[1] the helper's.
    int clicks[2] = {};
    auto* mainButton = Place<TButton>(form, "MainBtn", 10, 10, 60, 25);
    mainButton->OnClick = [&clicks](TComponent*) { ++clicks[0]; };
    TForm* dlg = MakeForm("Dlg", 300, 200, 120, 80);
    dlg->ShowModal();
    TForm* helper = MakeForm("Helper", 500, 100, 120, 80);
    auto* helperButton = Place<TButton>(helper, "HelperBtn", 10, 10, 60, 25);
    helperButton->OnClick = [&clicks](TComponent*) { ++clicks[1]; };
    helper->Show();
    // Flush comes before the click, so the helper shown after the modal dialog is up on the
    // desktop when it is clicked.
    hb->Flush();
    hb->ClickAt(*helper, 20, 20);
    // Advance(1000) lets any pending work run before the main form is tried, so a delayed delivery
    // of the click would still be counted.
    hb->Advance(1000);
    hb->ClickAt(*form, 20, 20);
    EXPECT_EQ(clicks[1], 1) << "the window over the modal one";
    EXPECT_EQ(clicks[0], 0) << "the window under it";
    delete helper;
    // A modal window freed while up (by its owner, say) no longer holds the
    // others back.
    delete dlg;
    hb->ClickAt(*form, 20, 20);
    EXPECT_EQ(clicks[0], 1);
}

// Ending the modal state of a form that is not modal changes nothing.
// The loop may wait for input after a pass: a result a posted call gives
// ends the modal state within that pass, not at the next key or tick.
TEST_F(Modal, A_result_given_by_a_posted_call_ends_the_modal_state_in_the_same_pass) {
    TForm* dlg = MakeForm("Dlg", 300, 200, 120, 80);
    int result = -1;
    dlg->ShowModal([&](int r) { result = r; });
    app->Post([dlg] { dlg->SetModalResult(mrOk); });
    // Step is passed the current time, so no clock advance or timer can end the modal state. Only
    // the posted call, run in this one pass, can.
    app->Step(hb->NowMs());
    EXPECT_EQ(result, mrOk);
    EXPECT_FALSE(dlg->Modal());
    EXPECT_FALSE(dlg->Visible());
    delete dlg;
}

TEST_F(Modal, Ending_the_modal_state_of_a_form_shown_plainly_leaves_it_as_it_is) {
    TForm* plain = MakeForm("Plain", 300, 200, 120, 80);
    plain->Show();
    hb->Flush();
    // The form was shown with Show, not ShowModal, so EndModal must neither hide it nor set a
    // result.
    plain->EndModal();
    EXPECT_TRUE(plain->Visible());
    EXPECT_EQ(plain->ModalResult(), mrNone);
    delete plain;
}

TEST_F(Modal, Show_modal_returns_at_once_and_the_loop_with_nothing_left_to_do_ends_instead_of_hanging) {
    TForm* dlg = MakeForm("Dlg", 300, 200, 120, 80);
    int result = -1;
    dlg->ShowModal([&](int r) { result = r; });
    EXPECT_TRUE(dlg->Visible());
    EXPECT_EQ(result, -1);
    // Nothing is queued and no timer is set. Run returns 0 rather than blocking, and hb->Stalled
    // records that the loop found nothing to do.
    EXPECT_EQ(app->Run(), 0);
    EXPECT_TRUE(hb->Stalled);
}

// The modal windows on the desktop: which window each stays above, and who
// gets the keyboard back when it closes.
class Owner : public HeadlessForm {
protected:
    // Set in the constructor, so it holds before any test body opens a message box; the tests then
    // find the box through ActiveForm or OpenBox and answer it.
    Owner() { hb->LeaveBoxesOpen = true; }

    // The shown message window's button with this caption, in its client
    // coordinates.
    static TPoint ButtonCentre(TForm& box, const std::string& caption) {
        // This is a linear scan by caption. The centre uses integer halves, e.g. Left 100 and
        // Width 75 give X 137. With no match it adds a non-fatal failure and returns (0, 0), so
        // the case goes on and its result check fails too.
        for (int i = 0; i < box.ControlCount(); ++i)
            if (TControl* c = box.Controls(i); c->Caption() == caption)
                return {c->Left() + c->Width() / 2, c->Top() + c->Height() / 2};
        ADD_FAILURE() << "no button " << caption;
        return {0, 0};
    }
};

TEST_F(Owner, A_message_box_stays_above_the_window_that_asked_and_hands_the_keyboard_back) {
    struct Case {
        const char* What;
        std::function<void(TForm& box)> Answer;
        int Result;
    };
    const Case cases[] = {
        {"Enter", [this](TForm& box) { hb->KeyHit(box, VK_RETURN); }, IDYES},
        {"Escape", [this](TForm& box) { hb->KeyHit(box, VK_ESCAPE); }, IDNO},
        {"a click on No",
         [this](TForm& box) {
             TPoint p = ButtonCentre(box, "No");
             hb->ClickAt(box, p.X, p.Y);
         },
         IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The list is cleared per case, so each case sees only the activations its own box caused.
        hb->Activated.clear();
        int result = 0;
        app->MessageBox("Are You sure?", "Warning", MB_YESNO | MB_ICONQUESTION, [&](int r) { result = r; });
        hb->Flush();
        TForm* shownBox = app->ActiveForm();
        ASSERT_NE(shownBox, form);
        EXPECT_EQ(shownBox->PopupParent(), form);
        // Nothing is recorded while the box is shown, so after the answer the list holds only what
        // closing hands back.
        EXPECT_TRUE(hb->Activated.empty());
        std::size_t activatedWhenHidden = 0;
        // The list's size is captured when the box hides. A value of 1 means form was already
        // activated at that moment.
        shownBox->OnHide = [&](TComponent*) { activatedWhenHidden = hb->Activated.size(); };
        c.Answer(*shownBox);
        EXPECT_EQ(result, c.Result);
        EXPECT_NE(shownBox, nullptr);
        EXPECT_EQ(hb->Activated, std::vector<TForm*>{form});
        EXPECT_EQ(activatedWhenHidden, 1u) << "the window that asked has the keyboard back before the box goes";
        EXPECT_EQ(app->ActiveForm(), form);
    }
}

// The arrows and Tab walk the box's buttons, round at either end, and
// Enter presses the one they reached.
TEST_F(Owner, Arrows_and_tab_walk_the_boxs_buttons_round_and_enter_presses_the_one_reached) {
    // The buttons are Yes, No and Cancel, and the focus starts on Yes. Left from Yes wraps to
    // Cancel, and three Rights go Yes→No→Cancel→Yes. With the focus cleared, Right lands on No and
    // Left on Cancel, as if starting from Yes.
    const struct {
        std::vector<int> Keys;
        int Result;
        bool FocusTaken = false;  // no button has the focus: the walk starts from the first
    } cases[] = {
        {{}, IDYES},
        {{VK_RIGHT}, IDNO},
        {{VK_TAB, VK_TAB}, IDCANCEL},
        {{VK_LEFT}, IDCANCEL},
        {{VK_RIGHT, VK_RIGHT, VK_RIGHT}, IDYES},
        {{VK_TAB, VK_LEFT}, IDYES},
        {{VK_LEFT}, IDCANCEL, true},
        {{VK_RIGHT}, IDNO, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Keys) + (c.FocusTaken ? " from no focus" : ""));
        int result = 0;
        app->MessageBox("Save?", "Question", MB_YESNOCANCEL | MB_ICONQUESTION, [&result](int r) { result = r; });
        hb->Flush();
        TMessageForm* box = hb->OpenBox();
        ASSERT_NE(box, nullptr);
        if (c.FocusTaken) box->SetActiveControl(nullptr);
        for (const int key : c.Keys) hb->KeyHit(*box, key);
        // Enter is always sent last. With no keys before it, it presses the initially focused Yes.
        hb->KeyHit(*box, VK_RETURN);
        EXPECT_EQ(result, c.Result);
    }
}

// The dialog's popup parent is form, and the box's is the dialog. Closing the box activates the
// dialog, then ending the dialog activates form, giving {dlg, form}.
TEST_F(Owner, A_box_over_a_dialog_belongs_to_the_dialog_and_each_closing_window_hands_back_in_turn) {
    TForm* dlg = MakeForm("Dlg", 20, 20, 150, 100);
    int result = 0;
    dlg->ShowModal([&](int r) { result = r; });
    hb->Flush();
    EXPECT_EQ(dlg->PopupParent(), form);
    app->MessageBox("Done", "Info", MB_OK);
    hb->Flush();
    TForm* box = app->ActiveForm();
    EXPECT_EQ(box->PopupParent(), dlg);
    hb->KeyHit(*box, VK_RETURN);
    EXPECT_EQ(hb->Activated, std::vector<TForm*>{dlg});
    dlg->SetModalResult(mrOk);
    hb->Flush();
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(hb->Activated, (std::vector<TForm*>{dlg, form}));
    delete dlg;
}

TEST_F(Owner, A_dialog_placed_on_its_owner_is_centred_on_the_window_that_opened_it) {
    TForm* opener = MakeForm("Opener", 300, 100, 400, 300);
    opener->Show();
    TForm* dlg = MakeForm("Dlg", 0, 0, 100, 60);
    dlg->SetPosition(TPosition::poOwnerFormCenter);
    dlg->ShowModal();
    hb->Flush();
    // The opener spans 400×300 at (300, 100), and the dialog is 100×60. Left is 300 + 150 = 450
    // and Top is 100 + 120 = 220.
    EXPECT_EQ(dlg->Left(), 300 + (400 - 100) / 2);
    EXPECT_EQ(dlg->Top(), 100 + (300 - 60) / 2);
    dlg->Close();
    hb->Flush();
    delete dlg;
}

TEST_F(Owner, A_window_opened_by_a_helper_stands_alone_yet_the_helper_gets_the_keyboard_back) {
    // form is kept off the taskbar, and the dialog shown from it gets no popup parent. Closing
    // still activates form.
    form->SetShowInTaskbar(false);
    TForm* game = MakeForm("Game", 0, 0, 300, 200);
    game->ShowModal();
    hb->Flush();
    EXPECT_EQ(game->PopupParent(), nullptr);
    game->Close();
    hb->Flush();
    EXPECT_EQ(hb->Activated, std::vector<TForm*>{form});
    delete game;
}

TEST_F(Owner, An_opener_freed_while_its_dialog_is_up_is_neither_owner_nor_given_the_keyboard) {
    TForm* opener = MakeForm("Opener", 10, 10, 100, 100);
    opener->Show();
    TForm* dlg = MakeForm("Dlg", 20, 20, 50, 50);
    dlg->ShowModal();
    hb->Flush();
    EXPECT_EQ(dlg->PopupParent(), opener);
    // The popup-parent check follows Flush, by which point the released opener is gone. Closing
    // the dialog afterwards activates nothing, not even form.
    opener->Release();
    hb->Flush();
    EXPECT_EQ(dlg->PopupParent(), nullptr);
    dlg->Close();
    hb->Flush();
    EXPECT_TRUE(hb->Activated.empty());
    delete dlg;
}

TEST_F(HeadlessForm, A_message_window_sits_centred_over_the_window_that_asks) {
    TForm* asking = MakeForm("Asking", 100, 50, 400, 300);
    asking->Show();
    // The box is built with no owner and never shown before the check. Construction alone places
    // its centre within 1 px of (300, 200), the asking form's centre.
    TMessageForm box(nullptr, "Are You sure?", "Warning", MB_YESNO | MB_ICONQUESTION);
    EXPECT_NEAR(box.Left() + box.Width() / 2.0, asking->Left() + asking->Width() / 2.0, 1);
    EXPECT_NEAR(box.Top() + box.Height() / 2.0, asking->Top() + asking->Height() / 2.0, 1);
    // It paints its own title bar, so the desktop must not frame it.
    box.Show();
    EXPECT_EQ(hb->Window(box)->Border, TFormBorderStyle::bsNone);
}

}  // namespace
}  // namespace qv::test
