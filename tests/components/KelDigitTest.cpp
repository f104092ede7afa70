// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "components/KelDigit.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Form.h"
#include "framework/backend/headless/HeadlessBackend.h"
#include "support/HeadlessForm.h"
#include "support/Pixels.h"

namespace qv {
namespace {

using namespace test;

// Colour of the parent form. A pixel of this colour means the digit did not paint there.
constexpr TColor kGround = RGB(30, 60, 90);
// The digit's dark screen inside the bezel. An unlit segment also leaves this colour, as the test
// of S7 below expects.
constexpr TColor kScreen = RGB(7, 7, 7);
// Inside of a lit segment. LitOnScreen counts this colour or kGreenEdge as lit.
constexpr TColor kLimeFace = RGB(0, 255, 0);
constexpr TColor kGreenEdge = RGB(0, 128, 0);
// The bezel colour, with kLightGrey below as its right and bottom edges, as the bezel test's
// probes expect.
constexpr TColor kSilver = RGB(192, 192, 192);
constexpr TColor kLightGrey = RGB(220, 220, 220);

// One pixel of each segment S1..S26 that no other segment covers: the middle
// of a bar, or a point between a diagonal's two long edges.
constexpr TPoint kProbe[26] = {
    {11, 6},  {21, 6},  {6, 10},  {16, 10}, {26, 10}, {6, 19},  {16, 19}, {26, 19}, {11, 24},
    {21, 24}, {6, 28},  {16, 28}, {26, 28}, {6, 37},  {16, 37}, {26, 37}, {11, 42}, {20, 42},
    {11, 12}, {21, 12}, {11, 36}, {21, 36}, {11, 18}, {21, 18}, {11, 30}, {21, 30},
};

// One expected character: its kind, the name printed when a check fails, and the 1-based numbers
// of the segments it must light.
struct TKindRow {
    TKindKelDigit Kind;
    const char* Name;
    std::set<int> Lit;
};

// The lit segments of every character.
const std::vector<TKindRow>& KindTable() {
    using K = TKindKelDigit;
    // Row i must hold the kind whose value is i, which the order test checks. A new row goes at
    // the position of its enum value, not at the end.
    static const std::vector<TKindRow> table = {
        {K::A, "A", {6, 8, 9, 10, 11, 13, 14, 16, 19, 20}},
        {K::B, "B", {1, 3, 6, 8, 9, 10, 11, 13, 14, 17, 20, 22}},
        {K::C, "C", {1, 2, 3, 6, 11, 14, 17, 18}},
        {K::D, "D", {1, 3, 6, 8, 11, 13, 14, 17, 20, 22}},
        {K::E, "E", {1, 2, 3, 6, 9, 11, 14, 17, 18}},
        {K::F, "F", {1, 2, 4, 7, 9, 10, 12, 15}},
        {K::G, "G", {1, 2, 3, 5, 6, 9, 10, 11, 13, 14, 16, 17, 18}},
        {K::H, "H", {3, 5, 6, 8, 9, 10, 11, 13, 14, 16}},
        {K::I, "I", {4, 7, 12, 15}},
        {K::J, "J", {5, 8, 13, 17, 22}},
        {K::K, "K", {3, 5, 6, 9, 11, 14, 16, 24, 26}},
        {K::L, "L", {3, 6, 11, 14, 17, 18}},
        {K::M, "M", {1, 2, 3, 4, 5, 6, 8, 11, 13, 14, 16}},
        {K::N, "N", {1, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 18}},
        {K::O, "O", {1, 2, 3, 5, 6, 8, 11, 13, 14, 16, 17, 18}},
        {K::P, "P", {1, 2, 3, 5, 6, 8, 9, 10, 11, 14}},
        {K::Q, "Q", {1, 2, 3, 5, 6, 8, 11, 13, 14, 16, 17, 18, 22}},
        {K::R, "R", {1, 2, 3, 5, 6, 8, 9, 10, 11, 12, 14, 15, 18}},
        {K::S, "S", {2, 6, 9, 10, 13, 17, 19, 22}},
        {K::T, "T", {1, 2, 3, 4, 5, 7, 12, 15}},
        {K::U, "U", {3, 5, 6, 8, 11, 13, 14, 16, 17, 18}},
        {K::V, "V", {3, 5, 6, 8, 11, 13, 21, 22}},
        {K::W, "W", {3, 5, 6, 8, 11, 13, 14, 15, 16, 17, 18}},
        {K::X, "X", {3, 5, 14, 16, 23, 24, 25, 26}},
        {K::Y, "Y", {3, 5, 12, 15, 23, 24}},
        {K::Z, "Z", {1, 2, 5, 9, 10, 14, 17, 18, 24, 25}},
        {K::aa, "aa", {1, 2, 5, 8, 9, 10, 11, 13, 14, 16, 17, 18}},
        {K::bb, "bb", {3, 6, 9, 10, 11, 13, 14, 16, 17, 18}},
        {K::cc, "cc", {9, 10, 11, 14, 17, 18}},
        {K::dd, "dd", {5, 8, 9, 10, 11, 13, 14, 16, 17, 18}},
        {K::ee, "ee", {6, 8, 9, 10, 13, 16, 17, 18, 19, 20}},
        {K::ff, "ff", {2, 6, 9, 11, 14, 19}},
        {K::gg, "gg", {1, 2, 3, 5, 6, 8, 9, 10, 13, 17, 22}},
        {K::hh, "hh", {3, 6, 9, 10, 11, 13, 14, 16}},
        {K::ii, "ii", {4, 12, 15}},
        {K::jj, "jj", {4, 12, 14, 15, 17}},
        {K::kk, "kk", {3, 6, 9, 11, 14, 16, 24, 26}},
        {K::ll, "ll", {4, 7, 12, 15}},
        {K::mm, "mm", {9, 10, 11, 12, 13, 14, 16}},
        {K::nn, "nn", {9, 11, 12, 13, 14, 15, 16, 18}},
        {K::oo, "oo", {9, 10, 11, 13, 14, 16, 17, 18}},
        {K::pp, "pp", {1, 2, 3, 5, 6, 8, 9, 10, 11, 14}},
        {K::qq, "qq", {1, 2, 3, 5, 6, 8, 9, 10, 13, 16}},
        {K::rr, "rr", {10, 12, 15}},
        {K::ss, "ss", {14, 22, 25, 26}},
        {K::tt, "tt", {7, 12, 15, 18}},
        {K::uu, "uu", {11, 13, 14, 16, 17, 18}},
        {K::vv, "vv", {11, 13, 21, 22}},
        {K::ww, "ww", {11, 13, 15, 21, 22}},
        {K::xx, "xx", {23, 24, 25, 26}},
        {K::yy, "yy", {3, 5, 6, 8, 9, 10, 13, 16, 17, 18}},
        {K::zz, "zz", {9, 14, 17, 25}},
        {K::n1, "n1", {4, 7, 12, 15}},
        {K::n2, "n2", {1, 2, 5, 14, 16, 17, 18, 24, 25}},
        {K::n3, "n3", {1, 8, 10, 13, 17, 20, 22}},
        {K::n4, "n4", {3, 5, 6, 8, 9, 10, 13, 16}},
        {K::n5, "n5", {1, 2, 3, 6, 9, 10, 13, 17, 22}},
        {K::n6, "n6", {1, 2, 3, 6, 9, 10, 11, 13, 14, 17, 22}},
        {K::n7, "n7", {1, 2, 5, 8, 13, 16}},
        {K::n8, "n8", {1, 2, 3, 5, 6, 8, 9, 10, 11, 13, 14, 16, 17, 18}},
        {K::n9, "n9", {1, 2, 3, 5, 6, 8, 9, 10, 13, 15, 16, 17, 18}},
        {K::n0, "n0", {1, 2, 3, 5, 6, 8, 11, 13, 14, 16, 17, 18}},
    };
    // A function-local static is built on the first call and returned by reference, so every test
    // reads the same table.
    return table;
}

// Turns segment numbers into the bit layout of KelDigit::LitSegments, where segment s is bit s-1.
// For example, {1, 3} gives 0b101, which is 5.
std::uint32_t Mask(const std::set<int>& segments) {
    std::uint32_t mask = 0;
    // Only numbers 1 to 32 fit the 32-bit mask; the table uses 1 to 26.
    for (int s : segments) mask |= 1u << (s - 1);
    return mask;
}

// A digit at (40, 30) on a 200 × 120 form.
class KelDigitOnForm : public test::HeadlessApp<> {
protected:
    // The digit's top-left corner on the form. At() adds these to digit coordinates.
    static constexpr int X = 40;
    static constexpr int Y = 30;

