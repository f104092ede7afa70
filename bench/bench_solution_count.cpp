// SPDX-License-Identifier: MIT
// Solution counting: the per-puzzle distribution over tables 0..9999 at
// every level, and the plain cost per level. The puzzles are generated once,
// outside the timed part.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "game/model/Puzzle.h"

namespace {

constexpr int32_t Tables = 10000;
constexpr int32_t Levels = 6;

// [level * Tables + table]
const std::vector<qv::DigitTable>& Puzzles() {
    static const std::vector<qv::DigitTable> puzzles = [] {
        std::vector<qv::DigitTable> all;
        all.reserve(Tables * Levels);
        qv::TPuzzle puzzle;
        puzzle.FirstGeneration = false;
        for (int32_t level = 0; level < Levels; ++level)
            for (int32_t table = 0; table < Tables; ++table) {
                puzzle.GeneratePuzzle(table, level);
                all.push_back(puzzle.PuzzleTable());
            }
        return all;
    }();
    return puzzles;
}

double At(const std::vector<double>& sorted, double share) {
    return sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))];
}

// Each of the 60000 puzzles counted on its own and timed with steady_clock.
// A puzzle's time is its best over the iterations, so that a preemption does
// not pass for a slow table; worst_raw_us is the slowest single measurement.
// Overall median, 99th percentile and worst in microseconds, then median and
// worst per level (L0..L5), and how many puzzles per level have exactly one
// solution and how many reach the limit.
void BM_CountSolutionsDistribution(benchmark::State& state) {
    const std::vector<qv::DigitTable>& puzzles = Puzzles();
    std::vector<double> best(puzzles.size(), 1e300);
    std::vector<int32_t> counts(puzzles.size());
    double worstRaw = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < puzzles.size(); ++k) {
            const auto start = std::chrono::steady_clock::now();
            const int32_t count = qv::CountSolutions(puzzles[k]);
            const auto stop = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(count);
            counts[k] = count;
            const double micros = std::chrono::duration<double, std::micro>(stop - start).count();
            best[k] = std::min(best[k], micros);
            worstRaw = std::max(worstRaw, micros);
        }
    }
    for (int32_t level = 0; level < Levels; ++level) {
        const auto first = best.begin() + level * Tables;
        std::vector<double> times(first, first + Tables);
        std::sort(times.begin(), times.end());
        const std::string name{'L', static_cast<char>('0' + level)};
        state.counters[name + "_median_us"] = At(times, 0.5);
        state.counters[name + "_worst_us"] = times.back();
        const auto c = counts.begin() + level * Tables;
        state.counters[name + "_unique"] = static_cast<double>(std::count(c, c + Tables, 1));
        state.counters[name + "_limit"] = static_cast<double>(std::count(c, c + Tables, qv::SolutionCountLimit));
    }
    std::sort(best.begin(), best.end());
    state.counters["median_us"] = At(best, 0.5);
    state.counters["p99_us"] = At(best, 0.99);
    state.counters["worst_us"] = best.back();
    state.counters["worst_raw_us"] = worstRaw;
    state.counters["puzzles"] = static_cast<double>(best.size());
}
BENCHMARK(BM_CountSolutionsDistribution)->Unit(benchmark::kMillisecond)->Iterations(3);

// Tables 0, 1, 2, ... in turn at the level given by the argument: the mean
// time per puzzle.
void BM_CountSolutions(benchmark::State& state) {
    const std::vector<qv::DigitTable>& puzzles = Puzzles();
    const std::size_t first = static_cast<std::size_t>(state.range(0)) * Tables;
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::CountSolutions(puzzles[first + k]));
        k = (k + 1) % Tables;
    }
}
BENCHMARK(BM_CountSolutions)->DenseRange(0, Levels - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
