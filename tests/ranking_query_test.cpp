// A player's score series, statistics, position and history, and the
// conversion of score texts.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "case_name.h"
#include "error_of.h"
#include "ranking/player_report.h"
#include "ranking/ranking.h"

using puntwijzer::ParseScore;
using puntwijzer::MatchRule;
using puntwijzer::Ranking;
using puntwijzer::kStoreLineCount;
using puntwijzer::RankingError;
using puntwijzer::ScoreSentinel;
using puntwijzer::ScoreSeries;
using Series = std::vector<std::int32_t>;

namespace {

// The scores of a history, oldest first.
Series HistoryOf(const Ranking& ranking, std::string_view name, MatchRule rule) {
    Series scores;
    for (const puntwijzer::HistoryPoint& point : ranking.CollectHistory(name, rule)) scores.push_back(point.score);
    return scores;
}

// A ranking loaded from the given lines, each ended by LF.
std::unique_ptr<Ranking> Load(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += line + "\n";
    auto ranking = std::make_unique<Ranking>();
    ranking->LoadRankingBytes(bytes);
    return ranking;
}

// The series CollectScores finds for `name`.
Series CollectedSeries(const Ranking& ranking, std::string_view name) {
    const ScoreSeries scores = ranking.CollectScores(name);
    return Series(scores.scores().begin(), scores.scores().end());
}

using puntwijzer::testing::ErrorOf;

struct Stats {
    std::int32_t current, games, highest, lowest, won;
    bool operator==(const Stats&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Stats& s) {
    return os << "{current " << s.current << ", games " << s.games << ", highest " << s.highest << ", lowest "
              << s.lowest << ", won " << s.won << "}";
}

Stats StatsOf(const ScoreSeries& series) {
    return {series.Newest(), series.CountGames(), series.HighestScore(), series.LowestScore(), series.CountGamesWon()};
}

Stats StatsOf(const Ranking& ranking, std::string_view name) { return StatsOf(ranking.CollectScores(name)); }

// A file in which "quib" has the given scores, newest first, between other
// players' lines, closed by the end line.
std::unique_ptr<Ranking> WithScores(const std::vector<std::string>& scores) {
    std::vector<std::string> lines{"Ranking", "label"};
    for (const auto& s : scores) {
        lines.insert(lines.end(), {"Quib", s, "Pirk", "4"});
    }
    lines.push_back("einde");
    return Load(lines);
}

TEST(ExampleFile, GivesTheDocumentedResults) {
    Ranking ranking;
    ranking.LoadRanking(PUNTWIJZER_FIXTURES "/example.txt");
    EXPECT_EQ(CollectedSeries(ranking, "quib"), (Series{15, 14}));
    EXPECT_EQ(ranking.FindPosition("quib"), 2);
    EXPECT_EQ(ranking.FindPosition("pirk"), 1);
    EXPECT_EQ(ranking.FindPosition("yorv"), 4);
    EXPECT_EQ(ranking.FindPosition("bexo"), 0);
    EXPECT_EQ(ranking.FindPosition("vennik"), 0);
    EXPECT_EQ(HistoryOf(ranking, "Yorv", MatchRule::Exact), (Series{10, 9}));
}

struct StatsCase {
    const char* what;
    std::vector<std::string> scores;  // newest first
    Stats stats;
    Series history;  // folded rule, oldest first
};

void PrintTo(const StatsCase& c, std::ostream* os) { *os << c.what; }

class Statistics : public ::testing::TestWithParam<StatsCase> {};

TEST_P(Statistics, FromTheSeries) {
    const StatsCase& c = GetParam();
    auto ranking = WithScores(c.scores);
    EXPECT_EQ(StatsOf(*ranking, "quib"), c.stats);
    EXPECT_EQ(HistoryOf(*ranking, "quib", MatchRule::Folded), c.history);
    // Found and not found, as the report reads them.
    const ScoreSeries scores = ranking->CollectScores("quib");
    EXPECT_EQ(scores.Found(), c.stats.current != ScoreSentinel);
    EXPECT_EQ(scores.NewestAboveSentinel(), c.stats.current > ScoreSentinel);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Statistics,
    ::testing::Values(
        StatsCase{"worked example", {"12", "12", "9", "15", "3"}, {12, 4, 15, 3, 2}, {3, 15, 9, 12, 12}},
        StatsCase{"no score", {}, {1000, 0, -1000, 1000, 0}, {}}, StatsCase{"one score", {"7"}, {7, 1, 7, 7, 0}, {7}},
        StatsCase{"equal scores add no game", {"5", "5", "5"}, {5, 1, 5, 5, 0}, {5, 5, 5}},
        StatsCase{"score of 1000 or more ends the statistics", {"5", "1200", "3"}, {5, 1, 5, 5, 0}, {3, 1200, 5}},
        StatsCase{"newest score above 1000: an empty series", {"1200", "3"}, {1200, 0, -1000, 1000, 0}, {3, 1200}},
        StatsCase{"newest score 1000 looks absent", {"1000", "3"}, {1000, 0, -1000, 1000, 0}, {3, 1000}},
        StatsCase{"all below -1000", {"-1500", "-2000"}, {-1500, 2, -1000, -2000, 1}, {-2000, -1500}},
        StatsCase{"negative and hexadecimal scores", {"-3", "$10", " +4\t"}, {-3, 3, 16, -3, 1}, {4, 16, -3}}),
    puntwijzer::testing::CaseName());

TEST(Matching, FoldedAndExactRules) {
    auto ranking = Load({"Ranking", "label", " \tQuib\t", "10", "QUIB", "8", "quib", "6", "Quib", "4", "einde"});
    EXPECT_EQ(CollectedSeries(*ranking, "quib"), (Series{10, 8, 6, 4}));
    EXPECT_EQ(HistoryOf(*ranking, "Quib", MatchRule::Exact), (Series{4, 10}));
    EXPECT_EQ(HistoryOf(*ranking, "quib", MatchRule::Folded), (Series{4, 6, 8, 10}));
    // Each point with the line of the name it follows, still without its tip.
    EXPECT_EQ(ranking->CollectHistory("Quib", MatchRule::Exact),
              (std::vector<puntwijzer::HistoryPoint>{{4, 8, ""}, {10, 2, ""}}));
    // A name with a capital never matches under the folded rule; nor does one with blanks.
    EXPECT_FALSE(ranking->CollectScores("Quib").Found());
    EXPECT_FALSE(ranking->CollectScores(" quib").Found());
}

TEST(Matching, LettersBeyondAsciiAreComparedAsTheyStand) {
    auto ranking = Load({"Ranking", "label", "\xc9mile", "3", "\xe9mile", "2", "einde"});
    EXPECT_EQ(CollectedSeries(*ranking, "\xe9mile"), (Series{2}));
}

TEST(Matching, EveryMatchingLineIsANameLineWhateverItsRole) {
    // The score "7" of Pirk also reads as the name "7", so the line after it counts.
    auto ranking = Load({"Ranking", "label", "Pirk", "7", "7", "3", "einde"});
    EXPECT_EQ(CollectedSeries(*ranking, "7"), (Series{7, 3}));
}

TEST(EndLine, StopsTheScansOnlyInLowercase) {
    auto ranking = Load({"x", "label", "Quib", "1", "  einde \t", "Quib", "2"});
    EXPECT_EQ(CollectedSeries(*ranking, "quib"), (Series{1}));
    EXPECT_EQ(HistoryOf(*ranking, "Quib", MatchRule::Exact), (Series{1}));

    // "Einde" is no end line: the scan runs on to the store's end.
    ranking = Load({"x", "label", "Quib", "1", "Einde", "Quib", "2"});
    EXPECT_EQ(CollectedSeries(*ranking, "quib"), (Series{1, 2}));
}

TEST(EndLine, TheNameEindeMatchesTheEndLine) {
    auto ranking = Load({"x", "label", "einde", "12"});
    EXPECT_EQ(CollectedSeries(*ranking, "einde"), (Series{12}));
    ranking = Load({"x", "label", "einde", ""});
    EXPECT_EQ(ErrorOf([&] { ranking->CollectScores("einde"); }), "'' is not a valid integer value");
}

TEST(EmptyName, MatchesLinesEmptyAfterTrimming) {
    auto ranking = Load({"x", "label", "  ", "4", "Quib", "3", "", "2", "einde"});
    EXPECT_EQ(CollectedSeries(*ranking, ""), (Series{4, 2}));
    // The first empty line whose next line is no number ends the query.
    ranking = Load({"x", "label", "", "4", "", "", "einde"});
    EXPECT_EQ(ErrorOf([&] { ranking->CollectScores(""); }), "'' is not a valid integer value");
}

// A player's scores belong to the query that found them: later queries,
// of the same player or another, a history, or one that fails, leave them
// as they were.
TEST(ScoreSeries, OneQueryLeavesAnotherAlone) {
    auto ranking =
        Load({"x", "label", "Quib", "7", "Pirk", "3", "Quib", "9", "Quib", "9", "Quib", "2", "Yorv", "?", "einde"});
    const ScoreSeries quib = ranking->CollectScores("quib");
    EXPECT_EQ(StatsOf(quib), (Stats{7, 3, 9, 2, 1}));
    EXPECT_EQ(StatsOf(*ranking, "pirk"), (Stats{3, 1, 3, 3, 0}));
    EXPECT_EQ(HistoryOf(*ranking, "Pirk", MatchRule::Exact), (Series{3}));
    EXPECT_EQ(ErrorOf([&] { ranking->CollectScores("yorv"); }), "'?' is not a valid integer value");
    EXPECT_EQ(StatsOf(quib), (Stats{7, 3, 9, 2, 1}));
    EXPECT_EQ(StatsOf(*ranking, "quib"), (Stats{7, 3, 9, 2, 1}));

    // The series ends at the first entry not below 1000; the bounds stand for an empty one.
    EXPECT_EQ(ScoreSeries({5, 1200, 4}).scores().size(), 1u);
    EXPECT_EQ(StatsOf(ScoreSeries({})), (Stats{ScoreSentinel, 0, -ScoreSentinel, ScoreSentinel, 0}));
}

TEST(ScoreErrors, ReportTheTrimmedText) {
    auto ranking = Load({"x", "label", "Quib", "3", "Quib", " \t1O  ", "Quib", "4", "einde"});
    EXPECT_EQ(ErrorOf([&] { ranking->CollectScores("quib"); }), "'1O' is not a valid integer value");
    EXPECT_EQ(ErrorOf([&] { HistoryOf(*ranking, "Quib", MatchRule::Exact); }), "'1O' is not a valid integer value");
}

// The message quotes the score text as the window shows it: in the file's
// encoding, and cut short where no message box could show it whole.
TEST(ScoreErrors, QuoteTheTextAsShown) {
    const std::string long_score(10'000'000, '7');
    const std::string shown_long = std::string(500, '7') + "\u2026";
    const std::string long_utf8 = "\xc3\xa9" + std::string(600, 'x');  // 601 characters
    const struct {
        const char* what;
        std::vector<std::string> lines;
        std::string message;
    } cases[] = {
        {"a line of ten million digits",
         {"x", "l", "Quib", long_score, "einde"},
         "'" + shown_long + "' is not a valid integer value"},
        {"exactly as long as is shown",
         {"x", "l", "Quib", std::string(500, '7'), "einde"},
         "'" + std::string(500, '7') + "' is not a valid integer value"},
        {"cut after whole UTF-8 characters",
         {"x", "l", "Quib", long_utf8, "einde"},
         "'\u00e9" + std::string(499, 'x') + "\u2026' is not a valid integer value"},
        {"a Windows-1252 file", {"x", "l", "Quib", "\x80\xe9", "einde"}, "'\u20ac\u00e9' is not a valid integer value"},
        {"a NUL byte inside stays",
         {"x", "l", "Quib",
          std::string("1\0"
                      "2",
                      3),
          "einde"},
         std::string("'1\0"
                     "2' is not a valid integer value",
                     34)},
    };
    for (const auto& c : cases) {
        auto ranking = Load(c.lines);
        EXPECT_EQ(ErrorOf([&] { ranking->CollectScores("quib"); }), c.message) << c.what;
    }
}

TEST(FindPosition, CountsEvenLinesUntilASeparator) {
    const struct {
        std::vector<std::string> lines;
        const char* name;
        std::int32_t position;
    } cases[] = {
        {{"x", "label", "Quib", "1"}, "quib", 1},
        {{"x", "label", "A", "1", "B", "2", "C", "3", "Quib", "4"}, "quib", 4},
        {{"x", "label", "A", "1", " \t ", "", "Quib", "4"}, "quib", 0},
        {{"x", "label", "A", "1", "Ranking", "", "Quib", "4"}, "quib", 0},
        {{"x", "label", "A", "1", "RANKING", "", "Quib", "4"}, "quib", 3},
        {{"x", "label", "A", "1", "Ranking", "", "einde"}, "ranking", 0},
        // Odd lines are never examined; the end line does not stop the search.
        {{"x", "Quib", "A", "Quib", "B", "2", "einde", "", "C", "", "Quib", "0"}, "quib", 5},
        {{"x", "label", "A", "1"}, "nobody", 0},
        {{"x", "label", "A", "1"}, "", 0},
    };
    for (const auto& c : cases) {
        auto ranking = Load(c.lines);
        EXPECT_EQ(ranking->FindPosition(c.name), c.position) << "name '" << c.name << "'";
    }
}

TEST(FindPosition, NameOnNoEvenLineOfAFullStore) {
    std::vector<std::string> lines(kStoreLineCount, "Pirk");
    lines[1] = "Quib";
    auto ranking = Load(lines);
    EXPECT_EQ(ranking->FindPosition("quib"), 0);
    EXPECT_EQ(ranking->FindPosition("pirk"), 1);
}

struct ConversionCase {
    std::string text;
    std::int32_t value;
};

TEST(ParseScore, AcceptedForms) {
    const ConversionCase cases[] = {
        {"0", 0},
        {"+7", 7},
        {"007", 7},
        {"-12", -12},
        {"-0", 0},
        {"$1F", 31},
        {"$1f", 31},
        {"0x10", 16},
        {"0X10", 16},
        {"x10", 16},
        {"X10", 16},
        {"-$10", -16},
        {"+x1", 1},
        {"$FFFFFFFF", -1},
        {"-$FFFFFFFF", 1},
        {"$80000000", INT32_MIN},
        {"-$80000000", INT32_MIN},
        {"$000000000000a", 10},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"00000000000000000000999", 999},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseScore(c.text), c.value) << "'" << c.text << "'";
    }
}