    // Shows the form, puts the digit on it at its fixed 32 × 48 size, then flushes so the first
    // paint is done before any test reads pixels.
    KelDigitOnForm() {
        ShowForm({.Width = 200, .Height = 120, .Color = kGround});
        digit = new KelDigit(form);
        digit->SetParent(form);
        digit->SetBounds(X, Y, 32, 48);
        hb->Flush();
    }

    // Colour of a pixel of the digit, in its own coordinates.
    TColor At(int x, int y) const { return PixelToColor(form->BackBuffer().Pixel(X + x, Y + y)); }
    // Lit segments as the screen shows them, by their numbers.
    std::set<int> LitOnScreen() const {
        // Each probe lies on one segment only, so each segment's result does not depend on the
        // others. Segment number s + 1 counts as lit when its probe shows the face or the edge
        // colour.
        std::set<int> lit;
        for (int s = 0; s < 26; ++s) {
            const TColor c = At(kProbe[s].X, kProbe[s].Y);
            if (c == kLimeFace || c == kGreenEdge) lit.insert(s + 1);
        }
        return lit;
    }
    // Draws over the digit behind the framework's back, to see whether it is
    // painted again.
    void Scribble() { test::Scribble(form->BackBuffer(), Bounds(X, Y, 32, 48)); }

