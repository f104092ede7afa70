// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "components/KelSavePos.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/SettingsStore.h"
#include "framework/backend/headless/HeadlessBackend.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The base key for stored placements. A form's section is appended below it after a backslash, as
// "\\Tools" shows.
const std::string kKey = "Software\\Quorvastel";

// A sizeable form of 400 × 300 as designed, built in code with its
// KelSavePos.
class TPlacedForm : public TForm {
public:
    // Bounds are set before KelSavePos exists and NotifyLoaded is called last. So 200,150 and the
    // designed size are what the component finds when it is told the form was loaded.
    TPlacedForm(TComponent* owner, const std::string& name, const std::string& section = "",
                TFormBorderStyle border = TFormBorderStyle::bsSizeable, TPoint designed = {400, 300})
        : TForm(owner) {
        SetName(name);
        SetBorderStyle(border);
        SetBounds(200, 150, designed.X, designed.Y);
        // The component is created with the form as its owner. Only one created before
        // NotifyLoaded takes part, as One_never_loaded_writes_nothing shows.
        SavePos = new KelSavePos(this);
        SavePos->SetRegistrySection(section);
        NotifyLoaded();
    }
    KelSavePos* SavePos;
};

using TStored = std::map<std::string, std::variant<std::string, int>>;

// Every test gets a fresh temporary folder as XDG_CONFIG_HOME, so the settings store writes there,
// and a headless backend whose screen is 1024 × 768.
class KelSavePosTest : public ::testing::Test {
protected:
    KelSavePosTest() {
        std::string pattern = (fs::temp_directory_path() / "qv-savepos-XXXXXX").string();
        // mkdtemp fills in the XXXXXX of pattern's own buffer, so FRoot gets the name of the
        // folder it made.
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        FRoot = pattern;
        const char* saved = std::getenv("XDG_CONFIG_HOME");
        if (saved) FSavedXdg = saved;
        setenv("XDG_CONFIG_HOME", FRoot.c_str(), 1);
        auto backend = std::make_unique<THeadlessBackend>();
        hb = backend.get();
        hb->Screen = {1024, 768};
        app = std::make_unique<TApplication>(std::move(backend));
    }
    ~KelSavePosTest() override {
        // The application and its forms go before the environment is restored, so a form that
        // stores its placement at destruction still writes into the temporary folder.
        app.reset();
        if (FSavedXdg)
            setenv("XDG_CONFIG_HOME", FSavedXdg->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing inside the destructor.
        fs::remove_all(FRoot, ec);
    }

    TPlacedForm* Open(const std::string& name, const std::string& section = "",
                      TFormBorderStyle border = TFormBorderStyle::bsSizeable) {
        auto* f = app->CreateForm<TPlacedForm>(name, section, border);
        f->Show();
        // Flush lets the backend carry out the pending window work, so the bounds and state read
        // next are those of the window as shown.
        hb->Flush();
        return f;
    }

    void Store(const TStored& values, const std::string& key = kKey) {
        TSettingsStore store;
        // OpenKey with true creates the key if it is missing.
        ASSERT_TRUE(store.OpenKey(key, true));
        for (const auto& [name, value] : values) {
            if (const auto* text = std::get_if<std::string>(&value))
                store.WriteString(name, *text);
            else
                store.WriteInteger(name, std::get<int>(value));
        }
        ASSERT_TRUE(store.CloseKey());
    }

    // Form F opened on a store that holds only the given values.
    TPlacedForm* OpenOn(const TStored& values, TFormBorderStyle border = TFormBorderStyle::bsSizeable) {
        // The store's folder is removed first, so values from an earlier case do not remain.
        fs::remove_all(FRoot / "quorvastel");
        Store(values);
        return Open("F", "", border);
    }

    // Every value under the key, as stored.
    std::map<std::string, std::string> Stored(const std::string& form, const std::string& key = kKey) {
        std::map<std::string, std::string> values;
        TSettingsStore store;
        if (!store.OpenKey(key, false)) return values;
        // Only the five suffixes the component uses are read. A value that is not readable as text
        // shows as "(not text)", so it can be told apart from one that is absent.
        for (const char* suffix : {"_TOP", "_LEFT", "_WIDTH", "_HEIGHT", "_STATE"})
            if (store.ValueExists(form + suffix))
                values[suffix] = store.TryReadString(form + suffix).value_or("(not text)");
        return values;
    }

    fs::path FRoot;
    std::optional<std::string> FSavedXdg;
    THeadlessBackend* hb = nullptr;
    std::unique_ptr<TApplication> app;
};

using TValues = std::map<std::string, std::string>;

// With nothing stored, the form opens at 1,1 and 10 pixels smaller than designed: 400 × 300
// becomes 390 × 290.
TEST_F(KelSavePosTest, First_run_opens_at_1_1_ten_pixels_smaller_and_next_run_where_it_was_left) {
    TPlacedForm* f = Open("Form1");
    EXPECT_EQ(f->BoundsRect(), Bounds(1, 1, 390, 290));
    EXPECT_EQ(f->WindowState(), TWindowState::wsNormal);
    hb->UserPlaces(*f, Bounds(-40, 700, 500, 420));
    delete f;
    EXPECT_EQ(Stored("Form1"),
              (TValues{{"_STATE", "0"}, {"_TOP", "700"}, {"_LEFT", "-40"}, {"_WIDTH", "500"}, {"_HEIGHT", "420"}}));

    f = Open("Form1");
    // Partly off the screen, the stored position is taken as it is.
    EXPECT_EQ(f->BoundsRect(), Bounds(-40, 700, 500, 420));
    EXPECT_EQ(hb->Window(*f)->State, TWindowState::wsNormal);
}

// Ten pixels smaller than a form designed smaller than that is still a
// pixel of each side.
TEST_F(KelSavePosTest, A_form_designed_under_ten_pixels_opens_one_pixel_in_size) {
    // Designed 6 × 10, ten pixels less would be -4 × 0, and each side is raised to 1.
    auto* f = app->CreateForm<TPlacedForm>("Tiny", "", TFormBorderStyle::bsSizeable, TPoint{6, 10});
    f->Show();
    hb->Flush();
    EXPECT_EQ(f->BoundsRect(), Bounds(1, 1, 1, 1));
}

// Values are text, in decimal with an optional sign or in hex after "0x". Anything else, or a
// number outside the int range, uses that value's default. A state of 1, or 7, opens maximized,
// and sizes larger than the screen are cut to it.
TEST_F(KelSavePosTest, Stored_texts_are_read_as_numbers_and_anything_else_as_the_default) {
    struct Case {
        const char* What;
        TStored Values;
        TRect Bounds;
        TWindowState State;
    };
    const Case cases[] = {
        {"decimal",
         {{"F_TOP", "20"}, {"F_LEFT", "-30"}, {"F_WIDTH", "640"}, {"F_HEIGHT", "+480"}},
         Bounds(-30, 20, 640, 480),
         TWindowState::wsNormal},
        {"hexadecimal",
         {{"F_TOP", "0x20"}, {"F_LEFT", "0X1f"}, {"F_WIDTH", "0x100"}, {"F_STATE", "0x1"}},
         Bounds(31, 32, 256, 290),
         TWindowState::wsMaximized},
        {"larger than the screen",
         {{"F_WIDTH", "5000"}, {"F_HEIGHT", "0x7FFFFFFF"}, {"F_STATE", "7"}},
         Bounds(1, 1, 1024, 768),
         TWindowState::wsMaximized},
        {"not numbers",
         {{"F_TOP", "abc"}, {"F_LEFT", "12abc"}, {"F_WIDTH", "0x"}, {"F_HEIGHT", "0xZZ"}, {"F_STATE", ""}},
         Bounds(1, 1, 390, 290),
         TWindowState::wsNormal},
        {"out of range",
         {{"F_TOP", "99999999999"}, {"F_LEFT", "0x100000000"}, {"F_WIDTH", "-2147483649"}},
         Bounds(1, 1, 390, 290),
         TWindowState::wsNormal},
        // A value stored as an integer is not the text the component writes:
        // it reads as missing, and the rest is still restored.
        {"another type",
         {{"F_TOP", 77}, {"F_LEFT", "15"}, {"F_WIDTH", 300}, {"F_HEIGHT", "250"}, {"F_STATE", 1}},
         Bounds(15, 1, 390, 250),
         TWindowState::wsNormal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TPlacedForm* f = OpenOn(c.Values);
        EXPECT_EQ(f->BoundsRect(), c.Bounds);
        EXPECT_EQ(f->WindowState(), c.State);
        EXPECT_EQ(hb->Window(*f)->State, c.State);
        delete f;
    }
}

// A size under 100 × 50 is not used: each side that is too small, width under 100 or height under
// 50, goes back to its default. A window wholly off the screen is moved so that its top strip
// shows, with its right or left 100 pixels and its top 24 pixels inside.
TEST_F(KelSavePosTest, A_window_nobody_could_use_is_never_restored_nor_stored_again) {
    struct Case {
        const char* What;
        TStored Values;
        TRect Bounds;
    };
    const Case cases[] = {
        {"no size at all", {{"F_WIDTH", "-50"}, {"F_HEIGHT", "0"}}, Bounds(1, 1, 390, 290)},
        {"a sliver", {{"F_WIDTH", "60"}, {"F_HEIGHT", "-5"}}, Bounds(1, 1, 390, 290)},
        {"just too small", {{"F_WIDTH", "99"}, {"F_HEIGHT", "49"}}, Bounds(1, 1, 390, 290)},
        {"just large enough", {{"F_WIDTH", "100"}, {"F_HEIGHT", "50"}}, Bounds(1, 1, 100, 50)},
        {"too narrow only", {{"F_WIDTH", "20"}, {"F_HEIGHT", "200"}}, Bounds(1, 1, 390, 200)},
        // Wholly off the 1024 × 768 screen: the top strip comes back, 100
        // pixels of it at the right or left edge, 24 at the bottom.
        {"beyond the bottom right", {{"F_TOP", "2000"}, {"F_LEFT", "5000"}}, Bounds(924, 744, 390, 290)},
        {"beyond any desktop", {{"F_TOP", "2147483647"}, {"F_LEFT", "0x80000000"}}, Bounds(-290, 744, 390, 290)},
        {"above and left", {{"F_TOP", "-300"}, {"F_LEFT", "-390"}}, Bounds(-290, 0, 390, 290)},
        {"just below", {{"F_TOP", "768"}, {"F_LEFT", "40"}}, Bounds(40, 744, 390, 290)},
        // Any part on the screen: where it was left.
        {"one corner showing", {{"F_TOP", "-289"}, {"F_LEFT", "1023"}}, Bounds(1023, -289, 390, 290)},
        {"the other corner showing", {{"F_TOP", "767"}, {"F_LEFT", "-389"}}, Bounds(-389, 767, 390, 290)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TPlacedForm* f = OpenOn(c.Values);
        EXPECT_EQ(f->BoundsRect(), c.Bounds);
        delete f;
        // What is stored is the window it really was.
        const TRect r = c.Bounds;
        // The values stored at deletion are those of the rectangle the window actually opened
        // with, not the ones it found stored.
        EXPECT_EQ(Stored("F"), (TValues{{"_STATE", "0"},
                                        {"_TOP", std::to_string(r.Top)},
                                        {"_LEFT", std::to_string(r.Left)},
                                        {"_WIDTH", std::to_string(r.Width())},
                                        {"_HEIGHT", std::to_string(r.Height())}}));
    }
}

// None of these borders can be maximized, so a stored state of 1 opens normal, and the state
// stored afterwards is 0.
TEST_F(KelSavePosTest, Only_a_form_that_can_be_maximized_opens_and_is_stored_maximized) {
    for (TFormBorderStyle border : {TFormBorderStyle::bsNone, TFormBorderStyle::bsSingle, TFormBorderStyle::bsDialog}) {
        SCOPED_TRACE(static_cast<int>(border));
        TPlacedForm* f = OpenOn(
            {{"F_TOP", "20"}, {"F_LEFT", "10"}, {"F_WIDTH", "300"}, {"F_HEIGHT", "200"}, {"F_STATE", "1"}}, border);
        EXPECT_EQ(f->WindowState(), TWindowState::wsNormal);
        EXPECT_EQ(hb->Window(*f)->State, TWindowState::wsNormal);
        EXPECT_EQ(f->BoundsRect(), Bounds(10, 20, 300, 200));
        // Told to maximize by code, the desktop still holds it to its size.
        f->SetWindowState(TWindowState::wsMaximized);
        delete f;
        EXPECT_EQ(Stored("F"),
                  (TValues{{"_STATE", "0"}, {"_TOP", "20"}, {"_LEFT", "10"}, {"_WIDTH", "300"}, {"_HEIGHT", "200"}}));
    }
}

// Closing maximized stores state 1 together with the normal placement it had before, 10,20 at 300
// × 200, so the next run can restore both.
TEST_F(KelSavePosTest, Closing_maximized_keeps_the_earlier_normal_placement) {
    Store({{"Main_TOP", "20"}, {"Main_LEFT", "10"}, {"Main_WIDTH", "300"}, {"Main_HEIGHT", "200"}});
    TPlacedForm* f = Open("Main");
    hb->UserSetsState(*f, TWindowState::wsMaximized);
    delete f;
    EXPECT_EQ(Stored("Main"),
              (TValues{{"_STATE", "1"}, {"_TOP", "20"}, {"_LEFT", "10"}, {"_WIDTH", "300"}, {"_HEIGHT", "200"}}));

    f = Open("Main");
    EXPECT_EQ(hb->Window(*f)->State, TWindowState::wsMaximized);
    EXPECT_EQ(f->BoundsRect(), Bounds(10, 20, 300, 200));
    // Restored by the desktop, the window is back at its normal placement;
    // minimized, it still stores that placement.
    hb->UserSetsState(*f, TWindowState::wsMinimized);
    delete f;
    EXPECT_EQ(Stored("Main"),
              (TValues{{"_STATE", "0"}, {"_TOP", "20"}, {"_LEFT", "10"}, {"_WIDTH", "300"}, {"_HEIGHT", "200"}}));
}

// A form with a section stores under the key plus "\\Tools", and nothing under the base key.
TEST_F(KelSavePosTest, Two_forms_keep_separate_values_and_a_section_is_a_key_below) {
    TPlacedForm* a = Open("Alpha");
    TPlacedForm* b = Open("Beta", "Tools");
    hb->UserPlaces(*a, Bounds(10, 11, 200, 201));
    hb->UserPlaces(*b, Bounds(20, 21, 300, 301));
    delete a;
    delete b;
    EXPECT_EQ(Stored("Alpha"),
              (TValues{{"_STATE", "0"}, {"_TOP", "11"}, {"_LEFT", "10"}, {"_WIDTH", "200"}, {"_HEIGHT", "201"}}));
    EXPECT_EQ(Stored("Beta"), TValues{});
    EXPECT_EQ(Stored("Beta", kKey + "\\Tools"),
              (TValues{{"_STATE", "0"}, {"_TOP", "21"}, {"_LEFT", "20"}, {"_WIDTH", "300"}, {"_HEIGHT", "301"}}));

    EXPECT_EQ(Open("Alpha")->BoundsRect(), Bounds(10, 11, 200, 201));
    EXPECT_EQ(Open("Beta", "Tools")->BoundsRect(), Bounds(20, 21, 300, 301));
}

// This component is made after the form was loaded, and the one below has no form at all, so
// neither reads nor writes anything. The store's file never appears.
TEST_F(KelSavePosTest, One_never_loaded_writes_nothing) {
    TForm* f = app->CreateForm<TForm>();
    f->SetName("Late");
    f->SetPosition(TPosition::poDesigned);
    f->SetBounds(5, 6, 300, 200);
    new KelSavePos(f);  // created after the form was loaded
    f->Show();
    EXPECT_EQ(f->BoundsRect(), Bounds(5, 6, 300, 200));
    delete f;
    { KelSavePos alone(nullptr); }
    EXPECT_FALSE(fs::exists(TSettingsStore::FilePath()));
}

TEST_F(KelSavePosTest, A_damaged_or_unwritable_store_still_opens_the_form) {
    const fs::path file = TSettingsStore::FilePath();
    fs::create_directories(file.parent_path());
    // The const char* stream output stops at the first NUL, so the bytes "\0\0garbage=" never
    // reach the file.
    std::ofstream(file, std::ios::binary) << "[Software\\Quorvastel]\nF_TOP=s:\x01\xff\nF_LEFT=i:zz\n\0\0garbage=";
    TPlacedForm* f = Open("F");
    EXPECT_EQ(f->BoundsRect(), Bounds(1, 1, 390, 290));
    delete f;

    // A directory where the file should be: nothing can be written.
    fs::remove(file);
    // A directory stands in the file's place: reading and writing both fail, yet the form opens
    // with its defaults and the directory is left as it was.
    fs::create_directory(file);
    f = Open("F");
    EXPECT_EQ(f->BoundsRect(), Bounds(1, 1, 390, 290));
    delete f;
    EXPECT_TRUE(fs::is_directory(file));
}

// Decimal text must fit in int. Hex text takes up to 32 bits and wraps to a signed value:
// 0xffffffff is -1. Spaces, signs after "0x", exponents and doubled signs are all rejected.
TEST(KelSavePosNumbers, Parse_decimal_and_hexadecimal_texts_only) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},
        {"-1", -1},
        {"+7", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"0x0", 0},
        {"0xffffffff", -1},
        {"0x7FFFFFFF", 2147483647},
        {"0x90", 144},
        {"0x1ffffffff", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"0x", std::nullopt},
        {"0x-1", std::nullopt},
        {"1e3", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(KelSavePos::ParseStoredNumber(text), expected) << text;
}

}  // namespace
}  // namespace qv
