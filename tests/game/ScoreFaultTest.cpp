// SPDX-License-Identifier: MIT
#include <csignal>
#include <cstring>
#include <functional>
#include <set>
#include <variant>

#include "GameFixture.h"
#include "components/KelSudoku.h"
#include "components/ScrollingList.h"
#include "framework/MessageForm.h"
#include "framework/SettingsStore.h"
#include "game/Splash.h"
#include "game/model/ScoreFile.h"
#include "support/FailingScoreIo.h"

using namespace qv;
using namespace qv::test;

namespace {

// A record already in the score file before each test. Every test compares the file with it byte
// for byte, so a write that fails must leave neither a changed nor a half-written line behind.
const std::string kEarlier = "ANNA        ,1,1,0000007,00:01:00:00,3\r\n";

class ScoreFaultTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The file is written in binary mode so its "\r\n" ending reaches the disk exactly as
        // given.
        std::ofstream(dir / "punteggi.txt", std::ios::binary) << kEarlier;
    }
    // NEW GAME, OK with table 1, and the countdown.
    void StartTable1() {
        // The clock from which the panel proposes a table; {1, 1, 1, 1} gives table 1.
        hb->Time = {1, 1, 1, 1};
        // Clicks are a control's origin plus an offset inside it: this one lands on NEW GAME, and
        // the next one lands on the panel's OK.
        hb->ClickAt(*form, 716 + 100, 96 + 20);
        hb->ClickAt(*form, 32 + 576 + 38, 16 + 616 + 16);
        // 3500 ms covers the countdown, so the game is running when the assertion checks it.
        hb->Advance(3500);
        ASSERT_TRUE(form->Game.Running());
    }
    // Boxes and slots count from 1, but SolutionDigits holds characters with slot s at index s -
    // 1. A '7' there becomes 7 through '7' - '0'. Given cells are left alone, and the win is only
    // seen at the next Advance.
    void Solve() {
        for (int b = 1; b <= 9; ++b)
            for (int s = 1; s <= 9; ++s)
                if (form->Game.Board()[b][s].State == TCellState::Open)
                    form->Game.Board()[b][s].Value = form->Game.Puzzle().SolutionDigits[b][s - 1] - '0';
    }
    // The box names the file by its absolute path, built here from the working directory.
    std::string FullScorePath() { return (std::filesystem::current_path() / "punteggi.txt").string(); }
    // The whole text is a fixed sentence, the path, and "because " plus the reason plus "."; for
    // example, a reason of "the disk is full" ends the text with "because the disk is full.".
    void ExpectRecordBox(const THeadlessBackend::TAskedBox& box, const std::string& reason) {
        EXPECT_EQ(box.Text, "The result of this game could not be saved in the file\n" + FullScorePath() +
                                "\nbecause " + reason + ".");
        EXPECT_EQ(box.Caption, "Score not saved");
        EXPECT_EQ(box.Flags, MB_OK | MB_ICONERROR);
    }
    // The faulty file layer that a test configures and then hands to the game with SetScoreFileIo
    // before the game starts.
    TFailingScoreIo io;
};

}  // namespace

// The disk fills up as the game is won: the show runs as ever, then one box
// says why the record is missing; the file is as it was.
TEST_F(ScoreFaultTest, A_win_on_a_full_disk_is_told_once_its_colour_show_is_over) {
    StartGameWindow();
    // The layer is installed before StartTable1, so the write at the win goes through it.
    form->Game.SetScoreFileIo(io);
    io.Budget = 17;
    StartTable1();
    Solve();
    // Stderr is captured around the win so the "score not saved" line can be checked instead of
    // being printed.
    testing::internal::CaptureStderr();
    hb->Advance(100);  // the win
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("score not saved"), std::string::npos) << said;
    EXPECT_FALSE(form->Game.Running());
    // The show is still on 8.5 s after the solve, with ticks left and no box yet; one more 100 ms
    // step ends it, and only then is the box asked.
    hb->Advance(84 * 100);
    EXPECT_TRUE(hb->MessageBoxesAsked.empty()) << "the box waits for the show";
    EXPECT_GT(form->Game.FinaleTicks(), 0);
    hb->Advance(100);
    EXPECT_EQ(form->Game.FinaleTicks(), 0);
    ASSERT_EQ(hb->MessageBoxesAsked.size(), 1u);
    ExpectRecordBox(hb->MessageBoxesAsked[0], "the disk is full");
    EXPECT_EQ(ScoreFile(), kEarlier);
    // Three more seconds bring no second box and no change to the file.
    hb->Advance(3000);
    EXPECT_EQ(hb->MessageBoxesAsked.size(), 1u);
    EXPECT_EQ(ScoreFile(), kEarlier);
}

