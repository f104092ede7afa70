// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "components/KelSwitch.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Form.h"
#include "framework/backend/headless/HeadlessBackend.h"
#include "support/HeadlessForm.h"
#include "support/Pixels.h"

namespace qv {
namespace {

using namespace test;

// The form's colour is kept apart from the plate's colours, so the rounded corners can be seen.
constexpr TColor kGround = RGB(30, 60, 90);
constexpr TColor kSilver = RGB(192, 192, 192);
constexpr TColor kGrey = RGB(128, 128, 128);
constexpr TColor kLightGrey = RGB(220, 220, 220);
constexpr TColor kNearBlack = RGB(7, 7, 7);

// A switch at (50, 20) on a 200 × 120 form.
class KelSwitchOnForm : public test::HeadlessApp<> {
protected:
    // All At and KnobAt coordinates are relative to this corner of the switch.
    static constexpr int X = 50;
    static constexpr int Y = 20;

    KelSwitchOnForm() {
        // Each test builds the form and the switch, counts clicks and mouse presses through the
        // handlers, and flushes so the first frame is already on the back buffer.
        ShowForm({.Width = 200, .Height = 120, .Color = kGround});
        sw = new KelSwitch(form);
        sw->SetParent(form);
        sw->SetBounds(X, Y, 32, 64);
        sw->OnClick = [this](TComponent*) { ++clicks; };
        sw->OnMouseDown = [this](TComponent*, TMouseButton, TShiftState, int, int) { ++downs; };
        hb->Flush();
    }

    TColor At(int x, int y) const { return PixelToColor(form->BackBuffer().Pixel(X + x, Y + y)); }
    // Presses and releases at (8, 50), on the plate's lower left.
    void Press(TMouseButton button) {
        hb->MouseDown(*form, X + 8, Y + 50, button);
        hb->MouseUp(*form, X + 8, Y + 50, button);
    }
    // Overwrites the switch's area, so only a real repaint brings back the plate's colours.
    void Scribble() { test::Scribble(form->BackBuffer(), Bounds(X, Y, 32, 64)); }
    // The knob is a 6 × 4 ellipse at (18, row): a black ring round a grey
    // middle, its box corners not part of it.
    testing::AssertionResult KnobAt(int row) const {
        // '#' must be black, 'g' must be grey, and '.' (the box corners) may be anything but
        // black.
        const char* rows[] = {".####.", "#gggg#", "#gggg#", ".####."};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                const char want = rows[y][x];
                const TColor got = At(18 + x, row + y);
                // The three-way test follows that rule, one box pixel at a time.
                const bool ok = want == '#' ? got == clBlack : want == 'g' ? got == kGrey : got != clBlack;
                if (!ok)
                    return testing::AssertionFailure() << "knob box pixel (" << 18 + x << ", " << row + y << ") is 0x"
                                                       << std::hex << got << ", want '" << want << "'";
            }
        return testing::AssertionSuccess();
    }
    // No knob ink anywhere in the box: plain plate there.
    testing::AssertionResult NoKnobAt(int row) const {
        // The whole 6 × 4 box must be plain silver.
        return FilledWith(form->BackBuffer(), Bounds(X + 18, Y + row, 6, 4), kSilver) << " on the form, not plate";
    }

