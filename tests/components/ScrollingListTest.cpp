// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "components/ScrollingList.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Form.h"
#include "framework/backend/headless/HeadlessBackend.h"
#include "support/HeadlessForm.h"

namespace qv {
namespace {

using namespace std::string_literals;

// ---- markup -----------------------------------------------------------------

TEST(ScrollingListMarkup, ParseLine_reads_every_code_and_escape) {
    struct Case {
        std::string Line;
        std::string Text;
        bool Bold, Italic, Underline, HasColor;
        TColor Color;
    } cases[] = {
        {"plain text", "plain text", false, false, false, false, clBlack},
        {"", "", false, false, false, false, clBlack},
        {"&&&&", "&&", false, false, false, false, clBlack},
        {"A&bB", "AB", true, false, false, false, clBlack},
        {"&B&I&Ux", "x", true, true, true, false, clBlack},
        {"&iSlanted", "Slanted", false, true, false, false, clBlack},
        {"Under&u", "Under", false, false, true, false, clBlack},
        {"&c255,255,0;Yellow", "Yellow", false, false, false, true, RGB(255, 255, 0)},
        {"&c0,255,255;with &&c[red],[green],[blue];", "with &c[red],[green],[blue];", false, false, false, true,
         RGB(0, 255, 255)},
        {"&c255,0,0;&C0,0,255;text", "text", false, false, false, true, RGB(0, 0, 255)},
        {"mid&c10,20,30;dle", "middle", false, false, false, true, RGB(10, 20, 30)},
        // Unknown codes go whole; a lone ampersand at the end goes too.
        {"&x", "", false, false, false, false, clBlack},
        {"a&zb&", "ab", false, false, false, false, clBlack},
        {"&", "", false, false, false, false, clBlack},
        {"&\xE9x", "x", false, false, false, false, clBlack},
        {"a\0b&\0c"s, "a\0bc"s, false, false, false, false, clBlack},
        // Colour codes cut short or malformed.
        {"&c", "", false, false, false, true, clBlack},
        {"&c255,128", "", false, false, false, true, RGB(255, 128, 0)},
        {"&c7;x", "x", false, false, false, true, RGB(7, 0, 0)},
        {"&c999,,abc,4;x", "x", false, false, false, true, RGB(255, 0, 0)},
        {"&c99999999999999999999,1,2;", "", false, false, false, true, RGB(255, 1, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line \"" + c.Line + "\"");
        TScrollingList::TCreditLine got = TScrollingList::ParseLine(c.Line);
        EXPECT_EQ(got.Text, c.Text);
        EXPECT_EQ(got.Bold, c.Bold);
        EXPECT_EQ(got.Italic, c.Italic);
        EXPECT_EQ(got.Underline, c.Underline);
        EXPECT_EQ(got.HasColor, c.HasColor);
        if (c.HasColor) {
            EXPECT_EQ(got.Color, c.Color);
        }
    }
    // A line ends where its view ends: a last ampersand does not read on.
    const std::string longer = "a&bold";
    const TScrollingList::TCreditLine cut = TScrollingList::ParseLine(std::string_view(longer).substr(0, 2));
    EXPECT_EQ(cut.Text, "a");
    EXPECT_FALSE(cut.Bold);
}

TEST(ScrollingListMarkup, ParseLine_takes_any_bytes_and_resets_a_reused_result) {
    std::mt19937 rng(1234);
    TScrollingList::TCreditLine reused;
    for (int round = 0; round < 2000; ++round) {
        std::string line(rng() % 300, '\0');
        // Many ampersands, semicolons and commas, to hit every path.
        for (char& ch : line) {
            unsigned r = rng() % 8;
            ch = r == 0 ? '&' : r == 1 ? ';' : r == 2 ? ',' : static_cast<char>(rng() & 0xFF);
        }
        TScrollingList::ParseLine(line, reused);
        ASSERT_LE(reused.Text.size(), line.size());
        TScrollingList::TCreditLine fresh = TScrollingList::ParseLine(line);
        ASSERT_EQ(reused.Text, fresh.Text);
        ASSERT_EQ(reused.HasColor, fresh.HasColor);
        ASSERT_EQ(reused.Bold, fresh.Bold);
    }
    std::string longLine(1 << 20, 'x');
    longLine += "&c1,2,3";
    TScrollingList::TCreditLine got = TScrollingList::ParseLine(longLine);
    EXPECT_EQ(got.Text.size(), std::size_t{1} << 20);
    EXPECT_EQ(got.Color, RGB(1, 2, 3));
}

// ---- on a form ----------------------------------------------------------------

constexpr int kLeft = 40, kTop = 30;
constexpr TColor kFormColor = RGB(0, 0, 128);

struct TBox {
    int Left = INT_MAX, Top = INT_MAX, Right = INT_MIN, Bottom = INT_MIN;  // inclusive
    bool Empty() const { return Left > Right; }
    int Width() const { return Right - Left + 1; }
};

class ScrollingListTest : public test::HeadlessApp<> {
protected:
    ScrollingListTest() {
        ShowForm({.Width = 320, .Height = 300, .Color = kFormColor, .Position = TPosition::poScreenCenter});
        list = new TScrollingList(form);
        list->SetParent(form);
        list->SetBounds(kLeft, kTop, 225, 232);
        hb->Flush();
    }

    // A pixel of the list, in the list's own coordinates.
    TColor At(int x, int y) { return PixelToColor(form->BackBuffer().Pixel(kLeft + x, kTop + y)); }

    // Pixels other than the background in rows top..bottom-1, inside the frame.
    std::vector<std::pair<TPoint, TColor>> Ink(int top, int bottom, TColor background = clBlack) {
        std::vector<std::pair<TPoint, TColor>> ink;
        top = std::max(top, 1);
        bottom = std::min(bottom, list->Height() - 1);
        for (int y = top; y < bottom; ++y)
            for (int x = 1; x < list->Width() - 1; ++x)
                if (TColor c = At(x, y); c != background) ink.push_back({{x, y}, c});
        return ink;
    }

    TBox InkBox(int top, int bottom) {
        TBox box;
        for (const auto& [p, c] : Ink(top, bottom)) {
            box.Left = std::min(box.Left, p.X);
            box.Right = std::max(box.Right, p.X);
            box.Top = std::min(box.Top, p.Y);
            box.Bottom = std::max(box.Bottom, p.Y);
        }
        return box;
    }

    std::vector<TColor> Snapshot() {
        std::vector<TColor> pixels;
        for (int y = 0; y < list->Height(); ++y)
            for (int x = 0; x < list->Width(); ++x) pixels.push_back(At(x, y));
        return pixels;
    }

    void Ticks(int n) {
        for (int i = 0; i < n; ++i) hb->Advance(50);
    }

    // A list 100 high. The first pass after switching on measures the
    // control's own font; once a step has run it measures CreditsFont, so run
    // one step and switch on again: the pass then starts one row (lh) below
    // the bottom edge, at 100 + lh.
    int StartPassOneRowBelow(const std::vector<std::string>& lines) {
        TFont font = list->CreditsFont();
        font.SetHeight(-14);
        list->SetCreditsFont(font);
        list->SetHeight(100);
        list->SetCredits(lines);
        list->SetAnimate(true);
        Ticks(1);
        list->SetAnimate(true);
        return list->CreditsFont().TextHeight();
    }

    TScrollingList* list = nullptr;
};

TEST_F(ScrollingListTest, A_new_list_has_its_documented_defaults) {
    TScrollingList fresh(nullptr);
    EXPECT_EQ(fresh.Width(), 305);
    EXPECT_EQ(fresh.Height(), 201);
    ASSERT_EQ(fresh.Credits().size(), 15u);
    EXPECT_EQ(fresh.Credits()[0], "&b&uTScrollingList");
    EXPECT_EQ(fresh.Credits()[8], "&c0,255,255;with &&c[red],[green],[blue];");
    EXPECT_EQ(fresh.CreditsFont().Name(), "Tahoma");
    EXPECT_EQ(fresh.CreditsFont().Color(), clWhite);
    EXPECT_EQ(fresh.BackgroundColor(), clBlack);
    EXPECT_EQ(fresh.BorderColor(), clWhite);
    EXPECT_FALSE(fresh.Animate());
    EXPECT_EQ(fresh.Interval(), 50);
    EXPECT_TRUE(fresh.Visible());
    EXPECT_TRUE(fresh.ShowBorder());
}

TEST_F(ScrollingListTest, Still_list_hangs_its_rows_from_the_top_in_their_colours) {
    // The high-score list's settings: Verdana bold, 13 pixels, white; a
    // border colour that names no system colour and so draws black.
    TFont font;
    font.SetName("Verdana");
    font.SetHeight(-13);
    font.SetStyle(fsBold);
    font.SetColor(clWhite);
    list->SetCreditsFont(font);
    list->SetBorderColor(-65794);

    const TColor rowColours[4] = {RGB(255, 255, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 255, 0)};
    const char* codes[4] = {"&c255,255,0;", "&c255,255,255;", "&c255,0,0;", "&c0,255,0;"};
    std::vector<std::string> lines;
    std::vector<TColor> expected;
    for (int i = 0; i < 20; ++i) {
        lines.push_back(std::string(codes[i % 4]) + "HIGH " + std::to_string(i) + "   00:01:02:03");
        expected.push_back(rowColours[i % 4]);
    }
    lines[1] = "&x";  // draws nothing, keeps its row
    expected[1] = clBlack;
    lines[5] = "NO CODE 5";  // the colour of CreditsFont
    expected[5] = clWhite;
    list->SetCredits(lines);
    hb->Flush();

    const int lh = list->CreditsFont().TextHeight();
    const int h = list->Height();
    ASSERT_GT(lh, 8);
    int lastRow = 0;
    for (int row = 0; TScrollingList::TopMargin + row * lh < h - 1; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        lastRow = row;
        const int top = TScrollingList::TopMargin + row * lh;
        auto ink = Ink(top, top + lh);
        if (expected[row] == clBlack) {
            EXPECT_TRUE(ink.empty());
            continue;
        }
        ASSERT_FALSE(ink.empty());
        bool full = false;
        for (const auto& [p, c] : ink) {
            full = full || c == expected[row];
            // Anti-aliased over black, a channel the colour lacks stays 0.
            const TColor lacks = ~expected[row] & 0xFFFFFF;
            ASSERT_EQ(c & lacks, 0) << "pixel " << std::hex << c << " at " << std::dec << p.X << "," << p.Y;
        }
        EXPECT_TRUE(full);
    }
    EXPECT_TRUE(Ink(1, TScrollingList::TopMargin).empty());

    // Pixel for pixel: the row's text at (12, 4 + row * lh) in the list's font.
    for (int row : {0, 5, lastRow}) {
        SCOPED_TRACE("reference row " + std::to_string(row));
        TBitmap reference(list->Width(), list->Height());
        TFont f = list->CreditsFont();
        f.SetColor(expected[row]);
        const int top = TScrollingList::TopMargin + row * lh;
        f.DrawText(reference, reference.BoundsRect(), TScrollingList::TextLeft, top,
                   TScrollingList::ParseLine(lines[row]).Text);
        for (int y = top; y < std::min(top + lh, h - 1); ++y)
            for (int x = 1; x < list->Width() - 1; ++x)
                ASSERT_EQ(At(x, y), PixelToColor(reference.Pixel(x, y))) << x << "," << y;
    }
    // The black frame.
    for (int x = 0; x < list->Width(); x += 7) {
        EXPECT_EQ(At(x, 0), clBlack);
        EXPECT_EQ(At(x, h - 1), clBlack);
    }
}

TEST_F(ScrollingListTest, Bold_italic_and_underline_change_the_drawn_line) {
    TFont font = list->CreditsFont();
    font.SetHeight(-20);
    list->SetCreditsFont(font);
    list->SetCredits({"Wide", "&bWide", "&iWide", "&uWide"});
    hb->Flush();
    const int lh = list->CreditsFont().TextHeight();
    auto rowInk = [&](int row) {
        std::vector<std::pair<TPoint, TColor>> ink = Ink(4 + row * lh, 4 + (row + 1) * lh);
        for (auto& [p, c] : ink) p.Y -= row * lh;  // compare rows as if drawn at the same place
        return ink;
    };
    TBox plain = InkBox(4, 4 + lh), bold = InkBox(4 + lh, 4 + 2 * lh);
    ASSERT_FALSE(plain.Empty());
    EXPECT_GT(bold.Width(), plain.Width());
    EXPECT_NE(rowInk(2), rowInk(0));

    // An underline is one unbroken run across the text's advance.
    const int advance = list->CreditsFont().TextWidth("Wide");
    auto hasFullRun = [&](int row) {
        for (int y = 4 + row * lh; y < 4 + (row + 1) * lh; ++y) {
            bool run = true;
            for (int x = TScrollingList::TextLeft; x < TScrollingList::TextLeft + advance && run; ++x)
                run = At(x, y) == clWhite;
            if (run) return true;
        }
        return false;
    };
    EXPECT_TRUE(hasFullRun(3));
    EXPECT_FALSE(hasFullRun(0));
}

TEST_F(ScrollingListTest, Scrolling_moves_the_text_up_one_pixel_per_tick) {
    list->SetCredits({"Hello"});
    list->SetAnimate(true);
    hb->Flush();
    EXPECT_TRUE(Ink(1, list->Height() - 1).empty()) << "the first row starts below the bottom edge";

    const int lh = list->CreditsFont().TextHeight();
    Ticks(lh + 80);  // the row now lies well inside
    TBox before = InkBox(1, list->Height() - 1);
    ASSERT_FALSE(before.Empty());
    Ticks(1);
    TBox after = InkBox(1, list->Height() - 1);
    EXPECT_EQ(after.Top, before.Top - 1);
    EXPECT_EQ(after.Bottom, before.Bottom - 1);
    EXPECT_EQ(after.Left, before.Left);
    Ticks(10);
    EXPECT_EQ(InkBox(1, list->Height() - 1).Top, before.Top - 11);
}

// A row leaving at the top is drawn as long as any of it lies inside, cut by
// the edge, and dropped only once it lies wholly above: pixel for pixel the
// text drawn at the row's place, at every step through the edge.
TEST_F(ScrollingListTest, A_row_leaving_at_the_top_is_drawn_until_it_lies_wholly_above) {
    const std::string text = "Hgjq|";  // ink from the cap line to the descenders
    const int lh = StartPassOneRowBelow({text});
    ASSERT_GT(lh, 8);
    const int w = list->Width(), h = list->Height();
    // The row's top stands at 100 + lh after the switch, one pixel higher a tick.
    Ticks(100 + lh - 2);
    int cutRowsWithInk = 0;
    for (int top = 2; top >= -lh - 1; --top) {
        SCOPED_TRACE("row top at " + std::to_string(top));
        TBitmap reference(w, h);
        reference.Fill(ColorToPixel(clBlack));
        list->CreditsFont().DrawText(reference, reference.BoundsRect(), TScrollingList::TextLeft, top, text);
        bool ink = false;
        for (int y = 1; y < h - 1; ++y)
            for (int x = 1; x < w - 1; ++x) {
                ASSERT_EQ(At(x, y), PixelToColor(reference.Pixel(x, y))) << x << "," << y;
                ink = ink || reference.Pixel(x, y) != ColorToPixel(clBlack);
            }
        if (top < 0 && ink) ++cutRowsWithInk;
        Ticks(1);
    }
    EXPECT_GT(cutRowsWithInk, lh / 2) << "the text shows while it crosses the edge";
}

TEST_F(ScrollingListTest, After_last_credit_comes_the_tick_after_the_list_has_left_the_top) {
    // With 3 rows of 16 a pass starting at 100 falls to -49 on its 149th tick
    // and the 150th raises the event; one starting at 116 raises it on its 166th.
    for (std::size_t n : {3u, 0u}) {
        SCOPED_TRACE(std::to_string(n) + " lines");
        const int lh = StartPassOneRowBelow(std::vector<std::string>(n, "line"));
        ASSERT_GT(lh, 8);
        const int rows = static_cast<int>(n) * lh;
        const int first = 100 + lh + rows + 2, period = 100 + rows + 2;
        std::vector<int> raisedAt;
        int tick = 0;
        list->AfterLastCredit = [&](TComponent* sender) {
            EXPECT_EQ(sender, list);
            raisedAt.push_back(tick);
        };
        for (tick = 1; tick <= first + 2 * period; ++tick) Ticks(1);
        EXPECT_EQ(raisedAt, (std::vector<int>{first, first + period, first + 2 * period}));
        list->AfterLastCredit = nullptr;
        list->SetAnimate(false);
    }
}

TEST_F(ScrollingListTest, Show_credit_names_each_line_once_a_pass_as_its_row_comes_into_view) {
    const int lh = StartPassOneRowBelow({"&bOne", "&c255,0,0;Two", "Three&&"});
    std::vector<std::pair<int, std::string>> shown;
    int tick = 0;
    list->OnShowCredit = [&](TComponent*, const std::string& text) { shown.push_back({tick, text}); };
    const int firstPass = 100 + lh + 3 * lh + 2;
    for (tick = 1; tick <= firstPass + 3 * lh; ++tick) Ticks(1);
    // Row i's top, at 100 + lh + i * lh - t, comes into view at 99. The
    // second pass starts at 100, the tick after the first has ended.
    std::vector<std::pair<int, std::string>> expected = {
        {lh + 1, "One"},        {2 * lh + 1, "Two"},         {3 * lh + 1, "Three&"},
        {firstPass + 1, "One"}, {firstPass + lh + 1, "Two"}, {firstPass + 2 * lh + 1, "Three&"},
    };
    EXPECT_EQ(shown, expected);

    // Switched on again mid-pass, the list starts a new pass one row below
    // the bottom edge and announces its lines again.
    shown.clear();
    list->SetAnimate(true);
    for (tick = 1; tick <= lh + 1; ++tick) Ticks(1);
    EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{{lh + 1, "One"}}));
}

TEST_F(ScrollingListTest, Own_visible_flag_leaves_the_place_to_the_parent_and_keeps_clicks) {
    int clicks = 0;
    list->OnClick = [&](TComponent*) { ++clicks; };
    list->SetVisible(false);
    hb->Flush();
    EXPECT_FALSE(list->Visible());
    for (int y = 0; y < list->Height(); y += 5)
        for (int x = 0; x < list->Width(); x += 5) ASSERT_EQ(At(x, y), kFormColor) << x << "," << y;
    hb->ClickAt(*form, kLeft + 50, kTop + 50);
    EXPECT_EQ(clicks, 1);

    list->SetVisible(true);
    hb->Flush();
    EXPECT_EQ(At(0, 0), clWhite);
    EXPECT_EQ(At(list->Width() / 2, list->Height() - 10), clBlack);
}

TEST_F(ScrollingListTest, Hiding_a_scrolling_list_stops_it_and_showing_it_restarts_the_pass) {
    const int lh = StartPassOneRowBelow({"One", "Two", "Three"});
    std::vector<std::string> shown;
    int after = 0;
    list->OnShowCredit = [&](TComponent*, const std::string& text) { shown.push_back(text); };
    list->AfterLastCredit = [&](TComponent*) { ++after; };
    Ticks(2 * lh + 5);
    ASSERT_EQ(shown, (std::vector<std::string>{"One", "Two"}));

    list->SetVisible(false);
    Ticks(400);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(At(list->Width() / 2, 50), kFormColor);

    // From the bottom edge: the first row reaches in on the first tick.
    list->SetVisible(true);
    hb->Flush();
    EXPECT_EQ(shown.size(), 2u);
    Ticks(1);
    EXPECT_EQ(shown, (std::vector<std::string>{"One", "Two", "One"}));
}

TEST_F(ScrollingListTest, Lines_are_announced_whether_or_not_the_list_is_seen) {
    // Out of sight on a shown window, or on a window never shown: the lines
    // come into view all the same.
    TForm* hidden = app->CreateForm<TForm>();
    hidden->SetBounds(0, 0, 320, 300);
    auto* unseen = new TScrollingList(hidden);
    unseen->SetParent(hidden);
    unseen->SetBounds(10, 10, 225, 100);
    list->SetBounds(form->Width() + 50, 10, 225, 100);
    for (TScrollingList* l : {list, unseen}) {
        SCOPED_TRACE(l == list ? "out of sight" : "hidden window");
        std::vector<std::string> shown;
        l->OnShowCredit = [&](TComponent*, const std::string& text) { shown.push_back(text); };
        l->SetCredits({"&bOne", "Two"});
        l->SetAnimate(true);
        Ticks(100);  // within the first pass
        l->SetAnimate(false);
        EXPECT_EQ(shown, (std::vector<std::string>{"One", "Two"}));
    }
}

TEST_F(ScrollingListTest, Animate_scrolls_on_unseen_while_the_own_visible_flag_is_off) {
    int after = 0;
    std::vector<std::string> shown;
    list->AfterLastCredit = [&](TComponent*) { ++after; };
    list->OnShowCredit = [&](TComponent*, const std::string& text) { shown.push_back(text); };
    list->SetCredits({"One"});
    list->SetVisible(false);
    list->SetAnimate(true);
    Ticks(2 * list->Height());
    EXPECT_GE(after, 1);
    EXPECT_TRUE(shown.empty()) << "nothing is drawn, so nothing comes into view";
    EXPECT_EQ(At(list->Width() / 2, 50), kFormColor);
}

TEST_F(ScrollingListTest, A_still_list_does_not_change_with_time) {
    // A list never switched on runs no pass either.
    int announced = 0;
    auto* fresh = new TScrollingList(form);
    fresh->SetParent(form);
    fresh->SetLeft(form->Width() + 50);  // out of the way
    fresh->OnShowCredit = [&](TComponent*, const std::string&) { ++announced; };
    auto still = Snapshot();
    Ticks(40);
    EXPECT_EQ(Snapshot(), still);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(app->NextTimerDue(), UINT64_MAX) << "a still list asks for no ticks";

    list->SetAnimate(true);
    Ticks(60);
    EXPECT_NE(Snapshot(), still);
    list->SetAnimate(false);
    hb->Flush();
    EXPECT_EQ(Snapshot(), still) << "switching off draws the still layout again";
    Ticks(40);
    EXPECT_EQ(Snapshot(), still);
}

TEST_F(ScrollingListTest, Background_picture_is_stretched_under_the_border) {
    const TColor quarter[4] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0)};
    TBitmap picture(2, 2);
    for (int i = 0; i < 4; ++i) picture.SetPixel(i % 2, i / 2, ColorToPixel(quarter[i]));
    list->SetCredits({});
    list->SetBackgroundImage(picture);
    list->SetBorderColor(RGB(255, 0, 255));
    hb->Flush();
    const int w = list->Width(), h = list->Height();
    const TPoint centres[4] = {{w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(At(centres[i].X, centres[i].Y), quarter[i]) << "quarter " << i;
    for (TPoint p : {TPoint{0, 0}, TPoint{w - 1, h / 2}, TPoint{w / 2, h - 1}, TPoint{0, h - 1}})
        EXPECT_EQ(At(p.X, p.Y), RGB(255, 0, 255)) << p.X << "," << p.Y;
    EXPECT_EQ(At(1, 1), quarter[0]) << "the frame is one pixel wide";

    // Drawing inside the picture shows without setting it again.
    list->BackgroundImage().Canvas().Brush().Color = clWhite;
    list->BackgroundImage().Canvas().FillRect({1, 1, 2, 2});
    hb->Flush();
    EXPECT_EQ(At(3 * w / 4, 3 * h / 4), clWhite);

    list->SetShowBorder(false);
    hb->Flush();
    EXPECT_EQ(At(0, 0), quarter[0]);

    // No picture: the plain background colour.
    list->SetBackgroundImage(TBitmap());
    list->SetBackgroundColor(RGB(10, 20, 30));
    hb->Flush();
    EXPECT_EQ(At(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(At(w / 2, h / 2), RGB(10, 20, 30));
}

}  // namespace
}  // namespace qv
