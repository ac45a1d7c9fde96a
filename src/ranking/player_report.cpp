#include "ranking/player_report.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "ranking/shown_text.h"
#include "ranking/text_encoding.h"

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

std::string PanelCaption(const Ranking& ranking) {
    return "Laatste ranking: " + ShownText(ranking.Line(1), ranking.Encoding());
}

std::vector<std::string> RankingListing(const Ranking& ranking) {
    std::vector<std::string> listing;
    std::string joined;
    for (std::size_t i = 2; !ranking.Line(i).empty(); i += 2) {
        // Only as much of the two lines as can be shown is joined.
        const std::string_view name = ranking.Line(i).substr(0, kShownBytes);
        const std::string_view score = ranking.Line(i + 1).substr(0, kShownBytes - name.size());
        joined.assign(name).append(score);
        listing.push_back(ShownText(joined, ranking.Encoding()));
    }
    return listing;
}

std::vector<std::string> PointTips(const Ranking& ranking, const std::vector<std::int32_t>& history,
                                   const std::vector<std::size_t>& name_lines) {
    std::vector<std::string> tips;
    tips.reserve(history.size());
    const std::string count = " van " + std::to_string(history.size()) + ": ";
    // The name lines come oldest first, so from the end of the file up: the
    // even lines above each are walked once, from the top.
    std::optional<std::size_t> separator;  // the nearest separator above the line at hand
    std::size_t next_even = 2;             // the first even line not yet looked at
    std::string_view label;                // the label of that line's ranking, or empty
    std::optional<std::size_t> labelled;   // the separator (or none) `label` belongs to
    bool first = true;
    for (std::size_t p = history.size(); p-- > 0;) {
        const std::size_t line = name_lines[p];
        for (; next_even < line; next_even += 2) {
            if (IsSeparatorLine(ranking.Line(next_even))) separator = next_even;
        }
        if (first || separator != labelled) {
            first = false;
            labelled = separator;
            if (!separator) label = Trim(ranking.Line(1));
            else if (Trim(ranking.Line(*separator)) == kSeparatorWord) label = Trim(ranking.Line(*separator + 1));
            else label = {};
        }
        const std::string score = std::to_string(history[p]);
        tips.push_back(label.empty() ? "Ranking " + std::to_string(p + 1) + count + score
                                     : ShownText(label, ranking.Encoding()) + ": " + score);
    }
    std::reverse(tips.begin(), tips.end());
    return tips;
}

PlayerReport FixedPlayerReport(Ranking& ranking, const FixedPlayer& player) {
    PlayerReport report;
    ranking.CollectScores(player.key);
    if (ranking.Scores()[0] == ScoreSentinel) return report;
    report.outcome = PlayerReport::Outcome::Shown;
    FillStatistics(ranking, report);
    report.lines[4] = Line("Positie: ", ranking.FindPosition(player.key));
    // Last: the history reuses the buffer the statistics were read from.
    std::vector<std::size_t> name_lines;
    report.history = ranking.CollectHistory(player.caption, MatchRule::Exact, &name_lines);
    report.tips = PointTips(ranking, report.history, name_lines);
    return report;
}

PlayerReport TypedNameReport(Ranking& ranking, std::string_view typed) {
    PlayerReport report;
    const std::optional<std::string> bytes = EncodeFromUtf8(typed, ranking.Encoding());
    if (!bytes) return report;
    const std::string key = LowerCase(*bytes);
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
    std::vector<std::size_t> name_lines;
    report.history = ranking.CollectHistory(key, MatchRule::Folded, &name_lines);
    report.tips = PointTips(ranking, report.history, name_lines);
    return report;
}

}  // namespace puntwijzer