// NEW GAME or Escape in the middle of the show cut it short: the box comes
// at once, before the panel opens or the window goes.
TEST_F(ScoreFaultTest, A_win_on_a_full_disk_is_told_when_its_show_is_cut_short) {
    for (bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Escape" : "NEW GAME");
        // The fixture lives across both passes, so the box list is emptied at the start of each
        // one.
        hb->MessageBoxesAsked.clear();
        StartGameWindow();
        // Declared inside the loop, this layer outlasts the form, because the form is deleted
        // first at the end of the pass.
        TFailingScoreIo full;
        full.Budget = 0;
        form->Game.SetScoreFileIo(full);
        StartTable1();
        Solve();
        testing::internal::CaptureStderr();
        // 3100 ms puts the game 3 s into the show; the stderr captured meanwhile is thrown away.
        hb->Advance(100 + 3000);
        testing::internal::GetCapturedStderr();
        ASSERT_GT(form->Game.FinaleTicks(), 0);
        EXPECT_TRUE(hb->MessageBoxesAsked.empty());
        if (byEscape)
            hb->KeyHit(*form, VK_ESCAPE);
        else
            hb->ClickAt(*form, 716 + 100, 96 + 20);
        ASSERT_EQ(hb->MessageBoxesAsked.size(), 1u);
        ExpectRecordBox(hb->MessageBoxesAsked[0], "the disk is full");
        // Escape hides the window, while NEW GAME keeps it shown and opens the panel.
        EXPECT_EQ(form->Visible(), !byEscape);
        EXPECT_EQ(form->Panel1->Visible(), !byEscape);
        if (!byEscape) {
            hb->ClickAt(*form, 32 + 576 + 38, 16 + 616 + 16);  // OK: the next game
            // The next game's countdown plus nine seconds of play still bring no second box, so
            // the earlier game's loss is not reported again.
            hb->Advance(3500 + 9000);
            EXPECT_EQ(hb->MessageBoxesAsked.size(), 1u) << "told once";
        }
        EXPECT_EQ(ScoreFile(), kEarlier);
        delete form;
    }
}

// Leaving a game, by Escape or for a new one: the question, then the box.
struct TLeaving {
    // The case's name, used both for printing and as the test name's suffix.
    const char* what;
    bool byEscape;
    // Sets the fault on the layer before it is installed; the comma at NewGame_disk_full makes one
    // expression set both fields.
    std::function<void(TFailingScoreIo&)> plant;
    // The words that must end the box text.
    const char* reason;
};
const TLeaving kLeavings[] = {
    {"Escape_file_not_writable", true, [](auto& io) { io.OpenError = EACCES; }, "the file cannot be written"},
    {"NewGame_disk_full", false, [](auto& io) { io.Budget = 3, io.Trickle = true; }, "the disk is full"},
    {"Escape_error_at_the_flush", true, [](auto& io) { io.SyncError = EIO; }, "the disk reported an error"},
};

// Lets googletest print a case by its name rather than by its bytes.
void PrintTo(const TLeaving& leaving, std::ostream* os) { *os << leaving.what; }

class GameLeftOnAFailingDiskTest : public ScoreFaultTest, public testing::WithParamInterface<TLeaving> {};

