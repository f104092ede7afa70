// SPDX-License-Identifier: MIT
#include <cstring>

#include "GameFixture.h"
#include "components/KelBtSimple.h"
#include "components/KelSudoku.h"
#include "components/ScrollingList.h"
#include "framework/SettingsStore.h"
#include "game/model/ScoreFile.h"
#include "support/TextStamp.h"

using namespace qv;
using namespace qv::test;

namespace {

// True when the 58 × 58 block at (x, y) of the window shows cell k of the strip.
bool ShowsStripCell(TForm1* form, int x, int y, const TBitmap& strip, int k) {
    // Cells lie side by side in the strip, 58 pixels apart, and k counts from 1, so cell k starts
    // at x = 58 × (k − 1); for k = 5 that is x = 232. The check stops at the first pixel that
    // differs.
    for (int dy = 0; dy < 58; ++dy)
        for (int dx = 0; dx < 58; ++dx)
            if (form->BackBuffer().Pixel(x + dx, y + dy) != strip.Pixel(58 * (k - 1) + dx, dy)) return false;
    return true;
}

// Compares against the shared empty-cell picture taken from its own origin, so this holds only
// where nothing has been stamped over the well.
bool ShowsEmptyCell(TForm1* form, int x, int y) {
    const TBitmap& cell = SharedAssets().Cell;
    for (int dy = 0; dy < 58; ++dy)
        for (int dx = 0; dx < 58; ++dx)
            if (form->BackBuffer().Pixel(x + dx, y + dy) != cell.Pixel(dx, dy)) return false;
    return true;
}

}  // namespace

using MainWindowTest = GameFixture;

// Checks the window's state right after start-up, before any game begins.
TEST_F(MainWindowTest, Starts_with_captions_player_line_and_no_game) {
    StartGameWindow();
    // The control is as wide as its 102-pixel picture, not the 104 the layout table gives, because
    // captions are sized to their text.
    EXPECT_EQ(form->Image2->Width(), 102);
    EXPECT_EQ(form->Image2->Picture().Width(), 102);
    EXPECT_EQ(form->Image2->Picture().Height(), 39);
    for (TImage* caption : {form->Image3, form->Image4, form->Image5, form->Image6})
        EXPECT_TRUE(caption->Picture().Present());
    // "Player Name:" and one space, nothing more.
    EXPECT_TRUE(SamePixels(form->Image7->Picture(), SpellFromStrip(SharedAssets().Alphabet, "Player Name: ")));
    // The player line is sized to its picture, so a longer spelled line would widen the control.
    EXPECT_EQ(form->Image7->Width(), form->Image7->Picture().Width());
    for (TImage* value :
         {form->ImageSecondi, form->ImageMancanti, form->ImageErrori, form->ImageLivello, form->ImageTabella})
        EXPECT_FALSE(value->Picture().Present());
    // No game runs until one is started, yet a puzzle is already present and has not come from
    // generation.
    EXPECT_FALSE(form->Game.Running());
    EXPECT_FALSE(form->Game.Puzzle().FirstGeneration);
    EXPECT_EQ(std::string(form->Game.Puzzle().PuzzleDigits[1]), "400000000");
    // The display switch put the window over the whole screen.
    EXPECT_EQ(form->BoundsRect(), Rect(0, 0, 1024, 768));
    // Exactly one display-mode change was applied while the window was created.
    EXPECT_EQ(hb->ApplyCount, 1);
    // The board picture is the artwork as loaded: no cell stamped.
    EXPECT_TRUE(form->Image1->Picture().Pixel(339 + 29, 324 + 29) == SharedAssets().Board.Pixel(339 + 29, 324 + 29));
    // The high scores' title in yellow.
    int yellow = 0;
    // Counts the back-buffer pixels inside the title's bounds that equal yellow; more than 50
    // means real yellow text was drawn, not just a stray pixel.
    const TRect title = form->Label1->BoundsRect();
    for (int y = title.Top; y < title.Bottom; ++y)
        for (int x = title.Left; x < title.Right; ++x)
            yellow += form->BackBuffer().Pixel(x, y) == ColorToPixel(clYellow);
    EXPECT_GT(yellow, 50);
    // Title and list in bold Verdana; where a desktop has none, its font
    // rules choose what stands in, so the name is all the pixels cannot show.
    const std::pair<const TFont*, int> fonts[] = {{&form->Label1->Font(), -21},
                                                  {&form->ScrollingList1->CreditsFont(), -13}};
    // A negative VCL font height sets the character height in pixels without internal leading, so
    // −21 and −13 fix the drawn size of the letters.
    for (const auto& [font, height] : fonts) {
        EXPECT_EQ(font->Name(), "Verdana");
        EXPECT_EQ(font->Height(), height);
        EXPECT_EQ(font->Style(), TFontStyles(fsBold));
    }
}

