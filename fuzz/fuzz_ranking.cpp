// Loads arbitrary bytes as the ranking file and runs every query on them:
// for the empty name, the end word, the six players, and names taken from
// the input itself (so that names which also stand as scores are tried).
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ranking.h"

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

    static const char* const kPlayers[] = {"Quib", "Pirk", "Yorv", "Bexo", "Tamsel", "Vennik"};
    for (const char* player : kPlayers) {
        Query(ranking, puntwijzer::LowerCase(player), player, MatchRule::Exact);
    }
    Query(ranking, "", "", MatchRule::Folded);
    Query(ranking, "einde", "einde", MatchRule::Folded);

    // Names from the input: a few lines of the file as a typed name would be.
    const auto& lines = ranking.RankingLines();
    const std::size_t picks[] = {0, 1, 2, 3, size % Ranking::kLineCount};
    for (const std::size_t k : picks) {
        const std::string key = puntwijzer::LowerCase(puntwijzer::Trim(lines[k]));
        Query(ranking, key, key, MatchRule::Folded);
    }
    return 0;
}