TEST_P(GameLeftOnAFailingDiskTest, Is_told_right_after_the_question) {
    StartGameWindow();
    GetParam().plant(io);
    form->Game.SetScoreFileIo(io);
    StartTable1();
    // One second of play, so there is a running game to store as abandoned.
    hb->Advance(1000);
    // The Yes answers the exit question. The question must come first in the list and the record
    // box second, which proves their order.
    hb->MessageBoxAnswers = {IDYES};
    testing::internal::CaptureStderr();
    if (GetParam().byEscape)
        hb->KeyHit(*form, VK_ESCAPE);
    else
        hb->ClickAt(*form, 716 + 100, 96 + 20);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(hb->MessageBoxesAsked.size(), 2u);
    EXPECT_EQ(hb->MessageBoxesAsked[0].Text, "Are You sure you want to exit the game?");
    ExpectRecordBox(hb->MessageBoxesAsked[1], GetParam().reason);
    EXPECT_EQ(form->Visible(), !GetParam().byEscape);
    EXPECT_EQ(form->Panel1->Visible(), !GetParam().byEscape);
    EXPECT_EQ(ScoreFile(), kEarlier);
}

// The generator takes the name from what, giving test names such as .../Escape_file_not_writable.
INSTANTIATE_TEST_SUITE_P(Ways, GameLeftOnAFailingDiskTest, testing::ValuesIn(kLeavings),
                         [](const auto& info) { return std::string(info.param.what); });

// The window waits for the player to read why the record was lost, however
// long that takes, and nothing starts behind the box meanwhile.
TEST_F(ScoreFaultTest, Leaving_waits_for_the_box_however_long_it_stays_up) {
    StartGameWindow();
    io.OpenError = EACCES;
    form->Game.SetScoreFileIo(io);
    StartTable1();
    hb->MessageBoxAnswers = {IDYES};
    // Boxes stay up until a key answers them, so ten seconds pass with the record box still
    // showing.
    hb->LeaveBoxesOpen = true;
    testing::internal::CaptureStderr();
    hb->KeyHit(*form, VK_ESCAPE);
    hb->Advance(10000);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(form->Game.Running());
    // A key sent to no form goes to the open box; only after this OK is the window hidden.
    hb->KeyHit(VK_RETURN);  // OK
    EXPECT_FALSE(form->Visible());
    ASSERT_EQ(hb->MessageBoxesAsked.size(), 2u);
    ExpectRecordBox(hb->MessageBoxesAsked[1], "the file cannot be written");
}

// The box names the file and the reason in the game's language; the table
// has every reason in both.
TEST_F(ScoreFaultTest, The_box_text_names_the_file_and_the_reason_in_either_language) {
    TScoreWriteResult full{TScoreFault::DiskFull, ENOSPC, "/home/ann/.local/share/quorvastel-sudoku/punteggi.txt"};
    EXPECT_EQ(TForm1::RecordNotStoredText(full, TLanguage::English),
              "The result of this game could not be saved in the file\n"
              "/home/ann/.local/share/quorvastel-sudoku/punteggi.txt\nbecause the disk is full.");
    EXPECT_EQ(TForm1::RecordNotStoredText(full, TLanguage::Italian),
              "Il risultato di questa partita non \xE8 stato salvato nel file\n"
              "/home/ann/.local/share/quorvastel-sudoku/punteggi.txt\nperch\xE9 il disco \xE8 pieno.");
    // A name in UTF-8 is shown in the texts' own code page.
    TScoreWriteResult folder{TScoreFault::FolderNotWritable, EACCES, "/home/jos\xC3\xA9/punteggi.txt"};
    // Only part of the text is searched for, so the checked path is the converted one, wherever it
    // falls in the sentence.
    EXPECT_NE(
        TForm1::RecordNotStoredText(folder).find("/home/jos\xE9/punteggi.txt\nbecause the folder cannot be written."),
        std::string::npos);
    // Without words of our own, the system's.
    TScoreWriteResult other{TScoreFault::Other, EMFILE, "punteggi.txt"};
    EXPECT_TRUE(TForm1::RecordNotStoredText(other).ends_with(std::string("because the system answered: ") +
                                                             std::strerror(EMFILE) + "."));
    // Each fault is paired with each language. The set must hold twice as many texts as there are
    // faults, so no two texts coincide; this relies on the fault values running without gaps from
    // DiskFull to Other.
    std::set<std::string> reasons;
    for (int f = static_cast<int>(TScoreFault::DiskFull); f <= static_cast<int>(TScoreFault::Other); ++f)
        for (TLanguage language : {TLanguage::English, TLanguage::Italian})
            reasons.insert(TForm1::RecordNotStoredText({static_cast<TScoreFault>(f), EMFILE, "x"}, language));
    EXPECT_EQ(reasons.size(),
              2u * (static_cast<int>(TScoreFault::Other) - static_cast<int>(TScoreFault::DiskFull) + 1));
}