// Every part of the window and of the new-game panel where the layout puts
// it: a picture one pixel off shows a seam against the artwork around it.
TEST_F(MainWindowTest, Every_part_stands_at_its_place_and_size_in_the_layout) {
    StartGameWindow();
    // One row of the layout: the component's name, the name of its parent control, its rectangle
    // as left, top, width and height, and whether it starts visible.
    struct Part {
        const char* Name;
        const char* Parent;
        TRect Bounds;
        bool Visible;
    };
    const Part parts[] = {
        {"Image1", "Form1", Bounds(0, 0, 710, 768), true},
        {"Image8", "Form1", Bounds(710, 0, 314, 768), true},
        {"KelSudoku1", "Form1", Bounds(338, 99, 60, 60), false},
        {"Bt_NewGame", "Form1", Bounds(716, 96, 272, 58), true},
        {"Image2", "Form1", Bounds(713, 160, 104, 39), true},
        {"ImageSecondi", "Form1", Bounds(824, 160, 169, 39), true},
        {"Image3", "Form1", Bounds(713, 202, 168, 39), true},
        {"ImageMancanti", "Form1", Bounds(888, 202, 105, 39), true},
        {"Image4", "Form1", Bounds(713, 244, 120, 39), true},
        {"ImageErrori", "Form1", Bounds(840, 244, 57, 39), true},
        {"Bt_Check", "Form1", Bounds(904, 248, 76, 33), true},
        {"Led1", "Form1", Bounds(984, 248, 11, 10), true},
        {"Led2", "Form1", Bounds(984, 260, 11, 10), true},
        {"Led3", "Form1", Bounds(984, 272, 11, 10), true},
        {"Image5", "Form1", Bounds(713, 286, 120, 39), true},
        {"ImageLivello", "Form1", Bounds(840, 284, 57, 39), true},
        {"Bt_Hint", "Form1", Bounds(904, 288, 76, 33), true},
        {"Led4", "Form1", Bounds(984, 288, 11, 10), true},
        {"Led5", "Form1", Bounds(984, 300, 11, 10), true},
        {"Led6", "Form1", Bounds(984, 312, 11, 10), true},
        {"Image6", "Form1", Bounds(713, 328, 120, 39), true},
        {"ImageTabella", "Form1", Bounds(840, 328, 89, 39), true},
        {"Label1", "Form1", Bounds(736, 408, 225, 33), true},
        {"ScrollingList1", "Form1", Bounds(736, 432, 225, 232), true},
        {"Image7", "Form1", Bounds(41, 690, 280, 39), true},
        {"Panel1", "Form1", Bounds(32, 16, 671, 673), false},
        {"Image9", "Panel1", Bounds(0, 0, 671, 673), true},
        {"ImageAlfabetoGrigio", "Panel1", Bounds(597, 568, 1339, 36), false},
        {"NomeGiocatore", "Panel1", Bounds(208, 48, 433, 35), true},
        {"NumeroTabella", "Panel1", Bounds(208, 96, 257, 35), true},
        {"NumeroLivello", "Panel1", Bounds(208, 144, 41, 35), true},
        {"KelEditorGraph1", "Panel1", Bounds(224, 280, 260, 35), true},
        {"KelEditorGraph2", "Panel1", Bounds(48, 352, 177, 35), true},
        {"KelEditorGraph3", "Panel1", Bounds(48, 400, 177, 35), true},
        {"KelEditorGraph4", "Panel1", Bounds(48, 448, 265, 35), true},
        {"Stat1", "Panel1", Bounds(328, 352, 129, 35), true},
        {"Stat2", "Panel1", Bounds(328, 400, 129, 35), true},
        {"Stat3", "Panel1", Bounds(328, 448, 129, 35), true},
        {"OkNew", "Panel1", Bounds(576, 616, 76, 33), true},
    };
    // Each part is looked up by name on the form, so renaming a component makes this test fail.
    for (const Part& p : parts) {
        SCOPED_TRACE(p.Name);
        // The dynamic_cast yields null for a missing name or a non-control, and the ASSERT then
        // stops this test.
        auto* c = dynamic_cast<TControl*>(form->FindComponent(p.Name));
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->Parent(), nullptr);
        EXPECT_EQ(c->Parent()->Name(), p.Parent);
        // A caption is as wide as its text.
        const std::string name = p.Name;
        // A caption is a name of exactly six characters, "Image2" to "Image7". "Image8" and
        // "ImageSecondi" fail this check, so they must match the table's width exactly.
        const bool caption = name.size() == 6 && name.rfind("Image", 0) == 0 && name[5] >= '2' && name[5] <= '7';
        // For captions the table's width is ignored and the picture's width is used, which is why
        // Image2 passes at 102 against a table width of 104.
        const int width = caption ? static_cast<TImage*>(c)->Picture().Width() : p.Bounds.Width();
        EXPECT_EQ(c->BoundsRect(), Bounds(p.Bounds.Left, p.Bounds.Top, width, p.Bounds.Height()));
        EXPECT_EQ(c->Visible(), p.Visible);
    }
}

