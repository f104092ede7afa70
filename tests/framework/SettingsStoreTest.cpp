// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "framework/SettingsStore.h"
#include "support/ClosedStdin.h"
#include "support/Environment.h"

namespace qv {
namespace {

using test::GetEnv;
using test::RestoreEnv;

namespace fs = std::filesystem;
using namespace std::string_literals;

const std::string kSudoku = "Software\\Quorvastel\\Sudoku";

// Runs action and returns the kind of the ESettingsError it threw, or nullopt if it returned
// normally. Any other exception passes through to the test.
std::optional<TSettingsErrorKind> ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ESettingsError& e) {
        return e.Kind();
    }
    return std::nullopt;
}

// Caps the size of files this process writes while it lives; writes past
// the cap fail with EFBIG instead of raising SIGXFSZ.
class TFileSizeLimit {
public:
    // Saves the current limit and the old SIGXFSZ handler before changing either, so the
    // destructor can put both back. Only rlim_cur is lowered while rlim_max stays as saved, which
    // lets the destructor raise the soft limit again.
    explicit TFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &FSaved);
        FSavedHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FSaved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Copies are deleted so the saved limit and handler are restored exactly once, by the one
    // object that saved them.
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &FSaved);
        signal(SIGXFSZ, FSavedHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit FSaved{};
    sighandler_t FSavedHandler = SIG_DFL;
};

// Every test gets its own config home in a fresh temporary directory.
class SettingsStoreTest : public ::testing::Test {
protected:
    // mkdtemp replaces the XXXXXX in place and creates the directory, so pattern holds the real
    // name afterwards. setenv with 1 overwrites any existing XDG_CONFIG_HOME, which puts the
    // store's file below this fresh directory.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qv-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        FRoot = pattern;
        setenv("XDG_CONFIG_HOME", FRoot.c_str(), 1);
    }
    // The environment is restored first. owner_all is then set on the settings directory so that
    // its contents can be removed even if a test changed its permissions. Errors go to ec and are
    // ignored, e.g. when no test created the directory.
    void TearDown() override {
        RestoreEnv("XDG_CONFIG_HOME", FSavedXdg);
        RestoreEnv("HOME", FSavedHome);
        std::error_code ec;
        fs::permissions(Dir(), fs::perms::owner_all, ec);
        fs::remove_all(FRoot, ec);
    }

    // Dir and File give the location FilePath is expected to report while XDG_CONFIG_HOME is set,
    // matching the "/x/conf/quorvastel/settings" case further down.
    fs::path Dir() const { return fs::path(FRoot) / "quorvastel"; }
    fs::path File() const { return Dir() / "settings"; }

    // Writes content verbatim, including NUL bytes, since the whole std::string goes to a binary
    // stream. The directory is created first because the file cannot be opened without it.
    void WriteRaw(const std::string& content) const {
        fs::create_directories(Dir());
        std::ofstream(File(), std::ios::binary) << content;
    }
    std::string ReadRaw() const {
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Lists leftover files whose names begin with "settings.tmp.". A missing directory sets ec,
    // and the list comes back empty.
    std::vector<std::string> TempFiles() const {
        std::vector<std::string> found;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(Dir(), ec))
            if (e.path().filename().string().rfind("settings.tmp.", 0) == 0) found.push_back(e.path().string());
        return found;
    }

    std::string FRoot;
    // Default member initializers run when the fixture is constructed, before SetUp overwrites
    // XDG_CONFIG_HOME, so these hold the outside values that TearDown restores.
    std::optional<std::string> FSavedXdg = GetEnv("XDG_CONFIG_HOME");
    std::optional<std::string> FSavedHome = GetEnv("HOME");
};

// Every byte from 0x80 to 0xFF once, 128 in all, none of them ASCII.
std::string AllHighBytes() {
    std::string s;
    for (int c = 0x80; c <= 0xFF; ++c) s += static_cast<char>(c);
    return s;
}

