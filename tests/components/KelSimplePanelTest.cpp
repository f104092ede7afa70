// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "components/KelSimplePanel.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/GraphicControl.h"
#include "framework/Panel.h"
#include "framework/backend/headless/HeadlessBackend.h"
#include "support/HeadlessForm.h"
#include "support/Pixels.h"

namespace qv {
namespace {

constexpr TColor kGround = RGB(10, 120, 30);
constexpr TColor kSilver = RGB(192, 192, 192);
constexpr TColor kGrey = RGB(128, 128, 128);
constexpr int kLeft = 10, kTop = 10;

// A child that notes, at every move, the panel's height and its own top, and
// the top at which it was hidden or shown.
class TProbe : public TGraphicControl {
public:
    explicit TProbe(TComponent* owner) : TGraphicControl(owner) {}
    std::vector<std::pair<int, int>> Moves;  // (panel height, top)
    std::vector<std::string> Seen;

protected:
    void BoundsChanged() override {
        if (Parent()) Moves.push_back({Parent()->Height(), Top()});
    }
    void VisibleChanged() override { Seen.push_back((Visible() ? "shown at " : "hidden at ") + std::to_string(Top())); }
};

// Looks at the back buffer whenever a frame goes to the screen: the height
// of the panel drawn there, whether the header still shows, and whether
// anything of a child's colour shows across the header's rows.
class TWatchingBackend : public THeadlessBackend {
public:
    static constexpr TColor kChild = RGB(200, 0, 200);
    std::vector<int> Heights;
    int HeaderGone = 0;
    int ChildOverHeader = 0;
    void PresentWindow(TWindowId window, const TRect& area) override {
        THeadlessBackend::PresentWindow(window, area);
        const TBitmap& b = WindowById(window)->Pixels;
        int h = 0;
        while (kTop + h < b.Height() && PixelToColor(b.Pixel(kLeft + 1, kTop + h)) != kGround) ++h;
        if (Heights.empty() || Heights.back() != h) Heights.push_back(h);
        if (PixelToColor(b.Pixel(kLeft + 60, kTop + 2)) != kSilver) ++HeaderGone;
        bool over = false;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 160; ++x) over = over || PixelToColor(b.Pixel(kLeft + x, kTop + y)) == kChild;
        ChildOverHeader += over;
    }
};

std::vector<std::pair<int, int>> Expected(int fromHeight, int toHeight, int firstTop, int step) {
    std::vector<std::pair<int, int>> moves;
    const int dir = fromHeight > toHeight ? -1 : 1;
    for (int h = fromHeight, top = firstTop; dir < 0 ? h >= toHeight : h <= toHeight;
         h += dir * step, top += dir * step)
        moves.push_back({h, top});
    return moves;
}

class KelSimplePanelTest : public test::HeadlessApp<TWatchingBackend> {
protected:
    KelSimplePanelTest() {
        ShowForm({.Width = 400, .Height = 300, .Color = kGround});
        panel = new KelSimplePanel(form);
        panel->SetParent(form);
        panel->SetLeft(kLeft);
        panel->SetTop(kTop);
        probe = new TProbe(form);
        probe->SetParent(panel);
        probe->SetBounds(10, 30, 40, 20);
        probe->Moves.clear();
        hb->Flush();
    }

    TColor At(int x, int y) const { return PixelToColor(form->BackBuffer().Pixel(kLeft + x, kTop + y)); }
    // The slide runs on the loop's timer: lets it run to its end.
    void FinishSlide() {
        while (panel->Sliding()) hb->Advance(1);
    }
    void ClickHeader() {
        hb->ClickAt(*form, kLeft + 60, kTop + 8);
        FinishSlide();
    }

