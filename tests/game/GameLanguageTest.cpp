// SPDX-License-Identifier: MIT
#include <map>
#include <ostream>
#include <string>

#include "GameFixture.h"
#include "game/GameLanguage.h"
#include "support/TextStamp.h"

namespace qv {
// Lets gtest print a TLanguage by name in failure messages; every value other than Italian prints
// as English.
void PrintTo(TLanguage language, std::ostream* os) { *os << (language == TLanguage::Italian ? "Italian" : "English"); }
}  // namespace qv

using namespace qv;
using namespace qv::test;

namespace {

// One row of the environment table: a label streamed on failure, the variables that are set, and
// the language expected from them.
struct TEnvironmentCase {
    const char* Name;
    std::map<std::string, std::string> Variables;
    TLanguage Expected;
};

// Serves the map as LanguageFromEnvironment's lookup: a name absent from the map reads as nullptr
// (unset), while a name mapped to "" reads as set but empty, so the empty rows test skipping
// rather than absence.
TLanguage LanguageOf(const std::map<std::string, std::string>& variables) {
    return LanguageFromEnvironment([&](const char* name) -> const char* {
        auto it = variables.find(name);
        // The pointer stays valid for the call because it points into the caller's map, held by
        // reference.
        return it == variables.end() ? nullptr : it->second.c_str();
    });
}

}  // namespace

TEST(GameLanguageTest, Follows_the_environment_in_gettexts_order) {
    using enum TLanguage;
    // The rows fix the order: a C or POSIX locale wins over everything; otherwise LANGUAGE's first
    // entry the game has, then LC_ALL, LC_MESSAGES and LANG, each only when non-empty. A LANGUAGE
    // naming none of the game's languages gives English without falling through to LANG.
    const TEnvironmentCase cases[] = {
        {"nothing set", {}, English},
        {"LANGUAGE=it:en", {{"LANGUAGE", "it:en"}}, Italian},
        {"LANGUAGE=en:it", {{"LANGUAGE", "en:it"}}, English},
        {"LANGUAGE passes over languages the game lacks", {{"LANGUAGE", "fr:de_DE:it_IT"}}, Italian},
        {"LANGUAGE naming none of the game's", {{"LANGUAGE", "fr"}, {"LANG", "it_IT.UTF-8"}}, English},
        {"LANGUAGE before the locale", {{"LANGUAGE", "en"}, {"LC_ALL", "it_IT.UTF-8"}}, English},
        {"LC_ALL=it_IT.UTF-8", {{"LC_ALL", "it_IT.UTF-8"}}, Italian},
        {"LC_ALL before LC_MESSAGES and LANG", {{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "it_IT"}}, English},
        {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "it_IT"}, {"LANG", "en_US.UTF-8"}}, Italian},
        {"LANG=it_CH", {{"LANG", "it_CH"}}, Italian},
        {"LANG=it", {{"LANG", "it"}}, Italian},
        {"LANG=it_IT@euro", {{"LANG", "it_IT@euro"}}, Italian},
        {"LANG=de_DE.UTF-8", {{"LANG", "de_DE.UTF-8"}}, English},
        {"a language merely starting with it", {{"LANG", "iti_XX"}}, English},
        {"LC_ALL=C LANG=it_IT", {{"LC_ALL", "C"}, {"LANG", "it_IT"}}, English},
        {"the C locale outweighs LANGUAGE", {{"LANGUAGE", "it"}, {"LC_ALL", "C.UTF-8"}}, English},
        {"POSIX", {{"LANGUAGE", "it"}, {"LANG", "POSIX"}}, English},
        {"empty LC_ALL and LC_MESSAGES are skipped",
         {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "it_IT.UTF-8"}},
         Italian},
        {"an empty LANGUAGE is skipped", {{"LANGUAGE", ""}, {"LANG", "it_CH.UTF-8"}}, Italian},
        {"empty entries of LANGUAGE are skipped", {{"LANGUAGE", "::it"}}, Italian},
        {"everything empty", {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", ""}}, English},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageOf(c.Variables), c.Expected) << c.Name;
}

using ItalianWindowTest = GameFixture;

// Only the column changes: the same rows, drawn and asked the same way.
TEST_F(ItalianWindowTest, Shows_and_asks_in_italian) {
    // The language is passed in, so the result does not depend on the machine's own environment.
    form = app->CreateForm<TForm1>(SharedAssets(), TWindowMode::FullScreen, TLanguage::Italian);
    form->Show();
    hb->Flush();
    const TBitmap& alphabet = SharedAssets().Alphabet;
    EXPECT_TRUE(SamePixels(form->Image2->Picture(), SpellFromStrip(alphabet, "Tempo:")));
    EXPECT_TRUE(SamePixels(form->Image6->Picture(), SpellFromStrip(alphabet, "Set:")));
    EXPECT_TRUE(SamePixels(form->Image7->Picture(), SpellFromStrip(alphabet, "Nome Giocatore: ")));
    // The label control is as wide as its Italian picture.
    EXPECT_EQ(form->Image2->Width(), form->Image2->Picture().Width());

    // With a game running, Close asks before leaving; the IDNO answer keeps the window open.
    form->Game.SetRunning(true);
    hb->MessageBoxAnswers = {IDNO};
    form->Close();
    hb->Flush();
    // Exactly one question, in Italian with its Italian caption.
    ASSERT_EQ(hb->MessageBoxesAsked.size(), 1u);
    EXPECT_EQ(hb->MessageBoxesAsked[0].Text, "Sei sicuro di voler terminare la partita?");
    EXPECT_EQ(hb->MessageBoxesAsked[0].Caption, "Avvertimento");
    EXPECT_TRUE(form->Visible());
}