TEST_F(SettingsStoreTest, Values_survive_close_and_reopen_byte_for_byte) {
    // Covers separators, backslashes, both line ends, control bytes (the s suffix keeps the
    // leading NUL in "Controlli"), empty text, a long value ending in a high byte, and names
    // shaped like headers or comments.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"Giocatore", "MARIO"},
        {"Alto", AllHighBytes()},
        {"Segni", "a=b;c[d]e\\x41\\"},
        {"Righe", "uno\ndue\r\ntre\n"},
        {"Controlli", "\0\x01\t\x1F\x7F fine"s},
        {"Vuoto", ""},
        {"Lungo", std::string(300, 'Z') + "\xE8"},
        {"[Nome=strano];#\xE8", "valore"},
        {";Nota", "non un commento"},  // names that would start a comment line
        {"#Nota", "nemmeno"},
        {"Cartella", "~/giochi"},
    };
    // INT_MIN and INT_MAX check that both ends of int survive the text form.
    const std::vector<std::pair<std::string, int>> numbers = {
        {"Zero", 0}, {"Livello", 3}, {"Meno", -1}, {"Minimo", INT_MIN}, {"Massimo", INT_MAX}};
    {
        TSettingsStore writer;
        ASSERT_TRUE(writer.OpenKey(kSudoku, true));
        for (const auto& [name, text] : texts) writer.WriteString(name, text);
        for (const auto& [name, number] : numbers) writer.WriteInteger(name, number);
        ASSERT_TRUE(writer.CloseKey());
    }
    // FilePath must name the file under this fixture's XDG_CONFIG_HOME.
    EXPECT_EQ(TSettingsStore::FilePath(), File().string());
    // The file stays plain printable text whatever the values hold.
    for (unsigned char c : ReadRaw()) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
    // and printable text is written as it is, for a person to read.
    EXPECT_NE(ReadRaw().find("Cartella=s:~/giochi\n"), std::string::npos) << ReadRaw();

    TSettingsStore reader;
    // A signal that interrupted an earlier call left errno at EINTR: the
    // file is still read once, to its end.
    errno = EINTR;
    ASSERT_TRUE(reader.OpenKey(kSudoku, false));
    for (const auto& [name, text] : texts) {
        EXPECT_TRUE(reader.ValueExists(name)) << name;
        EXPECT_EQ(reader.ReadString(name), text) << name;
    }
    for (const auto& [name, number] : numbers) EXPECT_EQ(reader.ReadInteger(name), number) << name;

    // A store that goes with its key still open writes its changes, as a
    // close would.
    {
        TSettingsStore writer;
        ASSERT_TRUE(writer.OpenKey(kSudoku, false));
        writer.WriteString("Giocatore", "LUIGI");
    }
    TSettingsStore later;
    ASSERT_TRUE(later.OpenKey(kSudoku, false));
    EXPECT_EQ(later.ReadString("Giocatore"), "LUIGI");
}

TEST_F(SettingsStoreTest, Keys_and_names_ignore_case_but_keep_the_first_spelling) {
    TSettingsStore store;
    ASSERT_TRUE(store.OpenKey(kSudoku, true));
    store.WriteString("Giocatore", "Mario");
    ASSERT_TRUE(store.CloseKey());

    // Leading, doubled and trailing backslashes plus different letter case must all reach the key
    // created above.
    ASSERT_TRUE(store.OpenKey("\\software\\QUORVASTEL\\\\sudoku\\", false));
    EXPECT_EQ(store.ReadString("GIOCATORE"), "Mario");
    // Writing "AZ" and reading "az" and "aZ" checks that case folding covers both ends of the
    // alphabet.
    store.WriteString("AZ", "both ends of the alphabet");
    EXPECT_EQ(store.ReadString("az"), "both ends of the alphabet");
    EXPECT_EQ(store.ReadString("aZ"), "both ends of the alphabet");
    store.WriteString("giocatore", "luigi");
    ASSERT_TRUE(store.CloseKey());

    // The header keeps the spelling used when the key was created, and the value written as
    // "giocatore" is stored under the first spelling "Giocatore". No lower-case name appears
    // anywhere in the file.
    const std::string raw = ReadRaw();
    EXPECT_NE(raw.find("[Software\\Quorvastel\\Sudoku]"), std::string::npos) << raw;
    EXPECT_NE(raw.find("Giocatore=s:luigi"), std::string::npos) << raw;
    EXPECT_EQ(raw.find("giocatore"), std::string::npos) << raw;
}

