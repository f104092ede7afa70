// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "components/CapitalsStrip.h"
#include "components/KelEditorGraph.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/Image.h"
#include "framework/Panel.h"
#include "framework/backend/headless/HeadlessBackend.h"
#include "support/HeadlessForm.h"
#include "support/Pixels.h"

namespace qv {
namespace {

using namespace test;

// The field's own background colour, distinct from the white form.
constexpr TColor kFieldGround = RGB(200, 10, 20);
// The field spans form columns 10 to 309 and rows 20 to 59.
constexpr int kFieldLeft = 10;
constexpr int kFieldTop = 20;
constexpr int kFieldWidth = 300;
// Taller than the 35 glyph rows, so a copied 36th strip row would show.
constexpr int kFieldHeight = 40;

// A field on a white form, drawing from a synthetic strip whose every pixel
// names its own column and row, so a glyph copied from the wrong columns or
// rows shows. None of those values equals the field's or the form's colour.
class KelEditorGraphTest : public test::HeadlessApp<> {
protected:
    // Each strip pixel holds (x << 8) | y. For example, strip pixel (41, 17) is 41 × 256 + 17 =
    // 10513, so a glyph copied from the wrong column or row shows.
    KelEditorGraphTest() {
        ShowForm({.Width = 400, .Height = 100, .Color = clWhite, .Position = TPosition::poScreenCenter});
        alphabet = new TImage(form);
        TBitmap& strip = alphabet->Picture();
        strip.SetSize(kCapitalsWidth, kCapitalsHeight);
        for (int y = 0; y < kCapitalsHeight; ++y)
            for (int x = 0; x < kCapitalsWidth; ++x)
                strip.SetPixel(x, y, (static_cast<TPixel>(x) << 8) | static_cast<TPixel>(y));
        field = new KelEditorGraph(form);
        field->SetParent(form);
        field->SetBounds(kFieldLeft, kFieldTop, kFieldWidth, kFieldHeight);
        // The background is set before the alphabet, so the flush below paints the field with
        // both.
        field->SetColoreSfondo(kFieldGround);
        field->SetBaseAlfabeto(alphabet);
        hb->Flush();
    }

    // Setting the caption alone does not redraw, as the caption test shows, so Show repaints and
    // flushes explicitly.
    void Show(const std::string& caption) {
        field->SetCaption(caption);
        field->Repaint();
        hb->Flush();
    }
    // (15, 25) on the form lies inside the field. (360, 80) lies outside it, because the field
    // ends at column 309 and row 59.
    void PointerOver() { hb->MouseMove(*form, kFieldLeft + 5, kFieldTop + 5); }
    void PointerAway() { hb->MouseMove(*form, 360, 80); }
    // A press with ClickAt's default button. The later test that passes mbRight shows a right
    // press does not start editing.
    void StartEditing() { hb->ClickAt(*form, kFieldLeft + 5, kFieldTop + 5); }

    // A raw pixel in field coordinates, for comparing with strip pixels.
    TPixel At(int x, int y) { return form->BackBuffer().Pixel(kFieldLeft + x, kFieldTop + y); }

    // Field columns x.. show strip columns srcLeft.. (rows 0 to 34), with the
    // field's own background below them.
    testing::AssertionResult ShowsColumns(int x, int srcLeft, int width) {
        // Stops at the first mismatch and reports both the field and strip coordinates.
        const TBitmap& strip = alphabet->Picture();
        for (int i = 0; i < width; ++i) {
            for (int y = 0; y < kCapitalsGlyphRows; ++y)
                if (At(x + i, y) != strip.Pixel(srcLeft + i, y))
                    return testing::AssertionFailure()
                           << "field (" << x + i << ", " << y << ") is not strip (" << srcLeft + i << ", " << y << ")";
            // Rows 35 to 39 must show the background, which catches a copied 36th strip row.
            for (int y = kCapitalsGlyphRows; y < kFieldHeight; ++y)
                if (At(x + i, y) != ColorToPixel(kFieldGround))
                    return testing::AssertionFailure() << "field (" << x + i << ", " << y << ") below the glyph";
        }
        return testing::AssertionSuccess();
    }

    // Checks columns from to to over the field's full height. Pass clWhite to check form area
    // right of a narrowed field.
    testing::AssertionResult Plain(int from, int to, TColor colour = kFieldGround) {
        return FilledWithPixel(form->BackBuffer(),
                               {kFieldLeft + from, kFieldTop, kFieldLeft + to, kFieldTop + kFieldHeight},
                               ColorToPixel(colour))
               << " on the form";
    }

