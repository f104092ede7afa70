// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "components/KelSudoku.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Form.h"
#include "framework/backend/headless/HeadlessBackend.h"
#include "support/HeadlessForm.h"
#include "support/Pixels.h"

namespace qv {
namespace {

using namespace test;

// Every pixel of a test strip tells which strip it came from and where:
// tag in the top bits, then the column, then the row. A copy from the wrong
// strip, column or row cannot go unnoticed.
constexpr TPixel Pix(int tag, int x, int y) {
    // Packs the tag into the bits from 20 up, the column masked to 12 bits into bits 8 to 19, and
    // the row masked to 8 bits into the lowest bits. For example, Pix(3, 10, 5) is 0x300000 |
    // 0xA00 | 5 = 0x300A05. The strips here are at most 2095 wide and 58 tall, so the masks never
    // fold two positions together.
    return (static_cast<TPixel>(tag) << 20) | (static_cast<TPixel>(x & 0xFFF) << 8) | static_cast<TPixel>(y & 0xFF);
}

// Builds a w × h bitmap whose pixels are all distinct from each other and from the other strips'
// pixels. An offset or mix-up in a copy therefore shows up as a mismatch.
TBitmap Strip(int w, int h, int tag) {
    TBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.SetPixel(x, y, Pix(tag, x, y));
    return b;
}

// Builds a bitmap of one pixel value, used to fill targets and scratch bitmaps before a copy.
TBitmap Solid(int w, int h, TPixel p) {
    TBitmap b(w, h);
    b.Fill(p);
    return b;
}

// Fills every target before a copy, so any pixel still holding this value was not written.
constexpr TPixel kPoison = 0x00ABCDEF;

// Names which strip a case expects to see in a cell; Nothing means no strip at all.
enum class TShows { Nothing, Background, Verdi, Blu, Rosse };
// Uses a different tag for each strip, so pixels taken from the wrong strip never match.
enum : int { kTagBackground = 1, kTagVerdi = 2, kTagBlu = 3, kTagRosse = 4, kTagAlfabeto = 5 };

// The four strips of a stamp, with the game's sizes.
void LoadCellStrips(KelSudoku& k) {
    // Each strip is 522 × 58: nine 58-pixel cells side by side, for digits 1 to 9. Digit 9 starts
    // at 58 × 8 = 464 and ends at 522.
    k.SetImmagine0(Strip(522, 58, kTagBackground));
    k.SetImmaginiVerdi(Strip(522, 58, kTagVerdi));
    k.SetImmaginiBlu(Strip(522, 58, kTagBlu));
    k.SetImmaginiRosse(Strip(522, 58, kTagRosse));
}

// Where the cell of the current Valore comes from, for what a case expects.
std::pair<const TBitmap*, int> Source(const KelSudoku& k, TShows shows) {
    // Finds the column where the digit's cell begins in a digit strip. Valore 1 begins at 0 and
    // Valore 5 at 232.
    const int digitLeft = 58 * (k.Valore() - 1);
    switch (shows) {
        case TShows::Background:
            // The background is always taken from its first 58 columns, whatever Valore is.
            return {&k.Immagine0(), 0};
        case TShows::Verdi:
            return {&k.ImmaginiVerdi(), digitLeft};
        case TShows::Blu:
            return {&k.ImmaginiBlu(), digitLeft};
        case TShows::Rosse:
            return {&k.ImmaginiRosse(), digitLeft};
        case TShows::Nothing:
            break;
    }
    // This is reached only for Nothing, and callers dereference the pointer only for the other
    // kinds.
    return {nullptr, 0};
}

class KelSudokuOnForm : public test::HeadlessApp<> {
protected:
    // Each test in this fixture gets a 200 × 120 form, centred on the screen.
    KelSudokuOnForm() { ShowForm({.Width = 200, .Height = 120, .Position = TPosition::poScreenCenter}); }

    template <class T = KelSudoku>
    T* AddStamp(int left, int top, int width, int height) {
        // The stamp is created with the form as owner and then made its child. The test keeps only
        // the raw pointer.
        auto* k = new T(form);
        k->SetParent(form);
        k->SetBounds(left, top, width, height);
        return k;
    }