TEST_F(SettingsStoreTest, A_missing_key_opens_only_when_created) {
    TSettingsStore store;
    EXPECT_FALSE(store.OpenKey(kSudoku, false));
    EXPECT_FALSE(store.HasOpenKey());
    EXPECT_FALSE(store.KeyExists(kSudoku));
    EXPECT_FALSE(fs::exists(File()));  // looking must not create anything

    // Empty, separators only, a newline, a byte of 0x80 or above, 0x1F and 0x7F must each be
    // refused, even when creation is asked.
    for (const std::string& bad :
         {""s, "\\\\"s, "Software\\Rotto\n"s, "Software\\\xE8"s, "Software\\\x1F"s, "Software\\\x7F"s})
        EXPECT_FALSE(store.OpenKey(bad, true)) << bad;
    // The space (0x20) and the tilde (0x7E) are the two ends of the accepted byte range.
    EXPECT_TRUE(store.OpenKey("Software\\ ~", true)) << "from the space to the tilde";
    store.CloseKey();
    // A name holds up to 255 bytes and a whole path up to 4096.
    auto pathOf = [](std::size_t bytes) {
        std::string path = "Software";
        while (path.size() + 1 + 255 < bytes) path += "\\" + std::string(255, 'k');
        return path + "\\" + std::string(bytes - path.size() - 1, 'k');
    };
    EXPECT_TRUE(store.OpenKey("Software\\" + std::string(255, 'k'), true));
    EXPECT_FALSE(store.OpenKey("Software\\" + std::string(256, 'k'), true));
    EXPECT_TRUE(store.OpenKey(pathOf(4096), true));
    EXPECT_FALSE(store.OpenKey(pathOf(4097), true));
    store.CloseKey();
    // Deleting the file lets the next part check that creating a key writes nothing until the
    // close.
    std::filesystem::remove(File());

    // Creating an empty key is a change of its own, and makes its parents exist.
    ASSERT_TRUE(store.OpenKey(kSudoku, true));
    EXPECT_TRUE(store.KeyExists(kSudoku)) << "the open key's changes count before they are written";
    EXPECT_FALSE(fs::exists(File()));
    ASSERT_TRUE(store.CloseKey());
    EXPECT_FALSE(store.HasOpenKey()) << "closed means closed";
    TSettingsStore other;
    EXPECT_TRUE(other.KeyExists(kSudoku));
    EXPECT_TRUE(other.KeyExists("Software\\Quorvastel"));
    // A name prefix is not a parent key, and a child that was never created does not exist.
    EXPECT_FALSE(other.KeyExists("Software\\Quorv"));
    EXPECT_FALSE(other.KeyExists(kSudoku + "\\Altro"));
    ASSERT_TRUE(other.OpenKey("Software\\Quorvastel", false));
    // The parent key exists though it holds no values. A missing value reads as an empty string
    // rather than throwing.
    EXPECT_EQ(other.ReadString("Giocatore"), "");
}