    // True only if all four one-pixel borders of the field are black.
    bool Outlined() {
        const TPixel black = ColorToPixel(clBlack);
        for (int x = 0; x < kFieldWidth; ++x)
            if (At(x, 0) != black || At(x, kFieldHeight - 1) != black) return false;
        for (int y = 0; y < kFieldHeight; ++y)
            if (At(0, y) != black || At(kFieldWidth - 1, y) != black) return false;
        return true;
    }

    TImage* alphabet = nullptr;
    KelEditorGraph* field = nullptr;
};

TEST_F(KelEditorGraphTest, New_field_has_its_defaults_and_draws_only_background_without_an_alphabet) {
    // A field made without the fixture's setup, to read its defaults.
    auto* bare = new KelEditorGraph(form);
    EXPECT_EQ(bare->Width(), 120);
    EXPECT_EQ(bare->Height(), 80);
    EXPECT_EQ(bare->ColoreSfondo(), RGB(138, 150, 244));
    EXPECT_EQ(bare->MaxLength(), 0);
    EXPECT_FALSE(bare->Editing());
    // A default alphabet object exists even though none was set.
    ASSERT_NE(bare->BaseAlfabeto(), nullptr);

    bare->SetParent(form);
    bare->SetBounds(0, 60, 120, 40);
    bare->SetCaption("AB 1%");
    bare->Repaint();
    hb->Flush();
    // Form row 70 is the field's row 10. Background across the whole row means the default
    // alphabet draws no glyphs.
    for (int x = 0; x < 120; ++x) ASSERT_EQ(form->BackBuffer().Pixel(x, 70), ColorToPixel(RGB(138, 150, 244))) << x;

    // With no alphabet at all, drawing must still give only the background.
    bare->SetBaseAlfabeto(nullptr);
    bare->Repaint();  // no alphabet at all is drawn like an empty one
    EXPECT_EQ(form->BackBuffer().Pixel(5, 70), ColorToPixel(RGB(138, 150, 244)));
}

TEST_F(KelEditorGraphTest, Every_glyph_is_copied_from_its_own_columns) {
    // Each glyph occupies strip columns Left up to Right and is drawn alone at x = 0. Everything
    // after its width stays plain.
    for (const TCapitalGlyph& g : kCapitalGlyphs) {
        SCOPED_TRACE(g.Code);
        Show(std::string(1, g.Code));
        const int width = g.Right - g.Left;
        EXPECT_TRUE(ShowsColumns(0, g.Left, width));
        EXPECT_TRUE(Plain(width, kFieldWidth));
    }
}

TEST_F(KelEditorGraphTest, Captions_draw_glyphs_side_by_side) {
    struct Piece {
        int SrcLeft, Width;
    };
    struct Case {
        std::string Caption;
        std::vector<Piece> Pieces;
    };
    const Case cases[] = {
        {"01%", {{944, 24}, {985, 13}, {1300, 37}}},   // 74 pixels
        {"a b", {{4, 24}, {0, 4}, {0, 4}, {41, 24}}},  // small letters raised; space is columns 0-3 twice
        {"z", {{903, 25}}},                            // the last small letter too
        {"X-Y", {{830, 27}, {866, 28}}},               // no room for the hyphen
        {"Q\xE9Z", {{575, 34}, {903, 25}}},            // an 8-bit letter has no glyph
        {"", {}},
    };
    // Pieces are laid end to end from x = 0, and the rest of the field must stay background.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        Show(c.Caption);
        int x = 0;
        for (const Piece& p : c.Pieces) {
            EXPECT_TRUE(ShowsColumns(x, p.SrcLeft, p.Width));
            x += p.Width;
        }
        EXPECT_TRUE(Plain(x, kFieldWidth));
        EXPECT_EQ(field->Caption(), c.Caption);  // drawing never changes the text
    }
}

// The first M fills columns 0 to 32. The second gets only 50 - 33 = 17 columns.
TEST_F(KelEditorGraphTest, Glyphs_past_the_right_edge_are_cut_off) {
    field->SetWidth(50);
    Show("MM");  // two 33-pixel glyphs in 50 pixels
    EXPECT_TRUE(ShowsColumns(0, 431, 33));
    EXPECT_TRUE(ShowsColumns(33, 431, 17));
    // Form columns just right of the narrowed field keep the form's white.
    EXPECT_TRUE(Plain(50, 60, clWhite));
}

// Even a flush does not show the new caption. Only the explicit Repaint does.
TEST_F(KelEditorGraphTest, Setting_the_caption_waits_for_a_repaint) {
    Show("A");
    field->SetCaption("B");
    hb->Flush();
    // Strip columns 4 on are A's glyph; B's begin at 41.
    EXPECT_TRUE(ShowsColumns(0, 4, 24));  // still A
    field->Repaint();
    EXPECT_TRUE(ShowsColumns(0, 41, 24));
}

TEST_F(KelEditorGraphTest, Background_colour_redraws_at_once) {
    Show("");
    // Checked without a flush, so the setter itself redraws.
    field->SetColoreSfondo(RGB(1, 2, 250));
    EXPECT_EQ(At(100, 10), ColorToPixel(RGB(1, 2, 250)));
}

// The alphabet's picture may have changed even when the image is the same.
TEST_F(KelEditorGraphTest, Setting_the_alphabet_redraws_at_once) {
    Show("A");
    TBitmap& strip = alphabet->Picture();
    // Setting bit 23 changes every strip pixel, so a redraw from the modified strip is visible.
    for (int y = 0; y < kCapitalsHeight; ++y)
        for (int x = 0; x < kCapitalsWidth; ++x) strip.SetPixel(x, y, strip.Pixel(x, y) | 0x800000u);
    field->SetBaseAlfabeto(alphabet);
    // ShowsColumns reads the modified strip, so this passes only if the field redrew from it.
    EXPECT_TRUE(ShowsColumns(0, 4, 24));
}

TEST_F(KelEditorGraphTest, Edit_keys_change_the_caption) {
    struct Key {
        int Vk;
        TShiftState Shift = 0;
    };
    struct Case {
        const char* Start;
        std::vector<Key> Keys;
        const char* Want;
    };
    const Case cases[] = {
        {"", {{'A'}, {'B'}, {'C'}}, "ABC"},
        {"", {{'A', ssShift}, {'z', 0}, {'Z', ssCtrl}}, "AZ"},  // 'z' (0x7A) is F11, not a letter
        {"", {{'0'}, {VK_SPACE}, {'9'}}, "0 9"},
        {"abc", {{VK_BACK}}, "AB"},
        {"ABC", {{VK_LEFT}}, "AB"},
        {"ABC", {{VK_DELETE}, {VK_DELETE}}, "A"},
        {"", {{VK_BACK}}, ""},
        {"ab", {{VK_NUMPAD0 + 5}}, "ab"},  // not handled: the text stays as it was
        {"ab", {{VK_ESCAPE}, {VK_F1}, {VK_RIGHT}, {VK_TAB}}, "ab"},
        {"x", {{VK_RETURN}, {'B'}}, "X"},  // Enter ends editing; B comes too late
        {"%-", {{'1'}}, "%-1"},
    };
    // Each case starts editing afresh and ends it by moving the pointer away, so no editing
    // carries over to the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Start);
        field->SetCaption(c.Start);
        PointerOver();
        StartEditing();
        for (const Key& k : c.Keys) hb->KeyHit(*form, k.Vk, k.Shift);
        EXPECT_EQ(field->Caption(), c.Want);
        PointerAway();
    }
}