// Logout or a lost display over a game on a full disk: nobody is there to
// read a box, so the record's loss goes to stderr alone, and the program ends.
class ScoreFaultAtSessionEndTest : public ScoreFaultTest, public testing::WithParamInterface<int> {};

TEST_P(ScoreFaultAtSessionEndTest, Keeps_to_stderr) {
    // The handlers must be in place before std::raise, or SIGTERM's default action would end the
    // test process.
    app->CatchSessionEndSignals();
    auto* splash = app->CreateForm<TFrmSplash>(SharedAssets());
    form = app->CreateForm<TForm1>(SharedAssets());
    // With the game form linked, the splash's tick opens it.
    splash->GameForm = form;
    form->Game.SetScoreFileIo(io);
    io.Budget = 0;
    hb->Time = {1, 1, 1, 1};
    testing::internal::CaptureStderr();
    ASSERT_TRUE(app->Start());
    // 4100 ms is past the splash's four seconds, so the game window is open.
    hb->Advance(4100);
    hb->ClickAt(*form, 716 + 100, 96 + 20);
    hb->ClickAt(*form, 32 + 576 + 38, 16 + 616 + 16);
    // The countdown, then two seconds of play, so a game is running when the session ends.
    hb->Advance(3500 + 2000);
    // A nonzero value raises that signal; 0 ends the session as the backend does when the display
    // goes away.
    if (GetParam())
        std::raise(GetParam());
    else
        app->EndSession();
    EXPECT_EQ(app->Run(), 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(hb->Stalled);
    EXPECT_TRUE(hb->MessageBoxesAsked.empty());
    EXPECT_NE(said.find("quorvastel: score not saved"), std::string::npos) << said;
    // The box's caption must not reach stderr; only the lowercase line prefixed with the program's
    // name does.
    EXPECT_EQ(said.find("Score not saved"), std::string::npos) << said;
    EXPECT_EQ(ScoreFile(), kEarlier);
}

INSTANTIATE_TEST_SUITE_P(SessionEnds, ScoreFaultAtSessionEndTest, testing::Values(SIGTERM, 0),
                         [](const auto& info) { return std::string(info.param ? "SIGTERM" : "display_gone"); });

// Whatever the settings file holds, the game takes what its panel could have
// made, writes a record of one well-formed line with it, and writes the
// cleaned values back at close.
TEST_F(ScoreFaultTest, Damaged_settings_values_are_cleaned_before_they_reach_a_record) {
    using TValue = std::variant<std::monostate, std::string, int>;  // missing, text, integer
    // The raw values to store, where std::monostate means the key is not written, and the values
    // the game is expected to make of them.
    struct Case {
        const char* what;
        TValue name, table, level;
        std::string cleanName;
        int cleanTable, cleanLevel;
    } cases[] = {
        {"line break, NUL and comma in the name", std::string("A\r\nB\0C,1,9", 10), std::string("007"),
         std::string("3"), "ABC19", 7, 3},
        {"long small letters, level too high", std::string(300, 'm'), std::string("abc"), std::string("9"),
         std::string(12, 'M'), 120, 1},
        {"integers where texts belong", 5, 42, 3, "", 120, 1},
        {"accented letters, negative level, eight-digit table", std::string("\xC9L\xC8NE"), std::string("99999999"),
         std::string("-1"), "LNE", 120, 1},
        {"everything missing", {}, {}, {}, "", 120, 1},
        {"empty texts", std::string(), std::string(), std::string(), "", 120, 1},
        {"the extremes kept", std::string("ok 9"), std::string("0"), std::string("0"), "OK 9", 0, 0},
        {"the other extremes kept", std::string("Z"), std::string("9999999"), std::string("5"), "Z", 9999999, 5},
    };
    hb->Time = {2, 3, 4, 5};  // a new table: 2 × 3 × 4 × 5
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are removed so that each case starts with no records and no settings.
        std::filesystem::remove(dir / "punteggi.txt");
        std::filesystem::remove(dir / "config" / "quorvastel" / "settings");
        {
            TSettingsStore store;
            ASSERT_TRUE(store.OpenKey("Software\\Quorvastel\\Sudoku", true));
            const std::pair<const char*, const TValue*> values[] = {
                {"Giocatore", &c.name}, {"Tabella", &c.table}, {"Livello", &c.level}};
            // A std::monostate matches neither get_if, so that key stays unwritten.
            for (auto [name, value] : values) {
                if (auto* text = std::get_if<std::string>(value)) store.WriteString(name, *text);
                if (auto* number = std::get_if<int>(value)) store.WriteInteger(name, *number);
            }
            // This value keeps the key present when all three values are missing, as in
            // "everything missing".
            store.WriteString("Probe", "keeps the key");
            ASSERT_TRUE(store.CloseKey());
        }
        StartGameWindow();
        EXPECT_EQ(form->Game.PlayerName(), c.cleanName);
        EXPECT_EQ(form->Game.TableNumber(), c.cleanTable);
        EXPECT_EQ(form->Game.Level(), c.cleanLevel);

        // With the game marked running, Escape answered Yes stores it as abandoned, which yields a
        // record without any play.
        form->Game.SetRunning(true);
        hb->MessageBoxAnswers = {IDYES};
        hb->KeyHit(*form, VK_ESCAPE);
        const std::string record = ScoreFile();
        EXPECT_EQ(record, FormatScoreRecord({c.cleanName, TGameOutcome::Abandoned, c.cleanLevel, c.cleanTable, 0, 3}));
        // Forty bytes: the 12-character name, then ",1" twice, ",0000007", ",00:01:00:00" and
        // ",3", which make 38, then "\r\n".
        ASSERT_EQ(record.size(), 40u);
        EXPECT_EQ(record.find_first_of(std::string("\r\n\0", 3)), 38u) << "one line";
        // All 38 bytes before the line end must be printable ASCII.
        for (char ch : record.substr(0, 38)) EXPECT_TRUE(ch >= ' ' && ch <= '~') << int(ch);

        TSettingsStore store;
        ASSERT_TRUE(store.OpenKey("Software\\Quorvastel\\Sudoku", false));
        EXPECT_EQ(store.ReadString("Giocatore"), c.cleanName);
        // The table is read back zero-padded to six digits, so 7 comes back as "000007"; 9999999
        // has seven digits and comes back unchanged.
        char table[16];
        std::snprintf(table, sizeof table, "%06d", c.cleanTable);
        EXPECT_EQ(store.ReadString("Tabella"), table);
        EXPECT_EQ(store.ReadString("Livello"), std::to_string(c.cleanLevel));
        delete form;
    }
}

// An editor's byte-order mark before the first record: the list still shows it.
TEST_F(ScoreFaultTest, A_byte_order_mark_hides_no_record_from_the_list) {
    // The byte-order mark goes straight before the existing record.
    std::ofstream(dir / "punteggi.txt", std::ios::binary) << "\xEF\xBB\xBF" << kEarlier;
    StartGameWindow();
    // The record's level is 1, so the level-1 list is the one that should show it.
    form->Game.SetLevel(1);
    form->ShowHighScores();
    ASSERT_EQ(form->ScrollingList1->Credits().size(), 20u);
    // The first entry must begin with a colour tag followed directly by the name, so the mark
    // cannot have stuck to the name.
    EXPECT_EQ(form->ScrollingList1->Credits()[0].rfind("&c255,255,0;ANNA", 0), 0u)
        << form->ScrollingList1->Credits()[0];
    EXPECT_TRUE(form->ScrollingList1->Credits()[0].ends_with("00:01:00:00"));
}