TEST_F(SettingsStoreTest, A_wrong_type_is_its_own_error_and_TryRead_gives_nothing) {
    TSettingsStore store;
    // Reads and writes throw NoKeyOpen while no key is open.
    EXPECT_EQ(ErrorOf([&] { store.ReadString("Giocatore"); }), TSettingsErrorKind::NoKeyOpen);
    EXPECT_EQ(ErrorOf([&] { store.WriteInteger("Livello", 1); }), TSettingsErrorKind::NoKeyOpen);

    ASSERT_TRUE(store.OpenKey(kSudoku, true));
    store.WriteString("Giocatore", "MARIO");
    store.WriteInteger("Livello", 3);
    ASSERT_TRUE(store.CloseKey());
    ASSERT_TRUE(store.OpenKey(kSudoku, false));

    EXPECT_EQ(ErrorOf([&] { store.ReadString("Livello"); }), TSettingsErrorKind::WrongType);
    EXPECT_EQ(ErrorOf([&] { store.ReadInteger("Giocatore"); }), TSettingsErrorKind::WrongType);
    // A missing name makes ReadInteger throw NotFound, yet ReadString returns "". The TryRead
    // forms turn both a wrong type and a missing name into nullopt.
    EXPECT_EQ(ErrorOf([&] { store.ReadInteger("Tabella"); }), TSettingsErrorKind::NotFound);
    EXPECT_EQ(store.ReadString("Tabella"), "");
    EXPECT_EQ(store.TryReadString("Livello"), std::nullopt);
    EXPECT_EQ(store.TryReadInteger("Giocatore"), std::nullopt);
    EXPECT_EQ(store.TryReadInteger("Tabella"), std::nullopt);
    EXPECT_EQ(store.TryReadInteger("Livello"), 3);
    EXPECT_EQ(store.TryReadString("Giocatore"), "MARIO");

    // A write of the other type replaces the value.
    store.WriteString("Livello", "3");
    EXPECT_EQ(store.ReadString("Livello"), "3");
    EXPECT_EQ(ErrorOf([&] { store.WriteString("Enorme", std::string(70000, 'x')); }), TSettingsErrorKind::TooLarge);

    // A line of exactly 64 KiB is the longest the store writes, and it reads back.
    const std::string longest((64u << 10) - "Enorme=s:"s.size(), 'x');
    store.WriteString("Enorme", longest);
    EXPECT_EQ(ErrorOf([&] { store.WriteString("Enorme", longest + 'x'); }), TSettingsErrorKind::TooLarge);
    ASSERT_TRUE(store.CloseKey());
    TSettingsStore reader;
    ASSERT_TRUE(reader.OpenKey(kSudoku, false));
    EXPECT_EQ(reader.ReadString("Enorme"), longest);
}

TEST_F(SettingsStoreTest, Writes_merge_with_what_others_closed_meanwhile) {
    TSettingsStore first, second, third;
    ASSERT_TRUE(first.OpenKey(kSudoku, true));
    first.WriteString("Giocatore", "MARIO");
    first.WriteString("Tabella", "000042");
    ASSERT_TRUE(first.CloseKey());

    // Both open the key before either closes; each keeps only its own changes.
    ASSERT_TRUE(first.OpenKey(kSudoku, false));
    ASSERT_TRUE(second.OpenKey(kSudoku, false));
    // third works in the parent key, so its value must land there and not in Sudoku.
    ASSERT_TRUE(third.OpenKey("Software\\Quorvastel", true));
    first.WriteInteger("Livello", 3);
    second.WriteString("Giocatore", "LUIGI");
    EXPECT_TRUE(second.DeleteValue("Tabella"));
    // In second's view the value is already gone, so the repeat delete returns false.
    EXPECT_FALSE(second.DeleteValue("Tabella"));
    third.WriteString("Form1_TOP", "10");
    // The closes run in the order first, third, second. second closes last yet first's Livello
    // survives, so a close applies only the names it changed, not its whole view of the key.
    ASSERT_TRUE(first.CloseKey());
    ASSERT_TRUE(third.CloseKey());
    ASSERT_TRUE(second.CloseKey());

    TSettingsStore reader;
    ASSERT_TRUE(reader.OpenKey(kSudoku, false));
    EXPECT_EQ(reader.ReadString("Giocatore"), "LUIGI");
    EXPECT_EQ(reader.ReadInteger("Livello"), 3);
    EXPECT_FALSE(reader.ValueExists("Tabella"));
    EXPECT_FALSE(reader.ValueExists("Form1_TOP"));  // keys do not share values
    ASSERT_TRUE(reader.OpenKey("Software\\Quorvastel", false));
    EXPECT_EQ(reader.ReadString("Form1_TOP"), "10");
}

