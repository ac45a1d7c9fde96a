// Files that no group writes but a slip or a prank can put in the ranking
// file's place: far too large, without line ends, a device, a FIFO that
// nobody writes to. Each ends the loading in a moment, with a clear error
// and what was read before it.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include "error_of.h"
#include "ranking/file_reader.h"
#include "ranking/ranking.h"
#include "temp_dir.h"

namespace puntwijzer {
namespace {

using testing::TempDir;

// The message of loading `file`, or "".
std::string LoadError(Ranking& ranking, const std::filesystem::path& file) {
    return puntwijzer::testing::ErrorOf([&] { ranking.LoadRanking(file); });
}

// A file of `size` bytes that starts with `head` and goes on with NUL bytes
// (sparse where the file system allows, so no gigabytes are written).
std::filesystem::path SparseFile(const TempDir& dir, std::string_view head, std::uintmax_t size) {
    const auto file = dir.Write("ranking.txt", head);
    std::filesystem::resize_file(file, size);
    return file;
}

std::string FullStore() {
    std::string text;
    for (std::size_t k = 0; k < kStoreLineCount; ++k) text += "r" + std::to_string(k) + "\n";
    return text;
}

TEST(ReadBound, FilesAroundTheBound) {
    const std::string head = "Ranking\nronde 1\n";
    const std::size_t rest = kMaxFileBytes - head.size();  // line 2 up to the bound
    const struct {
        const char* what;
        std::string head;
        std::uintmax_t size;
        std::string error;
        std::size_t line_2_size;  // what the store holds of the long line
        bool beyond;
    } cases[] = {
        {"exactly as large as the bound", head, kMaxFileBytes, "", rest, false},
        {"one byte over the bound", head, kMaxFileBytes + 1, "File too large", rest, false},
        {"3 GB without a line end", head, std::uintmax_t{3} << 30, "File too large", rest, false},
        // Once the store is full, what follows is never read, however long.
        {"a full store, then 3 GB", FullStore(), std::uintmax_t{3} << 30, "", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Ranking ranking;
        EXPECT_EQ(LoadError(ranking, SparseFile(dir, c.head, c.size)), c.error);
        EXPECT_EQ(ranking.RankingLines()[1], c.head == head ? "ronde 1" : "r1");
        EXPECT_EQ(ranking.RankingLines()[2].size(), c.line_2_size);
        EXPECT_EQ(ranking.TextBeyondStore(), c.beyond);
    }
}

// A long line far below the bound loads whole, with the lines after it.
TEST(ReadBound, ALongLineThenAShortFile) {
    const std::string line(10'000'000, '7');
    TempDir dir;
    Ranking ranking;
    EXPECT_EQ(LoadError(ranking, dir.Write("ranking.txt", "Ranking\nronde 1\nQuib\n" + line + "\nPirk\n17\n\neinde\n")),
              "");
    EXPECT_EQ(ranking.RankingLines()[3].size(), line.size());
    EXPECT_EQ(ranking.RankingLines()[7], "einde");
    EXPECT_EQ(ranking.LineCount(), 8u);
}

TEST(Devices, AreReadWithinTheirBounds) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no /dev/zero or /dev/null in its file system";
#else
    TempDir dir;
    const auto zero = dir.path() / "ranking.txt";
    std::filesystem::create_symlink("/dev/zero", zero);
    Ranking ranking;
    // The size bound stops it, or the time bound where reading is slow (a
    // sanitized build beside other work was seen to read /dev/zero at 10 MB/s):
    // either way the bytes read stay, as after any read that stops.
    const std::string error = LoadError(ranking, zero);
    if (error == "Read timed out") {
        EXPECT_GT(ranking.RankingLines()[0].size(), 0u);
        EXPECT_LT(ranking.RankingLines()[0].size(), kMaxFileBytes);
    } else {
        EXPECT_EQ(error, "File too large");
        EXPECT_EQ(ranking.RankingLines()[0].size(), kMaxFileBytes);
    }
    EXPECT_EQ(ranking.LineCount(), 1u);

    // /dev/null ends at once, as an empty file does.
    Ranking empty;
    EXPECT_EQ(LoadError(empty, "/dev/null"), "");
    EXPECT_EQ(empty.LineCount(), 0u);
#endif
}

// Nobody ever opens the FIFO for writing: the loading gives up after its
// deadline instead of waiting for ever.
TEST(Devices, AFifoWithoutAWriterTimesOut) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no FIFOs in the file system";
#else
    TempDir dir;
    const auto fifo = dir.Fifo("ranking.txt");
    Ranking ranking;
    auto loading = std::async(std::launch::async, [&] { return LoadError(ranking, fifo); });
    if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let a hanging load end, so that the test fails instead of hanging.
        const int unblock = open(fifo.c_str(), O_WRONLY);
        close(unblock);
        FAIL() << "the loading waits for a writer";
    }
    EXPECT_EQ(loading.get(), "Read timed out");
    EXPECT_EQ(ranking.LineCount(), 0u);
#endif
}

}  // namespace
}  // namespace puntwijzer