// The high scores' title lies on the panel picture: around its letters the
// picture shows through.
TEST_F(MainWindowTest, The_list_title_lets_the_panel_picture_show_around_its_letters) {
    StartGameWindow();
    // Both points are inside the title: two pixels in from its top-left corner and near its
    // bottom-right corner, where no letter is drawn.
    for (const TPoint p : {TPoint{738, 410}, TPoint{958, 438}}) {
        ASSERT_TRUE(form->Label1->BoundsRect().Contains(p.X, p.Y));
        // The right-hand panel picture starts at x = 710, so window x maps to picture x − 710; for
        // example 738 maps to 28.
        EXPECT_EQ(form->BackBuffer().Pixel(p.X, p.Y), form->Image8->Picture().Pixel(p.X - 710, p.Y)) << p.X;
    }
}

// The three buttons rest on their images and light up under the pointer.
TEST_F(MainWindowTest, Buttons_show_their_images_at_rest_and_lit_under_the_pointer) {
    StartGameWindow();
    const TGameAssets& a = SharedAssets();
    const struct {
        KelBtSimple* Button;
        const TBitmap &Rest, &Lit;
    } buttons[] = {
        {form->Bt_NewGame, a.NewGame, a.NewGameHot},
        {form->Bt_Check, a.Check, a.CheckHot},
        {form->Bt_Hint, a.Hint, a.HintHot},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.Button->Name());
        // Moving to (5, 5), which is over none of the buttons, clears the previous button's hover
        // before this one is checked at rest.
        hb->MouseMove(*form, 5, 5);
        EXPECT_TRUE(Shows(form->BackBuffer(), b.Button->Left(), b.Button->Top(), b.Rest));
        // A point 10 pixels inside the button's top-left corner is over the button, so its lit
        // image should now be drawn.
        hb->MouseMove(*form, b.Button->Left() + 10, b.Button->Top() + 10);
        EXPECT_TRUE(Shows(form->BackBuffer(), b.Button->Left(), b.Button->Top(), b.Lit));
    }
}

