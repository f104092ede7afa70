// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/Application.h"
#include "framework/backend/headless/HeadlessBackend.h"
#include "game/GameAssets.h"
#include "game/MainForm.h"
#include "support/ScratchDir.h"

namespace qv {

// The artwork is loaded once for all tests.
inline const TGameAssets& SharedAssets() {
    static const TGameAssets assets = TGameAssets::Load(QV_ASSET_DIR);
    return assets;
}

// A headless application in a scratch folder (the score file is relative to
// the working folder) with its own settings store.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        oldCwd = std::filesystem::current_path();
        scratch = std::make_unique<test::TScratchDir>("qv-game");
        dir = scratch->Path();
        std::filesystem::create_directories(dir / "config");
        std::filesystem::current_path(dir);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        auto backend = std::make_unique<THeadlessBackend>();
        hb = backend.get();
        app = std::make_unique<TApplication>(std::move(backend));
        app->SetTitle("Quorvastel Sudoku Version 1.00");
    }
    void TearDown() override {
        app.reset();
        std::filesystem::current_path(oldCwd);
        scratch.reset();
    }
    TForm1* StartGameWindow() {
        form = app->CreateForm<TForm1>(SharedAssets());
        form->Show();
        hb->Flush();
        return form;
    }
    std::string ScoreFile() {
        std::ifstream in(dir / "punteggi.txt", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Mouse-down at the middle of a cell's stamp.
    void ClickCell(int box, int slot, TMouseButton button = TMouseButton::mbLeft) {
        TPoint p = TForm1::CellOrigin(box, slot);
        hb->ClickAt(*form, p.X + 29, p.Y + 29, button);
    }
    TPixel ScreenPixel(int x, int y) { return form->BackBuffer().Pixel(x, y); }

    std::filesystem::path oldCwd;
    std::unique_ptr<test::TScratchDir> scratch;
    std::filesystem::path dir;
    THeadlessBackend* hb = nullptr;
    std::unique_ptr<TApplication> app;
    TForm1* form = nullptr;
};

}  // namespace qv