TEST_F(KelEditorGraphTest, A_handled_key_redraws_the_field) {
    PointerOver();
    StartEditing();
    hb->KeyHit(*form, 'B');
    // Field pixel (12, 17) of the glyph B must equal strip pixel (41 + 12, 17).
    EXPECT_EQ(At(12, 17), alphabet->Picture().Pixel(41 + 12, 17));
}

TEST_F(KelEditorGraphTest, Keys_do_nothing_until_a_left_press) {
    int fieldKeys = 0;
    // Counts key-downs that reach the field, whether or not they edit it.
    field->OnKeyDown = [&](TComponent*, int&, TShiftState) { ++fieldKeys; };
    field->SetCaption("ab");
    PointerOver();
    hb->KeyHit(*form, 'C');
    hb->ClickAt(*form, kFieldLeft + 5, kFieldTop + 5, TMouseButton::mbRight);
    hb->KeyHit(*form, 'D');
    EXPECT_EQ(field->Caption(), "ab");
    // Both keys reach the field, since hovering gives it the focus, yet neither changes the
    // caption.
    EXPECT_EQ(fieldKeys, 2);
    EXPECT_FALSE(field->Editing());
}

TEST_F(KelEditorGraphTest, Keys_cannot_grow_the_text_past_255) {
    // 254 characters, one short of the 255 cap.
    field->SetCaption(std::string(254, 'A'));
    PointerOver();
    StartEditing();
    // B makes the text 255 long. C and Space are then dropped.
    hb->KeyHit(*form, 'B');
    hb->KeyHit(*form, 'C');
    hb->KeyHit(*form, VK_SPACE);
    EXPECT_EQ(field->Caption(), std::string(254, 'A') + "B");
    // Backspace frees a place, so D is accepted again.
    hb->KeyHit(*form, VK_BACK);
    hb->KeyHit(*form, 'D');
    EXPECT_EQ(field->Caption(), std::string(254, 'A') + "D");
}

