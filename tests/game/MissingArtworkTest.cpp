// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/Application.h"
#include "framework/backend/headless/HeadlessBackend.h"
#include "game/GameAssets.h"
#include "support/ScratchDir.h"

using namespace qv;
using namespace qv::test;

namespace fs = std::filesystem;

// The box a player sees when the artwork cannot be read tells which file to
// look at, whichever of them it is.
TEST(MissingArtworkTest, Error_box_names_the_file_that_could_not_be_read) {
    struct Case {
        const char* what;
        std::string file;
        bool truncate;  // otherwise removed
    } cases[] = {{"board cut short", "board.png", true}, {"strip missing", "alphabet.png", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TScratchDir copy("qv-art");
        for (const auto& e : fs::directory_iterator(QV_ASSET_DIR))
            fs::copy_file(e.path(), copy / e.path().filename().string());
        ASSERT_TRUE(fs::exists(copy / c.file)) << "no " << c.file << " among the artwork";
        // board.png is cut to 200 bytes, so it is present but unreadable; the other case deletes
        // alphabet.png outright.
        if (c.truncate)
            fs::resize_file(copy / c.file, 200);
        else
            fs::remove(copy / c.file);

        auto backend = std::make_unique<THeadlessBackend>();
        // The raw pointer is taken before the move hands ownership to the application, so the test
        // can still script and inspect the backend.
        THeadlessBackend* hb = backend.get();
        TApplication app(std::move(backend));
        app.SetTitle("Quorvastel Sudoku Version 1.00");
        // One OK is queued for the single error box the test expects.
        hb->MessageBoxAnswers = {IDOK};
        try {
            TGameAssets::Load(copy.Path().string());
            ADD_FAILURE() << "damaged artwork loaded";
        } catch (...) {
            // The exception goes through the application's handler, and the test expects that
            // handler to show the box.
            app.HandleException(std::current_exception());
        }
        // Flush first, so the box the handler queued has been asked before it is counted.
        hb->Flush();
        ASSERT_EQ(hb->MessageBoxesAsked.size(), 1u);
        // The text must hold the damaged copy's full path, not just the file name.
        EXPECT_NE(hb->MessageBoxesAsked[0].Text.find((copy / c.file).string()), std::string::npos)
            << hb->MessageBoxesAsked[0].Text;
        EXPECT_EQ(hb->MessageBoxesAsked[0].Flags, MB_OK | MB_ICONERROR);
    }
}
