// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/KelLib.h"
#include "components/KelLibInfoPropertyDialog.h"
#include "framework/Application.h"
#include "framework/Button.h"
#include "framework/Label.h"
#include "framework/Memo.h"
#include "framework/backend/headless/HeadlessBackend.h"
#include "support/ClosedStdin.h"
#include "support/Environment.h"
#include "support/FileBytes.h"
#include "support/ScratchDir.h"

namespace qv {
namespace {

using namespace test;

// All eleven entries in the order the catalogue lists their names; the tests loop over it to check
// every listing and to confirm that only three entries carry help.
const TFunzione kAll[] = {TFunzione::Rtrim,           TFunzione::Ltrim,
                          TFunzione::Substr,          TFunzione::Mettispazi,
                          TFunzione::NumToStr,        TFunzione::StrToNum,
                          TFunzione::CreaDirMultipla, TFunzione::CopiaFile,
                          TFunzione::TrayWindow,      TFunzione::CambiaRisoluzione,
                          TFunzione::LetturaDaFile};

// Appends end after every line, the last included, so {"a","b"} with "\r\n" gives "a\r\nb\r\n" and
// an empty vector gives "". The expected file bytes are built this way, so the exchange files must
// end with a line end too.
std::string Joined(const std::vector<std::string>& lines, const std::string& end) {
    std::string s;
    for (const auto& l : lines) s += l + end;
    return s;
}

// Every test gets its own cache folder.
class KelLibTest : public testing::Test {
protected:
    // Pointing XDG_CACHE_HOME at the scratch folder before any KelLib is built keeps the exchange
    // files out of the real cache. The member initialisers have already run, so savedCache holds
    // the value from before this overwrite.
    KelLibTest() { setenv("XDG_CACHE_HOME", cache.Path().string().c_str(), 1); }
    // Puts back both variables the tests change, so later tests see the environment as it was;
    // HOME is changed only by the exchange-folder test.
    ~KelLibTest() override {
        RestoreEnv("XDG_CACHE_HOME", savedCache);
        RestoreEnv("HOME", savedHome);
    }

    // The subfolder of the cache that holds both exchange files; SourceFile and HelpFile build
    // their paths from it.
    std::string Folder() const { return cache / "quorvastel"; }
    std::string SourceFile() const { return Folder() + "/KelLibreriaSorgente.txt"; }
    std::string HelpFile() const { return Folder() + "/KelLibreriaHelp.txt"; }

