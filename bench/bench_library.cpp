// SPDX-License-Identifier: MIT
// The library's file readers: a tagged file read back in the order it was
// written (one line per value) against the same values read in reverse (a
// reopen and a scan each), beside a plain line count of the same file; and
// an MP3 tag read whole, five properties each reading the file again.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "components/KelMp3ID.h"
#include "components/KelSL.h"

using namespace qv;

namespace {

struct TScratch {
    TScratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) Path = pattern;
    }
    ~TScratch() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    std::string Path;
};

std::string Tag(int i) { return "Valore" + std::to_string(i); }

void WriteValues(const std::string& file, int count) {
    KelSL sl(nullptr);
    sl.SetNomeFile(file);
    sl.SetMarcatore("BENCH");
    sl.ApriScrittura();
    for (int i = 0; i < count; ++i) sl.Scrivi(Tag(i), static_cast<int32_t>(i));
    sl.Chiudi();
}

void ReadValues(benchmark::State& state, bool reverse) {
    TScratch dir;
    const std::string file = dir.Path + "/valori.txt";
    const int count = static_cast<int>(state.range(0));
    WriteValues(file, count);
    for (auto _ : state) {
        KelSL sl(nullptr);
        sl.SetNomeFile(file);
        sl.SetMarcatore("BENCH");
        sl.ApriLettura();
        int32_t sum = 0;
        for (int k = 0; k < count; ++k) {
            int32_t v = 0;
            sl.Leggi(Tag(reverse ? count - 1 - k : k), v);
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_KelSLReadInOrder(benchmark::State& state) { ReadValues(state, false); }
void BM_KelSLReadReversed(benchmark::State& state) { ReadValues(state, true); }
BENCHMARK(BM_KelSLReadInOrder)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_KelSLReadReversed)->Arg(100)->Arg(1000);

// Baseline: counting the lines of the same file with plain stdio.
void BM_LineCountBaseline(benchmark::State& state) {
    TScratch dir;
    const std::string file = dir.Path + "/valori.txt";
    const int count = static_cast<int>(state.range(0));
    WriteValues(file, count);
    for (auto _ : state) {
        std::FILE* f = std::fopen(file.c_str(), "rb");
        int lines = 0;
        for (int c; (c = std::getc(f)) != EOF;) lines += c == '\n';
        std::fclose(f);
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LineCountBaseline)->Arg(100)->Arg(1000)->Arg(10000);

void BM_Mp3TagAllProperties(benchmark::State& state) {
    TScratch dir;
    const std::string file = dir.Path + "/song.mp3";
    {
        std::ofstream out(file, std::ios::binary);
        out << std::string(4 << 20, '\xFF') << "TAG" << std::string(30, 'T') << std::string(30, 'A')
            << std::string(30, 'B') << "1999" << std::string(30, 'C') << '\x0C';
    }
    KelMp3ID id(nullptr);
    id.SetFileName(file);
    for (auto _ : state) {
        benchmark::DoNotOptimize(id.Title());
        benchmark::DoNotOptimize(id.Artist());
        benchmark::DoNotOptimize(id.Album());
        benchmark::DoNotOptimize(id.Comment());
        benchmark::DoNotOptimize(id.Year());
    }
}
BENCHMARK(BM_Mp3TagAllProperties);

}  // namespace