TEST(ParseScore, RejectedForms) {
    const char* cases[] = {"",     "+",   "-",    "$",    "x",          "0x",          "12a",
                           "1.5",  "- 3", "+-3",  "--3",  "2147483648", "-2147483649", "$100000000",
                           "0x1G", "1 2", "0xx1", "00x1", "$-1",        "1e3",         "\xef\xbc\x91"};
    for (const std::string text : cases) {
        EXPECT_EQ(ParseScore(text), std::nullopt) << "'" << text << "'";
        // The message names the text.
        auto ranking = Load({"x", "l", "Quib", text, "einde"});
        EXPECT_EQ(ErrorOf([&] { ranking->CollectScores("quib"); }), "'" + text + "' is not a valid integer value");
    }
    EXPECT_EQ(ParseScore(std::string("1\0", 2)), std::nullopt);
}

// Where the scans for a player stop (the end line) and where the listing
// stops (the first empty even line): each where the window's readers see it.
struct EndsCase {
    const char* what;
    std::vector<std::string> lines;
    std::optional<std::size_t> end_line;
    std::size_t listing_end;
};

void PrintTo(const EndsCase& c, std::ostream* os) { *os << c.what; }

class Ends : public ::testing::TestWithParam<EndsCase> {};

TEST_P(Ends, OfTheScansAndTheListing) {
    const EndsCase& c = GetParam();
    auto ranking = Load(c.lines);
    EXPECT_EQ(ranking->EndLine(), c.end_line);
    EXPECT_EQ(puntwijzer::ListingEnd(*ranking), c.listing_end);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Ends,
    ::testing::Values(EndsCase{"an end line after an empty line", {"Ranking", "r", "Quib", "4", "", "", "einde"}, 6, 4},
                      EndsCase{"the listing runs past the end line", {"Ranking", "r", "Quib", "4", "einde", "x"}, 4, 6},
                      EndsCase{
                          "the first end line counts, blanks around it", {"R", "r", " einde\t", "1", "einde"}, 2, 6},
                      EndsCase{"another spelling ends nothing", {"R", "r", "Einde", "1", "einde "}, 4, 6},
                      EndsCase{"a line of blanks does not end the listing", {"R", "r", " ", "1", "", "einde"}, 5, 4},
                      EndsCase{"no end line, no lines", {}, std::nullopt, 2}),
    puntwijzer::testing::CaseName());

