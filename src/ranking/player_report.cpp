#include "player_report.h"

#include <utility>

namespace puntwijzer {

namespace {

std::string Line(std::string_view text, std::int32_t number) {
    return std::string(text) + std::to_string(number);
}

// Report lines 1 to 4 and 6 from the series CollectScores left; line 5,
// the position, differs between the two kinds of lookup.
void FillStatistics(const Ranking& ranking, PlayerReport& report) {
    report.lines[0] = Line("Score: ", ranking.Scores()[0]);
    report.lines[1] = Line("Aantal potjes: ", ranking.CountGames());
    report.lines[2] = Line("Hoogste stand: ", ranking.HighestScore());
    report.lines[3] = Line("Laagste stand: ", ranking.LowestScore());
    report.lines[5] = Line("Potten gewonnen: ", ranking.CountGamesWon());
}

}  // namespace

std::vector<std::string> RankingListing(const Ranking& ranking) {
    std::vector<std::string> listing;
    for (std::size_t i = 2; !ranking.Line(i).empty(); i += 2) {
        std::string line;
        line.reserve(ranking.Line(i).size() + ranking.Line(i + 1).size());
        line.append(ranking.Line(i)).append(ranking.Line(i + 1));
        listing.push_back(std::move(line));
    }
    return listing;
}

PlayerReport FixedPlayerReport(Ranking& ranking, const FixedPlayer& player) {
    PlayerReport report;
    ranking.CollectScores(player.key);
    if (ranking.Scores()[0] == ScoreSentinel) return report;
    report.outcome = PlayerReport::Outcome::Shown;
    FillStatistics(ranking, report);
    report.lines[4] = Line("Positie: ", ranking.FindPosition(player.key));
    // Last: the history reuses the buffer the statistics were read from.
    report.history = ranking.CollectHistory(player.caption, MatchRule::Exact);
    return report;
}

PlayerReport TypedNameReport(Ranking& ranking, std::string_view typed) {
    PlayerReport report;
    const std::string key = LowerCase(typed);
    ranking.CollectScores(key);
    if (ranking.Scores()[0] == ScoreSentinel) return report;
    if (ranking.Scores()[0] > ScoreSentinel) {
        report.outcome = PlayerReport::Outcome::Nothing;
        return report;
    }
    report.outcome = PlayerReport::Outcome::Shown;
    FillStatistics(ranking, report);
    const std::int32_t position = ranking.FindPosition(key);
    report.lines[4] = position == 0 ? "Positie: in schaduwranking" : Line("Positie: ", position);
    report.history = ranking.CollectHistory(key, MatchRule::Folded);
    return report;
}

}  // namespace puntwijzer