TEST_F(KelEditorGraphTest, Max_length_limits_typing) {
    field->SetMaxLength(7);
    field->SetCaption("000000");
    PointerOver();
    StartEditing();
    // "000000" plus 1 reaches 7. The 2, 3 and Space that follow are refused.
    for (int vk : {int{'1'}, int{'2'}, int{'3'}, int{VK_SPACE}}) hb->KeyHit(*form, vk);
    EXPECT_EQ(field->Caption(), "0000001");

    field->SetMaxLength(1000);
    // SetMaxLength clamps to 0 to 255, and 0 falls back to the 255 cap, so 2 is accepted again.
    EXPECT_EQ(field->MaxLength(), 255);
    field->SetMaxLength(-3);
    EXPECT_EQ(field->MaxLength(), 0);
    hb->KeyHit(*form, '2');
    EXPECT_EQ(field->Caption(), "00000012");

    // A longer text set from outside is kept; keys only shorten it.
    field->SetMaxLength(3);
    // The caption is already 8 long with a limit of 3, so the 9 is refused but Backspace still
    // works.
    hb->KeyHit(*form, '9');
    EXPECT_EQ(field->Caption(), "00000012");
    hb->KeyHit(*form, VK_BACK);
    EXPECT_EQ(field->Caption(), "0000001");

    // One character at most: the first key only.
    field->SetMaxLength(1);
    // An empty caption with limit 1 takes the 4 and refuses the 5.
    field->SetCaption("");
    for (int vk : {int{'4'}, int{'5'}}) hb->KeyHit(*form, vk);
    EXPECT_EQ(field->Caption(), "4");
}

TEST_F(KelEditorGraphTest, Pointer_brings_the_focus_and_takes_it_back_to_the_form) {
    std::vector<std::string> events;
    // Enter is logged after the field gained the focus. Leave is logged after editing ended and
    // the focus went away.
    field->OnMouseEnter = [&](TComponent* s) {
        EXPECT_EQ(s, field);
        events.push_back(field->Focused() ? "enter focused" : "enter unfocused");
    };
    field->OnMouseLeave = [&](TComponent* s) {
        EXPECT_EQ(s, field);
        events.push_back(!field->Focused() && !field->Editing() ? "leave idle" : "leave busy");
    };
    int formKeys = 0;
    form->OnKeyDown = [&](TComponent*, int& key, TShiftState) {
        if (key == 'A') ++formKeys;
    };

    PointerOver();
    StartEditing();
    EXPECT_TRUE(field->Editing());
    PointerAway();
    EXPECT_EQ(events, (std::vector<std::string>{"enter focused", "leave idle"}));
    // Without a parent panel, leaving gives the focus to no control.
    EXPECT_EQ(form->ActiveControl(), nullptr);

    // Keys now go to the form's handler, not the field.
    hb->KeyHit(*form, 'A');
    EXPECT_EQ(formKeys, 1);
    EXPECT_EQ(field->Caption(), "");
}

// A press takes the keys back when something took them while the pointer
// stayed over the field.
TEST_F(KelEditorGraphTest, A_press_takes_the_keys_back_from_whatever_took_them_meanwhile) {
    PointerOver();
    // Takes the focus away while the pointer is still over the field.
    form->SetActiveControl(nullptr);
    ASSERT_FALSE(field->Focused());
    StartEditing();
    // The left press gives the focus back to the field.
    EXPECT_TRUE(field->Focused());
    hb->KeyHit(*form, 'A');
    EXPECT_EQ(field->Caption(), "A");
}

