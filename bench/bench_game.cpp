// SPDX-License-Identifier: MIT
// The game window's hot paths: stamping the whole board, and rebuilding the
// high-score list from a large score file, each beside its plain baseline.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "components/KelSudoku.h"
#include "framework/Application.h"
#include "framework/backend/headless/HeadlessBackend.h"
#include "game/GameAssets.h"
#include "game/MainForm.h"
#include "game/model/ScoreFile.h"

using namespace qv;

namespace {

struct GameWindow {
    GameWindow() {
        dir = std::filesystem::temp_directory_path() / ("qv-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        app = std::make_unique<TApplication>(std::make_unique<THeadlessBackend>());
        assets = TGameAssets::Load(QV_ASSET_DIR);
        form = app->CreateForm<TForm1>(assets);
        form->Show();
    }
    ~GameWindow() {
        app.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<TApplication> app;
    TGameAssets assets;
    TForm1* form;
};

void BM_DrawBoard(benchmark::State& state) {
    GameWindow w;
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 9; ++s)
            w.form->Game.Board()[b][s] = {(b + s) % 2 ? TCellState::Open : TCellState::Given, (b * s) % 10};
    for (auto _ : state) {
        w.form->DrawBoard();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawBoard);

// A left click on an open cell of a running game, through the form as the
// backend delivers it, and the repaint that follows: what the program does
// between a click and the picture handed to the screen.
void BM_ClickOpenCell(benchmark::State& state) {
    GameWindow w;
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 9; ++s)
            w.form->Game.Board()[b][s] = {(b + s) % 2 ? TCellState::Open : TCellState::Given, (b * s) % 10};
    w.form->Game.SetRunning(true);
    w.form->DrawBoard();
    auto& backend = static_cast<THeadlessBackend&>(w.app->Backend());
    backend.Flush();
    // Box 1, slot 2 is open.
    const TPoint at = TForm1::CellOrigin(1, 2);
    for (auto _ : state) {
        w.form->HandleMouseDown(TMouseButton::mbLeft, {}, at.X + 29, at.Y + 29, false);
        w.form->HandleMouseUp(TMouseButton::mbLeft, {}, at.X + 29, at.Y + 29);
        backend.Flush();
    }
}
BENCHMARK(BM_ClickOpenCell);

// The bytes DrawBoard moves: 162 blocks of 58 rows of 58 pixels.
void BM_MemcpyBoardCells(benchmark::State& state) {
    TBitmap strip(522, 58), board(710, 768);
    for (auto _ : state) {
        for (int cell = 0; cell < 162; ++cell) {
            int x = 53 + (cell % 9) * 64, y = 34 + (cell / 18) * 64;
            for (int row = 0; row < 58; ++row)
                std::memcpy(board.ScanLine(y + row) + x, strip.ScanLine(row) + (cell % 9) * 58, 58 * sizeof(TPixel));
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyBoardCells);

struct BigScoreFile {
    BigScoreFile() {
        path = (std::filesystem::temp_directory_path() / ("qv-scores-" + std::to_string(getpid()))).string();
        std::FILE* f = std::fopen(path.c_str(), "wb");
        for (int i = 0; i < 100000; ++i) {
            long long n = i;
            TScoreRecord r{"PLAYER" + std::to_string(i % 97),
                           i % 3 ? TGameOutcome::Solved : TGameOutcome::Abandoned,
                           i % 6,
                           static_cast<int>(n * 7919 % 9999999),
                           static_cast<int>(n * 104729 % 720000),
                           i % 4};
            std::string line = FormatScoreRecord(r);
            std::fwrite(line.data(), 1, line.size(), f);
        }
        std::fclose(f);
    }
    ~BigScoreFile() { std::filesystem::remove(path); }
    std::string path;
};

void BM_ShowHighScores100k(benchmark::State& state) {
    GameWindow w;
    BigScoreFile file;
    std::filesystem::copy_file(file.path, w.dir / kScoreFileName, std::filesystem::copy_options::overwrite_existing);
    w.form->Game.SetLevel(1);
    for (auto _ : state) w.form->ShowHighScores();
}
BENCHMARK(BM_ShowHighScores100k)->Unit(benchmark::kMillisecond);

// Reading the same file line by line and nothing else.
void BM_ReadLines100k(benchmark::State& state) {
    BigScoreFile file;
    char buf[256];
    for (auto _ : state) {
        std::FILE* f = std::fopen(file.path.c_str(), "rb");
        std::size_t lines = 0;
        while (std::fgets(buf, sizeof buf, f)) ++lines;
        std::fclose(f);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_ReadLines100k)->Unit(benchmark::kMillisecond);

}  // namespace