    // The form's colour as a pixel, which every area outside the stamp must show.
    TPixel FormGround() { return ColorToPixel(form->Color()); }
};

// ---- digit cell --------------------------------------------------------------

TEST_F(KelSudokuOnForm, Valore_and_Stato_pick_the_strip_for_the_stamp_and_for_the_component_itself) {
    // Disegna is what the component paints on itself; Copia is what CopiaImmagine stamps
    // elsewhere. The rows show that a Valore outside 1 to 9, or a Stato outside 1 to 4, falls back
    // to the background. They also show that Stato 4 differs between the two: the component paints
    // the background, while the copy shows the red digit.
    struct Case {
        int Valore, Stato;
        TShows Disegna, Copia;
    } cases[] = {
        {0, 1, TShows::Background, TShows::Background},
        {10, 2, TShows::Background, TShows::Background},
        {-3, 3, TShows::Background, TShows::Background},
        {5, 0, TShows::Background, TShows::Background},
        {5, -1, TShows::Background, TShows::Background},
        {9, 1, TShows::Verdi, TShows::Verdi},
        {1, 2, TShows::Blu, TShows::Blu},
        {6, 3, TShows::Rosse, TShows::Rosse},
        {3, 4, TShows::Background, TShows::Rosse},
        {3, 5, TShows::Background, TShows::Background},
        {4, 7, TShows::Background, TShows::Background},
    };
    // The 60 × 60 stamp is two pixels larger than a 58 × 58 cell each way, so any overdraw past
    // the cell can be measured.
    KelSudoku* k = AddStamp(20, 30, 60, 60);
    LoadCellStrips(*k);
    // The 90 × 90 target leaves room for a one-pixel ring around a cell placed at (11, 13).
    TBitmap target(90, 90);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Valore " << c.Valore << ", Stato " << c.Stato);
        k->SetValore(c.Valore);
        k->SetStato(c.Stato);

        // Filling again for each case keeps the previous case's copy from passing for this one.
        target.Fill(kPoison);
        k->CopiaImmagine(target.Canvas(), 11, 13);
        auto [copySrc, copyLeft] = Source(*k, c.Copia);
        // The 58 × 58 cell belongs at (11, 13) to (69, 71), taken from the top row of the expected
        // strip.
        EXPECT_TRUE(Copied(target, {11, 13, 69, 71}, *copySrc, copyLeft, 0));
        // Exactly 58 × 58: the ring around the cell is untouched.
        EXPECT_TRUE(FilledWithPixel(target, {10, 12, 70, 13}, kPoison));
        EXPECT_TRUE(FilledWithPixel(target, {10, 71, 70, 72}, kPoison));
        EXPECT_TRUE(FilledWithPixel(target, {10, 13, 11, 71}, kPoison));
        EXPECT_TRUE(FilledWithPixel(target, {69, 13, 70, 71}, kPoison));

        // Invalidate and then Flush force a full repaint, so the back buffer reflects the new
        // Valore and Stato.
        form->Invalidate();
        hb->Flush();
        const TBitmap& screen = form->BackBuffer();
        auto [ownSrc, ownLeft] = Source(*k, c.Disegna);
        EXPECT_TRUE(Copied(screen, {20, 30, 78, 88}, *ownSrc, ownLeft, 0));
        // The whole background is drawn, clipped to the component's 60 × 60.
        EXPECT_TRUE(Copied(screen, {78, 30, 80, 88}, k->Immagine0(), 58, 0));
        // Just past the component's 60 columns, only the form shows.
        EXPECT_TRUE(FilledWithPixel(screen, {80, 30, 82, 88}, FormGround()));
        // The strips are only 58 rows tall, so the stamp's last two rows show the form beneath.
        EXPECT_TRUE(FilledWithPixel(screen, {20, 88, 80, 90}, FormGround()));
    }
}

// No Immagine0 is loaded here, so nothing sits under the digit.
TEST(KelSudokuCell, Without_a_background_the_stamp_draws_only_a_digit_or_nothing) {
    KelSudoku k(nullptr);
    k.SetImmaginiBlu(Strip(522, 58, kTagBlu));
    TBitmap target = Solid(70, 70, kPoison);

    k.SetValore(5);
    k.CopiaImmagine(target.Canvas(), 4, 6);
    // With the default Stato of 0, no strip is picked, and without a background nothing is copied.
    EXPECT_TRUE(FilledWithPixel(target, {0, 0, 70, 70}, kPoison)) << "Stato 0";

    k.SetStato(2);
    k.CopiaImmagine(target.Canvas(), 4, 6);
    // Stato 2 takes the blue strip, and Valore 5 starts at 4 × 58 = 232.
    EXPECT_TRUE(Copied(target, {4, 6, 62, 64}, k.ImmaginiBlu(), 4 * 58, 0));
    // Rows 64 to 69 lie below the 58-row cell and stay untouched.
    EXPECT_TRUE(FilledWithPixel(target, {0, 64, 70, 70}, kPoison));

    // A strip that was never loaded copies nothing.
    target.Fill(kPoison);
    // Stato 1 picks the green strip, which was never loaded.
    k.SetStato(1);
    k.CopiaImmagine(target.Canvas(), 4, 6);
    EXPECT_TRUE(FilledWithPixel(target, {0, 0, 70, 70}, kPoison));
}

// Changing the caller's bitmap after SetImmagine0 must not change the stamp's background.
TEST(KelSudokuCell, Assigned_images_are_copies) {
    KelSudoku k(nullptr);
    TBitmap background = Strip(58, 58, kTagBackground);
    k.SetImmagine0(background);
    background.Fill(kPoison);
    TBitmap target(58, 58);
    k.CopiaImmagine(target.Canvas(), 0, 0);
    // A fresh Strip with the same tag serves as the reference, since Pix depends only on tag,
    // column and row.
    EXPECT_TRUE(Copied(target, {0, 0, 58, 58}, Strip(58, 58, kTagBackground), 0, 0));
}

// Counts what the component draws on itself.
class TCountingStamp : public KelSudoku {
public:
    using KelSudoku::KelSudoku;
    // Counts each repaint, then draws as the base does.
    void Disegna() override {
        ++Drawn;
        KelSudoku::Disegna();
    }
    int Drawn = 0;
};

// The two bitmaps are set before the loop, so only the repaints caused by each step are counted.
TEST(KelSudokuRepaint, Changed_values_and_every_image_repaint_while_equal_values_and_texts_do_not) {
    TCountingStamp k(nullptr);
    k.SetAlfabeto(Strip(2095, 39, kTagAlfabeto));
    k.SetAlfabetoScritta(TBitmap(2095, 39));
    struct Step {
        const char* What;
        std::function<void(KelSudoku&)> Do;
        int Repaints;
    } steps[] = {
        {"Valore 0 again", [](KelSudoku& s) { s.SetValore(0); }, 0},
        {"Valore 5", [](KelSudoku& s) { s.SetValore(5); }, 1},
        {"Valore 5 again", [](KelSudoku& s) { s.SetValore(5); }, 0},
        {"Stato 0 again", [](KelSudoku& s) { s.SetStato(0); }, 0},
        {"Stato 2", [](KelSudoku& s) { s.SetStato(2); }, 1},
        {"Stato 2 again", [](KelSudoku& s) { s.SetStato(2); }, 0},
        {"Spazio 7", [](KelSudoku& s) { s.SetSpazio(7); }, 1},
        {"Spazio 7 again", [](KelSudoku& s) { s.SetSpazio(7); }, 0},
        {"Testo", [](KelSudoku& s) { s.SetTesto("Time:"); }, 0},
        {"Immagine0", [](KelSudoku& s) { s.SetImmagine0(TBitmap(58, 58)); }, 1},
        {"Immagine0 again", [](KelSudoku& s) { s.SetImmagine0(s.Immagine0()); }, 1},
        {"ImmaginiVerdi", [](KelSudoku& s) { s.SetImmaginiVerdi(TBitmap()); }, 1},
        {"ImmaginiBlu", [](KelSudoku& s) { s.SetImmaginiBlu(TBitmap()); }, 1},
        {"ImmaginiRosse", [](KelSudoku& s) { s.SetImmaginiRosse(TBitmap()); }, 1},
        {"Alfabeto", [](KelSudoku& s) { s.SetAlfabeto(s.Alfabeto()); }, 1},
        {"AlfabetoScritta", [](KelSudoku& s) { s.SetAlfabetoScritta(s.AlfabetoScritta()); }, 1},
    };
    for (const Step& step : steps) {
        // Measures the repaints of this one step.
        const int before = k.Drawn;
        step.Do(k);
        EXPECT_EQ(k.Drawn - before, step.Repaints) << step.What;
    }
    // 102 is the sum of the "Time:" glyph widths 21 + 13 + 31 + 22 + 15.
    EXPECT_EQ(k.Spazio(), 102) << "the text layout writes Spazio itself";
}

TEST_F(KelSudokuOnForm, A_change_shows_at_once_and_a_hidden_stamp_shows_nothing) {
    KelSudoku* k = AddStamp(20, 30, 60, 60);
    LoadCellStrips(*k);
    // Flushes once, so the checks below show what the setters paint without another flush.
    hb->Flush();
    k->SetStato(1);
    k->SetValore(9);
    // Valore 9 in green begins at 58 × 8 = 464 in the strip.
    EXPECT_TRUE(Copied(form->BackBuffer(), {20, 30, 78, 88}, k->ImmaginiVerdi(), 464, 0)) << "before any paint";

    k->Hide();
    // Flushes after Hide, so the stamp's area shows only the form before the setters run.
    hb->Flush();
    k->SetValore(2);
    k->SetImmagine0(Strip(522, 58, kTagRosse));
    // The setters on a hidden stamp leave the form untouched, both at once and after the next
    // flush.
    EXPECT_TRUE(FilledWithPixel(form->BackBuffer(), {20, 30, 80, 90}, FormGround()));
    hb->Flush();
    EXPECT_TRUE(FilledWithPixel(form->BackBuffer(), {20, 30, 80, 90}, FormGround()));
}

// ---- text -----------------------------------------------------------------------

struct TSpan {
    // A half-open column range [Left, Right) of the Alfabeto strip.
    int Left, Right;
};

// Alfabeto is 2095 × 39 and tagged. The scratch AlfabetoScritta is filled with kPoison, so columns
// the layout never writes can be found.
std::unique_ptr<KelSudoku> TextStamp() {
    auto k = std::make_unique<KelSudoku>(nullptr);
    k->SetAlfabeto(Strip(2095, 39, kTagAlfabeto));
    k->SetAlfabetoScritta(Solid(2095, 39, kPoison));
    return k;
}

TEST(KelSudokuText, Testo_lays_the_glyphs_side_by_side_and_leaves_the_width_in_Spazio) {
    struct Case {
        std::string Text;
        // For example, "123" takes 331–354, 354–377 and 377–400: the digits lie side by side, 23
        // columns each, so '7' starts at 331 + 6 × 23 = 469.
        std::vector<TSpan> Glyphs;  // columns of Alfabeto, in order
    } cases[] = {
        {"Time:", {{1129, 1150}, {1567, 1580}, {1628, 1659}, {1486, 1508}, {538, 553}}},
        {"7", {{469, 492}}},
        {"123", {{331, 354}, {354, 377}, {377, 400}}},
        {" !", {{0, 10}, {10, 27}}},
        {"", {}},
        // The top of the alphabet lies above 0x7F: bytes, not signed chars.
        {"\x83\x80", {{2058, 2081}, {2010, 2033}}},
        // A byte outside the alphabet repeats the glyph before it, the space
        // when it comes first.
        {"\x01"
         "A\x02\xFF",
         {{0, 10}, {689, 713}, {689, 713}, {689, 713}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text \"" + c.Text + "\"");
        auto k = TextStamp();
        k->SetTesto(c.Text);
        EXPECT_EQ(k->Testo(), c.Text);
        // Advances x by each glyph's width as the expected glyphs are laid left to right from
        // column 0.
        int x = 0;
        for (const TSpan& g : c.Glyphs) {
            const int w = g.Right - g.Left;
            EXPECT_TRUE(Copied(k->AlfabetoScritta(), {x, 0, x + w, 39}, k->Alfabeto(), g.Left, 0));
            x += w;
        }
        // Spazio must equal the sum of the glyph widths, which is 0 for the empty text.
        EXPECT_EQ(k->Spazio(), x);
        EXPECT_TRUE(FilledWithPixel(k->AlfabetoScritta(), {x, 0, 2095, 39}, kPoison)) << "nothing beyond the text";
    }
}

TEST(KelSudokuText, The_same_text_again_is_not_rendered) {
    auto k = TextStamp();
    k->SetTesto("Time:");
    ASSERT_EQ(k->Spazio(), 102);
    // Poisons the scratch again after the first layout.
    k->SetAlfabetoScritta(Solid(2095, 39, kPoison));
    k->SetTesto("Time:");
    EXPECT_EQ(k->Spazio(), 102);
    // The scratch stays poisoned, so the repeated text did not write to it.
    EXPECT_TRUE(FilledWithPixel(k->AlfabetoScritta(), {0, 0, 2095, 39}, kPoison));

    k->SetTesto("Time");
    // 87 is 102 less the 15 columns of ':'.
    EXPECT_EQ(k->Spazio(), 87);
    EXPECT_TRUE(Copied(k->AlfabetoScritta(), {0, 0, 21, 39}, k->Alfabeto(), 1129, 0));
}

TEST(KelSudokuText, A_shorter_text_copies_only_its_own_columns) {
    auto k = TextStamp();
    k->SetTesto("12345");
    // 115 = 5 × 23.
    ASSERT_EQ(k->Spazio(), 115);
    k->SetTesto("67");
    EXPECT_EQ(k->Spazio(), 46);

    TBitmap target = Solid(150, 45, kPoison);
    // The scratch still holds '3', '4' and '5' in columns 46 to 114. Only the first Spazio columns
    // and 39 rows are copied, so those leftovers never reach the target.
    k->CopiaImmagineScritta(target.Canvas());
    EXPECT_TRUE(Copied(target, {0, 0, 23, 39}, k->Alfabeto(), 446, 0));   // '6'
    EXPECT_TRUE(Copied(target, {23, 0, 46, 39}, k->Alfabeto(), 469, 0));  // '7'
    EXPECT_TRUE(FilledWithPixel(target, {46, 0, 150, 45}, kPoison));
    EXPECT_TRUE(FilledWithPixel(target, {0, 39, 46, 45}, kPoison));
}

TEST(KelSudokuText, Only_255_characters_are_laid_out_and_glyphs_past_the_scratch_edge_are_clipped) {
    auto k = TextStamp();
    k->SetTesto(std::string(300, '1'));
    // Spazio counts 255 glyphs, 5865 columns, even though the scratch is only 2095 wide.
    EXPECT_EQ(k->Spazio(), 255 * 23);
    // The last whole glyph that fits in the 2095 columns is the 91st.
    EXPECT_TRUE(Copied(k->AlfabetoScritta(), {90 * 23, 0, 91 * 23, 39}, k->Alfabeto(), 331, 0));
    // The 92nd glyph gets only columns 2093 and 2094, its first two columns.
    EXPECT_TRUE(Copied(k->AlfabetoScritta(), {91 * 23, 0, 2095, 39}, k->Alfabeto(), 331, 0));

    // Copying more than the scratch holds stops at its edge.
    TBitmap target = Solid(2200, 39, kPoison);
    // Spazio is 5865 here, yet the copy ends at the scratch's 2095 columns.
    k->CopiaImmagineScritta(target.Canvas());
    EXPECT_TRUE(FilledWithPixel(target, {2095, 0, 2200, 39}, kPoison));
}

}  // namespace
}  // namespace qv
