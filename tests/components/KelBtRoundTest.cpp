// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "components/KelBtRound.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Form.h"
#include "framework/backend/headless/HeadlessBackend.h"
#include "support/HeadlessForm.h"
#include "support/Pixels.h"

namespace qv {
namespace {

using namespace test;

// The form's ground colour, which the tests expect wherever the ellipse leaves the parent showing,
// as in the corners.
constexpr TColor kGround = RGB(30, 60, 90);
// The shade and the face colour as the pictures and rim columns expect them, compared by exact
// value, so any other grey reads as a mismatch.
constexpr TColor kDarkGrey = RGB(127, 127, 127);
constexpr TColor kLightGrey = RGB(220, 220, 220);

// Where the caption's ink lies on the button: the box of its dark pixels
// away from the rim, and the lightest of them.
struct TInk {
    // The bounding box of ink pixels in the button's own coordinates, right and bottom exclusive.
    TRect Box;
    // Starts at 255, so a search that finds no ink reports 255 along with an empty box.
    int Darkest = 255;
    // The box grows only from pixels found, so an empty box means no pixel of the inner face
    // differed from the face colour.
    bool Any() const { return !Box.IsEmpty(); }
};

// A 64 × 32 button at (40, 30) on a 240 × 140 form.
class KelBtRoundOnForm : public test::HeadlessApp<> {
protected:
    // The button's top-left on the form; every point the helpers read or click is offset by it.
    static constexpr int X = 40;
    static constexpr int Y = 30;

    KelBtRoundOnForm() {
        // A 240 × 140 form painted in kGround, so whatever is not the button reads as the ground
        // colour.
        ShowForm({.Width = 240, .Height = 140, .Color = kGround});
        // The button gets the form as parent, so it paints into the form's back buffer, where At()
        // and the pictures read it.
        bt = new KelBtRound(form);
        bt->SetParent(form);
        // 64 × 32 at (40, 30): the button covers form pixels x 40 to 103 and y 30 to 61.
        bt->SetBounds(X, Y, 64, 32);
        // Counts OnClick calls, so the tests can tell a press from a full click.
        bt->OnClick = [this](TComponent*) { ++clicks; };
        // Flushes the headless backend so the first paint is done before any test reads pixels.
        hb->Flush();
    }