    // Set by the constructor and never deleted by the fixture.
    KelDigit* digit = nullptr;
};

// Needs no parent or form: size, kind and visibility are checked on a bare object.
TEST(KelDigit, A_new_digit_shows_0_and_is_32_by_48_whatever_size_is_asked) {
    KelDigit d(nullptr);
    EXPECT_EQ(d.Kind(), TKindKelDigit::n0);
    EXPECT_EQ(d.Width(), 32);
    EXPECT_EQ(d.Height(), 48);
    EXPECT_TRUE(d.Visible());
    // The requested width is ignored and the width stays 32.
    d.SetWidth(100);
    EXPECT_EQ(d.Width(), 32);
    // The position is kept but the size is forced, so right = 7 + 32 = 39 and bottom = -9 + 48 =
    // 39.
    d.SetBounds(7, -9, 1, 500);
    EXPECT_EQ(d.BoundsRect(), (TRect{7, -9, 39, 39}));
}

TEST(KelDigit, The_kinds_follow_the_characters_in_order_and_fit_one_byte) {
    // Checked at compile time: the kind fits in one byte.
    static_assert(sizeof(TKindKelDigit) == 1);
    // Capitals take 0 to 25, the doubled small letters 26 to 51, then n1 to n9 take 52 to 60, and
    // n0 comes last at 61.
    EXPECT_EQ(static_cast<int>(TKindKelDigit::A), 0);
    EXPECT_EQ(static_cast<int>(TKindKelDigit::Z), 25);
    EXPECT_EQ(static_cast<int>(TKindKelDigit::aa), 26);
    EXPECT_EQ(static_cast<int>(TKindKelDigit::zz), 51);
    EXPECT_EQ(static_cast<int>(TKindKelDigit::n1), 52);
    EXPECT_EQ(static_cast<int>(TKindKelDigit::n9), 60);
    EXPECT_EQ(static_cast<int>(TKindKelDigit::n0), 61);
    // ASSERT stops the test here, so a missing or extra row is reported once rather than through
    // confusing per-row failures.
    ASSERT_EQ(KindTable().size(), 62u);
    for (std::size_t i = 0; i < KindTable().size(); ++i)
        EXPECT_EQ(static_cast<std::size_t>(KindTable()[i].Kind), i) << KindTable()[i].Name;
}

// One digit steps through every kind, so a face left over from the kind
// before would show as well.
TEST_F(KelDigitOnForm, Every_kind_lights_exactly_its_segments_at_once_and_after_a_repaint) {
    // The rows run in enum order, so each kind replaces the one before it on the same digit.
    for (const TKindRow& row : KindTable()) {
        digit->SetKind(row.Kind);
        // Read without a Flush, so SetKind itself must have drawn the segments.
        EXPECT_EQ(LitOnScreen(), row.Lit) << row.Name << ", drawn by the setter";
        // Invalidating and flushing repaints through the form's own paint path, which must give
        // the same picture as the setter.
        form->Invalidate();
        hb->Flush();
        EXPECT_EQ(LitOnScreen(), row.Lit) << row.Name << ", painted by the form";
        // The static mask must agree with both the table and the screen.
        EXPECT_EQ(KelDigit::LitSegments(row.Kind), Mask(row.Lit)) << row.Name;
    }
}

TEST_F(KelDigitOnForm, Segments_are_lime_inside_a_dark_green_edge_and_unlit_ones_leave_the_screen_dark) {
    // n8 lights every segment of the table's n8 row except S7, so a lit bar and an unlit stroke
    // can both be probed.
    digit->SetKind(TKindKelDigit::n8);
    // S1's middle row inside, its ends and long edges outlined.
    EXPECT_EQ(At(11, 6), kLimeFace);
    EXPECT_EQ(At(11, 5), kGreenEdge);
    EXPECT_EQ(At(11, 7), kGreenEdge);
    EXPECT_EQ(At(7, 6), kGreenEdge);
    // Between the top bars, and where the unlit middle stroke S7 would be.
    EXPECT_EQ(At(16, 6), kScreen);
    EXPECT_EQ(At(16, 19), kScreen);
}

TEST_F(KelDigitOnForm, A_grey_bezel_dark_at_the_top_left_frames_a_rounded_dark_screen) {
    // ii lights only S4, S12 and S15, so the bezel and screen probes below are not covered by lit
    // segments.
    digit->SetKind(TKindKelDigit::ii);
    // Each probe gives digit coordinates, the colour expected there and a label for failures.
    const struct {
        int X, Y;
        TColor Want;
        const char* What;
    } probes[] = {
        {0, 0, clBlack, "top-left corner"},
        {0, 47, clBlack, "left edge, bottom"},
        {16, 0, clBlack, "top edge"},
        {31, 0, kLightGrey, "right edge, top"},
        {31, 30, kLightGrey, "right edge"},
        {16, 47, kLightGrey, "bottom edge"},
        {1, 1, kSilver, "bezel"},
        {2, 2, kSilver, "outside the screen's rounded corner"},
        {29, 45, kSilver, "outside the screen's rounded corner"},
        {4, 4, kScreen, "screen, inside the corner"},
        // The corners round off two pixels, then one.
        {3, 2, kSilver, "top-left corner, first row"},
        {4, 2, kScreen, "top-left corner, first row"},
        {2, 3, kSilver, "top-left corner, second row"},
        {3, 3, kScreen, "top-left corner, second row"},
        {28, 45, kSilver, "bottom-right corner, last row"},
        {27, 45, kScreen, "bottom-right corner, last row"},
        {29, 44, kSilver, "bottom-right corner, row above"},
        {28, 44, kScreen, "bottom-right corner, row above"},
        {2, 24, kScreen, "screen's left edge"},
        {16, 2, kScreen, "screen's top edge"},
        {29, 24, kScreen, "screen's right edge"},
        {30, 24, kSilver, "bezel right of the screen"},
        {16, 46, kSilver, "bezel under the screen"},
        {-1, 10, kGround, "parent left of the digit"},
        {32, 10, kGround, "parent right of the digit"},
        {10, 48, kGround, "parent under the digit"},
    };
    // The probes at -1, 32 and 48 fall outside the digit, because At adds X and Y, and read the
    // parent's pixels.
    for (const auto& p : probes) EXPECT_EQ(At(p.X, p.Y), p.Want) << p.What << " (" << p.X << ", " << p.Y << ")";
}

TEST_F(KelDigitOnForm, Setting_the_kind_repaints_at_once_even_when_it_is_unchanged) {
    // Draws X first, so the second SetKind with the same kind is the call under test.
    digit->SetKind(TKindKelDigit::X);
    // Scribble spoils the whole digit rectangle without telling the framework, so only a real
    // repaint can restore it.
    Scribble();
    digit->SetKind(TKindKelDigit::X);
    // The set of segments the table lists for X.
    EXPECT_EQ(LitOnScreen(), (std::set<int>{3, 5, 14, 16, 23, 24, 25, 26}));
    // The bezel is restored too, not just the segments.
    EXPECT_EQ(At(1, 1), kSilver);
}

TEST_F(KelDigitOnForm, A_moved_digit_shows_at_its_new_place_and_the_old_place_is_the_parents_again) {
    digit->SetKind(TKindKelDigit::I);
    // The requested 64 × 64 size is again forced to 32 × 48 at the new position.
    digit->SetBounds(X + 100, Y, 64, 64);
    hb->Flush();
    // 40 + 100 = 140 on the left and 30 + 48 = 78 at the bottom.
    EXPECT_EQ(digit->BoundsRect(), (TRect{X + 100, Y, X + 132, Y + 48}));
    // The old place, at S4's probe, shows the form again.
    EXPECT_EQ(At(16, 10), kGround);
    EXPECT_EQ(At(100 + 16, 10), kLimeFace);
}

TEST_F(KelDigitOnForm, A_hidden_digit_leaves_the_parent_showing) {
    digit->Hide();
    hb->Flush();
    // ASSERT, because the next check only means something once hiding has cleared the area.
    ASSERT_TRUE(FilledWith(form->BackBuffer(), Bounds(X, Y, 32, 48), kGround));
    // A kind set while hidden must not draw.
    digit->SetKind(TKindKelDigit::A);
    EXPECT_EQ(At(16, 24), kGround);
}

}  // namespace
}  // namespace qv
