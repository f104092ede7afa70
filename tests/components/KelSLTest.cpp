// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/KelSL.h"
#include "support/ClosedStdin.h"
#include "support/FileBytes.h"
#include "support/ScratchDir.h"

namespace qv {
namespace {

using namespace test;

using namespace std::string_literals;

// The 12-byte field that opens a tag's line.
std::string Field(const std::string& name10) { return "<" + name10 + ">"; }

// Each test gets a fresh scratch directory and a KelSL aimed at valori.txt inside it with the
// marker "SUDOKU". dir is declared before sl, so it already exists when the constructor body asks
// File() for a path, and sl is destroyed before dir.
class KelSLTest : public testing::Test {
protected:
    KelSLTest() {
        // Name and marker are set once here; tests that change them later with the setters affect
        // every later open in the same test.
        sl.SetNomeFile(File());
        sl.SetMarcatore("SUDOKU");
    }

    // The joined path converts to std::string implicitly, which holds on POSIX, where the native
    // path string is std::string.
    std::string File() const { return dir / "valori.txt"; }
    // A file of the marker and the given lines, each ended by CR LF.
    void WriteFile(const std::vector<std::string>& lines, const std::string& marker = "SUDOKU") {
        // The marker line comes first so that ApriLettura's marker check passes, and every line
        // ends in CR LF, as the component's own lines do.
        std::string bytes = marker + "\r\n";
        for (const auto& l : lines) bytes += l + "\r\n";
        // Writing raw bytes lets a test hold lines the component would never write itself, such as
        // short lines, bad numbers or two tags on one line.
        WriteBytes(File(), bytes);
    }

    TScratchDir dir;
    // With a null owner, the test object alone holds the component; a file still open when it is
    // destroyed is finished then, as a later test shows.
    KelSL sl{nullptr};
};

// Tags are padded or cut to 10 bytes between "<" and ">", so "Temperatura1" becomes "Temperatur".
// Integers take at least 7 characters with the sign inside them: 42 gives "0000042", -5 gives
// "-000005", and 12345678 needs 8, so it is written whole. Booleans are 1 or 0.
TEST_F(KelSLTest, Writes_the_marker_then_one_tag_line_per_value_in_order) {
    sl.ApriScrittura();
    ASSERT_TRUE(sl.Stato());
    // A named string, not a literal, so the test can see afterwards that Scrivi changed the
    // caller's copy: CR and LF became the bytes 0xFB and 0xFC.
    std::string text = "due\r\nrighe";
    // The braces pick the 32-bit integer overload, not the bool or text one.
    sl.Scrivi("Punti", int32_t{42});
    sl.Scrivi("Nome", "abc");
    sl.Scrivi("Attivo", true);
    sl.Scrivi("Spento", false);
    sl.Scrivi("Temperatura1", int32_t{0});
    sl.Scrivi("A", int32_t{-5});
    sl.Scrivi("Grande", int32_t{12345678});
    sl.Scrivi("Testo", text);
    sl.Scrivi("Vuoto", "");
    sl.Chiudi();
    // Stato is true only while a file is open, so Chiudi turns it false.
    EXPECT_FALSE(sl.Stato());

    EXPECT_EQ(ReadBytes(File()),
              "SUDOKU\r\n"
              "<Punti     >0000042\r\n"
              "<Nome      >abc\r\n"
              "<Attivo    >1\r\n"
              "<Spento    >0\r\n"
              "<Temperatur>0000000\r\n"
              "<A         >-000005\r\n"
              "<Grande    >12345678\r\n"
              "<Testo     >due\xFB\xFCrighe\r\n"
              "<Vuoto     >\r\n");
    // The caller's own text carries the stand-ins too.
    EXPECT_EQ(text, "due\xFB\xFCrighe");
}

// Written once, then read twice, in written and in reverse order. Each Leggi must find its tag
// wherever the previous read left off, so a read never depends on the one before it.
TEST_F(KelSLTest, Reads_values_back_in_order_and_out_of_order) {
    // Nome's text begins with Testo's tag field: a search must skip whole
    // lines, not take the next 12 bytes of one for the start of another.
    const std::string nomeValue = Field("Testo     ") + "falso";
    sl.ApriScrittura();
    sl.Scrivi("Punti", int32_t{42});
    sl.Scrivi("Nome", nomeValue);
    sl.Scrivi("Attivo", true);
    sl.Scrivi("Spento", false);
    sl.Scrivi("Testo", "riga uno\r\nriga due\xFB");
    sl.Chiudi();

    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "reverse order" : "written order");
        sl.ApriLettura();
        ASSERT_EQ(sl.ErroreN(), 0);
        int32_t punti = 0;
        std::string nome, testo;
        // Every variable starts at the opposite of its expected value, so a Leggi that returned
        // true without storing anything would fail the checks below.
        bool attivo = false, spento = true;
        auto readAll = std::vector<std::function<bool()>>{
            [&] { return sl.Leggi("Punti", punti); }, [&] { return sl.Leggi("Nome", nome); },
            [&] { return sl.Leggi("Attivo", attivo); }, [&] { return sl.Leggi("Spento", spento); },
            [&] { return sl.Leggi("Testo", testo); }};
        if (reverse) std::reverse(readAll.begin(), readAll.end());
        for (auto& read : readAll) EXPECT_TRUE(read());
        EXPECT_EQ(punti, 42);
        EXPECT_EQ(nome, nomeValue);
        EXPECT_TRUE(attivo);
        EXPECT_FALSE(spento);
        // The text is not returned as written. Its CR LF was stored as 0xFB 0xFC and comes back as
        // CR LF, but its own trailing 0xFB also comes back, as a CR.
        EXPECT_EQ(testo, "riga uno\r\nriga due\r");
        // Each rescan's reopen cleared the error.
        EXPECT_EQ(sl.ErroreN(), 0);
        sl.Chiudi();
    }
}