    // Reads the form's back buffer at a point given relative to the button's top-left, so it sees
    // the parent around the ellipse as well as the button.
    TColor At(int x, int y) const { return PixelToColor(form->BackBuffer().Pixel(X + x, Y + y)); }
    // The column through the middle of the button, from its top (or bottom)
    // edge inwards.
    std::vector<TColor> TopColumn(int n) const {
        std::vector<TColor> v;
        // x = Width() / 2 is column 32 on the 64-pixel button; v[0] is the outermost row, so index
        // i is the i-th pixel from the edge.
        for (int y = 0; y < n; ++y) v.push_back(At(bt->Width() / 2, y));
        return v;
    }
    std::vector<TColor> BottomColumn(int n) const {
        std::vector<TColor> v;
        // Height() - 1 - y starts on the last row, 31 for a 32-pixel button, and walks upwards.
        for (int y = 0; y < n; ++y) v.push_back(At(bt->Width() / 2, bt->Height() - 1 - y));
        return v;
    }
    // Pixels of the inner face, well inside the rim, that differ from the
    // face colour.
    TInk Ink() const {
        TInk ink;
        const int w = bt->Width(), h = bt->Height();
        // Rows 7 to h - 8 and the middle half of the columns stay clear of the rim: on 64 × 32
        // that is y 7 to 24 and x 16 to 47.
        for (int y = 7; y < h - 7; ++y)
            for (int x = w / 4; x < w - w / 4; ++x) {
                const TColor c = At(x, y);
                // Only the exact face colour is skipped, so any other colour, silver text
                // included, counts as ink.
                if (c == kLightGrey) continue;
                // The box is the union of one-pixel rects with right and bottom exclusive, so a
                // single pixel at (x, y) gives {x, y, x + 1, y + 1}.
                ink.Box = ink.Box.IsEmpty() ? TRect{x, y, x + 1, y + 1} : ink.Box.Union({x, y, x + 1, y + 1});
                // Keeps the lowest channel of any ink pixel: black text gives a value near 0,
                // silver text one near 192.
                ink.Darkest = std::min({ink.Darkest, GetRValue(c), GetGValue(c), GetBValue(c)});
            }
        return ink;
    }
    // Paints over the button's whole rect in the marker colour; Scribbled() then tells whether the
    // button has painted itself again since.
    void Scribble() { test::Scribble(form->BackBuffer(), Bounds(X, Y, bt->Width(), bt->Height())); }
    // Row 8 of the middle column lies in the face below the top rim, so any repaint of the button
    // replaces the marker there.
    bool Scribbled() const { return form->BackBuffer().Pixel(X + bt->Width() / 2, Y + 8) == kScribble; }
    // (X + 32, Y + 16) is the button's centre; (200, 120) lies on the form but right of and below
    // the button, which ends before (104, 62).
    void PointerOver() { hb->MouseMove(*form, X + 32, Y + 16); }
    void PointerAway() { hb->MouseMove(*form, 200, 120); }
    // The button in one of its looks: its kind, enabled or not, the pointer
    // over it or away, held down or not.
    void ShowLook(TTipo tipo, bool enabled, bool hover, bool pressed) {
        // Kind and enabled state are set before the pointer moves, so the hover reaches a button
        // already in its new state.
        bt->SetTipo(tipo);
        bt->SetEnabled(enabled);
        if (hover)
            PointerOver();
        else
            PointerAway();
        // A press is left held; callers release it before the next look, as the loops do with
        // Release(), or the next look starts from a held button.
        if (pressed) hb->MouseDown(*form, X + 32, Y + 16);
        // One flush after all the setters and moves, so the look is painted before the caller
        // reads pixels.
        hb->Flush();
    }
    // Always at the centre, so a press made by ShowLook ends over the button.
    void Release() { hb->MouseUp(*form, X + 32, Y + 16); }

