// SPDX-License-Identifier: MIT
// The canvas copies strip cells (58 × 58) onto the board all the time; the goal
// is a CopyRect within 2× of the bare memcpy of the same rows.
#include <benchmark/benchmark.h>

#include <cstring>

#include "framework/Bitmap.h"
#include "framework/Canvas.h"

namespace {

using namespace qv;

constexpr int kCell = 58;

void BM_CopyRect58(benchmark::State& state) {
    TBitmap strip(522, 58), board(1016, 704);
    strip.Fill(0x123456);
    TCanvas& canvas = board.Canvas();
    for (auto _ : state) {
        canvas.CopyRect(Bounds(339, 324, kCell, kCell), strip, Bounds(4 * kCell, 0, kCell, kCell));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kCell * kCell * sizeof(TPixel));
}
BENCHMARK(BM_CopyRect58);

void BM_Memcpy58Rows(benchmark::State& state) {
    TBitmap strip(522, 58), board(1016, 704);
    strip.Fill(0x123456);
    for (auto _ : state) {
        for (int y = 0; y < kCell; ++y)
            std::memcpy(board.ScanLine(324 + y) + 339, strip.ScanLine(y) + 4 * kCell, kCell * sizeof(TPixel));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kCell * kCell * sizeof(TPixel));
}
BENCHMARK(BM_Memcpy58Rows);

void BM_FillRect1024x768(benchmark::State& state) {
    TBitmap screen(1024, 768);
    TCanvas& canvas = screen.Canvas();
    canvas.Brush().Color = clBtnFace;
    for (auto _ : state) {
        canvas.FillRect(Rect(0, 0, 1024, 768));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 1024 * 768 * sizeof(TPixel));
}
BENCHMARK(BM_FillRect1024x768);

}  // namespace