// Started without standard input, the file opens as descriptor 0, and
// works.
TEST_F(KelSLTest, Writes_and_reads_with_standard_input_closed) {
    int32_t punti = 0;
    // Starting at -1, the value shows whether the lambda ran at all.
    int error = -1;
    // The outer EXPECT_TRUE checks the helper's own result, as well as the values the lambda
    // stores.
    EXPECT_TRUE(WithStdinClosed([&] {
        sl.ApriScrittura();
        sl.Scrivi("Punti", int32_t{42});
        sl.Chiudi();
        sl.ApriLettura();
        error = sl.ErroreN();
        sl.Leggi("Punti", punti);
        sl.Chiudi();
    }));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(punti, 42);
}

// "Temperatura1" and "Temperatura2" both cut to "Temperatur", so they share one tag field. The
// search for "Nome" fails against "nome" because the match is byte for byte.
TEST_F(KelSLTest, Tag_names_match_on_their_first_ten_bytes_case_sensitively) {
    sl.ApriScrittura();
    sl.Scrivi("Temperatura1", int32_t{1});
    sl.Scrivi("Temperatura2", int32_t{2});
    sl.Scrivi("nome", int32_t{3});
    sl.Chiudi();
    sl.ApriLettura();
    int32_t v = 0;
    EXPECT_TRUE(sl.Leggi("Temperatura2", v));
    EXPECT_EQ(v, 1) << "the first line with the tag answers";
    EXPECT_FALSE(sl.Leggi("Nome", v));
    // Error 5 is the code for a tag that the file does not hold.
    EXPECT_EQ(sl.ErroreN(), 5);
}

TEST_F(KelSLTest, Every_32_bit_integer_round_trips) {
    // These values sit at the edges of the 7-character field. 9,999,999 fits it and 10,000,000
    // needs 8 digits; -1,234,567 fills it with its sign; the two limits need 10 or 11 characters.
    const int32_t values[] = {0, 7, 9'999'999, 10'000'000, 12'345'678, -5, -1'234'567, INT32_MAX, INT32_MIN};
    // Appended rather than "N" + std::to_string(v): GCC 12 warns falsely
    // (-Wrestrict) when that sum is inlined.
    sl.ApriScrittura();
    // Each tag is "N" plus the decimal value, cut to 10 bytes, so INT32_MIN's tag is "N-21474836".
    // All nine tags still differ in their first 10 bytes.
    for (int32_t v : values) sl.Scrivi(std::string("N").append(std::to_string(v)), v);
    sl.Chiudi();
    sl.ApriLettura();
    for (int32_t v : values) {
        int32_t got = 0;
        EXPECT_TRUE(sl.Leggi(std::string("N").append(std::to_string(v)), got));
        EXPECT_EQ(got, v);
    }
}