// Each cell state takes its digit colour from its own strip: open cells use blue, given cells use
// green and marked open cells use red.
TEST_F(MainWindowTest, Stamps_cells_at_their_wells) {
    StartGameWindow();
    // Board cells are indexed from 1 to 9, and each holds a state and a digit.
    form->Game.Board()[5][5] = {TCellState::Open, 5};
    form->Game.Board()[9][9] = {TCellState::Given, 7};
    form->Game.Board()[1][1] = {TCellState::OpenMarked, 3};
    form->DrawBoard();
    // The drawing is flushed before the back buffer is read, so the pixel checks see what was
    // painted.
    hb->Flush();
    // The wells are not evenly spaced. From (5, 5) to (9, 9), x grows by 288 and y by 289, so each
    // well's origin comes from CellOrigin and cannot be worked out by multiplying.
    EXPECT_EQ(TForm1::CellOrigin(5, 5), Point(339, 324));
    EXPECT_EQ(TForm1::CellOrigin(9, 9), Point(627, 613));
    EXPECT_TRUE(ShowsStripCell(form, 339, 324, SharedAssets().DigitsBlue, 5));
    EXPECT_TRUE(ShowsStripCell(form, 627, 613, SharedAssets().DigitsGreen, 7));
    EXPECT_TRUE(ShowsStripCell(form, 53, 34, SharedAssets().DigitsRed, 3));
    // This well was left unset by the test, so it must still show the empty cell and not a stale
    // digit.
    EXPECT_TRUE(ShowsEmptyCell(form, 118, 34));
}

TEST_F(MainWindowTest, A_redraw_of_the_board_repaints_only_changed_cells_and_restamps_one_drawn_over) {
    StartGameWindow();
    form->Game.Board()[5][5] = {TCellState::Open, 5};
    // The first draw and flush set a baseline, so the redraw that follows has only one change to
    // find.
    form->DrawBoard();
    hb->Flush();

    form->Game.Board()[9][9] = {TCellState::Given, 7};
    form->DrawBoard();
    form->PaintDirty();
    TRect painted;
    // Joins every area sent to the screen since the last take. If anything beyond the changed cell
    // was sent, the union grows past its 58 × 58 square.
    for (const TRect& r : form->TakePresentAreas()) painted = painted.Union(r);
    EXPECT_EQ(painted, Bounds(627, 613, 58, 58)) << "only the changed cell goes to the screen";
    EXPECT_TRUE(ShowsStripCell(form, 627, 613, SharedAssets().DigitsGreen, 7));

    // Something else draws over a cell: the next redraw stamps that one again.
    TCanvas& board = form->Image1->Picture().Canvas();
    // Paints over the (5, 5) well straight on the board canvas, leaving the game state alone. The
    // redraw must notice this from the pixels, because the cell's value has not changed.
    board.Brush().Color = clBlack;
    board.FillRect(Bounds(339, 324, 58, 58));
    hb->Flush();
    form->DrawBoard();
    form->PaintDirty();
    // The union is reset so that areas from the first redraw do not count here.
    painted = {};
    for (const TRect& r : form->TakePresentAreas()) painted = painted.Union(r);
    EXPECT_EQ(painted, Bounds(339, 324, 58, 58));
    EXPECT_TRUE(ShowsStripCell(form, 339, 324, SharedAssets().DigitsBlue, 5));
}