TEST(Ends, AListingThatFillsTheStoreEndsPastIt) {
    auto ranking = Load(std::vector<std::string>(kStoreLineCount + 10, "Quib"));
    EXPECT_EQ(ranking->EndLine(), std::nullopt);
    EXPECT_EQ(puntwijzer::ListingEnd(*ranking), kStoreLineCount + 1);
}

// --- the store's limits: nothing may be read or written outside it ---------

TEST(StoreLimits, MoreThanAThousandScores) {
    // Scores 0, 1, ..., 899, 0, 1, ..., 299, newest first.
    std::vector<std::string> lines{"Ranking", "label"};
    for (int k = 0; k < 1200; ++k) lines.insert(lines.end(), {"Quib", std::to_string(k % 900)});
    lines.push_back("einde");
    auto ranking = Load(lines);
    EXPECT_EQ(StatsOf(*ranking, "quib"), (Stats{0, 1200, 899, 0, 1}));
    const Series history = HistoryOf(*ranking, "Quib", MatchRule::Exact);
    ASSERT_EQ(history.size(), 1200u);
    EXPECT_EQ(history.front(), 299);
    EXPECT_EQ(history.back(), 0);
}

TEST(StoreLimits, ANameThatIsItsOwnScoreMatchesEveryLine) {
    std::vector<std::string> lines(kStoreLineCount, "5");
    lines.back() = "6";
    auto ranking = Load(lines);
    const ScoreSeries scores = ranking->CollectScores("5");
    EXPECT_EQ(scores.scores().size(), 5000u);
    EXPECT_EQ(scores.CountGames(), 2);
    EXPECT_EQ(scores.CountGamesWon(), 0);
    const Series history = HistoryOf(*ranking, "5", MatchRule::Folded);
    ASSERT_EQ(history.size(), 5000u);
    EXPECT_EQ(history.front(), 6);

    // Every one of the 5001 lines matching: the last one has no score line.
    lines.back() = "5";
    ranking = Load(lines);
    EXPECT_EQ(ErrorOf([&] { ranking->CollectScores("5"); }), "'' is not a valid integer value");
}

