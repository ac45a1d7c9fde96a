// Loads arbitrary bytes as the ranking file, checks the store against the
// reading rules, runs the file checker, and runs every query on them:
// for the empty name, the end word, the six players, and names taken from
// the input itself (so that names which also stand as scores are tried).
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ranking.h"
#include "ranking_check.h"

namespace {

using puntwijzer::MatchRule;
using puntwijzer::Ranking;
using puntwijzer::RankingError;

// Runs one lookup as a player button or the name field does.
void Query(Ranking& ranking, const std::string& key, const std::string& history_name, MatchRule rule) {
    try {
        ranking.CollectScores(key);
        volatile std::int32_t sink = ranking.Scores()[0] + ranking.CountGames() + ranking.HighestScore() +
                                     ranking.LowestScore() + ranking.CountGamesWon();
        const std::int32_t position = ranking.FindPosition(key);
        if (position < 0 || position > static_cast<std::int32_t>(Ranking::kLineCount / 2)) std::abort();
        const auto history = ranking.CollectHistory(history_name, rule);
        if (history.size() > Ranking::kLineCount) std::abort();
        (void)sink;
    } catch (const RankingError&) {
        // A score that is no integer ends the query, as it ends a click.
    }
    // The statistics stay within the buffer whatever the query left there.
    volatile std::int32_t after = ranking.CountGames() + ranking.CountGamesWon();
    (void)after;
}

// The file's lines by the reading rules, one byte at a time: LF ends a
// line, CRs are dropped, a Ctrl-Z ends the text, at most 5001 lines.
struct Reference {
    std::vector<std::string> lines;
    bool beyond_store = false;
};

Reference ReadByTheRules(const std::uint8_t* data, std::size_t size) {
    Reference reference;
    std::size_t i = 0;
    while (i < size && data[i] != 26) {
        if (reference.lines.size() == Ranking::kLineCount) {
            reference.beyond_store = true;
            break;
        }
        std::string line;
        for (; i < size && data[i] != '\n' && data[i] != 26; ++i) {
            if (data[i] != '\r') line.push_back(static_cast<char>(data[i]));
        }
        reference.lines.push_back(std::move(line));
        if (i == size || data[i] == 26) break;
        ++i;  // the LF
    }
    return reference;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const int fd = memfd_create("ranking.txt", 0);
    if (fd < 0) std::abort();
    if (ftruncate(fd, 0) != 0) std::abort();
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = pwrite(fd, data + written, size - written, static_cast<off_t>(written));
        if (n <= 0) std::abort();
        written += static_cast<std::size_t>(n);
    }

    static Ranking ranking;
    try {
        ranking.LoadRanking("/proc/self/fd/" + std::to_string(fd));
    } catch (const RankingError&) {
        std::abort();  // the bytes of any file can be read
    }

    // The store holds what the rules say, byte for byte.
    const Reference reference = ReadByTheRules(data, size);
    if (ranking.LineCount() != reference.lines.size()) std::abort();
    if (ranking.TextBeyondStore() != reference.beyond_store) std::abort();
    for (std::size_t k = 0; k < Ranking::kLineCount; ++k) {
        const std::string_view expected = k < reference.lines.size() ? reference.lines[k] : std::string_view();
        if (ranking.RankingLines()[k] != expected) std::abort();
    }

    static const char* const kPlayers[] = {"Quib", "Pirk", "Yorv", "Bexo", "Tamsel", "Vennik"};
    for (const char* player : kPlayers) {
        Query(ranking, puntwijzer::LowerCase(player), player, MatchRule::Exact);
    }
    Query(ranking, "", "", MatchRule::Folded);
    Query(ranking, "einde", "einde", MatchRule::Folded);

    // The file checker reads the same store; its findings stand in line order.
    const auto findings = puntwijzer::CheckRanking(ranking);
    for (std::size_t f = 1; f < findings.size(); ++f) {
        if (findings[f].line < findings[f - 1].line) std::abort();
    }

    // Names from the input: a few lines of the file as a typed name would be.
    const auto& lines = ranking.RankingLines();
    const std::size_t picks[] = {0, 1, 2, 3, size % Ranking::kLineCount};
    for (const std::size_t k : picks) {
        const std::string key = puntwijzer::LowerCase(puntwijzer::Trim(lines[k]));
        Query(ranking, key, key, MatchRule::Folded);
    }
    return 0;
}