TEST_F(SettingsStoreTest, Nothing_changed_leaves_the_file_untouched) {
    // A rewrite would not keep this comment line, so finding the file unchanged shows it was never
    // written.
    const std::string original =
        "; kept as long as nobody rewrites the file\n[Software\\Quorvastel\\Sudoku]\nLivello=i:3\n";
    WriteRaw(original);
    {
        TSettingsStore store;
        ASSERT_TRUE(store.OpenKey(kSudoku, true));
        EXPECT_EQ(store.ReadInteger("Livello"), 3);
        // The same number under a different letter case counts as no change.
        store.WriteInteger("livello", 3);
        ASSERT_TRUE(store.CloseKey());
    }
    EXPECT_EQ(ReadRaw(), original);
}

struct TDamagedCase {
    // Content is the raw file. KeyExists is what an open without create must return. Kept lists
    // name and value pairs that must still read back. Lost lists names that must be absent.
    const char* Name;
    std::string Content;
    bool KeyExists;
    std::vector<std::pair<std::string, std::string>> Kept;
    std::vector<std::string> Lost;
};

// 2 MiB, with a value line running across the 1 MiB mark where reading stops.
std::string BigFile() {
    // The header and first value take 29 + 18 = 47 bytes, and each filler line takes 100. The
    // first loop stops at 47 + 10485 × 100 = 1048547, so the 212-byte Tagliato line runs to
    // 1048759, across 1048576.
    std::string s = "[Software\\Quorvastel\\Sudoku]\nGiocatore=s:MARIO\n";
    const std::string filler = "; " + std::string(97, '.') + "\n";
    while (s.size() < (1u << 20) - 100) s += filler;
    s += "Tagliato=s:" + std::string(200, 'x') + "\n";
    while (s.size() < (2u << 20)) s += filler;
    return s + "Ultimo=s:fine\n";
}

