// Reading the ranking file into the line store: line ends, Ctrl-Z, bytes
// kept as they are, the store's size, and the load errors.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "case_name.h"
#include "error_of.h"
#include "ranking/ranking.h"
#include "temp_dir.h"

using puntwijzer::Ranking;
using puntwijzer::kStoreLineCount;
using puntwijzer::RankingError;
using puntwijzer::testing::TempDir;

namespace {

// Asserts that the store starts with `expected` and is empty after it.
void ExpectStore(const Ranking& ranking, const std::vector<std::string>& expected) {
    const auto& lines = ranking.RankingLines();
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(lines[k], expected[k]) << "line " << k;
    }
    for (std::size_t k = expected.size(); k < lines.size(); ++k) {
        ASSERT_EQ(lines[k], "") << "line " << k << " should be empty";
    }
}

struct LineCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.what; }

class LineEnds : public ::testing::TestWithParam<LineCase> {};

// The same lines from the bytes in memory and from a file holding them.
TEST_P(LineEnds, StoreHoldsTheLinesByteForByte) {
    const LineCase& c = GetParam();
    Ranking ranking;
    ranking.LoadRankingBytes(c.bytes);
    ExpectStore(ranking, c.lines);
    EXPECT_EQ(ranking.LineCount(), c.lines.size());
    EXPECT_FALSE(ranking.TextBeyondStore());

    TempDir dir;
    Ranking from_file;
    from_file.LoadRanking(dir.Write("ranking.txt", c.bytes));
    ExpectStore(from_file, c.lines);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Cases, LineEnds,
    ::testing::Values(
        LineCase{"empty file", "", {}}, LineCase{"one line without line end", "only", {"only"}},
        LineCase{"CR LF", "a\r\nb", {"a", "b"}}, LineCase{"LF, last line ended", "a\nb\n", {"a", "b"}},
        LineCase{"lone line end", "\n", {""}}, LineCase{"CR LF twice", "a\r\n\r\n", {"a", ""}},
        LineCase{"lone CR inside a line is dropped", "ab\rcd\r\n", {"abcd"}},
        LineCase{"lone CR at line start is dropped", "\rx\n\r\r\ny", {"x", "", "y"}},
        LineCase{"Ctrl-Z at the start of line 5", "l0\nl1\nl2\nl3\nl4\n\x1al5\nl6\n", {"l0", "l1", "l2", "l3", "l4"}},
        LineCase{"Ctrl-Z after the last line end", "a\nb\n\x1a", {"a", "b"}},
        LineCase{"Ctrl-Z inside a line ends it and the text",
                 "ab\x1a"
                 "cd\nef\n",
                 {"ab"}},
        LineCase{"CR before Ctrl-Z starts a line",
                 "a\n\r\x1a"
                 "b\n",
                 {"a", ""}},
        LineCase{"blanks, tabs, controls and high bytes stay",
                 " \tname\x01 \xe9\xff\n\0x\0\n"s,
                 {" \tname\x01 \xe9\xff", "\0x\0"s}}),
    puntwijzer::testing::CaseName());

