// SPDX-License-Identifier: MIT
// Puzzle generation: the plain cost of GeneratePuzzle, and the
// per-puzzle distribution over tables 0..9999 at every level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "game/model/Puzzle.h"

namespace {

qv::TPuzzle ReadyPuzzle() {
    qv::TPuzzle puzzle;
    puzzle.FirstGeneration = false;
    return puzzle;
}

// Tables 0, 1, 2, ... in turn, at the level given by the argument.
void BM_GeneratePuzzle(benchmark::State& state) {
    qv::TPuzzle puzzle = ReadyPuzzle();
    const int32_t level = static_cast<int32_t>(state.range(0));
    int32_t table = 0;
    for (auto _ : state) {
        puzzle.GeneratePuzzle(table, level);
        benchmark::DoNotOptimize(puzzle.PuzzleDigits);
        table = (table + 1) % 10000;
    }
}
BENCHMARK(BM_GeneratePuzzle)->DenseRange(0, 5);

// Each of the 60000 puzzles (tables 0..9999 x levels 0..5) timed on its own
// with steady_clock. A puzzle's time is its best over the iterations, so that
// a preemption does not pass for a slow table; worst_raw_us is the slowest
// single measurement. Median, 99th percentile and worst in microseconds.
void BM_GeneratePuzzleDistribution(benchmark::State& state) {
    qv::TPuzzle puzzle = ReadyPuzzle();
    std::vector<double> best(60000, 1e300);
    double worstRaw = 0;
    for (auto _ : state) {
        std::size_t k = 0;
        for (int32_t level = 0; level <= 5; ++level)
            for (int32_t table = 0; table < 10000; ++table, ++k) {
                const auto start = std::chrono::steady_clock::now();
                puzzle.GeneratePuzzle(table, level);
                const auto stop = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(puzzle.PuzzleDigits);
                const double micros = std::chrono::duration<double, std::micro>(stop - start).count();
                best[k] = std::min(best[k], micros);
                worstRaw = std::max(worstRaw, micros);
            }
    }
    std::sort(best.begin(), best.end());
    state.counters["median_us"] = best[best.size() / 2];
    state.counters["p99_us"] = best[best.size() * 99 / 100];
    state.counters["worst_us"] = best.back();
    state.counters["worst_raw_us"] = worstRaw;
    state.counters["puzzles"] = static_cast<double>(best.size());
}
BENCHMARK(BM_GeneratePuzzleDistribution)->Unit(benchmark::kMillisecond)->Iterations(3);

// The random draws per puzzle, to set the timings beside the work done.
void BM_DrawsPerPuzzle(benchmark::State& state) {
    qv::TPuzzle puzzle = ReadyPuzzle();
    std::vector<uint64_t> draws;
    for (auto _ : state) {
        draws.clear();
        for (int32_t table = 0; table < 10000; ++table) {
            puzzle.GeneratePuzzle(table, 5);
            draws.push_back(puzzle.Random.DrawsSinceSeed());
        }
    }
    std::sort(draws.begin(), draws.end());
    state.counters["median_draws"] = static_cast<double>(draws[draws.size() / 2]);
    state.counters["worst_draws"] = static_cast<double>(draws.back());
}
BENCHMARK(BM_DrawsPerPuzzle)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