TEST(StoreLimits, NoEndLineAndANameOnTheLastLine) {
    std::vector<std::string> lines(kStoreLineCount, "Pirk");
    lines[2] = "Quib";
    lines[3] = "8";
    auto ranking = Load(lines);
    EXPECT_EQ(CollectedSeries(*ranking, "quib"), (Series{8}));

    lines.back() = "Quib";
    ranking = Load(lines);
    EXPECT_EQ(ErrorOf([&] { ranking->CollectScores("quib"); }), "'' is not a valid integer value");
    EXPECT_EQ(ErrorOf([&] { HistoryOf(*ranking, "Quib", MatchRule::Exact); }), "'' is not a valid integer value");
}

// The scores after every line that matches `name` folded, newest first, up
// to the end line, as the simplest walk over every stored line reads them;
// the error message when one is no score.
struct Reference {
    Series scores;
    std::vector<std::size_t> lines;
    std::string error;
};

Reference Walk(const Ranking& ranking, std::string_view name, MatchRule rule) {
    Reference found;
    const puntwijzer::LineView lines = ranking.RankingLines();
    for (std::size_t i = 0; i < kStoreLineCount; ++i) {
        const std::string_view trimmed = puntwijzer::Trim(lines[i]);
        if (puntwijzer::TrimmedLineMatches(trimmed, name, rule)) {
            const std::optional<std::int32_t> score = ParseScore(puntwijzer::Trim(lines[i + 1]));
            if (!score) {
                found.error = ErrorOf([&] { ranking.CollectHistory(name, rule); });
                return found;
            }
            found.scores.push_back(*score);
            found.lines.push_back(i);
        }
        if (trimmed == "einde") break;
    }
    return found;
}

