#include "ranking/player_report.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "text/set_apart.h"
#include "text/shown_text.h"
#include "text/text_encoding.h"

namespace puntwijzer {

namespace {

std::string Line(std::string_view text, std::int32_t number) { return std::string(text) + std::to_string(number); }

// The report lines from a player's scores, with the text of line 5, the
// position, which the two kinds of lookup write differently.
std::vector<std::string> ReportLines(const ScoreSeries& series, std::string position) {
    return {Line("Score: ", series.Newest()),
            Line("Aantal potjes: ", series.CountGames()),
            Line("Hoogste stand: ", series.HighestScore()),
            Line("Laagste stand: ", series.LowestScore()),
            "Positie: " + std::move(position),
            Line("Potten gewonnen: ", series.CountGamesWon())};
}

// A listing line whose name or score line could turn the other around:
// each set apart where it needs it, cut after as many characters as any
// line. UTF-8 only.
std::string SetApartListingLine(std::string_view name, std::string_view score) {
    const std::string shown_name = ShownText(name, TextEncoding::Utf8);
    const std::size_t name_characters = CountUtf8Characters(shown_name);
    std::string line = TurnsAround(shown_name) ? SetApart(shown_name) : shown_name;
    if (name_characters < kShownCharacters) {
        line += ShownBeside(score, TextEncoding::Utf8, kShownCharacters - name_characters);
    }
    return line;
}

}  // namespace

std::string PanelCaption(const Ranking& ranking) {
    return "Laatste ranking: " + ShownBeside(ranking.RankingLines()[1], ranking.Encoding());
}

std::size_t ListingEnd(const Ranking& ranking) {
    const LineView lines = ranking.RankingLines();
    std::size_t end = 2;
    while (!lines[end].empty()) end += 2;
    return end;
}

std::vector<std::string> RankingListing(const Ranking& ranking) {
    const LineView lines = ranking.RankingLines();
    const std::size_t end = ListingEnd(ranking);
    std::vector<std::string> listing;
    std::string joined;
    for (std::size_t i = 2; i < end; i += 2) {
        // Only as much of the two lines as can be shown is joined.
        const std::string_view name = lines[i].substr(0, kShownBytes);
        const std::string_view score = lines[i + 1].substr(0, kShownBytes - name.size());
        joined.assign(name).append(score);
        // Windows-1252 has neither right-to-left letters nor direction controls.
        const bool apart = ranking.Encoding() == TextEncoding::Utf8 && (TurnsAround(name) || TurnsAround(score));
        listing.push_back(apart ? SetApartListingLine(name, score) : ShownText(joined, ranking.Encoding()));
    }
    return listing;
}

std::vector<HistoryPoint> WithPointTips(const Ranking& ranking, std::vector<HistoryPoint> history) {
    const LineView lines = ranking.RankingLines();
    const std::string count = " van " + std::to_string(history.size()) + ": ";
    // The name lines come oldest first, so from the end of the file up: the
    // even lines above each are walked once, from the top.
    std::optional<std::size_t> separator;  // the nearest separator above the line at hand
    std::size_t next_even = 2;             // the first even line not yet looked at
    std::string label;                     // the shown label of that line's ranking, or empty
    std::optional<std::size_t> labelled;   // the separator (or none) `label` belongs to
    bool first = true;
    for (std::size_t p = history.size(); p-- > 0;) {
        const std::size_t line = history[p].name_line;
        for (; next_even < line; next_even += 2) {
            if (IsSeparatorLine(lines[next_even])) separator = next_even;
        }
        if (first || separator != labelled) {
            first = false;
            labelled = separator;
            std::string_view text;
            if (!separator) text = Trim(lines[1]);
            else if (Trim(lines[*separator]) == kSeparatorWord) text = Trim(lines[*separator + 1]);
            label = text.empty() ? std::string() : ShownBeside(text, ranking.Encoding()) + ": ";
        }
        const std::string score = std::to_string(history[p].score);
        history[p].tip = label.empty() ? "Ranking " + std::to_string(p + 1) + count + score : label + score;
    }
    return history;
}

PlayerReport FixedPlayerReport(const Ranking& ranking, const FixedPlayer& player) {
    PlayerReport report;
    Ranking::PlayerLines found = ranking.CollectPlayer(player.key, player.caption, MatchRule::Exact);
    if (!found.scores.Found()) return report;
    report.outcome = PlayerReport::Outcome::Shown;
    report.lines = ReportLines(found.scores, std::to_string(ranking.FindPosition(player.key)));
    report.history = WithPointTips(ranking, std::move(found.history));
    return report;
}

PlayerReport TypedNameReport(const Ranking& ranking, std::string_view typed) {
    PlayerReport report;
    const std::optional<std::string> bytes = EncodeFromUtf8(typed, ranking.Encoding());
    if (!bytes) return report;
    const std::string key = LowerCase(*bytes);
    Ranking::PlayerLines found = ranking.CollectPlayer(key, key, MatchRule::Folded);
    if (!found.scores.Found()) return report;
    if (found.scores.NewestAboveSentinel()) {
        report.outcome = PlayerReport::Outcome::Silent;
        return report;
    }
    report.outcome = PlayerReport::Outcome::Shown;
    const std::int32_t position = ranking.FindPosition(key);
    report.lines = ReportLines(found.scores, position == 0 ? "in schaduwranking" : std::to_string(position));
    report.history = WithPointTips(ranking, std::move(found.history));
    return report;
}

}  // namespace puntwijzer