TEST_F(SettingsStoreTest, Damaged_files_read_as_missing_values_and_can_be_rewritten) {
    const std::string header = "[Software\\Quorvastel\\Sudoku]\n";
    // In the garbage case, lines before the header are lost. Under the header, a high byte and a
    // tab inside a value are kept. Lost are a name or value holding 0x1F or NUL, type q, text
    // after a number, a number past int, a missing colon or type, and comment lines. In bad
    // escapes, lower-case hex reads "mario", while \q, \x4G and a \x4 cut at the end of the file
    // lose the whole value.
    const std::vector<TDamagedCase> cases = {
        {"garbage",
         "\0\xFF\xFE\x01garbage\x80\n=s:\n\x89PNG\r\n"s + header +
             "Giocatore=s:MARIO\n\x01\x02=s:x\nA\0b=s:c\nTabella\nLivello=q:3\nNumero=i:12a\nCorto=s\nVuoto=\n; "
             "Nota=s:no\n# Altro=s:no\n"
             "Grande=i:99999999999\nZ=s:\xE8ok\nTab=s:a\tb c\nUnit=s:a\x1F"
             "b\n"s,
         true,
         {{"Giocatore", "MARIO"}, {"Z", "\xE8ok"}, {"Tab", "a\tb c"}},
         {"Tabella", "Livello", "Numero", "Grande", "\x01\x02"s, "A\0b"s, "Unit", "Corto", "Vuoto", "; Nota",
          "# Altro"}},
        {"bad escapes",
         header + "Giocatore=s:MA\\q\nTabella=s:\\x4G\nLivello=s:ok\nPiccole=s:\\x6d\\x61ri\\x6f\nCoda=s:MA\\x4",
         true,
         {{"Livello", "ok"}, {"Piccole", "mario"}},
         {"Giocatore", "Tabella", "Coda"}},
        {"lines before and under a bad header",
         "Giocatore=s:orfano\n" + header + "Livello=s:1\n[Software\\Rotto\x01]\nTabella=s:x\n[Software\n",
         true,
         {{"Livello", "1"}},
         {"Giocatore", "Tabella"}},
        {"overlong line",
         header + "Enorme=s:" + std::string(70000, 'x') + "\nGiocatore=s:MARIO\r\n",
         true,
         {{"Giocatore", "MARIO"}},
         {"Enorme"}},
        {"raw high bytes too long to write back escaped",
         header + "Largo=s:" + std::string(20000, '\xFF') + "\nGiocatore=s:MARIO\n",
         true,
         {{"Giocatore", "MARIO"}},
         {"Largo"}},
        {"empty file", "", false, {}, {"Giocatore"}},
        {"only a header", "[Software\\Quorvastel\\Sudoku]", true, {}, {"Giocatore"}},
        {"file over the size cap", BigFile(), true, {{"Giocatore", "MARIO"}}, {"Tagliato", "Ultimo"}},
    };
    // The 20000 raw 0xFF bytes would take 4 bytes each once escaped, 80000 in all, past the
    // 65536-byte line, so that value is dropped. The 70000-byte line is dropped too, while the
    // CRLF line after it still reads.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteRaw(c.Content);
        TSettingsStore store;
        // An empty file has no header, so the key is missing. A header with no final newline still
        // counts.
        ASSERT_EQ(store.OpenKey(kSudoku, false), c.KeyExists);
        ASSERT_TRUE(store.OpenKey(kSudoku, true));
        for (const auto& [name, text] : c.Kept) EXPECT_EQ(store.ReadString(name), text) << name;
        for (const auto& name : c.Lost) EXPECT_FALSE(store.ValueExists(name)) << name;

        // Writing over the damage keeps the good values and makes a clean file.
        store.WriteString("Nuovo", "si");
        ASSERT_TRUE(store.CloseKey());
        ASSERT_TRUE(store.OpenKey(kSudoku, false));
        EXPECT_EQ(store.ReadString("Nuovo"), "si");
        for (const auto& [name, text] : c.Kept) EXPECT_EQ(store.ReadString(name), text) << name;
        store.CloseKey();
        // A close that rewrote a damaged file must leave no settings.tmp. file behind.
        EXPECT_TRUE(TempFiles().empty());
    }
}

// A file is written only as large as it can be read back whole: a
// megabyte exactly, not a byte more.
TEST_F(SettingsStoreTest, Values_fill_the_file_up_to_its_cap_and_no_further) {
    const std::size_t cap = std::size_t(1) << 20;
    TSettingsStore store;
    ASSERT_TRUE(store.OpenKey(kSudoku, true));
    // The header line "[Software\\Quorvastel\\Sudoku]\n" takes 29 bytes of the cap.
    std::size_t size = ("[" + kSudoku + "]\n").size();
    std::string last;
    std::size_t lastText = 0;
    // Each value is 60000 bytes, under the 64 KiB line limit, until less room remains. The last
    // value then takes cap - size - line, so its line ends exactly at 1048576 and the loop stops
    // with size equal to cap.
    for (int i = 0; size < cap; ++i) {
        last = "V" + std::to_string(100 + i);
        const std::size_t line = last.size() + 4;  // "=s:" and the line end
        lastText = std::min<std::size_t>(60000, cap - size - line);
        store.WriteString(last, std::string(lastText, 'x'));
        size += line + lastText;
    }
    ASSERT_TRUE(store.CloseKey());
    EXPECT_EQ(fs::file_size(File()), cap);
    ASSERT_TRUE(store.OpenKey(kSudoku, false));
    EXPECT_EQ(store.ReadString("V100"), std::string(60000, 'x'));
    EXPECT_EQ(store.ReadString(last), std::string(lastText, 'x')) << "the last line, ending at the cap";
    // One more byte on V100 would put the file one byte past the cap, so the close fails and the
    // file keeps its old size.
    store.WriteString("V100", std::string(60001, 'x'));
    EXPECT_FALSE(store.CloseKey());
    EXPECT_EQ(fs::file_size(File()), cap);
}