// Only a decimal number at the start of the field counts, with an optional "-". Digits stop at the
// first other byte, a leading space gives 0, and values past the 32-bit range stop at INT32_MAX or
// INT32_MIN instead of wrapping.
TEST_F(KelSLTest, Integer_fields_read_as_the_decimal_number_they_begin_with) {
    struct Case {
        std::string Value;
        int32_t Expected;
    } cases[] = {
        {"0000042", 42},
        {"-000005", -5},
        {"42", 42},
        {"0012345xyz", 12345},
        {"-", 0},
        {"abc", 0},
        {"", 0},
        {" 42", 0},
        {"99999999999999999999999999999999999999999", INT32_MAX},
        {"-99999999999999999999999999999999999999999", INT32_MIN},
        {"2147483648", INT32_MAX},
        {"-2147483649", INT32_MIN},
        {"-21474836470", INT32_MIN},  // passes 2147483647 on the way
    };
    std::vector<std::string> lines;
    // "Valore" plus one digit is 7 bytes, so 3 spaces make the 10-byte tag. From case 10 on the
    // index has two digits, so 2 spaces do.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        lines.push_back(Field("Valore" + std::to_string(i) + std::string(i < 10 ? 3 : 2, ' ')) + cases[i].Value);
    WriteFile(lines);
    sl.ApriLettura();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Starting at -77, the cases that expect 0 still prove the field was read and stored.
        int32_t got = -77;
        EXPECT_TRUE(sl.Leggi("Valore" + std::to_string(i), got));
        EXPECT_EQ(got, cases[i].Expected) << "field \"" << cases[i].Value << "\"";
    }
}

// "Primo" reads 12 and skips the rest of its line, including the text that looks like a tag. So
// "Secondo" finds 5 on the next line, not 99. "Terzo" and "Quarto" show the same for a boolean.
TEST_F(KelSLTest, A_number_or_a_boolean_is_read_to_the_end_of_its_line_even_past_what_looks_like_a_tag) {
    // What follows the value is skipped, so the next read starts on the
    // next line and does not take the rest of this one for a tag's line.
    WriteFile({Field("Primo     ") + "12 " + Field("Secondo   ") + "99", Field("Secondo   ") + "5",
               Field("Terzo     ") + "1" + Field("Quarto    ") + "99", Field("Quarto    ") + "6"});
    sl.ApriLettura();
    int32_t first = 0, second = 0, fourth = 0;
    bool third = false;
    EXPECT_TRUE(sl.Leggi("Primo", first));
    EXPECT_TRUE(sl.Leggi("Secondo", second));
    EXPECT_TRUE(sl.Leggi("Terzo", third));
    EXPECT_TRUE(sl.Leggi("Quarto", fourth));
    EXPECT_EQ(first, 12);
    EXPECT_EQ(second, 5);
    EXPECT_TRUE(third);
    EXPECT_EQ(fourth, 6);
}

TEST_F(KelSLTest, Lines_shorter_than_a_tag_field_are_passed_over) {
    // The empty line and "x" are both shorter than the 12-byte tag field, so the search must step
    // over them without reading past their ends.
    WriteFile({"", "x", Field("Primo     ") + "7"});
    sl.ApriLettura();
    int32_t value = 0;
    EXPECT_TRUE(sl.Leggi("Primo", value));
    EXPECT_EQ(value, 7);
}