// The list is read for the level, whatever the table.
TEST_F(MainWindowTest, High_score_list_shows_the_wins_of_the_games_level) {
    // Two wins are stored at different levels. The window's level is then set to 3, so only the
    // "LEVEL THREE" entry may lead the list.
    AppendScoreLine("punteggi.txt", FormatScoreRecord({"LEVEL TWO", TGameOutcome::Solved, 2, 3, 100, 3}));
    AppendScoreLine("punteggi.txt", FormatScoreRecord({"LEVEL THREE", TGameOutcome::Solved, 3, 2, 200, 3}));
    StartGameWindow();
    form->Game.SetLevel(3);
    form->Game.SetTableNumber(2);
    form->ShowHighScores();
    const std::vector<std::string>& rows = form->ScrollingList1->Credits();
    // The list always holds 20 rows. Rows after the stored wins hold placeholder players, and the
    // second row reads "Player  2".
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_NE(rows[0].find("LEVEL THREE"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("Player  2"), std::string::npos) << rows[1];
}

TEST_F(MainWindowTest, Reads_stored_settings_and_writes_them_at_close) {
    // The desktop is larger than the layout and a 1024 × 768 mode exists, so start-up switches to
    // it and closing must restore 1280 × 1024.
    hb->Screen = {1280, 1024};
    hb->Modes = {{1280, 1024, 32, 60}, {1024, 768, 32, 60}};
    {
        TSettingsStore store;
        ASSERT_TRUE(store.OpenKey("Software\\Quorvastel\\Sudoku", true));
        // A 300-character stored name is cut to 12 characters when read, and is written back cut.
        store.WriteString("Giocatore", std::string(300, 'M'));
        // The stored table "007" reads as 7 and is written back padded to six digits.
        store.WriteString("Tabella", "007");
        store.WriteInteger("Livello", 9);  // the wrong type reads as missing: the default level
        store.CloseKey();
    }
    StartGameWindow();
    EXPECT_EQ(hb->ScreenSize(), Point(1024, 768));
    EXPECT_EQ(form->Game.PlayerName(), std::string(12, 'M'));  // a record's name field
    EXPECT_EQ(form->Game.TableNumber(), 7);
    EXPECT_EQ(form->Game.Level(), 1);
    form->Game.SetTableNumber(42);
    form->Game.SetLevel(3);
    // With no game running, Escape closes the window without asking a question.
    hb->KeyHit(*form, VK_ESCAPE);  // no game: closes at once
    EXPECT_TRUE(hb->MessageBoxesAsked.empty());
    EXPECT_EQ(hb->ScreenSize(), Point(1280, 1024));  // the player's own size again
    TSettingsStore store;
    ASSERT_TRUE(store.OpenKey("Software\\Quorvastel\\Sudoku", false));
    // Both values are stored as strings: the table padded to six digits and the level as plain
    // decimal.
    EXPECT_EQ(store.ReadString("Tabella"), "000042");
    EXPECT_EQ(store.ReadString("Livello"), "3");
    EXPECT_EQ(store.ReadString("Giocatore"), std::string(12, 'M'));
}

// With no stored key, the name starts empty and both table and level start at 1. Closing writes
// these defaults, so the next start finds the key.
TEST_F(MainWindowTest, First_run_without_settings_stores_the_defaults) {
    StartGameWindow();
    EXPECT_EQ(form->Game.PlayerName(), "");
    EXPECT_EQ(form->Game.TableNumber(), 1);
    EXPECT_EQ(form->Game.Level(), 1);
    form->Close();
    TSettingsStore store;
    ASSERT_TRUE(store.OpenKey("Software\\Quorvastel\\Sudoku", false));
    EXPECT_EQ(store.ReadString("Giocatore"), "");
    EXPECT_EQ(store.ReadString("Tabella"), "000001");
    EXPECT_EQ(store.ReadString("Livello"), "1");
}

// Without a switch the window is centred; without a mode of the size it shows
// the whole 1024 × 768 layout wherever the desktop can hold it.
TEST_F(MainWindowTest, Display_switch_messages_and_no_mode_of_the_size) {
    // Each case sets the desktop size, the available modes and the outcome of the mode test. It
    // then gives the expected message, whether a switch was applied, and the window's final
    // rectangle as left, top, right and bottom.
    struct Case {
        const char* what;
        TPoint desktop;
        std::vector<TDisplayMode> modes;
        TDisplayChangeResult test;
        const char* message;
        bool switched;
        TRect window;
    } cases[] = {
        {"no such mode, large desktop",
         {1280, 1024},
         {{1280, 1024, 32, 60}},
         TDisplayChangeResult::Successful,
         nullptr,
         false,
         {128, 128, 1152, 896}},
        {"no such mode, desktop of the size",
         {1024, 768},
         {{1024, 600, 32, 60}},
         TDisplayChangeResult::Successful,
         nullptr,
         false,
         {0, 0, 1024, 768}},
        {"no such mode, narrow desktop",
         {1020, 800},
         {{1020, 800, 32, 60}},
         TDisplayChangeResult::Successful,
         nullptr,
         false,
         {2, 48, 1018, 752}},
        {"no such mode, only one of its height",
         {1366, 768},
         {{1366, 768, 32, 60}},
         TDisplayChangeResult::Successful,
         nullptr,
         false,
         {171, 0, 1195, 768}},
        {"no such mode, a desktop a row too low",
         {1024, 767},
         {{1024, 767, 32, 60}},
         TDisplayChangeResult::Successful,
         nullptr,
         false,
         {4, 31, 1020, 735}},
        {"no such mode, low desktop",
         {1280, 720},
         {{1280, 720, 32, 60}},
         TDisplayChangeResult::Successful,
         nullptr,
         false,
         {132, 8, 1148, 712}},
        {"restart",
         {1280, 1024},
         {{1024, 768, 16, 60}},
         TDisplayChangeResult::RestartRequired,
         "E' necessario riavviare il sistema!",
         false,
         {132, 160, 1148, 864}},
        {"failure",
         {1280, 1024},
         {{1024, 768, 32, 75}},
         TDisplayChangeResult::Failed,
         "Modo non supportato dall'hardware.",
         false,
         {132, 160, 1148, 864}},
        {"switch",
         {1280, 1024},
         {{800, 600, 32, 60}, {1024, 768, 32, 60}},
         TDisplayChangeResult::Successful,
         nullptr,
         true,
         {0, 0, 1024, 768}},
    };
    // The host is shared by every case, so its screen, modes, test result, applied mode, messages
    // and apply count are reset before each form is built.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hb->Screen = c.desktop;
        hb->Modes = c.modes;
        hb->TestResult = c.test;
        hb->AppliedMode.reset();
        hb->MessageBoxesAsked.clear();
        hb->ApplyCount = 0;
        // The form is built directly here, and the switch count is read right after construction,
        // because the switch happens while the form is created, before Show.
        auto* f = app->CreateForm<TForm1>(SharedAssets());
        EXPECT_EQ(hb->ApplyCount, c.switched ? 1 : 0);
        f->Show();
        hb->Flush();
        // Without a switch, a 1280 × 1024 desktop gives the 1024 × 768 window left 128 and top
        // 128. After a refused or failed switch, the window is 1016 × 704 centred instead: left
        // (1280 − 1016) / 2 = 132 and top (1024 − 704) / 2 = 160.
        EXPECT_EQ(f->BoundsRect(), c.window);
        if (c.message) {
            ASSERT_EQ(hb->MessageBoxesAsked.size(), 1u);
            EXPECT_EQ(hb->MessageBoxesAsked[0].Text, c.message);
            EXPECT_EQ(hb->MessageBoxesAsked[0].Caption, "Quorvastel Sudoku Version 1.00");
        } else {
            EXPECT_TRUE(hb->MessageBoxesAsked.empty());
        }
        // Each case's form is deleted before the next case builds a fresh one on the reset host.
        delete f;
    }
}

// A display can fail the switch after a good test: the window must not
// place itself as if the screen had switched, and the player hears why.
TEST_F(MainWindowTest, A_display_that_fails_the_switch_after_a_good_test_leaves_the_window_centred) {
    hb->Screen = {1280, 1024};
    hb->Modes = {{1024, 768, 32, 60}};
    // The mode test succeeds, but the apply itself is refused, so no mode is recorded as applied.
    hb->RefuseApply = true;
    StartGameWindow();
    EXPECT_FALSE(hb->AppliedMode.has_value());
    // The window takes the same centred 1016 × 704 rectangle, and shows the same message, as when
    // the mode test itself fails.
    EXPECT_EQ(form->BoundsRect(), (TRect{132, 160, 1148, 864}));
    ASSERT_EQ(hb->MessageBoxesAsked.size(), 1u);
    EXPECT_EQ(hb->MessageBoxesAsked[0].Text, "Modo non supportato dall'hardware.");
    EXPECT_EQ(hb->MessageBoxesAsked[0].Caption, "Quorvastel Sudoku Version 1.00");
}
