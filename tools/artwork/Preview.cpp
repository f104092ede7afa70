// SPDX-License-Identifier: MIT
// A picture of the window put together from the written artwork the way the
// game puts it together, so that the pieces can be judged side by side.

#include <string>

#include "Artwork.h"
#include "Lettering.h"
#include "Palette.h"
#include "components/AlphabetStrip.h"
#include "framework/Png.h"
#include "game/GameTexts.h"

namespace qv::art {

namespace {

// The preview shows the English texts.
constexpr const char* GameText(TGameText text) { return qv::GameText(text, TLanguage::English); }

// A file that fails to load becomes a single black pixel (the default fill is all zero), so the
// preview is still composed and the gap shows as a missing piece rather than an error.
TImageF Load(const std::string& dir, const char* name) {
    TBitmap b;
    if (!LoadPng(dir + "/" + name, b)) return TImageF(1, 1);
    return TImageF::FromBitmap(b);
}

// Text laid out from the alphabet strip, glyph by glyph, as the game does.
void PaintText(TImageF& target, const TImageF& alphabet, int x, int y, const char* text) {
    for (const char* p = text; *p; ++p) {
        // The cast keeps bytes above 127 as codes 128 to 255 instead of negative values.
        int code = static_cast<unsigned char>(*p);
        // Characters without a glyph are dropped and move the pen by nothing.
        if (!IsTextGlyph(code)) continue;
        int l = TextGlyphLeft(code), r = TextGlyphRight(code);
        // A glyph is the column span [l, r) of the strip at its full height; the pen then advances
        // by exactly that width, with no extra spacing.
        target.PasteRect(alphabet, l, 0, r - l, kTextAlphabetHeight, x, y);
        x += r - l;
    }
}

// A field of the new-game panel: its ground, then its capitals.
void PaintField(TImageF& target, int x, int y, int w, const char* text) {
    // The ground is 35 pixels high; FillRect treats right and bottom as exclusive.
    target.FillRect(x, y, x + w, y + 35, kFieldGrey);
    std::string upper = text;
    // Only ASCII a to z are raised; digits, signs and bytes above 127 pass unchanged.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    PaintCapitals(target, x, y, upper.c_str());
}

TImageF Window(const std::string& dir, bool newGame) {
    TImageF w(1024, 768);
    // Paste copies without blending, so later pieces cover earlier ones: the board comes first and
    // the panel at x 710 lies over it.
    w.Paste(Load(dir, "board.png"), 0, 0);
    w.Paste(Load(dir, "panel.png"), 710, 0);
    w.Paste(Load(dir, "button-newgame.png"), 716, 96);
    // Only the plain window shows the hot check button; under the new-game panel it is drawn in
    // its normal state.
    w.Paste(Load(dir, newGame ? "button-check.png" : "button-check-hot.png"), 904, 248);
    w.Paste(Load(dir, "button-hint.png"), 904, 288);
    TImageF led = Load(dir, "led.png");
    for (int y : {248, 260, 288, 300, 312}) w.Paste(led, 984, y);

    TImageF alphabet = Load(dir, "alphabet.png");
    PaintText(w, alphabet, 713, 160, GameText(TGameText::Time));
    PaintText(w, alphabet, 824, 160, "00:03:27");
    PaintText(w, alphabet, 713, 202, GameText(TGameText::Numbers));
    PaintText(w, alphabet, 888, 202, "00037");
    PaintText(w, alphabet, 713, 244, GameText(TGameText::Errors));
    PaintText(w, alphabet, 840, 244, "01");
    PaintText(w, alphabet, 713, 286, GameText(TGameText::Level));
    PaintText(w, alphabet, 840, 284, "3");
    PaintText(w, alphabet, 713, 328, GameText(TGameText::Table));
    PaintText(w, alphabet, 840, 328, "004711");
    // The temporary string lives until the end of the full expression, so its c_str stays valid
    // for the whole PaintText call.
    PaintText(w, alphabet, 41, 690, (std::string(GameText(TGameText::PlayerLabel)) + " Mario Rossi").c_str());

    // The high-score list: its caption and a few lines on its black ground.
    // The caption is a transparent label, yellow bold text centred at the top.
    TFont font;
    // The font is only used for its ascent, which turns the caption's top at 408 into the baseline
    // that PaintLettering expects.
    font.SetName("Verdana");
    font.SetHeight(-21);
    font.SetStyle(fsBold);
    TLettering caption = Letter(kSansBold, 21, GameText(TGameText::HighScores), TLetterOptions{.Supersample = 1});
    // Centred in the 225-pixel column starting at 736: an advance of 125 gives x = 736 + 50 = 786.
    PaintLettering(w, caption, 736 + (225 - int(caption.Advance)) / 2, 408 + font.Ascent(), Rgb(255, 255, 0));
    w.FillRect(736, 432, 961, 664, kBlack);
    const char* names[] = {"MARIO", "ANNA", "LUCA", "GIULIA", "PAOLO", "SARA"};
    const char* times[] = {"00:04:12", "00:05:40", "00:06:02", "00:07:31", "00:09:15", "00:11:48"};
    for (int i = 0; i < 6; ++i) {
        TLetterOptions exact{.Supersample = 1};
        TLettering name = Letter(kSansBold, 13, names[i], exact);
        TLettering time = Letter(kSansBold, 13, times[i], exact);
        // Baselines run 16 pixels apart from 446, so the sixth line sits at 526.
        int baseline = 432 + 14 + 16 * i;
        PaintLettering(w, name, 748, baseline, kWhite);
        // Times are right-aligned to x 953 by subtracting their advance.
        PaintLettering(w, time, 748 + 205 - int(time.Advance), baseline, kWhite);
    }

    // A game in progress: green givens, blue entries, one red conflict.
    static const char* puzzle[9] = {"5g3g0 0 7g0 0 0 0 ", "6g0 0 1g9g5g0 0 0 ", "0 9g8g0 0 0 0 6g0 ",
                                    "8g0 0 0 6g0 0 0 3g", "4g0 0 8g0 3g0 0 1g", "7g0 0 0 2g0 0 0 6g",
                                    "0 6g0 0 0 0 2g8g0 ", "0 0 0 4g1g9g0 0 5g", "0 0 0 0 8g0 0 7g9g"};
    static const char* entered[9] = {"004600912", "072000348", "100342507", "059761420", "026050790",
                                     "013904850", "931537004", "287000630", "345286100"};
    const int xs[9] = {53, 118, 182, 274, 339, 403, 498, 563, 627};
    const int ys[9] = {34, 100, 165, 258, 324, 389, 482, 548, 613};
    TImageF green = Load(dir, "digits-green.png"), blue = Load(dir, "digits-blue.png"),
            red = Load(dir, "digits-red.png");
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            // Each puzzle row pairs a digit with a marker character, so column c's digit is at
            // index 2c and the marker is not read here.
            int given = puzzle[r][2 * c] - '0';
            int mine = entered[r][c] - '0';
            // Rows 6 to 8 show only their givens.
            if (r > 5) mine = 0;  // the lower boxes are still open
            // A given wins over an entry; the digit strips hold 58-pixel cells, digit n starting
            // at 58 × (n − 1), so 5 starts at 232.
            if (given > 0)
                w.PasteRect(green, 58 * (given - 1), 0, 58, 58, xs[c], ys[r]);
            else if (mine > 0)
                w.PasteRect(r == 3 && c == 3 ? red : blue, 58 * (mine - 1), 0, 58, 58, xs[c], ys[r]);
        }