// What the store tells of the slips in a file's line ends: CRs on their
// own, and a Ctrl-Z with text after it.
TEST(LoadRanking, TellsOfLoneCrsAndAnEarlyCtrlZ) {
    const struct {
        const char* what;
        std::string bytes;
        std::size_t lone_crs;
        std::optional<std::size_t> ctrl_z_line;
    } cases[] = {
        {"CR LF only", "a\r\nb\r\n", 0, std::nullopt},
        {"one CR inside a line", "ab\rcd\r\n", 1, std::nullopt},
        {"CR alone ends every line", "a\rb\rc\r", 3, std::nullopt},
        {"Ctrl-Z as the last byte", "a\nb\n\x1a", 0, std::nullopt},
        {"Ctrl-Z at the start of line 2, text after it",
         "a\nb\n\x1a"
         "c\n",
         0, 2},
        {"Ctrl-Z inside line 0",
         "ab\x1a"
         "cd\nef\n",
         0, 0},
        {"Ctrl-Z first in the file",
         "\x1a"
         "a\n",
         0, 0},
        // Line ends and NULs after it are no text.
        {"Ctrl-Z, then a line end", "a\nb\neinde\x1a\n", 0, std::nullopt},
        {"Ctrl-Z, then CR LF on a line of its own", "a\nb\n\x1a\r\n", 0, std::nullopt},
        {"Ctrl-Z, then NULs", std::string("a\nb\x1a\0\0\0", 7), 0, std::nullopt},
        {"Ctrl-Z, line ends, then text", "a\nb\n\x1a\r\n\r\nc", 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Ranking ranking;
        ranking.LoadRanking(dir.Write("ranking.txt", c.bytes));
        EXPECT_EQ(ranking.LoneCrCount(), c.lone_crs);
        EXPECT_EQ(ranking.CtrlZLine(), c.ctrl_z_line);
    }
}

// Reading goes by chunks of 64 KiB; line ends, CRs and Ctrl-Z that fall on
// a chunk's edge must act as anywhere else.
constexpr std::size_t kChunk = 1 << 16;

TEST(LoadRanking, LinesAcrossReadChunks) {
    const std::string first(kChunk - 1, 'a');  // its CR ends chunk 1, its LF starts chunk 2
    const std::string second(kChunk - 2, 'b');
    TempDir dir;
    Ranking ranking;

    ranking.LoadRanking(dir.Write("ranking.txt", first + "\r\n" + second + "\n" + "c\r\n"));
    ExpectStore(ranking, {first, second, "c"});

    // Ctrl-Z as the first byte of a chunk, inside a line and at a line start.
    ranking.LoadRanking(dir.Write("ranking.txt", std::string(kChunk, 'x') + "\x1a" + "tail\nmore\n"));
    ExpectStore(ranking, {std::string(kChunk, 'x')});
    ranking.LoadRanking(dir.Write("ranking.txt", std::string(kChunk - 1, 'y') + "\n\x1a" + "tail\n"));
    ExpectStore(ranking, {std::string(kChunk - 1, 'y')});
    // Line ends after a Ctrl-Z that run into the next chunk, and text after them.
    ranking.LoadRanking(dir.Write("ranking.txt", std::string(kChunk - 3, 'y') + "\n\x1a\r\n" + "tail\n"));
    ExpectStore(ranking, {std::string(kChunk - 3, 'y')});
    EXPECT_EQ(ranking.CtrlZLine(), 1u);
    // A Ctrl-Z as the last byte of a chunk, with text after it.
    ranking.LoadRanking(dir.Write("ranking.txt", std::string(kChunk - 2, 'y') + "\n\x1a" + "tail\n"));
    ExpectStore(ranking, {std::string(kChunk - 2, 'y')});
    EXPECT_EQ(ranking.CtrlZLine(), 1u);
}

// Plain text is passed over by blocks of bytes; a byte that matters must
// count wherever it falls in a block, and bytes beyond ASCII must be seen
// before a stop and not after it.
TEST(LoadRanking, EveryByteThatMattersCountsWhereverItFalls) {
    using puntwijzer::TextEncoding;
    const struct {
        const char* what;
        std::string after;               // the bytes after the first line's lead of `x`s
        std::vector<std::string> lines;  // the store, the lead left out of line 0
        std::size_t lone_crs;
        std::optional<std::size_t> ctrl_z_line;
        TextEncoding encoding;
    } cases[] = {
        {"CR LF", "\r\nb\r\n", {"", "b"}, 0, std::nullopt, TextEncoding::Utf8},
        {"a lone CR", "\rb\n", {"b"}, 1, std::nullopt, TextEncoding::Utf8},
        {"a byte of Windows-1252", "\xe9\nb\n", {"\xe9", "b"}, 0, std::nullopt, TextEncoding::Windows1252},
        {"UTF-8, then a byte of Windows-1252 later on",
         "\xc3\xa9\n" + std::string(70, 'y') + "\xe9\n",
         {"\xc3\xa9", std::string(70, 'y') + "\xe9"},
         0,
         std::nullopt,
         TextEncoding::Windows1252},
        {"a Ctrl-Z with text after it",
         "\x1a"
         "b\r\n",
         {""},
         0,
         0,
         TextEncoding::Utf8},
        {"a Ctrl-Z after a CR", "\r\x1a\n", {""}, 1, std::nullopt, TextEncoding::Utf8},
    };
    for (const auto& c : cases) {
        for (std::size_t lead = 0; lead < 70; ++lead) {
            SCOPED_TRACE(testing::Message() << c.what << ", after " << lead << " bytes");
            std::vector<std::string> expected = c.lines;
            expected[0].insert(0, lead, 'x');
            Ranking ranking;
            ranking.LoadRankingBytes(std::string(lead, 'x') + c.after);
            ExpectStore(ranking, expected);
            EXPECT_EQ(ranking.LoneCrCount(), c.lone_crs);
            EXPECT_EQ(ranking.CtrlZLine(), c.ctrl_z_line);
            EXPECT_EQ(ranking.Encoding(), c.encoding);
        }
    }
}

#ifndef _WIN32
// A FIFO whose writer hands over `pieces` one at a time, pausing between
// them, and then closes it (or, with `endless`, goes on writing lines until
// the reader has gone, up to a bound).
class Fifo {
public:
    Fifo(const TempDir& dir, std::vector<std::string> pieces, bool endless = false) : path_(dir.Fifo("ranking.txt")) {
        writer_ = std::thread([this, pieces = std::move(pieces), endless] {
            const int fd = open(path_.c_str(), O_WRONLY);
            if (fd < 0) return;
            for (const std::string& piece : pieces) {
                WriteAll(fd, piece);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            const std::string line = "endless\n";
            for (std::size_t total = 0; endless && total < (std::size_t{64} << 20); total += line.size()) {
                if (!WriteAll(fd, line)) {
                    reader_left_early_ = true;
                    break;
                }
            }
            close(fd);
        });
    }
    ~Fifo() { Join(); }

    const std::filesystem::path& path() const { return path_; }
    // Whether the reader closed the FIFO while the writer still had lines to give.
    bool ReaderLeftEarly() {
        Join();
        return reader_left_early_;
    }

private:
    void Join() {
        if (writer_.joinable()) writer_.join();
    }

    static bool WriteAll(int fd, std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = write(fd, bytes.data(), bytes.size());
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    std::filesystem::path path_;
    std::thread writer_;
    bool reader_left_early_ = false;
};

#endif

// A FIFO has no size to go by: the text arrives in pieces, and the buffer
// grows past its first size.
TEST(LoadRanking, FromAFifoInPieces) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no FIFOs in the file system";
#else
    const std::string first(kChunk - 1, 'a');
    const std::string second(kChunk - 1, 'b');
    TempDir dir;
    // The CR LF after `first` and the LF before a Ctrl-Z after `second` fall
    // on the edges of the pieces and of the reads.
    Fifo fifo(dir, {first + "\r", "\n" + second + "\r", "\n",
                    "\x1a"
                    "gone\n"});
    Ranking ranking;
    ranking.LoadRanking(fifo.path());
    ExpectStore(ranking, {first, second});
    EXPECT_FALSE(ranking.TextBeyondStore());
#endif
}

// Reading stops once the store is full, so a source that never ends is no
// reason to hang.
TEST(LoadRanking, AnEndlessFifoIsReadOnlyAsFarAsTheStoreNeeds) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no FIFOs in the file system";
#else
    std::signal(SIGPIPE, SIG_IGN);
    TempDir dir;
    Fifo fifo(dir, {"Ranking\r\nronde 1\r\n"}, true);
    Ranking ranking;
    ranking.LoadRanking(fifo.path());
    EXPECT_EQ(ranking.RankingLines()[1], "ronde 1");
    EXPECT_EQ(ranking.RankingLines()[5000], "endless");
    EXPECT_EQ(ranking.LineCount(), kStoreLineCount);
    EXPECT_TRUE(ranking.TextBeyondStore());
    EXPECT_TRUE(fifo.ReaderLeftEarly());
#endif
}

// Lines are searched for CRs only when the text holds any; a single lone
// CR deep in a long file must still be dropped.
TEST(LoadRanking, LoneCrDeepInALongCrLfFile) {
    std::string bytes;
    std::vector<std::string> expected;
    for (int k = 0; k < 3000; ++k) {
        const std::string line = std::string("r").append(std::to_string(k));
        bytes += k == 2500 ? "r25\r00" : line;
        bytes += "\r\n";
        expected.push_back(line);
    }
    TempDir dir;
    Ranking ranking;
    ranking.LoadRanking(dir.Write("ranking.txt", bytes));
    ExpectStore(ranking, expected);

    ranking.LoadRanking(dir.Write("ranking.txt", std::string(1000, '\r') + "a\r\r\n\rb\r"));
    ExpectStore(ranking, {"a", "b"});
}

TEST(LoadRanking, ExampleFileFillsTheStore) {
    Ranking ranking;
    ranking.LoadRanking(PUNTWIJZER_FIXTURES "/example.txt");
    EXPECT_EQ(ranking.RankingLines()[1], "ronde 2");
    EXPECT_EQ(ranking.RankingLines()[10], "");
    EXPECT_EQ(ranking.RankingLines()[26], "einde");
    EXPECT_EQ(ranking.RankingLines()[27], "");
}

TEST(LoadRanking, LongLineIsStoredWhole) {
    const std::string line(300, 'q');
    TempDir dir;
    Ranking ranking;
    ranking.LoadRanking(dir.Write("ranking.txt", "x\n" + line + "\nz"));
    ExpectStore(ranking, {"x", line, "z"});
}

// The store has lines 0 to 5000; a longer file keeps its first 5001 lines.
TEST(LoadRanking, StoreLimit) {
    std::string full;
    std::vector<std::string> expected;
    for (std::size_t k = 0; k < kStoreLineCount; ++k) {
        full += "line" + std::to_string(k) + "\r\n";
        expected.push_back("line" + std::to_string(k));
    }
    const struct {
        const char* what;
        std::string bytes;
        bool beyond;
    } cases[] = {
        {"exactly 5001 lines", full, false},
        {"5003 lines", full + "line5001\r\nline5002\r\n", true},
        {"a CR only after line 5000", full + "\r", true},
        {"a Ctrl-Z after line 5000",
         full + "\x1a"
                "line5001\n",
         false},
        {"line 5000 without a line end", full.substr(0, full.size() - 2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Ranking ranking;
        ranking.LoadRanking(dir.Write("ranking.txt", c.bytes));
        ExpectStore(ranking, expected);
        EXPECT_EQ(ranking.LineCount(), kStoreLineCount);
        EXPECT_EQ(ranking.TextBeyondStore(), c.beyond);
    }
}

// A full store whose last line ends exactly where a read ends (1 MiB is a
// whole number of reads) still notices the lines after it.
TEST(LoadRanking, StoreFullAtTheEndOfARead) {
    const std::string line(200, 'n');
    std::string bytes;
    for (int k = 0; k < 5000; ++k) bytes += line + "\n";
    bytes += std::string((1u << 20) - bytes.size() - 1, 'l') + "\n";
    ASSERT_EQ(bytes.size(), 1u << 20);
    TempDir dir;
    Ranking ranking;
    ranking.LoadRanking(dir.Write("ranking.txt", bytes + "more\n"));
    EXPECT_EQ(ranking.RankingLines()[5000].size(), (1u << 20) - 5000 * 201 - 1);
    EXPECT_TRUE(ranking.TextBeyondStore());
    ranking.LoadRanking(dir.Write("ranking.txt", bytes));
    EXPECT_FALSE(ranking.TextBeyondStore());
    ranking.LoadRanking(dir.Write("ranking.txt", bytes + "\x1a"
                                                         "more\n"));
    EXPECT_FALSE(ranking.TextBeyondStore());
}

// Folders and files named with letters outside ASCII (opened by their
// wide names on Windows).
TEST(LoadRanking, APathWithLettersOutsideAscii) {
    TempDir dir;
    const std::filesystem::path folder =
        dir.path() / std::filesystem::path(u8"Ranglijst Ren\u00e9 \u0141\u00f3d\u017a");
    std::filesystem::create_directory(folder);
    const std::filesystem::path file = folder / std::filesystem::path(u8"ranking \u20ac.txt");
    std::ofstream(file, std::ios::binary) << "zero\r\none\r\n";
    Ranking ranking;
    ranking.LoadRanking(file);
    ExpectStore(ranking, {"zero", "one"});
}

TEST(LoadRanking, ReadsRankingTxtFromTheCurrentFolder) {
    TempDir dir;
    dir.Write("ranking.txt", "zero\none\n");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    Ranking ranking;
    ranking.LoadRanking();
    std::filesystem::current_path(previous);
    ExpectStore(ranking, {"zero", "one"});
}

TEST(LoadRanking, ErrorsCarryTheSystemMessage) {
    TempDir dir;
    dir.Write("plain", "x\n");
    std::filesystem::create_directory(dir.path() / "folder");
    std::filesystem::create_directory(dir.path() / "folder" / "ranking.txt");

    struct Case {
        std::filesystem::path file;
        const char* message;
    };
    std::vector<Case> cases = {
        {dir.path() / "ranking.txt", "File not found"},
        {dir.path() / "plain" / "ranking.txt", "Invalid filename"},
        {dir.path() / "folder" / "ranking.txt", "File access denied"},
    };
#ifdef _WIN32
    // Windows tells a missing folder from a missing file.
    cases.push_back({dir.path() / "missing" / "ranking.txt", "Invalid filename"});
#else
    std::filesystem::create_symlink("loop", dir.path() / "loop");
    cases.push_back({dir.path() / "missing" / "ranking.txt", "File not found"});
    cases.push_back({dir.path() / "loop", "I/O error 40"});
    cases.push_back({dir.path() / std::string(300, 'n'), "I/O error 36"});
#endif
    for (const auto& c : cases) {
        Ranking ranking;
        ranking.LoadRanking(PUNTWIJZER_FIXTURES "/example.txt");
        EXPECT_EQ(puntwijzer::testing::ErrorOf([&] { ranking.LoadRanking(c.file); }), c.message) << c.file;
        // A failed open leaves every line empty.
        ExpectStore(ranking, {});
    }
}

TEST(LoadRanking, TooManyOpenFiles) {
#ifdef _WIN32
    GTEST_SKIP() << "the limit on open files is a POSIX resource limit";
#else
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    low.rlim_cur = std::min<rlim_t>(saved.rlim_cur, 64);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);

    std::vector<std::unique_ptr<std::FILE, int (*)(std::FILE*)> > held;
    while (std::FILE* f = std::fopen("/dev/null", "r")) held.emplace_back(f, &std::fclose);
    // Look at the error only once files can be opened again: the sanitizers'
    // own checks need a file descriptor.
    std::exception_ptr failure;
    Ranking ranking;
    try {
        ranking.LoadRanking(PUNTWIJZER_FIXTURES "/example.txt");
    } catch (...) {
        failure = std::current_exception();
    }
    held.clear();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
    ASSERT_TRUE(failure);
    std::string message;
    try {
        std::rethrow_exception(failure);
    } catch (const RankingError& e) {
        message = e.message();
    }
    EXPECT_EQ(message, "Too many open files");
#endif
}

TEST(LoadErrorMessage, MapsErrorNumbers) {
    const struct {
        int error;
        const char* message;
    } cases[] = {
#ifdef _WIN32
        // Windows' error codes.
        {2, "File not found"}, {3, "Invalid filename"}, {4, "Too many open files"}, {5, "File access denied"},
        {8, "Out of memory"},  {223, "File too large"}, {1460, "Read timed out"},   {32, "I/O error 32"},
#else
        {ENOENT, "File not found"},      {ENOTDIR, "Invalid filename"},  {EMFILE, "Too many open files"},
        {ENFILE, "Too many open files"}, {EACCES, "File access denied"}, {ENOMEM, "Out of memory"},
        {EFBIG, "File too large"},       {ETIMEDOUT, "Read timed out"},  {EIO, "I/O error 5"},
#endif
    };
    for (const auto& c : cases) EXPECT_EQ(puntwijzer::LoadErrorMessage(c.error), c.message) << c.error;
}

}  // namespace