    KelBtRound* bt = nullptr;
    int clicks = 0;
};

TEST(KelBtRound, A_new_button_is_64_by_32_says_OK_in_10_point_MS_Sans_Serif_and_is_Standard) {
    // Built with no parent form, so only its defaults are read and nothing is painted.
    KelBtRound b(nullptr);
    EXPECT_EQ(b.BoundsRect(), (TRect{0, 0, 64, 32}));
    EXPECT_EQ(b.Caption(), "OK");
    EXPECT_EQ(b.Tipo(), TTipo::Standard);
    EXPECT_TRUE(b.Enabled());
    EXPECT_TRUE(b.Visible());
    EXPECT_FALSE(b.Pressed());
    EXPECT_FALSE(b.Hover());
    EXPECT_EQ(b.Font().Name(), "MS Sans Serif");
    EXPECT_EQ(b.Font().Size(), 10);
}

TEST(KelBtRound, Sizes_below_16_are_raised_to_16_and_others_kept) {
    const struct {
        int W, H, WantW, WantH;
    } cases[] = {{10, 40, 16, 40}, {100, 8, 100, 16}, {0, -5, 16, 16}, {16, 16, 16, 16}, {17, 90, 17, 90}};
    for (const auto& c : cases) {
        KelBtRound b(nullptr);
        b.SetBounds(3, 4, c.W, c.H);
        // Left and top, 3 and 4, are kept whatever the size, so only the right and bottom edges
        // move.
        EXPECT_EQ(b.BoundsRect(), (TRect{3, 4, 3 + c.WantW, 4 + c.WantH})) << c.W << " x " << c.H;
    }
}

// The rim seen along the middle column, from the edge inwards, tells the
// looks apart: raised (light above, dark below), flat, or sunken.
TEST_F(KelBtRoundOnForm, Each_look_has_its_own_rim) {
    using C = std::vector<TColor>;
    // One letter per colour, so each row of the table reads like the rim seen from the edge
    // inwards.
    const TColor B = clBlack, D = kDarkGrey, L = kLightGrey, W = clWhite;
    // Top and Bottom hold as many pixels as each look needs to be told apart: four for the thinner
    // rims, five where the bands are two pixels wide or the press sinks.
    const struct {
        const char* Look;
        TTipo Tipo;
        bool Enabled, Hover, Pressed;
        C Top, Bottom;
    } looks[] = {
        {"Standard, up", TTipo::Standard, true, false, false, {B, L, W, L}, {B, B, D, L}},
        {"Standard, pointer over", TTipo::Standard, true, true, false, {B, L, W, L}, {B, B, D, L}},
        {"Win95, up", TTipo::Win95, true, false, false, {D, L, L, L}, {D, L, L, L}},
        {"Win95, pointer over", TTipo::Win95, true, true, false, {B, L, W, W, L}, {B, L, D, D, L}},
        {"Standard, pressed", TTipo::Standard, true, true, true, {B, B, D, L, L}, {B, L, L, L, L}},
        {"Win95, pressed", TTipo::Win95, true, true, true, {B, B, D, L, L}, {B, L, L, L, L}},
        {"Standard, disabled", TTipo::Standard, false, false, false, {B, L, W, W, L}, {B, B, D, D, L}},
        {"Win95, disabled", TTipo::Win95, false, true, false, {B, L, W, W, L}, {B, B, D, D, L}},
    };
    // The Win95 disabled row keeps the pointer over and still expects the disabled rim, so a
    // disabled Win95 button does not light up; both disabled rows expect the same rim whatever the
    // kind.
    for (const auto& look : looks) {
        // Each look is reached from the one before it, so a pressed look must be released before
        // the next, as the end of this loop does.
        ShowLook(look.Tipo, look.Enabled, look.Hover, look.Pressed);
        EXPECT_EQ(TopColumn(static_cast<int>(look.Top.size())), look.Top) << look.Look;
        EXPECT_EQ(BottomColumn(static_cast<int>(look.Bottom.size())), look.Bottom) << look.Look;
        // The ellipse fills the bounds; the corners show the parent.
        EXPECT_EQ(At(0, 0), kGround) << look.Look;
        // (63, 31) is the bottom-right pixel, outside the ellipse like (0, 0); (10, 16) lies on
        // the face just inside the left rim at mid-height.
        EXPECT_EQ(At(63, 31), kGround) << look.Look;
        EXPECT_EQ(At(10, 16), kLightGrey) << look.Look;
        // The parent shows exactly around the ellipse of the bounds. Up, the
        // rim is the same on both sides above a third of the height and below
        // two thirds, where the arcs of light and shade meet.
        TBitmap shape(64, 32);
        shape.Canvas().Pen().Color = clWhite;
        shape.Canvas().Brush().Color = clWhite;
        // The same ellipse filled in white on a bitmap of the button's size serves as the mask, a
        // nonzero pixel counting as inside.
        shape.Canvas().Ellipse(0, 0, 64, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                // Every pixel must agree with the mask: the ground colour outside the ellipse and
                // any other colour inside it, so the outline sits exactly on the ellipse of the
                // bounds.
                ASSERT_EQ(At(x, y) != kGround, shape.Pixel(x, y) != 0) << look.Look << " at " << x << "," << y;
                // With integer thirds of 32 this is y <= 10 or y >= 21; rows 11 to 20 are not
                // compared, since there the left rim may be light where the right is shaded.
                if (!look.Pressed && (y <= 32 / 3 || y >= 2 * 32 / 3)) {
                    ASSERT_EQ(At(x, y), At(63 - x, y)) << look.Look << " at " << x << "," << y;
                }
            }
        if (look.Pressed) {
            // Sunk: a black ring inside the outline, the lower arc's too.
            EXPECT_EQ(At(3, 20), clBlack) << look.Look;
            EXPECT_EQ(At(60, 11), clBlack) << look.Look;
            // Released over the button so the next look starts up; this also counts a click, which
            // this test does not check.
            Release();
        }
    }
}

TEST_F(KelBtRoundOnForm, The_caption_is_centred_and_moves_one_pixel_down_and_right_while_pressed) {
    // Read as first painted: up, enabled, with the default "OK" caption.
    const TInk up = Ink();
    ASSERT_TRUE(up.Any());
    EXPECT_LT(up.Darkest, 40) << "black text";
    // "OK" drawn from (cx - tw/2 - 1, cy - th/2 - 1): its ink is about
    // centred on (31, 15).
    EXPECT_NEAR((up.Box.Left + up.Box.Right) / 2.0, 31, 1.5);
    EXPECT_NEAR((up.Box.Top + up.Box.Bottom) / 2.0, 15.5, 2.5);

    // No flush follows the press: the button must repaint at once, since Ink() reads straight
    // after.
    hb->MouseDown(*form, X + 32, Y + 16);
    ASSERT_TRUE(bt->Pressed());
    const TInk pressed = Ink();
    // An exact one-pixel shift of the whole box: a box {l, t, r, b} when up must be {l + 1, t + 1,
    // r + 1, b + 1} held down.
    EXPECT_EQ(pressed.Box, up.Box.Offset(1, 1));
    hb->MouseUp(*form, X + 32, Y + 16);
    EXPECT_EQ(Ink().Box, up.Box);
    // Press and release both over the centre make exactly one click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(KelBtRoundOnForm, The_caption_follows_the_centre_of_new_bounds) {
    const TInk small = Ink();
    // Same top-left, new size 120 × 50: the centre moves from (32, 16) to (60, 25), so the ink
    // should move by (28, 9); Ink() follows the new size and searches y 7 to 42 and x 30 to 89.
    bt->SetBounds(X, Y, 120, 50);
    hb->Flush();
    const TInk large = Ink();
    EXPECT_EQ(large.Box, small.Box.Offset(60 - 32, 25 - 16));
}

TEST_F(KelBtRoundOnForm, A_disabled_button_draws_its_caption_in_silver_and_never_goes_down) {
    const TInk enabled = Ink();
    // No flush: SetEnabled repaints at once, which the last test also checks.
    bt->SetEnabled(false);
    const TInk disabled = Ink();
    EXPECT_EQ(disabled.Box, enabled.Box) << "same place as when up";
    // 192 to 200 in the lowest channel means no ink darker than silver, yet some ink, since an
    // empty search would report 255.
    EXPECT_GE(disabled.Darkest, 192) << "nothing darker than silver";
    EXPECT_LE(disabled.Darkest, 200) << "the silver text is there";

    hb->MouseDown(*form, X + 32, Y + 16);
    // A disabled button neither goes down nor moves its caption, and the release that follows
    // gives no click.
    EXPECT_FALSE(bt->Pressed());
    EXPECT_EQ(Ink().Box, enabled.Box);
    hb->MouseUp(*form, X + 32, Y + 16);
    EXPECT_EQ(clicks, 0);

    bt->SetEnabled(true);
    // Re-enabling brings back the same darkest value as before, not merely something darker than
    // silver.
    EXPECT_EQ(Ink().Darkest, enabled.Darkest) << "black again";
}

TEST_F(KelBtRoundOnForm, Only_the_left_button_presses_it) {
    // Each of the other mouse buttons is pressed and released over the centre; neither holds the
    // button down nor counts as a click.
    for (TMouseButton b : {TMouseButton::mbRight, TMouseButton::mbMiddle}) {
        hb->MouseDown(*form, X + 32, Y + 16, b);
        EXPECT_FALSE(bt->Pressed());
        hb->MouseUp(*form, X + 32, Y + 16, b);
    }
    EXPECT_EQ(clicks, 0);
    // The call without a button argument presses it, the same default ShowLook and the other tests
    // rely on.
    hb->MouseDown(*form, X + 32, Y + 16);
    EXPECT_TRUE(bt->Pressed());
    hb->MouseUp(*form, X + 32, Y + 16);
    EXPECT_FALSE(bt->Pressed());
    EXPECT_EQ(clicks, 1);
}

TEST_F(KelBtRoundOnForm, Released_away_from_it_the_button_comes_up_without_a_click) {
    hb->MouseDown(*form, X + 32, Y + 16);
    // Moving off the button while held does not lift it.
    hb->MouseMove(*form, 200, 120);
    EXPECT_TRUE(bt->Pressed()) << "held until the release";
    hb->MouseUp(*form, 200, 120);
    EXPECT_FALSE(bt->Pressed());
    // Releasing off the button lifts it without firing OnClick.
    EXPECT_EQ(clicks, 0);
}

TEST_F(KelBtRoundOnForm, Win95_repaints_as_the_pointer_enters_and_leaves_and_Standard_does_not) {
    const struct {
        TTipo Tipo;
        bool Repaints;
    } cases[] = {{TTipo::Standard, false}, {TTipo::Win95, true}};
    for (const auto& c : cases) {
        bt->SetTipo(c.Tipo);
        PointerAway();
        // The marker is laid down before each move; nothing is flushed in between, so only a
        // repaint made while the move is handled can remove it.
        Scribble();
        PointerOver();
        // Hover is tracked for both kinds; only Win95 repaints on it.
        EXPECT_TRUE(bt->Hover());
        EXPECT_EQ(Scribbled(), !c.Repaints) << "enter, " << (c.Repaints ? "Win95" : "Standard");
        Scribble();
        // Leaving is checked the same way as entering, with the marker laid again after the
        // enter's repaint.
        PointerAway();
        EXPECT_FALSE(bt->Hover());
        EXPECT_EQ(Scribbled(), !c.Repaints) << "leave, " << (c.Repaints ? "Win95" : "Standard");
    }
}

// Every look without a caption, pixel for pixel (' ' the parent, '#' black,
// 'd' dark grey, '.' light grey, 'w' white): Standard raised, Win95 flat
// until the pointer comes and then lit, both pressed alike, both disabled
// alike.
TEST_F(KelBtRoundOnForm, Every_look_pixel_for_pixel) {
    // Maps each picture letter to its exact colour for PictureText; the caption is emptied below,
    // so only the rim and face are compared.
    const TLegend legend = {{' ', kGround}, {'#', clBlack}, {'d', kDarkGrey}, {'.', kLightGrey}, {'w', clWhite}};
    // clang-format off
    const std::vector<std::string> raised = {
        "                        ################                        ",
        "                   #####................#####                   ",
        "               ####.....wwwwwwwwwwwwwwww.....####               ",
        "            ###....wwwww................wwwww....###            ",
        "          ##...wwww..........................wwww...##          ",
        "        ##..www..................................www..##        ",
        "      ##..ww........................................ww..##      ",
        "     ##.ww............................................ww.##     ",
        "    #..w................................................w..#    ",
        "   #..w..................................................w..#   ",
        "  #..w....................................................w..#  ",
        " ##.w......................................................d### ",
        " #.w........................................................d## ",
        "#..w........................................................d.##",
        "#.w..........................................................d##",
        "#.w..........................................................d##",
        "#.w..........................................................d##",
        "#.w..........................................................d##",
        "#..w........................................................d.##",
        " #.w........................................................d## ",
        " ###d......................................................d### ",
        "  ##.d....................................................d.##  ",
        "   ##.d..................................................d.##   ",
        "    ###d................................................d###    ",
        "     ###dd............................................dd###     ",
        "      ####dd........................................dd####      ",
        "        ####ddd..................................ddd####        ",
        "          #####dddd..........................dddd#####          ",
        "            #######ddddd................ddddd#######            ",
        "               #########dddddddddddddddd#########               ",
        "                   ##########################                   ",
        "                        ################                        ",
    };
    // Pressed: black and dark grey thicken over the upper left and the white highlight is gone,
    // while the lower right keeps only the black outline next to the face.
    const std::vector<std::string> pressed = {
        "                        ################                        ",
        "                   ##########################                   ",
        "               #########dddddddddddddddd#########               ",
        "            #######dddddd................dddd#######            ",
        "          #####ddddd..........................ddd#####          ",
        "        ####dddd..................................dd####        ",
        "      ####ddd........................................d####      ",
        "     ###ddd............................................d###     ",
        "    ###dd................................................###    ",
        "   ###dd..................................................###   ",
        "  ###dd....................................................###  ",
        " ###dd......................................................### ",
        " ##dd........................................................## ",
        "###d..........................................................##",
        "##dd..........................................................##",
        "##d............................................................#",
        "##d............................................................#",
        "##d............................................................#",
        "###............................................................#",
        " ##d..........................................................# ",
        " ###..........................................................# ",
        "  ###........................................................#  ",
        "   ###......................................................#   ",
        "    ###....................................................#    ",
        "     ###..................................................#     ",
        "      ###...............................................##      ",
        "        ###...........................................##        ",
        "          ###.......................................##          ",
        "            ####.................................###            ",
        "               #####.........................####               ",
        "                   ######...............#####                   ",
        "                        ################                        ",
    };
    // Disabled: like raised, but with the white and dark grey bands two pixels wide where raised
    // has one.
    const std::vector<std::string> disabled = {
        "                        ################                        ",
        "                   #####................#####                   ",
        "               ####.....wwwwwwwwwwwwwwww.....####               ",
        "            ###....wwwwwwwwwwwwwwwwwwwwwwwwww....###            ",
        "          ##...wwwwwwwww................wwwwwwwww...##          ",
        "        ##..wwwwwww..........................wwwwwww..##        ",
        "      ##..wwwww..................................wwwww..##      ",
        "     ##.wwww........................................wwww.##     ",
        "    #..www............................................www..#    ",
        "   #..ww................................................ww..#   ",
        "  #..ww..................................................ww..#  ",
        " ##.ww....................................................dd### ",
        " #.ww......................................................dd## ",
        "#..ww......................................................dd###",
        "#.ww........................................................dd##",
        "#.ww........................................................dd##",
        "#.ww........................................................dd##",
        "#.ww........................................................dd##",
        "#..ww......................................................dd###",
        " #.ww......................................................dd## ",
        " ###dd....................................................dd### ",
        "  ###dd..................................................dd###  ",
        "   ###dd................................................dd###   ",
        "    ###ddd............................................ddd###    ",
        "     ###dddd........................................dddd###     ",
        "      ####ddddd..................................ddddd####      ",
        "        ####ddddddd..........................ddddddd####        ",
        "          #####ddddddddd................ddddddddd#####          ",
        "            #######dddddddddddddddddddddddddd#######            ",
        "               #########dddddddddddddddd#########               ",
        "                   ##########################                   ",
        "                        ################                        ",
    };
    // Win95 with the pointer away: a dark grey outline around the face, with no black, white or
    // shade band.
    const std::vector<std::string> flat = {
        "                        dddddddddddddddd                        ",
        "                   ddddd................ddddd                   ",
        "               dddd..........................dddd               ",
        "            ddd..................................ddd            ",
        "          dd........................................dd          ",
        "        dd............................................dd        ",
        "      dd................................................dd      ",
        "     d....................................................d     ",
        "    d......................................................d    ",
        "   d........................................................d   ",
        "  d..........................................................d  ",
        " d............................................................d ",
        " d............................................................d ",
        "d..............................................................d",
        "d..............................................................d",
        "d..............................................................d",
        "d..............................................................d",
        "d..............................................................d",
        "d..............................................................d",
        " d............................................................d ",
        " d............................................................d ",
        "  d..........................................................d  ",
        "   d........................................................d   ",
        "    d......................................................d    ",
        "     d....................................................d     ",
        "      dd................................................dd      ",
        "        dd............................................dd        ",
        "          dd........................................dd          ",
        "            ddd..................................ddd            ",
        "               dddd..........................dddd               ",
        "                   ddddd................ddddd                   ",
        "                        dddddddddddddddd                        ",
    };
    // Win95 with the pointer over: the two-pixel bands of the disabled look inside a one-pixel
    // black outline, with face colour between the outline and the shade on the lower side.
    const std::vector<std::string> lit = {
        "                        ################                        ",
        "                   #####................#####                   ",
        "               ####.....wwwwwwwwwwwwwwww.....####               ",
        "            ###....wwwwwwwwwwwwwwwwwwwwwwwwww....###            ",
        "          ##...wwwwwwwww................wwwwwwwww...##          ",
        "        ##..wwwwwww..........................wwwwwww..##        ",
        "      ##..wwwww..................................wwwww..##      ",
        "     #..wwww........................................wwww..#     ",
        "    #..www............................................www..#    ",
        "   #..ww................................................ww..#   ",
        "  #..ww..................................................ww..#  ",
        " #..ww....................................................dd..# ",
        " #.ww......................................................dd.# ",
        "#..ww......................................................dd..#",
        "#.ww........................................................dd.#",
        "#.ww........................................................dd.#",
        "#.ww........................................................dd.#",
        "#.ww........................................................dd.#",
        "#..ww......................................................dd..#",
        " #.ww......................................................dd.# ",
        " #..dd....................................................dd..# ",
        "  #..dd..................................................dd..#  ",
        "   #..dd................................................dd..#   ",
        "    #..ddd............................................ddd..#    ",
        "     #..dddd........................................dddd..#     ",
        "      ##..ddddd..................................ddddd..##      ",
        "        ##..ddddddd..........................ddddddd..##        ",
        "          ##...ddddddddd................ddddddddd...##          ",
        "            ###....dddddddddddddddddddddddddd....###            ",
        "               ####.....dddddddddddddddd.....####               ",
        "                   #####................#####                   ",
        "                        ################                        ",
    };
    // clang-format on
    const struct {
        const char* Look;
        TTipo Tipo;
        bool Enabled, Hover, Pressed;
        const std::vector<std::string>& Picture;
    } looks[] = {
        {"Standard, up", TTipo::Standard, true, false, false, raised},
        {"Standard, pointer over", TTipo::Standard, true, true, false, raised},
        {"Standard, pressed", TTipo::Standard, true, true, true, pressed},
        {"Standard, disabled", TTipo::Standard, false, false, false, disabled},
        {"Win95, up", TTipo::Win95, true, false, false, flat},
        {"Win95, pointer over", TTipo::Win95, true, true, false, lit},
        {"Win95, pressed", TTipo::Win95, true, true, true, pressed},
        {"Win95, disabled", TTipo::Win95, false, true, false, disabled},
    };
    // With the caption empty, the face holds nothing but the face colour, so the pictures need no
    // text.
    bt->SetCaption("");
    for (const auto& look : looks) {
        ShowLook(look.Tipo, look.Enabled, look.Hover, look.Pressed);
        // The whole 64 × 32 rect is turned into letters and compared row by row with the picture.
        EXPECT_EQ(PictureText(form->BackBuffer(), Bounds(X, Y, 64, 32), legend), look.Picture) << look.Look;
        // Released so the following look is not reached from a held button.
        if (look.Pressed) Release();
    }
}

TEST_F(KelBtRoundOnForm, Caption_and_Enabled_repaint_at_once_even_when_unchanged_and_Tipo_only_when_changed) {
    // Each setter is checked against a fresh marker, so each result tells of that call alone.
    Scribble();
    // Setting the caption it already has still repaints, with no flush in between.
    bt->SetCaption("OK");
    EXPECT_FALSE(Scribbled()) << "Caption";
    Scribble();
    bt->SetEnabled(true);
    EXPECT_FALSE(Scribbled()) << "Enabled";
    Scribble();
    // Setting the kind it already has leaves the marker in place: no repaint.
    bt->SetTipo(TTipo::Standard);
    EXPECT_TRUE(Scribbled()) << "Tipo unchanged";
    // A real change of kind repaints at once, with no flush in between.
    bt->SetTipo(TTipo::Win95);
    EXPECT_FALSE(Scribbled()) << "Tipo changed";
}

}  // namespace
}  // namespace qv