TEST_F(KelEditorGraphTest, Leaving_hands_the_focus_to_a_parent_panel) {
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 400, 100);
    // The field is moved into the panel, so the panel is its parent when the pointer leaves.
    field->SetParent(panel);
    hb->Flush();
    PointerOver();
    // Hovering alone gives the field the focus.
    EXPECT_EQ(form->ActiveControl(), field);
    PointerAway();
    // Leaving passes the focus to the parent panel instead of clearing it.
    EXPECT_EQ(form->ActiveControl(), panel);
}

TEST_F(KelEditorGraphTest, The_outline_shows_exactly_while_editing) {
    Show("A");
    PointerOver();
    EXPECT_FALSE(Outlined());
    StartEditing();
    EXPECT_TRUE(Outlined());
    // Row 1 is inside the one-pixel border and keeps the background.
    EXPECT_EQ(At(100, 1), ColorToPixel(kFieldGround));  // an outline, not a fill
    // A repaint while editing draws the outline again.
    field->Repaint();                                   // a paint request keeps it
    EXPECT_TRUE(Outlined());

    // Enter ends editing, and the redraw removes the outline and repaints the glyph where it was.
    hb->KeyHit(*form, VK_RETURN);
    EXPECT_FALSE(Outlined());
    EXPECT_TRUE(ShowsColumns(0, 4, 24));

    StartEditing();
    EXPECT_TRUE(Outlined());
    PointerAway();
    EXPECT_FALSE(Outlined());
    // After leaving, everything past A's 24 columns is background, so the outline's right and top
    // parts are gone.
    EXPECT_TRUE(Plain(24, kFieldWidth));
}

// An owner that routes the keys itself opens and closes the field from code,
// with the pointer elsewhere and the focus not on the field.
TEST_F(KelEditorGraphTest, Editing_set_from_code_takes_keys_and_shows_the_outline) {
    Show("A");
    // Editing starts without a press and without the focus moving to the field.
    field->SetEditing(true);
    EXPECT_TRUE(Outlined());
    EXPECT_NE(form->ActiveControl(), field);
    int key = 'B';
    field->KeyDown(key, 0);
    // A consumed key is set to 0.
    EXPECT_EQ(key, 0);
    EXPECT_EQ(field->Caption(), "AB");
    field->SetEditing(false);
    EXPECT_FALSE(Outlined());
    EXPECT_TRUE(ShowsColumns(0, 4, 24));
    key = 'C';
    field->KeyDown(key, 0);
    // Once editing is off, the key passes through unchanged and the text stays.
    EXPECT_EQ(key, 'C');
    EXPECT_EQ(field->Caption(), "AB");
}

TEST_F(KelEditorGraphTest, Random_key_storm_keeps_the_caption_within_its_limit) {
    // A fixed seed makes the storm the same on every run.
    std::mt19937 rng(20240611);
    PointerOver();
    StartEditing();
    std::size_t longest = 0;
    for (int round = 0; round < 2; ++round) {
        // Round 0 uses limit 0, meaning the cap of 255. Round 1 uses 7.
        const std::size_t limit = round == 0 ? 255 : 7;
        field->SetMaxLength(round == 0 ? 0 : 7);
        field->SetCaption("");
        for (int i = 0; i < 3000; ++i) {
            // A random Enter can end editing, so editing is started again before the next key.
            if (!field->Editing()) StartEditing();
            // Any key code and shift mix, followed by a random character press and the key-up.
            const int vk = static_cast<int>(rng() % 256);
            const TShiftState shift = rng() % 128;
            app->DispatchKeyDown(*form, vk, shift);
            app->DispatchKeyPress(*form, static_cast<char>(rng() % 256));
            app->DispatchKeyUp(*form, vk, shift);
            const std::string& c = field->Caption();
            ASSERT_LE(c.size(), limit);
            // Only spaces and characters that have a capital glyph may ever enter the text.
            for (char ch : c) ASSERT_TRUE(ch == ' ' || IsCapitalGlyph(static_cast<unsigned char>(ch))) << int(ch);
            if (round == 0) longest = std::max(longest, c.size());
        }
        hb->Flush();
    }
    // Proves round 0 really reached its cap, so the size check was tested at the limit.
    EXPECT_EQ(longest, 255u);  // the storm did reach the limit
}

}  // namespace
}  // namespace qv