    KelSwitch* sw = nullptr;
    int clicks = 0;
    int downs = 0;
};

TEST(KelSwitch, A_new_switch_is_up_and_stays_32_by_64_wherever_it_is_put) {
    KelSwitch s(nullptr);
    // A new switch starts in the up position.
    EXPECT_TRUE(s.Up());
    EXPECT_TRUE(s.Visible());
    EXPECT_EQ(s.BoundsRect(), (TRect{0, 0, 32, 64}));
    // Left and top follow SetBounds, but width and height stay 32 and 64.
    s.SetBounds(10, 20, 100, 100);
    EXPECT_EQ(s.BoundsRect(), (TRect{10, 20, 42, 84}));
    // Changing only the height leaves the size as it was.
    s.SetHeight(5);
    EXPECT_EQ(s.BoundsRect(), (TRect{10, 20, 42, 84}));
}

TEST_F(KelSwitchOnForm, The_knob_sits_on_top_when_up_and_at_the_bottom_when_down) {
    const struct {
        bool Up;
        int KnobRow, EmptyRow;
    } cases[] = {{true, 8, 52}, {false, 52, 8}};
    for (const auto& c : cases) {
        sw->SetUp(c.Up);
        EXPECT_TRUE(KnobAt(c.KnobRow)) << (c.Up ? "up" : "down");
        EXPECT_TRUE(NoKnobAt(c.EmptyRow)) << (c.Up ? "up" : "down");
        // The lever's shaft runs between the pivot and the knob, lit on its
        // left edge and dark on its right, in every row between socket and knob.
        const int shaft = c.Up ? 20 : 44;
        // Column 18 of the shaft row is grey, inside the lever.
        EXPECT_EQ(At(18, shaft), kGrey) << (c.Up ? "up" : "down");
        // Scans the lever's rows: 13 to 21 up, 43 to 50 down. In row 13 up, for example, the scan
        // stops at column 17, which is light grey, and at column 22, which is near black.
        for (int y = c.Up ? 13 : 43; y < (c.Up ? 22 : 51); ++y) {
            // Columns 10 and 25 lie outside the lever in every scanned row, so the scans start on
            // silver and move inward to its edges.
            int left = 10, right = 25;
            while (left < right && At(left, y) == kSilver) ++left;
            while (right > left && At(right, y) == kSilver) --right;
            EXPECT_EQ(At(left, y), kLightGrey) << "row " << y << (c.Up ? ", up" : ", down");
            EXPECT_EQ(At(right, y), kNearBlack) << "row " << y << (c.Up ? ", up" : ", down");
        }
    }
}

TEST_F(KelSwitchOnForm, The_plate_is_rounded_bevelled_and_screwed_with_a_socket_lit_from_the_top_left) {
    const struct {
        int X, Y;
        TColor Want;
        const char* What;
    } probes[] = {
        {0, 0, kGround, "rounded corner shows the parent"},
        {31, 63, kGround, "rounded corner shows the parent"},
        {0, 30, kGrey, "plate outline"},
        {3, 30, kGrey, "inner frame"},
        {4, 30, kLightGrey, "bevel, lit side"},
        {16, 5, kLightGrey, "bevel, lit top"},
        {28, 30, clBlack, "bevel, dark side"},
        {16, 61, clBlack, "bevel, dark bottom"},
        {10, 12, kSilver, "plate"},
        {4, 4, kGrey, "screw, top left"},
        {27, 59, kGrey, "screw, bottom right"},
        {6, 32, clBlack, "socket outline"},
        {7, 32, kSilver, "socket bevel, left"},
        {24, 32, clBlack, "socket bevel, right"},
        {10, 32, kGrey, "socket"},
        {13, 30, kGrey, "pivot, left side"},
    };
    // Every probe is checked in both positions, since the plate does not depend on the lever.
    for (bool up : {true, false}) {
        sw->SetUp(up);
        for (const auto& p : probes)
            EXPECT_EQ(At(p.X, p.Y), p.Want) << p.What << " (" << p.X << ", " << p.Y << "), " << (up ? "up" : "down");
    }
    // Each screw: a ring four pixels across round a grey head of two by two.
    for (const auto& [left, top] : {std::pair{2, 2}, {2, 58}, {26, 2}, {26, 58}}) {
        int grey = 0;
        for (int y = top; y < top + 4; ++y)
            for (int x = left; x < left + 4; ++x) grey += At(x, y) == kGrey;
        EXPECT_EQ(grey, 4) << "screw at " << left << ", " << top;
        EXPECT_EQ(At(left + 1, top + 1), kGrey) << "screw at " << left << ", " << top;
        EXPECT_EQ(At(left + 2, top + 2), kGrey) << "screw at " << left << ", " << top;
    }
}

// The whole switch, pixel for pixel, up and then down: the plate with its
// bevel and four screws, the socket, and the lever from the pivot to the
// knob (' ' the parent, '.' silver, 'g' grey, 'l' light grey, '#' black,
// 'n' near black).
TEST_F(KelSwitchOnForm, Looks_like_this_up_and_down) {
    // Maps each character of the pictures to the colour it stands for.
    const TLegend legend = {{' ', kGround},    {'.', kSilver}, {'g', kGrey},
                            {'l', kLightGrey}, {'#', clBlack}, {'n', kNearBlack}};
    // clang-format off
    const std::vector<std::string> up = {
        "  gggggggggggggggggggggggggggg  ",
        " g............................g ",
        "g..##......................##..g",
        "g.#gg#....................#gg#.g",
        "g.#gg#gggggggggggggggggggg#gg#.g",
        "g..##llllllllllllllllllllll##..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl..............####....g#..g",
        "g..gl.............#gggg#...g#..g",
        "g..gl.............#gggg#...g#..g",
        "g..gl............lg####n...g#..g",
        "g..gl............lgggggn...g#..g",
        "g..gl............lggggn....g#..g",
        "g..gl...........lgggggn....g#..g",
        "g..gl...........lgggggn....g#..g",
        "g..gl...........lgggggn....g#..g",
        "g..gl...........lggggn.....g#..g",
        "g..gl...........lggggn.....g#..g",
        "g..gl...........lggggn.....g#..g",
        "g..gl...........lggggn.....g#..g",
        "g..gl...........lggg.n.....g#..g",
        "g..gl........##lggggn......g#..g",
        "g..gl......##..lggggn......g#..g",
        "g..gl.....#..gglggggn#.....g#..g",
        "g..gl....#.gggglggggn.#....g#..g",
        "g..gl...#.ggggglgggngg##...g#..g",
        "g..gl..#.gggggglgggnggg##..g#..g",
        "g..gl..#.gggggglgggnggg##..g#..g",
        "g..gl.#.gggggglggggngggg##.g#..g",
        "g..gl.#.gggggglgggnggggg##.g#..g",
        "g..gl.#.ggggg#lgggnggggg##.g#..g",
        "g..gl.#.ggggg#l...nggggg##.g#..g",
        "g..gl.#.gggggg#gg#gggggg##.g#..g",
        "g..gl.#.ggggggg##ggggggg##.g#..g",
        "g..gl..#.gggggggggggggg##..g#..g",
        "g..gl..#.gggggggggggggg##..g#..g",
        "g..gl...#.gggggggggggg##...g#..g",
        "g..gl....##gggggggggg##....g#..g",
        "g..gl.....###gggggg###.....g#..g",
        "g..gl......##########......g#..g",
        "g..gl........######........g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..##......................##..g",
        "g.#gg#....................#gg#.g",
        "g.#gg#gggggggggggggggggggg#gg#.g",
        "g..##########################..g",
        " g............................g ",
        "  gggggggggggggggggggggggggggg  ",
    };
    // Down, the lever runs from the pivot to a knob near the bottom. The plate, screws and socket
    // are the same as up.
    const std::vector<std::string> down = {
        "  gggggggggggggggggggggggggggg  ",
        " g............................g ",
        "g..##......................##..g",
        "g.#gg#....................#gg#.g",
        "g.#gg#gggggggggggggggggggg#gg#.g",
        "g..##llllllllllllllllllllll##..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..gl........######........g#..g",
        "g..gl......##......##......g#..g",
        "g..gl.....#..gggggg..#.....g#..g",
        "g..gl....#.gggggggggg.#....g#..g",
        "g..gl...#.gggggggggggg##...g#..g",
        "g..gl..#.gggggggggggggg##..g#..g",
        "g..gl..#.gggggggggggggg##..g#..g",
        "g..gl.#.ggggggg##ggggggg##.g#..g",
        "g..gl.#.gggggg#gg#gggggg##.g#..g",
        "g..gl.#.ggggg#gggg#ggggg##.g#..g",
        "g..gl.#.ggggg#l...nggggg##.g#..g",
        "g..gl.#.gggggglgggnggggg##.g#..g",
        "g..gl.#.gggggglgggnggggg##.g#..g",
        "g..gl..#.ggggglggggnggg##..g#..g",
        "g..gl..#.gggggglgggnggg##..g#..g",
        "g..gl...#.ggggglgggngg##...g#..g",
        "g..gl....##gggglgggng##....g#..g",
        "g..gl.....###gglggggn#.....g#..g",
        "g..gl......####lggggn......g#..g",
        "g..gl........##lggggn......g#..g",
        "g..gl..........lggggn......g#..g",
        "g..gl...........lggg.n.....g#..g",
        "g..gl...........lggggn.....g#..g",
        "g..gl...........lggggn.....g#..g",
        "g..gl...........lggggn.....g#..g",
        "g..gl...........lggggn.....g#..g",
        "g..gl...........lgggggn....g#..g",
        "g..gl...........lgggggn....g#..g",
        "g..gl...........lgggggn....g#..g",
        "g..gl............lggggn....g#..g",
        "g..gl............lg####n...g#..g",
        "g..gl............l#gggg#...g#..g",
        "g..gl.............#gggg#...g#..g",
        "g..gl..............####....g#..g",
        "g..gl......................g#..g",
        "g..gl......................g#..g",
        "g..##......................##..g",
        "g.#gg#....................#gg#.g",
        "g.#gg#gggggggggggggggggggg#gg#.g",
        "g..##########################..g",
        " g............................g ",
        "  gggggggggggggggggggggggggggg  ",
    };
    // clang-format on
    for (const bool isUp : {true, false}) {
        // Compares the whole 32 × 64 area at once; any pixel that differs shows in the failure's
        // text.
        sw->SetUp(isUp);
        EXPECT_EQ(PictureText(form->BackBuffer(), Bounds(X, Y, 32, 64), legend), isUp ? up : down)
            << (isUp ? "up" : "down");
    }
}

// Only left presses change the position: up, then down after the first left, then up again after
// the second.
TEST_F(KelSwitchOnForm, Each_left_press_flips_the_lever_and_repaints_other_buttons_do_nothing) {
    const struct {
        TMouseButton Button;
        bool UpAfter;
    } presses[] = {
        {TMouseButton::mbRight, true},  {TMouseButton::mbMiddle, true}, {TMouseButton::mbLeft, false},
        {TMouseButton::mbRight, false}, {TMouseButton::mbLeft, true},
    };
    for (const auto& p : presses) {
        // Scribbles first, so a press that repaints shows it.
        Scribble();
        Press(p.Button);
        EXPECT_EQ(sw->Up(), p.UpAfter);
        if (p.Button == TMouseButton::mbLeft) {
            EXPECT_TRUE(KnobAt(p.UpAfter ? 8 : 52));
            EXPECT_TRUE(NoKnobAt(p.UpAfter ? 52 : 8));
        } else {
            // The plate pixel at (10, 12) is silver whenever the switch paints. Here it must keep
            // what Scribble left, so non-left buttons cause no repaint.
            EXPECT_EQ(PixelToColor(form->BackBuffer().Pixel(X + 10, Y + 12)), RGB(0x12, 0x34, 0x56))
                << "nothing was painted";
        }
    }
    // Only the two left presses count as clicks.
    EXPECT_EQ(clicks, 2);
    // OnMouseDown fires for every button.
    EXPECT_EQ(downs, 5) << "every press reaches the handler";
}

TEST_F(KelSwitchOnForm, The_lever_moves_on_the_press_not_on_the_release) {
    hb->MouseDown(*form, X + 8, Y + 50);
    // The position has already flipped on the press.
    EXPECT_FALSE(sw->Up());
    // The knob is already drawn at the bottom before the release.
    EXPECT_TRUE(KnobAt(52));
    hb->MouseUp(*form, X + 8, Y + 50);
    // The release does not flip the position back.
    EXPECT_FALSE(sw->Up());
}

TEST_F(KelSwitchOnForm, Setting_the_position_repaints_at_once_even_when_it_is_unchanged) {
    // Each position is set twice in a row, to cover the unchanged case.
    for (bool up : {true, true, false, false}) {
        Scribble();
        sw->SetUp(up);
        EXPECT_TRUE(KnobAt(up ? 8 : 52));
        // The plate is silver again after Scribble, so SetUp repainted even when nothing changed.
        EXPECT_EQ(At(10, 12), kSilver);
    }
}

}  // namespace
}  // namespace qv
