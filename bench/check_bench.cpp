// puntwijzer-check on the heaviest kind of file for its look-alike search:
// 2400 spellings of one long name (ideographs, then A to L with some
// letters in mathematical bold), each a player of its own that looks like
// all the others. The check, loading included, beside loading the same
// file into the store (the floor), at three lengths of the name: a time
// that grows with the file's size keeps the ratio the same.
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "check/ranking_check.h"
#include "ranking/ranking.h"
#include "text/text_encoding.h"

namespace {

using puntwijzer::Ranking;

std::filesystem::path FileOf(std::size_t length) {
    const auto file =
        std::filesystem::temp_directory_path() / ("puntwijzer-bench-look-alikes-" + std::to_string(length) + ".txt");
    if (std::filesystem::exists(file)) return file;
    std::string base;
    for (std::size_t k = 0; k < length; ++k) puntwijzer::AppendUtf8(base, static_cast<char32_t>(0x4E00 + k));
    std::string text = "Ranking\nronde 1\n";
    for (std::size_t n = 1; n <= 2400; ++n) {
        std::string name = base;
        for (int letter = 0; letter < 12; ++letter) {
            puntwijzer::AppendUtf8(name, ((n >> letter) & 1) != 0 ? 0x1D400 + static_cast<char32_t>(letter)
                                                                  : static_cast<char32_t>('A' + letter));
        }
        text += name + "\n" + std::to_string(n % 900) + "\n";
    }
    std::ofstream(file, std::ios::binary) << text << "\neinde\n";
    return file;
}

void LoadLookAlikes(benchmark::State& state) {
    const auto file = FileOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Ranking ranking;
        ranking.LoadRanking(file);
        benchmark::DoNotOptimize(ranking.RankingLines());
    }
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
}
BENCHMARK(LoadLookAlikes)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

void CheckLookAlikes(benchmark::State& state) {
    const auto file = FileOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Ranking ranking;
        ranking.LoadRanking(file);
        benchmark::DoNotOptimize(puntwijzer::CheckRanking(ranking));
    }
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
}
BENCHMARK(CheckLookAlikes)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
