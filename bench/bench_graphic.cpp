// SPDX-License-Identifier: MIT
// The two painted buttons work pixel by pixel through the colour model; the
// goal is each under 1 ms. The background is laid again every iteration (a
// few microseconds) so that the shadows do not darken it towards black; a
// noisy background defeats the painter's memory of recent colours and shows
// the worst case.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "components/KelGraphic.h"
#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Font.h"

namespace {

using namespace qv;

enum Background { kUniform, kNoisy };

TBitmap MakeBackground(int w, int h, Background kind) {
    TBitmap b(w, h);
    b.Fill(0xC8D0D8);
    if (kind == kNoisy) {
        std::uint32_t seed = 12345;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                seed = seed * 1664525u + 1013904223u;
                b.ScanLine(y)[x] = seed >> 8;
            }
    }
    return b;
}

void BM_ButtonWebNormal(benchmark::State& state) {
    const TBitmap background = MakeBackground(140, 50, static_cast<Background>(state.range(0)));
    TBitmap surface = background;
    TFont font;
    font.SetName("Verdana");
    font.SetHeight(-12);
    for (auto _ : state) {
        surface = background;
        KelGraphic::ButtonWebNormal(surface.Canvas(), RGB(253, 253, 253), RGB(200, 210, 230), RGB(90, 100, 120),
                                    "Nuova partita", font, 3, 20, 10, 8, 130, 42);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ButtonWebNormal)->Arg(kUniform)->Arg(kNoisy)->Unit(benchmark::kMicrosecond);

void BM_AquaButton(benchmark::State& state) {
    const TBitmap background = MakeBackground(160, 50, static_cast<Background>(state.range(0)));
    TBitmap surface = background;
    for (auto _ : state) {
        surface = background;
        KelGraphic::AquaButton(surface.Canvas(), RGB(40, 90, 220), 0, 0, 3, 10, 8, 150, 44, 20);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AquaButton)->Arg(kUniform)->Arg(kNoisy)->Unit(benchmark::kMicrosecond);

}  // namespace