    // Read during member initialisation, before the constructor body replaces the variable, so the
    // destructor can restore it.
    std::optional<std::string> savedCache = GetEnv("XDG_CACHE_HOME");
    std::optional<std::string> savedHome = GetEnv("HOME");
    TScratchDir cache;
};

// A fresh catalogue sits on Ltrim with an empty listing. Selecting that same entry again creates
// neither file, and the list of eleven names survives both a switch of entry and a rebuild.
TEST_F(KelLibTest, Starts_at_Ltrim_with_the_eleven_names_and_writes_nothing) {
    KelLib lib(nullptr);
    EXPECT_EQ(lib.Funzione(), TFunzione::Ltrim);
    EXPECT_TRUE(lib.SorgenteFunzione().empty());
    const std::vector<std::string> names = {
        "Rtrim",           "Ltrim",     "Substr",     "Mettispazi",        "NumToStr",     "StrToNum",
        "CreaDirMultipla", "CopiaFile", "TrayWindow", "CambiaRisoluzione", "LetturaDaFile"};
    EXPECT_EQ(lib.ElencoFunzioni(), names);
    lib.SetFunzione(TFunzione::Ltrim);
    EXPECT_FALSE(Exists(SourceFile()));
    EXPECT_FALSE(Exists(HelpFile()));

    lib.SetFunzione(TFunzione::NumToStr);
    EXPECT_EQ(lib.ElencoFunzioni(), names);
    lib.AggiornaElencoFunzioni();
    EXPECT_EQ(lib.ElencoFunzioni(), names);
}

// For each entry, SetFunzione writes the listing and the help with CR LF line ends, and
// SorgenteFunzione then holds the listing. Every listing must have more than three lines.
TEST_F(KelLibTest, Each_entry_writes_its_listing_and_help_and_reads_the_listing_back) {
    KelLib lib(nullptr);
    for (TFunzione f : {TFunzione::Rtrim, TFunzione::Ltrim, TFunzione::Mettispazi, TFunzione::Substr,
                        TFunzione::CambiaRisoluzione, TFunzione::LetturaDaFile, TFunzione::NumToStr}) {
        SCOPED_TRACE(KelLib::NomeFunzione(f));
        lib.SetFunzione(f);
        EXPECT_EQ(lib.Funzione(), f);
        const std::vector<std::string> listing = KelLib::Listing(f);
        ASSERT_GT(listing.size(), 3u);
        EXPECT_EQ(lib.SorgenteFunzione(), listing);
        // The source file holds every listing line followed by CR LF, the last line included.
        EXPECT_EQ(ReadBytes(SourceFile()), Joined(listing, "\r\n"));
        EXPECT_EQ(ReadBytes(HelpFile()), Joined(KelLib::Help(f), "\r\n"));
    }
    // Mettispazi has no help: an empty help file.
    lib.SetFunzione(TFunzione::Mettispazi);
    EXPECT_EQ(ReadBytes(HelpFile()), "");
    // Rtrim then Ltrim writes both times.
    lib.SetFunzione(TFunzione::Rtrim);
    // The file is compared with Ltrim's listing, so a stale Rtrim listing left from the previous
    // call would fail here.
    lib.SetFunzione(TFunzione::Ltrim);
    EXPECT_EQ(ReadBytes(SourceFile()), Joined(KelLib::Listing(TFunzione::Ltrim), "\r\n"));

    // With standard input closed the files open as descriptor 0, and work.
    EXPECT_TRUE(WithStdinClosed([&] { lib.SetFunzione(TFunzione::Substr); }));
    // The call ran while descriptor 0 was free, and the listing still reads back, so opening a
    // file as descriptor 0 must not be treated as a failure.
    EXPECT_EQ(lib.SorgenteFunzione(), KelLib::Listing(TFunzione::Substr));
    EXPECT_EQ(ReadBytes(HelpFile()), Joined(KelLib::Help(TFunzione::Substr), "\r\n"));
}

// Reads the library source from the tree named by QV_SOURCE_DIR and matches each listing against
// it. Only Rtrim, Ltrim and Substr start with a separator line, and that line is not part of the
// method text.
TEST_F(KelLibTest, Listings_are_the_compiled_source_of_each_method) {
    const std::string source = ReadBytes(QV_SOURCE_DIR "/src/components/KelLibrary.cpp");
    ASSERT_FALSE(source.empty());
    // Two slashes and 75 dashes, 77 characters in all.
    const std::string separator = "//" + std::string(75, '-');
    for (TFunzione f : kAll) {
        const std::string name = KelLib::NomeFunzione(f);
        SCOPED_TRACE(name);
        std::vector<std::string> lines = KelLib::Listing(f);
        const bool separated = f == TFunzione::Rtrim || f == TFunzione::Ltrim || f == TFunzione::Substr;
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front() == separator, separated);
        // The separator is dropped so the remaining lines can be matched against the method text
        // alone.
        if (separated) lines.erase(lines.begin());
        // Every byte must be below 128, so listings are plain ASCII, while help texts may hold
        // Windows-1252 accented letters.
        for (const std::string& line : lines)
            for (unsigned char c : line) ASSERT_LT(c, 128) << "in " << line;
        // LetturaDaFile is checked only for the calls, the mode string and the buffer size it must
        // contain, not matched against the source file.
        if (f == TFunzione::LetturaDaFile) {
            const std::string text = Joined(lines, "\n");
            for (const char* part : {"fopen(", "\"rb\"", "[2560]", "Ltrim(", "Rtrim(", "fclose("})
                EXPECT_NE(text.find(part), std::string::npos) << part;
            continue;
        }
        // The whole method: its definition line to its closing brace, word
        // for word as in the file.
        EXPECT_NE(lines.front().find("KelLibrary::" + name + "("), std::string::npos);
        EXPECT_EQ(lines.back(), "}");
        // Searching with a leading newline anchors the first listing line at the start of a source
        // line, so the listing must be whole lines copied verbatim.
        EXPECT_NE(source.find("\n" + Joined(lines, "\n")), std::string::npos);
        // Counts every brace, including any inside strings or comments. A count of zero together
        // with a final "}" means the listing ends where the method ends.
        int depth = 0;
        for (const std::string& line : lines)
            for (char c : line) depth += c == '{' ? 1 : c == '}' ? -1 : 0;
        EXPECT_EQ(depth, 0);
    }
    // The overload that places the form, and the modulo operations as they are.
    EXPECT_NE(Joined(KelLib::Listing(TFunzione::CambiaRisoluzione), "\n").find("TForm* Form"), std::string::npos);
    KelLib lib(nullptr);
    lib.SetFunzione(TFunzione::NumToStr);
    // NumToStr keeps both modulo expressions: "% 3" is in the lines read back and "% 10" in the
    // written file.
    EXPECT_NE(Joined(lib.SorgenteFunzione(), "\n").find("% 3"), std::string::npos);
    EXPECT_NE(ReadBytes(SourceFile()).find("% 10"), std::string::npos);
}

// Checks the opening of the three documented help texts word for word: a description, "Parametri",
// one line per parameter and an empty line. Then "Esempio d'uso" follows, with an example using a
// 256-byte buffer and a KelLibrary1-> call.
TEST_F(KelLibTest, Help_texts_of_the_three_documented_entries) {
    struct Case {
        TFunzione Entry;
        std::vector<std::string> Head;  // description, "Parametri", parameter lines, ""
    } cases[] = {
        {TFunzione::Rtrim,
         {"Funzione che elimina dalla parte destra tutti i caratteri non stampabili ", "Parametri",
          "char origine[] : stringa dalla quale togliere tutti i caratteri non stampabili (inferiori al codice ascii "
          "32) dalla parte finale",
          ""}},
        {TFunzione::Ltrim,
         {"Funzione che elimina dalla parte sinistra tutti i caratteri non stampabili (minori del carattere ascii 32)",
          "Parametri",
          "char origine[] : stringa dalla quale togliere tutti i caratteri non stampabili (inferiori al codice ascii "
          "32) dalla parte iniziale",
          ""}},
        {TFunzione::Substr,
         {"Funzione che estrae una parte di stringa", "Parametri",
          "char origine[] : buffer di tipo char che contiene la stringa originale dalla quale verr\xE0 estratta la "
          "stringa richiesta",
          "char destinazione[] : buffer di tipo char che conterr\xE0 la stringa estratta",
          "int start : numero del carattere dal quale iniziare ad estrarre la stringa (parte da 1 e non 0).",
          "int lunghezza : numero di caratteri da estrarre (escluso lo zero finale che verr\xE0 aggiunto "
          "automaticamente.",
          ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KelLib::NomeFunzione(c.Entry));
        const std::vector<std::string> help = KelLib::Help(c.Entry);
        // More than two lines beyond Head are required, so the heading and some example text must
        // follow it.
        ASSERT_GT(help.size(), c.Head.size() + 2);
        EXPECT_EQ(std::vector<std::string>(help.begin(), help.begin() + static_cast<long>(c.Head.size())), c.Head);
        EXPECT_EQ(help[c.Head.size()], "Esempio d'uso");
        const std::string example = Joined(help, "\n");
        EXPECT_NE(example.find("char buffer[256];"), std::string::npos);
        EXPECT_NE(example.find("KelLibrary1->" + KelLib::NomeFunzione(c.Entry) + "("), std::string::npos);
    }
    // Every entry other than the three above has an empty help vector.
    for (TFunzione f : kAll) {
        if (f != TFunzione::Rtrim && f != TFunzione::Ltrim && f != TFunzione::Substr) {
            EXPECT_TRUE(KelLib::Help(f).empty()) << KelLib::NomeFunzione(f);
        }
    }
}

// While the catalogue lives, its folder must be mode 0700 and both files 0600; once it is
// destroyed, both files must be gone.
TEST_F(KelLibTest, Exchange_files_live_in_the_users_own_folder) {
    {
        KelLib lib(nullptr);
        lib.SetFunzione(TFunzione::Substr);
        struct stat st {};
        ASSERT_EQ(lstat(Folder().c_str(), &st), 0);
        // Only the permission bits are compared; the file-type bits of st_mode are masked off.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        for (const std::string& file : {SourceFile(), HelpFile()}) {
            ASSERT_EQ(lstat(file.c_str(), &st), 0) << file;
            EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
        }
    }
    // Gone with the component.
    EXPECT_FALSE(Exists(SourceFile()));
    EXPECT_FALSE(Exists(HelpFile()));

    // Without a usable XDG_CACHE_HOME, under the home folder; a loose folder
    // is made owner-only.
    for (const char* cacheValue : {static_cast<const char*>(nullptr), "relative/cache", ""}) {
        // Three cases fall back to HOME/.cache: the variable unset, a relative path, and an empty
        // value. Each must give the same path under the fake home.
        if (cacheValue)
            setenv("XDG_CACHE_HOME", cacheValue, 1);
        else
            unsetenv("XDG_CACHE_HOME");
        // HOME points into the scratch folder, so the fallback never touches the real home.
        setenv("HOME", (cache / "home").c_str(), 1);
        EXPECT_EQ(KelLib::SourceFilePath(), cache / "home/.cache/quorvastel/KelLibreriaSorgente.txt");
    }
    // A folder made beforehand with mode 0755; SetFunzione must still write into it and leave it
    // at 0700.
    std::filesystem::create_directories(cache / "home/.cache/quorvastel");
    chmod((cache / "home/.cache/quorvastel").c_str(), 0755);
    KelLib lib(nullptr);
    lib.SetFunzione(TFunzione::Rtrim);
    EXPECT_EQ(lib.SorgenteFunzione(), KelLib::Listing(TFunzione::Rtrim));
    struct stat st {};
    ASSERT_EQ(lstat((cache / "home/.cache/quorvastel").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Both exchange paths are symlinks to a file outside the folder. SetFunzione must refuse them,
// leaving the target's bytes intact and the listing empty.
TEST_F(KelLibTest, A_link_placed_at_an_exchange_file_or_folder_is_never_followed) {
    std::filesystem::create_directories(Folder());
    const std::string victim = cache / "victim";
    WriteBytes(victim, "keep me");
    ASSERT_EQ(symlink(victim.c_str(), SourceFile().c_str()), 0);
    ASSERT_EQ(symlink(victim.c_str(), HelpFile().c_str()), 0);
    {
        KelLib lib(nullptr);
        lib.SetFunzione(TFunzione::Rtrim);
        EXPECT_EQ(ReadBytes(victim), "keep me");
        // The listing could not be written: the list keeps what it had.
        EXPECT_TRUE(lib.SorgenteFunzione().empty());
    }

    // The folder itself a link to someone else's folder, holding files of the
    // exchange files' names: neither made owner-only, nor written into, nor
    // emptied when the catalogue goes.
    std::filesystem::remove_all(Folder());
    // Here the folder itself is a symlink to a 0755 folder that holds files with the exchange
    // names. The catalogue must not write them, must not remove them on destruction, and must not
    // change the folder's mode.
    const std::string victimFolder = cache / "victim-folder";
    std::filesystem::create_directories(victimFolder);
    chmod(victimFolder.c_str(), 0755);
    ASSERT_EQ(symlink(victimFolder.c_str(), Folder().c_str()), 0);
    WriteBytes(SourceFile(), "theirs");
    WriteBytes(HelpFile(), "theirs too");
    {
        KelLib lib(nullptr);
        lib.SetFunzione(TFunzione::Rtrim);
        EXPECT_TRUE(lib.SorgenteFunzione().empty());
    }
    EXPECT_EQ(ReadBytes(SourceFile()), "theirs");
    EXPECT_EQ(ReadBytes(HelpFile()), "theirs too");
    struct stat st {};
    // Checked on the real folder, which must still be 0755.
    ASSERT_EQ(stat(victimFolder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

// When the listing write fails, Funzione still moves to the new entry and the help file is still
// written, but SorgenteFunzione keeps the previous listing. Three failures are tried: a directory
// at the path, a size limit, and a FIFO.
TEST_F(KelLibTest, A_listing_that_cannot_be_written_leaves_the_list_as_it_was) {
    KelLib lib(nullptr);
    lib.SetFunzione(TFunzione::Rtrim);
    const std::vector<std::string> rtrim = lib.SorgenteFunzione();
    // A folder where the file should be.
    ASSERT_EQ(unlink(SourceFile().c_str()), 0);
    // A directory at the source path makes opening it for writing fail.
    ASSERT_EQ(mkdir(SourceFile().c_str(), 0700), 0);
    lib.SetFunzione(TFunzione::Substr);
    EXPECT_EQ(lib.Funzione(), TFunzione::Substr);
    EXPECT_EQ(lib.SorgenteFunzione(), rtrim);
    EXPECT_EQ(ReadBytes(HelpFile()), Joined(KelLib::Help(TFunzione::Substr), "\r\n"));
    // Removed so that the next write can reach the size limit instead.
    rmdir(SourceFile().c_str());

    // A file cut short, as on a full disk (here by a limit on file sizes):
    // what was written is no listing either.
    rlimit old{};
    // A soft limit of 64 bytes is below any listing with a separator, since that line alone is 77
    // characters, so the write is cut short.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 64;
    // Ignoring SIGXFSZ turns the over-limit write into an error return instead of killing the test
    // process; the old handler is restored afterwards.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    lib.SetFunzione(TFunzione::Ltrim);
    // The limit is lifted right after the one call, so gtest's own output is not cut.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(lib.Funzione(), TFunzione::Ltrim);
    // The truncated file is not read back as a listing.
    EXPECT_EQ(lib.SorgenteFunzione(), rtrim);

    // A pipe someone left at the file gets nothing written into it.
    ASSERT_EQ(unlink(SourceFile().c_str()), 0);
    // The reader is opened first and non-blocking, so an open for writing would not fail for want
    // of a reader. Reading zero bytes afterwards shows nothing was written.
    ASSERT_EQ(mkfifo(SourceFile().c_str(), 0600), 0);
    const int reader = open(SourceFile().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    lib.SetFunzione(TFunzione::Substr);
    EXPECT_EQ(lib.SorgenteFunzione(), rtrim);
    char byte = 0;
    EXPECT_EQ(read(reader, &byte, 1), 0);
    close(reader);
    unlink(SourceFile().c_str());
}

// ---- the information dialog ------------------------------------------------

class KelLibDialogTest : public KelLibTest {
protected:
    // Each dialog test gets a headless backend owned by the application; hb keeps a raw pointer to
    // drive keys, clicks, time and the clipboard.
    KelLibDialogTest() {
        auto backend = std::make_unique<THeadlessBackend>();
        hb = backend.get();
        app = std::make_unique<TApplication>(std::move(backend));
    }

    // Not owned; valid only while app lives.
    THeadlessBackend* hb = nullptr;
    std::unique_ptr<TApplication> app;
};

TEST_F(KelLibDialogTest, Lays_out_labels_memos_and_the_copy_button) {
    auto* dialog = app->CreateForm<TKelLibInfoPropertyDialog>();
    EXPECT_EQ(dialog->Name(), "KelLibInfoPropertyDialog");  // what a program finds it by
    EXPECT_EQ(dialog->Caption(), "Informazioni sulla funzione");
    EXPECT_EQ(dialog->Position(), TPosition::poScreenCenter);
    EXPECT_NE(dialog->BorderStyle(), TFormBorderStyle::bsNone);
    // The client area is 657 by 457; every child must fit inside it.
    EXPECT_EQ(dialog->ClientWidth(), 657);
    EXPECT_EQ(dialog->ClientHeight(), 457);
    struct Case {
        TControl* Control;
        const char* Name;
        TRect Place;
        const char* Caption;
    } cases[] = {
        {dialog->Label1, "Label1", Bounds(8, 8, 58, 13), "Descrizione:"},
        {dialog->Testo, "Testo", Bounds(8, 24, 641, 169), ""},
        {dialog->Label3, "Label3", Bounds(8, 200, 46, 13), "Sorgente:"},
        {dialog->Copia, "Copia", Bounds(120, 196, 75, 17), "Copia"},
        {dialog->Sorgente, "Sorgente", Bounds(8, 216, 641, 233), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NE(c.Control, nullptr);
        EXPECT_EQ(c.Control->Name(), c.Name);
        EXPECT_EQ(c.Control->Parent(), dialog);
        EXPECT_EQ(c.Control->Caption(), c.Caption);
        // Labels are checked loosely because they may widen to the caption's text width in the
        // current font. They must still end left of the Copia button.
        if (dynamic_cast<TLabel*>(c.Control)) {
            // A label grows to hold its caption in the font at hand.
            EXPECT_EQ(c.Control->Left(), c.Place.Left);
            EXPECT_EQ(c.Control->Top(), c.Place.Top);
            EXPECT_GE(c.Control->Width(), std::max(c.Place.Width(), c.Control->Font().TextWidth(c.Caption)));
            EXPECT_GE(c.Control->Height(), c.Place.Height());
            EXPECT_LE(c.Control->BoundsRect().Right, dialog->Copia->Left());
        } else {
            EXPECT_EQ(c.Control->BoundsRect(), c.Place);
        }
        // All five controls use MS Sans Serif at height -11.
        EXPECT_EQ(c.Control->Font().Name(), "MS Sans Serif");
        EXPECT_EQ(c.Control->Font().Height(), -11);
        EXPECT_LE(c.Control->BoundsRect().Right, dialog->ClientWidth());
        EXPECT_LE(c.Control->BoundsRect().Bottom, dialog->ClientHeight());
    }
    // Long help and source lines wrap; longer texts scroll with a bar.
    for (TMemo* memo : {dialog->Testo, dialog->Sorgente}) {
        EXPECT_TRUE(memo->WordWrap()) << memo->Name();
        EXPECT_EQ(memo->ScrollBars(), TScrollStyle::ssVertical) << memo->Name();
    }
    // Shown, it sits in the middle of the screen.
    int result = -1;
    // result stays -1 until the callback reports how the dialog closed.
    dialog->ShowModal([&](int r) { result = r; });
    hb->Flush();
    // Centred on a 1024 by 768 screen: (1024-657)/2 gives 183 and (768-457)/2 gives 155 by integer
    // division.
    EXPECT_EQ(dialog->Left(), (1024 - 657) / 2);
    EXPECT_EQ(dialog->Top(), (768 - 457) / 2);
    // Its own key handler hears the keys, Escape too, which then closes it.
    std::vector<int> heard;
    dialog->OnKeyDown = [&](TComponent*, int& key, TShiftState) { heard.push_back(key); };
    hb->KeyHit(*dialog, VK_F12);
    // F12 reaches the handler but leaves the dialog open.
    EXPECT_EQ(result, -1);
    hb->KeyHit(*dialog, VK_ESCAPE);
    EXPECT_EQ(result, mrCancel) << "Escape closes it";
    EXPECT_EQ(heard, (std::vector<int>{VK_F12, VK_ESCAPE}));
    delete dialog;
}

// The dialog reads both exchange files each time it is shown, so rewriting them changes what it
// shows. Copia puts the source memo on the clipboard as UTF-8 with LF line ends.
TEST_F(KelLibDialogTest, Shows_the_two_files_and_copies_the_whole_listing) {
    KelLib lib(nullptr);
    lib.SetFunzione(TFunzione::Substr);
    auto* dialog = app->CreateForm<TKelLibInfoPropertyDialog>();
    dialog->ShowModal();
    hb->Flush();
    EXPECT_EQ(dialog->Testo->Lines(), KelLib::Help(TFunzione::Substr));
    EXPECT_EQ(dialog->Sorgente->Lines(), KelLib::Listing(TFunzione::Substr));
    EXPECT_EQ(dialog->ActiveControl(), dialog->Sorgente) << "the listing takes the keys";
    // The point (150,204) lies inside the Copia button, which spans 120 to 195 across and 196 to
    // 212 down.
    hb->ClickAt(*dialog, 150, 204);
    // The listing, every line, in UTF-8 with LF line ends.
    EXPECT_EQ(hb->Clipboard, Joined(KelLib::Listing(TFunzione::Substr), "\n"));
    dialog->Close();
    hb->Flush();

    // What the files hold when it opens again, in Windows-1252.
    WriteBytes(SourceFile(), "perch\xE9\r\nriga due\r\n\r\nfine");
    WriteBytes(HelpFile(), "");
    dialog->ShowModal();
    hb->Flush();
    EXPECT_TRUE(dialog->Testo->Lines().empty());
    // The memo keeps the raw Windows-1252 byte and the empty line.
    EXPECT_EQ(dialog->Sorgente->Lines(), (std::vector<std::string>{"perch\xE9", "riga due", "", "fine"}));
    hb->Advance(1000);  // not the second half of a double click
    hb->ClickAt(*dialog, 150, 204);
    // The copy turns E9 into the UTF-8 pair C3 A9 and ends every line with LF, including the last,
    // which had none in the file.
    EXPECT_EQ(hb->Clipboard, "perch\xC3\xA9\nriga due\n\nfine\n");
    dialog->Close();
    hb->Flush();

    // Without standard input the files open as descriptor 0, and show.
    WriteBytes(HelpFile(), "aiuto");
    // The files are read while descriptor 0 is free, so a zero descriptor from open must still
    // count as success.
    EXPECT_TRUE(WithStdinClosed([&] {
        dialog->ShowModal();
        hb->Flush();
    }));
    EXPECT_EQ(dialog->Testo->Lines(), std::vector<std::string>{"aiuto"});
    EXPECT_EQ(dialog->Sorgente->Lines(), (std::vector<std::string>{"perch\xE9", "riga due", "", "fine"}));
    dialog->Close();
    hb->Flush();
    delete dialog;
}

// With both files deleted, showing again must not throw and must clear both memos rather than keep
// the earlier text.
TEST_F(KelLibDialogTest, Missing_files_show_empty_memos) {
    KelLib lib(nullptr);
    lib.SetFunzione(TFunzione::Rtrim);
    auto* dialog = app->CreateForm<TKelLibInfoPropertyDialog>();
    dialog->ShowModal();
    hb->Flush();
    EXPECT_FALSE(dialog->Sorgente->Lines().empty());
    dialog->Close();
    hb->Flush();
    unlink(SourceFile().c_str());
    unlink(HelpFile().c_str());
    EXPECT_NO_THROW(dialog->ShowModal());
    hb->Flush();
    EXPECT_TRUE(dialog->Testo->Lines().empty());
    EXPECT_TRUE(dialog->Sorgente->Lines().empty());
    dialog->Close();
    hb->Flush();
    delete dialog;
}

TEST_F(KelLibDialogTest, ShowInfo_opens_the_dialog_on_the_current_entry) {
    KelLib lib(nullptr);
    // CopiaFile comes first, so the switch to Ltrim is a real change of entry.
    lib.SetFunzione(TFunzione::CopiaFile);
    lib.SetFunzione(TFunzione::Ltrim);
    // Another catalogue wrote its own entry since.
    {
        // The other catalogue writes NumToStr's files and removes them when destroyed. The dialog
        // then shows Ltrim, so ShowInfo writes this catalogue's entry again before the dialog
        // reads the files.
        KelLib other(nullptr);
        other.SetFunzione(TFunzione::NumToStr);
    }
    bool shown = false;
    lib.ShowInfo();
    hb->Flush();
    auto* dialog = dynamic_cast<TKelLibInfoPropertyDialog*>(app->ActiveForm());
    ASSERT_NE(dialog, nullptr);
    // Set only after the dialog is found, because the ASSERT above returns early when it is
    // missing.
    shown = true;
    EXPECT_EQ(dialog->Testo->Lines(), KelLib::Help(TFunzione::Ltrim));
    EXPECT_EQ(dialog->Sorgente->Lines(), KelLib::Listing(TFunzione::Ltrim));
    hb->KeyHit(*dialog, VK_ESCAPE);
    EXPECT_TRUE(shown);
    EXPECT_EQ(app->ActiveForm(), nullptr) << "the dialog is gone";

    // With no screen to show it on, nothing waits for a person who is not there.
    hb->Display = false;
    lib.SetFunzione(TFunzione::Substr);
    lib.ShowInfo();
    hb->Flush();
    EXPECT_EQ(app->ActiveForm(), nullptr);
    EXPECT_EQ(ReadBytes(SourceFile()), Joined(KelLib::Listing(TFunzione::Substr), "\r\n"));
}

}  // namespace
}  // namespace qv