TEST_F(SettingsStoreTest, A_directory_in_place_of_the_file_reads_empty_and_refuses_writes) {
    // With a directory at the file's path, opening without create finds nothing, while creating
    // still succeeds in memory.
    fs::create_directories(File());
    TSettingsStore store;
    EXPECT_FALSE(store.OpenKey(kSudoku, false));
    ASSERT_TRUE(store.OpenKey(kSudoku, true));
    store.WriteString("Giocatore", "MARIO");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.ReadString("Giocatore"), "MARIO");  // still pending for a later try
    EXPECT_FALSE(store.CloseKey());
    // The failed writes leave the directory in place and no temporary file beside it.
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_TRUE(TempFiles().empty());
}

// A file size limit stops the write half-way, and unlike directory
// permissions it binds root too, so this path runs wherever the suite does.
TEST_F(SettingsStoreTest, A_failed_write_keeps_the_old_file_and_leaves_no_temp_file) {
    TSettingsStore store;
    ASSERT_TRUE(store.OpenKey(kSudoku, true));
    store.WriteString("Giocatore", "MARIO");
    ASSERT_TRUE(store.CloseKey());
    const std::string before = ReadRaw();

    ASSERT_TRUE(store.OpenKey(kSudoku, false));
    store.WriteString("Giocatore", std::string(4096, 'L'));
    bool closed = true;
    {
        // The new content is over 4096 bytes, but the cap is only 16 bytes above the old file's
        // size, so the write stops part-way. The limit's scope ends before ReadRaw and TearDown
        // run.
        TFileSizeLimit limit(before.size() + 16);
        closed = store.CloseKey();
    }
    EXPECT_FALSE(closed);
    EXPECT_EQ(ReadRaw(), before);
    EXPECT_TRUE(TempFiles().empty());
}

// A program started with its standard input closed gets descriptor 0 for
// the first file it opens: files opened as 0 are read and written like any,
// and closed again.
TEST_F(SettingsStoreTest, Writes_succeed_with_standard_input_closed) {
    bool closed = false;
    std::string read;
    EXPECT_TRUE(test::WithStdinClosed([&] {
        {
            TSettingsStore store;
            if (store.OpenKey(kSudoku, true)) {
                store.WriteString("Giocatore", "MARIO");
                closed = store.CloseKey();
            }
            if (store.OpenKey(kSudoku, false)) read = store.ReadString("Giocatore");
        }
    }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(read, "MARIO");
    EXPECT_NE(ReadRaw().find("Giocatore=s:MARIO"), std::string::npos);
}

TEST_F(SettingsStoreTest, The_file_location_follows_the_environment) {
    struct TCase {
        const char* Xdg;
        const char* Home;
        std::string Expected;
    };
    // XDG_CONFIG_HOME is used only when it is set, non-empty and absolute; otherwise the file goes
    // under HOME/.config. With neither variable set, FilePath is empty.
    const std::vector<TCase> cases = {
        {"/x/conf", "/h", "/x/conf/quorvastel/settings"},
        {"", "/h", "/h/.config/quorvastel/settings"},
        {"relative/conf", "/h", "/h/.config/quorvastel/settings"},
        {nullptr, "/h", "/h/.config/quorvastel/settings"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        RestoreEnv("XDG_CONFIG_HOME", c.Xdg ? std::optional<std::string>(c.Xdg) : std::nullopt);
        RestoreEnv("HOME", c.Home ? std::optional<std::string>(c.Home) : std::nullopt);
        EXPECT_EQ(TSettingsStore::FilePath(), c.Expected) << (c.Xdg ? c.Xdg : "(unset)");
    }
    // With nowhere to keep them, keys neither exist nor get created.
    TSettingsStore store;
    EXPECT_FALSE(store.OpenKey(kSudoku, true));
    EXPECT_FALSE(store.KeyExists(kSudoku));
}

}  // namespace
}  // namespace qv