// Files of lines drawn from names in every spelling, blanks around them,
// short and empty lines, end lines and scores good and bad, so that a
// report's one walk meets every kind of line in every order.
TEST(OneWalk, GivesWhatEveryLineReadOnItsOwnGives) {
    const std::vector<std::string> kinds{"Quib", "QUIB", "quib", " Quib\t", "Qui",    "Quibb",  "5",       "12",
                                         " 7 ",  "x",    "",     "einde",   " einde", "eind",   "Ranking", "ab",
                                         "Ab",   "-3",   "$1F",  "\t",      "5 5",    "Tamsel", " tamsel"};
    struct Asked {
        std::string key, name;
        MatchRule rule;
    };
    const std::vector<Asked> asks{
        {"quib", "Quib", MatchRule::Exact}, {"quib", "quib", MatchRule::Folded}, {"ab", "Ab", MatchRule::Exact},
        {"5", "5", MatchRule::Exact},       {"", "", MatchRule::Folded},         {"einde", "einde", MatchRule::Exact},
        {"quib", "QUIB", MatchRule::Exact}, {"qui", "Quib", MatchRule::Exact},   {"tamsel", "Tamsel", MatchRule::Exact},
        {"quib", "Quib", MatchRule::Folded}};
    std::mt19937 random(20261218);
    for (int file = 0; file < 1500; ++file) {
        std::vector<std::string> lines;
        const std::size_t length = random() % 40;
        for (std::size_t k = 0; k < length; ++k) lines.push_back(kinds[random() % kinds.size()]);
        auto ranking = Load(lines);
        for (const Asked& ask : asks) {
            SCOPED_TRACE("file " + std::to_string(file) + ", key '" + ask.key + "', name '" + ask.name + "'");
            const Reference scores = Walk(*ranking, ask.key, MatchRule::Folded);
            const Reference named = Walk(*ranking, ask.name, ask.rule);
            // The key's error comes first: the report reads its scores first.
            const std::string error = !scores.error.empty() ? scores.error : named.error;
            ASSERT_EQ(ErrorOf([&] { ranking->CollectPlayer(ask.key, ask.name, ask.rule); }), error);
            if (!error.empty()) continue;
            const Ranking::PlayerLines found = ranking->CollectPlayer(ask.key, ask.name, ask.rule);
            EXPECT_EQ(found.scores.Newest(), scores.scores.empty() ? ScoreSentinel : scores.scores.front());
            EXPECT_EQ(StatsOf(found.scores), StatsOf(ScoreSeries(scores.scores)));
            std::vector<puntwijzer::HistoryPoint> history;
            for (std::size_t k = named.scores.size(); k-- > 0;) {
                history.push_back({named.scores[k], named.lines[k], std::string()});
            }
            EXPECT_EQ(found.history, history);
        }
    }
}

TEST(Helpers, TrimAndLowerCase) {
    EXPECT_EQ(puntwijzer::Trim(std::string("\0\t \x1f"
                                           "a b\x20\r\n",
                                           10)),
              "a b");
    EXPECT_EQ(puntwijzer::Trim("\xa0x\xa0"), "\xa0x\xa0");
    EXPECT_EQ(puntwijzer::Trim(" \t "), "");
    EXPECT_EQ(puntwijzer::LowerCase("AZaz@[`{\xc9"), "azaz@[`{\xc9");
}

}  // namespace