    KelSimplePanel* panel = nullptr;
    TProbe* probe = nullptr;
};

TEST_F(KelSimplePanelTest, A_new_panel_rests_rolled_down_with_its_header_first) {
    EXPECT_EQ(panel->Width(), 160);
    EXPECT_EQ(panel->Height(), 192);
    EXPECT_EQ(panel->HeightUp(), 24);
    EXPECT_EQ(panel->HeightDown(), 192);
    EXPECT_FALSE(panel->PanelUp());
    EXPECT_FALSE(panel->Fast());
    EXPECT_EQ(panel->SignColor(), clBlack);
    EXPECT_EQ(panel->ButtonCaption(), "DropDown");
    EXPECT_EQ(panel->Caption(), "");
    ASSERT_EQ(panel->Controls(0), panel->Header());
    EXPECT_TRUE(panel->Header()->Visible());
    EXPECT_EQ(panel->Header()->Caption(), "DropDown");
    EXPECT_EQ(panel->Header()->Sign(), "-");
    EXPECT_EQ(panel->Header()->BoundsRect(), Bounds(5, 0, 150, 16));
}

// The header's sign, two pixels thick on the silver face: a minus while the
// panel is rolled down, a plus once it is rolled up.
TEST_F(KelSimplePanelTest, The_header_signs_minus_rolled_down_and_plus_rolled_up) {
    const test::TLegend legend = {{'.', RGB(192, 192, 192)}, {'#', clBlack}};
    // clang-format off
    const std::vector<std::string> minus = {
        "...........",
        "...........",
        "...........",
        "...........",
        "...........",
        "..#######..",
        "..#######..",
        "...........",
        "...........",
        "...........",
    };
    const std::vector<std::string> plus = {
        "...........",
        "...........",
        ".....##....",
        ".....##....",
        ".....##....",
        "..#######..",
        "..#######..",
        ".....##....",
        ".....##....",
        "...........",
    };
    // clang-format on
    for (const auto* sign : {&minus, &plus}) {
        hb->MouseMove(*form, 390, 290);  // the pointer away: no rim on the header
        EXPECT_EQ(test::PictureText(form->BackBuffer(), Bounds(kLeft + 5 + 2, kTop + 3, 11, 10), legend), *sign);
        ClickHeader();
        FinishSlide();
    }
}

TEST_F(KelSimplePanelTest, Rolling_up_and_down_steps_through_every_height_and_moves_the_children) {
    ClickHeader();
    // 192, 190, ..., 24: 85 steps, each moving the child up 2 pixels.
    EXPECT_EQ(probe->Moves, Expected(192, 24, 28, 2));
    EXPECT_EQ(probe->Top(), 30 - 170);
    EXPECT_EQ(probe->Seen, std::vector<std::string>{"hidden at 18"});
    EXPECT_TRUE(panel->PanelUp());
    EXPECT_EQ(panel->Height(), 24);
    EXPECT_EQ(panel->Header()->Sign(), "+");
    EXPECT_EQ(panel->HeightUp(), 24);
    EXPECT_EQ(panel->HeightDown(), 192);
    EXPECT_EQ(At(5 + 7, 6), clBlack);  // the plus sign's upright

    probe->Moves.clear();
    probe->Seen.clear();
    hb->Advance(1000);  // a second press at once would make a double click
    ClickHeader();
    EXPECT_EQ(probe->Moves, Expected(24, 192, -138, 2));
    EXPECT_EQ(probe->Seen, std::vector<std::string>{"shown at -138"});
    EXPECT_EQ(probe->Top(), 30);
    EXPECT_FALSE(panel->PanelUp());
    EXPECT_EQ(panel->Height(), 192);
    EXPECT_EQ(At(5 + 7, 6), kSilver);

    probe->Moves.clear();
    panel->SetFast(true);
    panel->SetPanelUp(true);
    FinishSlide();
    EXPECT_EQ(probe->Moves, Expected(192, 24, 26, 4));
    EXPECT_EQ(probe->Moves.size(), 43u);
    // Slow again, it takes its two-pixel steps again.
    probe->Moves.clear();
    panel->SetFast(false);
    panel->SetPanelUp(false);
    FinishSlide();
    EXPECT_EQ(probe->Moves, Expected(24, 192, -140, 2));
}

TEST_F(KelSimplePanelTest, Equal_heights_still_take_one_step_each_way) {
    panel->SetHeightUp(192);
    panel->SetPanelUp(true);
    FinishSlide();
    EXPECT_EQ(probe->Moves, Expected(192, 192, 28, 2));
    probe->Moves.clear();
    panel->SetPanelUp(false);
    FinishSlide();
    EXPECT_EQ(probe->Moves, Expected(192, 192, 30, 2));
}

TEST_F(KelSimplePanelTest, A_slide_turned_back_halfway_first_ends_where_it_was_going) {
    panel->SetPanelUp(true);
    hb->Advance(100);  // partway up
    ASSERT_TRUE(panel->Sliding());
    panel->SetPanelUp(false);
    FinishSlide();
    EXPECT_EQ(panel->Height(), 192);
    EXPECT_EQ(probe->Top(), 30);
    EXPECT_TRUE(probe->Visible());
}

TEST_F(KelSimplePanelTest, Every_step_reaches_the_screen_and_a_default_roll_up_takes_a_quarter_second) {
    hb->Heights.clear();
    const auto start = hb->NowMs();
    ClickHeader();
    const auto took = hb->NowMs() - start;
    EXPECT_GE(took, 200u);
    EXPECT_LE(took, 300u);
    EXPECT_EQ(hb->Heights.front(), 192);
    EXPECT_EQ(hb->Heights.back(), 24);
    EXPECT_EQ(hb->Heights.size(), 85u);
    EXPECT_EQ(hb->HeaderGone, 0);

    // A hidden panel slides at once.
    panel->Hide();
    const auto hiddenStart = hb->NowMs();
    panel->SetPanelUp(false);
    EXPECT_EQ(hb->NowMs(), hiddenStart);
    EXPECT_EQ(panel->Height(), 192);

    // However tall, a slide takes at most a second.
    panel->Show();
    panel->SetHeightDown(3000);
    const auto tallStart = hb->NowMs();
    panel->SetPanelUp(true);
    FinishSlide();
    EXPECT_LE(hb->NowMs() - tallStart, 1000u);
    EXPECT_EQ(panel->Height(), 24);
}

TEST_F(KelSimplePanelTest, Sliding_children_pass_under_the_header_never_over_it) {
    // A windowed child across the whole width, as the gallery's "Play"
    // button: rolling down, it comes from far above the header.
    auto* child = new TPanel(form);
    child->SetParent(panel);
    child->SetColor(TWatchingBackend::kChild);
    child->SetBounds(0, 30, 160, 40);
    for (bool up : {true, false}) {
        SCOPED_TRACE(up ? "rolling up" : "rolling down");
        hb->ChildOverHeader = 0;
        const int presents = hb->PresentCount();
        panel->SetPanelUp(up);
        FinishSlide();
        EXPECT_GT(hb->PresentCount() - presents, 80);
        EXPECT_EQ(hb->ChildOverHeader, 0);
        EXPECT_EQ(hb->HeaderGone, 0);
    }
    EXPECT_EQ(child->Top(), 30);
    hb->Flush();
    EXPECT_EQ(At(80, 30), TWatchingBackend::kChild);
    EXPECT_EQ(At(150, 8), kSilver);
}

TEST_F(KelSimplePanelTest, Sizes_never_fall_below_their_minimums) {
    panel->SetBounds(kLeft, kTop, 100, 10);
    EXPECT_EQ(panel->BoundsRect(), Bounds(kLeft, kTop, 128, 24));
    EXPECT_EQ(panel->Header()->BoundsRect(), Bounds(5, 0, 118, 16));
    panel->Header()->SetBounds(0, 0, 50, 5);
    EXPECT_EQ(panel->Header()->BoundsRect(), Bounds(0, 0, 96, 10));
    FCustomButton loose(nullptr);
    EXPECT_EQ(loose.Width(), 118);
    EXPECT_EQ(loose.Height(), 14);
    EXPECT_FALSE(loose.Visible());

    panel->SetHeightUp(10);
    EXPECT_EQ(panel->HeightUp(), 24);
}

TEST_F(KelSimplePanelTest, Heights_follow_their_setters_and_the_bounds) {
    panel->SetHeightDown(300);
    EXPECT_EQ(panel->Height(), 300);
    panel->SetHeight(250);  // rolled down: the new height is HeightDown
    EXPECT_EQ(panel->HeightDown(), 250);

    panel->SetPanelUp(true);
    FinishSlide();
    panel->SetHeightDown(200);
    EXPECT_EQ(panel->HeightDown(), 200);
    EXPECT_EQ(panel->Height(), 24);
    panel->SetHeight(40);  // rolled up: the new height is HeightUp
    EXPECT_EQ(panel->HeightUp(), 40);

    panel->SetHeightUp(200);
    panel->SetHeightDown(260);  // HeightUp is not below HeightDown: ignored
    EXPECT_EQ(panel->HeightDown(), 200);
    // Rolling down to a height no taller than the rolled-up one: nothing to
    // slide, and the panel stays as it is.
    panel->SetHeightUp(220);
    panel->SetPanelUp(false);
    EXPECT_FALSE(panel->PanelUp());
    EXPECT_EQ(panel->Height(), 40);
    hb->Advance(1000);
    EXPECT_EQ(panel->Height(), 40);
}

TEST_F(KelSimplePanelTest, The_header_is_flat_raised_under_the_pointer_and_sunken_while_pressed) {
    const int w = panel->Header()->Width(), h = panel->Header()->Height();
    auto edge = [&](int x, int y) { return At(5 + x, y); };
    EXPECT_EQ(edge(0, 5), kSilver);
    EXPECT_EQ(edge(w - 1, 5), kSilver);
    // The rims run the whole length: the top and left one, then the right
    // and bottom one from the top right corner round to the bottom left.
    auto rims = [&](TColor lit, TColor shade) {
        std::vector<std::string> wrong;
        auto expect = [&](int x, int y, TColor c) {
            if (edge(x, y) != c) wrong.push_back(std::to_string(x) + "," + std::to_string(y));
        };
        for (int x = 0; x < w - 1; ++x) expect(x, 0, lit);
        for (int y = 1; y < h; ++y) expect(0, y, lit);
        for (int y = 0; y < h; ++y) expect(w - 1, y, shade);
        for (int x = 1; x < w - 1; ++x) expect(x, h - 1, shade);
        return wrong;
    };
    hb->MouseMove(*form, kLeft + 60, kTop + 8);
    EXPECT_EQ(rims(clWhite, kGrey), std::vector<std::string>{});
    hb->MouseDown(*form, kLeft + 60, kTop + 8);
    EXPECT_EQ(rims(kGrey, clWhite), std::vector<std::string>{});
    hb->MouseUp(*form, kLeft + 60, kTop + 8);
    FinishSlide();
    hb->MouseMove(*form, 390, 290);
    EXPECT_EQ(edge(0, 5), kSilver);

    panel->SetSignColor(clRed);
    EXPECT_EQ(edge(5, 8), clRed);
}

TEST_F(KelSimplePanelTest, An_etched_frame_starts_below_the_header) {
    const int w = panel->Width(), hgt = panel->Height();
    EXPECT_EQ(At(2, 100), kGrey);
    EXPECT_EQ(At(3, 100), clWhite);
    EXPECT_EQ(At(w - 4, 100), kGrey);
    EXPECT_EQ(At(w - 3, 100), clWhite);
    // The top edges show beside the header only.
    EXPECT_EQ(At(3, 9), kGrey);
    EXPECT_EQ(At(4, 10), clWhite);
    EXPECT_EQ(At(80, 9), kSilver);
    EXPECT_EQ(At(80, hgt - 4), kGrey);
    EXPECT_EQ(At(80, hgt - 3), clWhite);
    EXPECT_EQ(At(1, 100), ColorToRGB(panel->Color()));
}

}  // namespace
}  // namespace qv