TEST_F(KelSLTest, Lines_of_any_length_round_trip_and_keep_the_values_after_them) {
    // What a fixed 25,600-byte line buffer would take for the next line: a
    // tag field of its own, with a value that is not the real one.
    std::string lungo = std::string(25'587, 'x') + Field("Dopo      ") + "0000099";
    lungo.resize(30'000, 'y');
    sl.ApriScrittura();
    sl.Scrivi("Prima", int32_t{1});
    sl.Scrivi("Lungo", lungo);
    sl.Scrivi("Dopo", int32_t{7});
    sl.Scrivi("Fine", "ok");
    sl.Chiudi();

    sl.ApriLettura();
    int32_t prima = 0, dopo = 0;
    std::string testo, fine;
    EXPECT_TRUE(sl.Leggi("Prima", prima));
    EXPECT_TRUE(sl.Leggi("Lungo", testo));
    EXPECT_EQ(testo, lungo);
    EXPECT_TRUE(sl.Leggi("Dopo", dopo));
    EXPECT_EQ(dopo, 7);
    EXPECT_TRUE(sl.Leggi("Fine", fine));
    EXPECT_EQ(fine, "ok");
    // Read straight after the long text, Dopo is still the real one.
    sl.ApriLettura();
    ASSERT_TRUE(sl.Leggi("Lungo", testo));
    EXPECT_TRUE(sl.Leggi("Dopo", dopo));
    EXPECT_EQ(dopo, 7);
}

// A line ends at LF alone or at the end of the file. Bytes 0xFB 0xFC come back as CR LF, other
// high bytes and NUL come back unchanged, and a tag field with nothing after it is not a match, so
// the caller's text is left as it was.
TEST_F(KelSLTest, Texts_read_back_without_their_line_end) {
    struct Case {
        std::string Line;  // after the marker line
        bool Found;
        std::string Expected;  // "unchanged" keeps the caller's text
    } cases[] = {
        {"<Nome      >abc\r\n", true, "abc"},
        {"<Nome      >\r\n", true, ""},
        {"<Nome      >abc\n", true, "abc"},
        {"<Nome      >a\xFB\xFC\r\n", true, "a\r\n"},
        {"<Nome      >abc", true, "abc"},          // last line without CR LF
        {"<Nome      >", false, "unchanged"},      // nothing after the tag field at all
        {"<Nome      >a\0b\r\n"s, true, "a\0b"s},  // NUL bytes are text like any other
        {"<Nome      >\xE8\xE0\r\n", true, "\xE8\xE0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Line));
        // Each case replaces the whole file, and the reopen starts its search from the top.
        WriteBytes(File(), "SUDOKU\r\n" + c.Line);
        sl.ApriLettura();
        std::string text = "unchanged";
        EXPECT_EQ(sl.Leggi("Nome", text), c.Found);
        EXPECT_EQ(text, c.Expected);
        EXPECT_EQ(sl.ErroreN(), 0);
        sl.Chiudi();
    }
}

// Only a value whose first byte is '0' reads as false. So "01" is false, while "x" and an empty
// value are true.
TEST_F(KelSLTest, Booleans_are_true_unless_their_value_begins_with_0) {
    // The last line is the bare tag field of E, which still matches here as a boolean.
    WriteFile({Field("A         ") + "1", Field("B         ") + "0", Field("C         ") + "x",
               Field("D         ") + "01", Field("E         ")});
    sl.ApriLettura();
    const std::pair<const char*, bool> expected[] = {{"A", true}, {"B", false}, {"C", true}, {"D", false}, {"E", true}};
    for (auto [tag, value] : expected) {
        bool got = !value;
        EXPECT_TRUE(sl.Leggi(tag, got)) << tag;
        EXPECT_EQ(got, value) << tag;
    }
}

// A CR LF inside a tag name is written as 0xFB 0xFC, so the line stays whole. "a", the two bytes
// and "b" make 4 bytes, padded with 6 spaces.
TEST_F(KelSLTest, A_line_break_in_a_tag_name_does_not_split_its_line) {
    sl.ApriScrittura();
    sl.Scrivi("a\r\nb", int32_t{5});
    sl.Scrivi("c", int32_t{6});
    sl.Chiudi();
    EXPECT_EQ(ReadBytes(File()),
              "SUDOKU\r\n<a\xFB\xFC"
              "b      >0000005\r\n<c         >0000006\r\n");
    sl.ApriLettura();
    int32_t v = 0;
    EXPECT_TRUE(sl.Leggi("a\r\nb", v));
    EXPECT_EQ(v, 5);
}

// The first line must begin with the marker, so an empty marker accepts any first line. The line
// is skipped whole, whatever its length, before tags are searched for.
TEST_F(KelSLTest, Markers_are_checked_as_a_prefix_of_the_first_line) {
    struct Case {
        std::string Marker, FirstLine;
        int32_t Error;
    } cases[] = {
        {"SUDOKU", "SUDOKU", 0},
        {"ABC", "ABCDEF", 0},
        {"", "anything", 0},
        {"", "", 0},
        {"SUDOKU", "SUDOK", 2},
        {"SUDOKU", "sudoku", 2},
        {"ABC", "", 2},
        {"ABC", std::string(70'000, 'Z'), 2},
        {"ABC", "ABC" + std::string(70'000, 'Z'), 0},
        // Past 255 bytes the marker line still is one line, never a tag line.
        {"ABC", "ABC" + std::string(252, 'Z') + Field("Punti     ") + "0000099", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("marker \"" + c.Marker + "\", first line of " + std::to_string(c.FirstLine.size()));
        // Every case has the same second line, so a good open must always find Punti = 42 there.
        WriteBytes(File(), c.FirstLine + "\r\n" + Field("Punti     ") + "0000042\r\n");
        sl.SetMarcatore(c.Marker);
        sl.ApriLettura();
        EXPECT_EQ(sl.ErroreN(), c.Error);
        EXPECT_EQ(sl.Stato(), c.Error == 0);
        int32_t v = 0;
        // Past a marker line of any length, the first tag line is the next one.
        if (c.Error == 0) {
            EXPECT_TRUE(sl.Leggi("Punti", v));
            EXPECT_EQ(v, 42);
        }
    }
}

// The index into texts is the error number, from 0 to 5.
TEST_F(KelSLTest, Reports_each_failure_by_number_and_Italian_text) {
    const std::string texts[] = {
        "",
        "Il file non esiste",
        "Il file non \xE8 compatibile",
        "Non \xE8 stato possibile creare il file",
        "Il file non \xE8 stato aperto correttamente. Lettura Impossibile",
        "Il parametro letto non corrisponde a quello richiesto",
    };
    int32_t v = 0;
    auto expectError = [&](int32_t n, const char* when) {
        EXPECT_EQ(sl.ErroreN(), n) << when;
        EXPECT_EQ(sl.ErroreTesto(), texts[n]) << when;
    };

    // Error 4 is a read with no file open for reading.
    EXPECT_FALSE(sl.Leggi("Punti", v));
    expectError(4, "Leggi before any open");
    sl.ApriLettura();
    expectError(1, "a missing file");
    sl.SetNomeFile(dir.Path().string());
    sl.ApriLettura();
    // A directory fails to open for reading with the same code as a missing file, and fails to
    // open for writing with 3.
    expectError(1, "a directory");
    sl.ApriScrittura();
    expectError(3, "a directory to write");
    EXPECT_FALSE(sl.Stato());
    sl.SetNomeFile(dir / "no/such/folder/file.txt");
    sl.ApriScrittura();
    expectError(3, "a missing folder");
    sl.SetNomeFile(File());
    sl.ApriScrittura();
    // A successful ApriScrittura leaves the last error in place; only ApriLettura resets it, as
    // the good open below shows with 0.
    expectError(3, "a successful ApriScrittura keeps the error");
    sl.Scrivi("Punti", int32_t{42});
    sl.Chiudi();
    sl.SetMarcatore("ALTRO");
    sl.ApriLettura();
    expectError(2, "another marker");
    sl.SetMarcatore("SUDOKU");
    sl.ApriLettura();
    expectError(0, "a good open");
    EXPECT_FALSE(sl.Leggi("Assente", v));
    expectError(5, "a tag not in the file");
    sl.Chiudi();
    EXPECT_FALSE(sl.Leggi("Punti", v));
    expectError(4, "Leggi after Chiudi");
}

// Scrivi with no file open creates no file and sets no error, for each kind of value.
TEST_F(KelSLTest, Writing_without_an_open_file_does_nothing) {
    std::string text = "x";
    sl.Scrivi("Punti", int32_t{1});
    sl.Scrivi("Nome", text);
    sl.Scrivi("Nome", "y");
    sl.Scrivi("Attivo", true);
    EXPECT_FALSE(Exists(File()));
    EXPECT_EQ(sl.ErroreN(), 0);
    // A file open for reading takes no lines either.
    WriteFile({Field("Punti     ") + "0000042"});
    // The file is open for reading here, so the Scrivi below changes nothing in it, as the byte
    // compare after Chiudi shows.
    sl.ApriLettura();
    sl.Scrivi("Altro", int32_t{1});
    sl.Chiudi();
    EXPECT_EQ(ReadBytes(File()), "SUDOKU\r\n<Punti     >0000042\r\n");
}

// The component goes out of scope without Chiudi, yet the file it wrote holds its whole line by
// the next statement.
TEST_F(KelSLTest, A_file_left_open_is_complete_once_the_component_is_gone) {
    {
        KelSL writer(nullptr);
        writer.SetNomeFile(File());
        writer.SetMarcatore("SUDOKU");
        writer.ApriScrittura();
        writer.Scrivi("Punti", int32_t{42});
    }
    EXPECT_EQ(ReadBytes(File()), "SUDOKU\r\n<Punti     >0000042\r\n");
}

TEST_F(KelSLTest, A_file_name_is_used_whole_up_to_the_system_limit) {
    // Past 255 bytes, in folders of its own, a name is an ordinary file.
    const std::filesystem::path deep = dir / std::string(200, 'a') / std::string(200, 'b');
    std::filesystem::create_directories(deep);
    const std::string longPath = deep / "valori.txt";
    sl.SetNomeFile(longPath);
    EXPECT_EQ(sl.NomeFile(), longPath);
    sl.ApriScrittura();
    sl.Scrivi("Punti", int32_t{42});
    sl.Chiudi();
    EXPECT_EQ(ReadBytes(longPath), "SUDOKU\r\n<Punti     >0000042\r\n");
    sl.ApriLettura();
    int32_t v = 0;
    EXPECT_TRUE(sl.Leggi("Punti", v));
    EXPECT_EQ(v, 42);

    // Exactly as long as the system takes: still the file it names.
    WriteFile({Field("Punti     ") + "0000007"});
    const std::string base = dir.Path().string(), leaf = "/valori.txt";
    // On POSIX, repeated slashes name the same directory, so the name still points at valori.txt.
    // The padding is kMaxPath minus the base length minus 11, the length of "/valori.txt", which
    // makes the name exactly kMaxPath bytes.
    const std::string longest = base + std::string(KelSL::kMaxPath - base.size() - leaf.size(), '/') + leaf;
    ASSERT_EQ(longest.size(), KelSL::kMaxPath);
    sl.SetNomeFile(longest);
    sl.ApriLettura();
    EXPECT_EQ(sl.ErroreN(), 0);
    EXPECT_TRUE(sl.Leggi("Punti", v));
    EXPECT_EQ(v, 7);
}

TEST_F(KelSLTest, A_name_the_system_cannot_take_whole_is_refused_and_no_file_is_touched) {
    const std::string base = dir.Path().string();
    // This keeps 254 - base.size() below from wrapping around as an unsigned value.
    ASSERT_LT(base.size() + 1, 255u);
    // Each name, cut where a fixed buffer or the system would cut it, names
    // a file that holds another program's data.
    const std::string cutAt255 = base + "/" + std::string(254 - base.size(), 'n');
    // The slashes bring this path to exactly kMaxPath bytes, ending in "old". The name in the
    // second case adds "2", so cut back to kMaxPath it would read "old".
    const std::string longest = base + std::string(KelSL::kMaxPath - base.size() - 4, '/') + "/old";
    const struct Case {
        const char* What;
        std::string Other;  // the file the cut name points to
        std::string Name;
    } cases[] = {
        {"a file name of 400 bytes", cutAt255, base + "/" + std::string(400, 'n')},
        {"a path one byte past the limit", longest, longest + "2"},
        {"a NUL byte in the name", base + "/abc", base + "/abc\0def"s},
    };
    const std::string data = "SUDOKU\r\n<Altro     >0000001\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The data is rewritten in every case, so the check at the end tests only this case.
        WriteBytes(c.Other, data);
        sl.SetNomeFile(File());
        // A file is open for writing first, so the failed open below must also leave Stato false.
        sl.ApriScrittura();
        ASSERT_TRUE(sl.Stato());

        sl.SetNomeFile(c.Name);
        EXPECT_EQ(sl.NomeFile(), c.Name);
        sl.ApriScrittura();
        EXPECT_EQ(sl.ErroreN(), 3);
        EXPECT_FALSE(sl.Stato());
        // This Scrivi follows the refused open, and it must reach no file at all, the cut name's
        // file included.
        sl.Scrivi("Punti", int32_t{42});
        sl.ApriLettura();
        EXPECT_EQ(sl.ErroreN(), 1);
        EXPECT_FALSE(sl.Stato());
        EXPECT_EQ(ReadBytes(c.Other), data);
    }
}

// A CR or LF in the marker is written as 0xFB or 0xFC, like in tag names. Marcatore() still
// returns the marker as it was set, and reading maps the bytes back, so the check passes.
TEST_F(KelSLTest, Line_breaks_in_a_marker_are_written_as_in_tag_names_and_read_back) {
    const std::pair<std::string, std::string> cases[] = {
        {"A\r\nB",
         "A\xFB\xFC"
         "B"},
        {"\n", "\xFC"},
        {"\r", "\xFB"},
        {"SUDOKU\r", "SUDOKU\xFB"},
        {"\n\nX\r", "\xFC\xFCX\xFB"},
    };
    for (const auto& [marker, line] : cases) {
        SCOPED_TRACE(testing::PrintToString(marker));
        sl.SetMarcatore(marker);
        EXPECT_EQ(sl.Marcatore(), marker);
        sl.ApriScrittura();
        sl.Scrivi("Punti", int32_t{42});
        sl.Chiudi();
        EXPECT_EQ(ReadBytes(File()), line + "\r\n<Punti     >0000042\r\n");
        sl.ApriLettura();
        EXPECT_EQ(sl.ErroreN(), 0);
        int32_t v = 0;
        EXPECT_TRUE(sl.Leggi("Punti", v));
        EXPECT_EQ(v, 42);
        sl.Chiudi();
    }
}

// SetMarcatore keeps bytes only up to the first NUL and at most 255 of them. A 300-byte tag name
// is cut to its first 10 bytes.
TEST_F(KelSLTest, Markers_are_cut_to_255_bytes_and_at_a_NUL) {
    sl.SetMarcatore("ABC\0DEF"s);
    EXPECT_EQ(sl.Marcatore(), "ABC");
    sl.SetMarcatore(std::string(300, 'M'));
    EXPECT_EQ(sl.Marcatore(), std::string(255, 'M'));
    sl.ApriScrittura();
    sl.Scrivi(std::string(300, 't'), int32_t{9});
    sl.Chiudi();
    EXPECT_EQ(ReadBytes(File()), std::string(255, 'M') + "\r\n<tttttttttt>0000009\r\n");
    sl.ApriLettura();
    int32_t v = 0;
    EXPECT_TRUE(sl.Leggi(std::string(10, 't'), v));
    EXPECT_EQ(v, 9);
}

TEST_F(KelSLTest, Damaged_binary_and_special_files_never_crash_or_hang) {
    std::string binary;
    // A 4096-byte pattern of mixed byte values, used both after a good marker line and alone.
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
    const struct Case {
        const char* What;
        std::string Bytes;
        int32_t OpenError;
    } cases[] = {
        {"empty", "", 2},
        {"marker without line end", "SUDOKU", 0},
        {"truncated tag line", "SUDOKU\r\n<Pun", 0},
        {"binary after the marker", "SUDOKU\r\n" + binary, 0},
        {"binary", binary, 2},
        {"one huge line", "SUDOKU\r\n" + std::string(8 << 20, '<'), 0},
        {"many lines",
         "SUDOKU\r\n" +
             [] {
                 std::string s;
                 for (int i = 0; i < 200'000; ++i) s += "<Riga      >0000001\r\n";
                 return s;
             }(),
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        WriteBytes(File(), c.Bytes);
        sl.ApriLettura();
        EXPECT_EQ(sl.ErroreN(), c.OpenError);
        int32_t n = 0;
        std::string s;
        bool b = false;
        const bool expectOpen = c.OpenError == 0;
        EXPECT_FALSE(sl.Leggi("Punti", n));
        // After a good open, the missing tag gives 5; when the open failed, the read has no file
        // and gives 4.
        EXPECT_EQ(sl.ErroreN(), expectOpen ? 5 : 4);
        EXPECT_FALSE(sl.Leggi("Nome", s));
        EXPECT_FALSE(sl.Leggi("Attivo", b));
        sl.Chiudi();
    }

    // A pipe would block an ordinary open until someone writes to it.
    const std::string pipe = dir / "pipe";
    // Opening a FIFO for reading or writing fails here with 1 or 3, and the test returns instead
    // of waiting on the pipe.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    sl.SetNomeFile(pipe);
    sl.ApriLettura();
    EXPECT_EQ(sl.ErroreN(), 1);
    sl.ApriScrittura();
    EXPECT_EQ(sl.ErroreN(), 3);
    EXPECT_FALSE(sl.Stato());
}

// Leggi on a component still open for writing switches it to reading, so the value just written is
// already found.
TEST_F(KelSLTest, Reading_a_file_still_open_for_writing_reopens_it_for_reading) {
    sl.ApriScrittura();
    sl.Scrivi("Punti", int32_t{42});
    int32_t v = 0;
    EXPECT_TRUE(sl.Leggi("Punti", v));
    EXPECT_EQ(v, 42);
    EXPECT_EQ(sl.ErroreN(), 0);
}

}  // namespace
}  // namespace qv