    if (newGame) {
        TImageF panel = Load(dir, "newgame-panel.png");
        // Only the top-left 671 × 673 of the panel image is copied to (32, 16).
        w.PasteRect(panel, 0, 0, 671, 673, 32, 16);
        const int px = 32, py = 16;
        PaintField(w, px + 208, py + 48, 433, "Mario Rossi");
        PaintField(w, px + 208, py + 96, 257, "004711");
        PaintField(w, px + 208, py + 144, 41, "3");
        PaintField(w, px + 224, py + 280, 260, GameText(TGameText::PlayerStats));
        PaintField(w, px + 48, py + 352, 177, GameText(TGameText::Played));
        PaintField(w, px + 48, py + 400, 177, GameText(TGameText::Success));
        PaintField(w, px + 48, py + 448, 265, GameText(TGameText::Percentage));
        PaintField(w, px + 328, py + 352, 129, "00012");
        PaintField(w, px + 328, py + 400, 129, "00008");
        PaintField(w, px + 328, py + 448, 129, "66%");
        w.Paste(Load(dir, "button-ok-hot.png"), px + 576, py + 616);
    }
    return w;
}

}  // namespace

TImageF ComposePreview(const char* assetDir) {
    // Both windows stacked, with an 8-pixel white strip between them: 768 + 8 + 768 = 1544 rows.
    TImageF both(1024, 2 * 768 + 8, kWhite);
    both.Paste(Window(assetDir, false), 0, 0);
    both.Paste(Window(assetDir, true), 0, 768 + 8);
    return both;
}

}  // namespace qv::art
