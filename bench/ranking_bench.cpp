// Loading the ranking file and one player query, each beside a baseline
// measured in the same run:
//   LoadRanking            against reading the same file's bytes into memory,
//                          and against that read followed by one memchr pass
//                          that finds every line end (the least any loader
//                          that looks at its bytes does);
//   a whole player query   against one plain pass over the store's lines.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "ranking/ranking.h"

namespace {

using puntwijzer::MatchRule;
using puntwijzer::Ranking;

const std::filesystem::path& Folder() {
    static const auto folder = [] {
        auto dir = std::filesystem::temp_directory_path() / "puntwijzer-bench";
        std::filesystem::create_directories(dir);
        return dir;
    }();
    return folder;
}

// 5001 lines: label, then "Quib" with `points` scores among other players'
// lines, and the end line on the last line.
std::string StoreFile(int points) {
    std::string text = "Ranking\r\nronde " + std::to_string(points) + "\r\n";
    int line = 2;
    for (int round = 0; round < points; ++round, line += 2) {
        text += "Quib\r\n" + std::to_string((round * 37) % 900) + "\r\n";
    }
    for (; line < 5000; line += 2) text += "Pirk\r\n" + std::to_string(line % 500) + "\r\n";
    return text + "einde\r\n";
}

// About `megabytes` MB in long lines.
std::string LongLineFile(int megabytes) {
    std::string text;
    const std::string line(10'000, 'x');
    for (int k = 0; k < 100 * megabytes; ++k) text += line + "\r\n";
    return text;
}

// The files, by kind: a store with 1000 points (0), long lines of 1, 10 and
// 50 MB (1, 10, 50), and a store with 10 and 100 points (-10, -100).
const std::filesystem::path& FileFor(int kind) {
    static std::map<int, std::filesystem::path> files;
    auto [at, made] = files.try_emplace(kind);
    if (made) {
        at->second = Folder() / ("file" + std::to_string(kind) + ".txt");
        std::ofstream(at->second, std::ios::binary)
            << (kind <= 0 ? StoreFile(kind == 0 ? 1000 : -kind) : LongLineFile(kind));
    }
    return at->second;
}

// Reads the file into fresh memory, as a program start has it; returns
// how many bytes came.
std::size_t ReadWhole(const std::filesystem::path& file, std::unique_ptr<char[]>& bytes, std::uintmax_t size) {
    bytes = std::make_unique_for_overwrite<char[]>(size);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    std::setvbuf(in.get(), nullptr, _IONBF, 0);
    return std::fread(bytes.get(), 1, size, in.get());
}

void RawRead(benchmark::State& state, int kind) {
    const auto& file = FileFor(kind);
    const auto size = std::filesystem::file_size(file);
    std::unique_ptr<char[]> bytes;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadWhole(file, bytes, size));
        benchmark::DoNotOptimize(bytes.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK_CAPTURE(RawRead, store_5001_lines, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RawRead, long_lines_1MB, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RawRead, long_lines_10MB, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RawRead, long_lines_50MB, 50)->Unit(benchmark::kMicrosecond);

void ReadAndFindLineEnds(benchmark::State& state, int kind) {
    const auto& file = FileFor(kind);
    const auto size = std::filesystem::file_size(file);
    std::unique_ptr<char[]> bytes;
    for (auto _ : state) {
        const std::size_t got = ReadWhole(file, bytes, size);
        const std::string_view text(bytes.get(), got);
        std::size_t lines = 0;
        for (const char* at = text.data();
             (at = static_cast<const char*>(
                  std::memchr(at, '\n', text.size() - static_cast<std::size_t>(at - text.data())))) != nullptr;
             ++at) {
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK_CAPTURE(ReadAndFindLineEnds, store_5001_lines, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadAndFindLineEnds, long_lines_1MB, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadAndFindLineEnds, long_lines_10MB, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadAndFindLineEnds, long_lines_50MB, 50)->Unit(benchmark::kMicrosecond);

void LoadRanking(benchmark::State& state, int kind) {
    const auto& file = FileFor(kind);
    auto ranking = std::make_unique<Ranking>();
    for (auto _ : state) {
        ranking->LoadRanking(file);
        benchmark::DoNotOptimize(ranking->RankingLines()[1].data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(file)));
}
BENCHMARK_CAPTURE(LoadRanking, store_5001_lines, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadRanking, long_lines_1MB, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadRanking, long_lines_10MB, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadRanking, long_lines_50MB, 50)->Unit(benchmark::kMicrosecond);

// A store loaded once for each number of points.
const Ranking& LoadedStore(int points) {
    static std::map<int, std::unique_ptr<Ranking>> stores;
    auto& store = stores[points];
    if (!store) {
        store = std::make_unique<Ranking>();
        store->LoadRanking(FileFor(points == 1000 ? 0 : -points));
    }
    return *store;
}

// The floor of a query: one plain pass over the store's lines.
void StorePass(benchmark::State& state) {
    const Ranking& ranking = LoadedStore(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::size_t total = 0;
        for (const auto& line : ranking.RankingLines()) total += puntwijzer::Trim(line).size();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(StorePass)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One click's worth of queries for a player with 10, 100 and 1000 scores,
// as a button's report asks them.
void PlayerQuery(benchmark::State& state) {
    const Ranking& ranking = LoadedStore(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto [scores, history] = ranking.CollectPlayer("quib", "Quib", MatchRule::Exact);
        benchmark::DoNotOptimize(scores.Newest() + scores.CountGames() + scores.HighestScore() + scores.LowestScore() +
                                 scores.CountGamesWon() + ranking.FindPosition("quib"));
        benchmark::DoNotOptimize(history.data());
    }
}
BENCHMARK(PlayerQuery)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
