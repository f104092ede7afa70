// SPDX-License-Identifier: MIT
// The 1024 × 768 picture enlarged to a screen the desktop does not switch:
// what a click costs between the form's pixels and the window's (one cell's
// damaged area scaled), and what a whole frame costs. A click's path must
// stay far below a millisecond at 3840 × 2160; the frame is the first show
// and a full repaint. Scaling down (the 800 × 600 screen) for comparison.
#include <benchmark/benchmark.h>

#include "framework/Bitmap.h"
#include "framework/PictureView.h"

namespace {

using namespace qv;

// A cell of the board: 58 × 58 at (339, 324) of the picture.
constexpr TRect kCell = Bounds(339, 324, 58, 58);

TBitmap Picture() {
    TBitmap picture(1024, 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) picture.ScanLine(y)[x] = static_cast<TPixel>((x * 2654435761u) ^ (y * 40503u));
    return picture;
}

void RenderArea(benchmark::State& state, int windowWidth, int windowHeight, bool wholeFrame) {
    const TBitmap picture = Picture();
    const TPictureView view(1024, 768, windowWidth, windowHeight, TPictureFit::ScaleToFit);
    const TRect area = wholeFrame ? view.Placed() : view.ToWindow(kCell);
    TBitmap out;
    for (auto _ : state) {
        view.Render(picture, area, out);
        benchmark::DoNotOptimize(out.ScanLine(0));
        benchmark::ClobberMemory();
    }
    state.counters["window_pixels"] = area.Width() * area.Height();
    state.SetItemsProcessed(state.iterations() * area.Width() * area.Height());
}

void BM_RenderCell_3840x2160(benchmark::State& state) { RenderArea(state, 3840, 2160, false); }
BENCHMARK(BM_RenderCell_3840x2160);

void BM_RenderFrame_3840x2160(benchmark::State& state) { RenderArea(state, 3840, 2160, true); }
BENCHMARK(BM_RenderFrame_3840x2160)->Unit(benchmark::kMillisecond);

void BM_RenderCell_1920x1080(benchmark::State& state) { RenderArea(state, 1920, 1080, false); }
BENCHMARK(BM_RenderCell_1920x1080);

void BM_RenderFrame_1920x1080(benchmark::State& state) { RenderArea(state, 1920, 1080, true); }
BENCHMARK(BM_RenderFrame_1920x1080)->Unit(benchmark::kMillisecond);

// A whole factor: nearest pixels only.
void BM_RenderFrame_2048x1536(benchmark::State& state) { RenderArea(state, 2048, 1536, true); }
BENCHMARK(BM_RenderFrame_2048x1536)->Unit(benchmark::kMillisecond);

void BM_RenderCell_800x600(benchmark::State& state) { RenderArea(state, 800, 600, false); }
BENCHMARK(BM_RenderCell_800x600);

void BM_RenderFrame_800x600(benchmark::State& state) { RenderArea(state, 800, 600, true); }
BENCHMARK(BM_RenderFrame_800x600)->Unit(benchmark::kMillisecond);

}  // namespace
