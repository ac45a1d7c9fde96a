#include "ranking_check.h"

#include "player_report.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace puntwijzer {

namespace {

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
}

class Checker {
public:
    explicit Checker(const Ranking& ranking) : ranking_(ranking) {
        for (std::size_t k = 0; k < ranking_.LineCount(); ++k) {
            if (IsEndLine(ranking_.Line(k))) {
                end_ = k;
                break;
            }
        }
        last_ = end_.value_or(Ranking::kLastLine);
        // Past the file's last line every line is empty: no name, no end line.
        scan_end_ = std::min(last_ + 1, ranking_.LineCount());
    }

    std::vector<Finding> Run() {
        CheckEndLine();
        CheckListing();
        FindPlayers();
        for (const auto& entry : players_) CheckPlayer(entry.second);
        std::stable_sort(findings_.begin(), findings_.end(),
                         [](const Finding& a, const Finding& b) { return a.line < b.line; });
        return std::move(findings_);
    }

private:
    struct Player {
        std::string name;                // as it first stands, or as its button shows it
        std::string_view caption;        // the button's caption, for the six players who have one
        std::optional<std::size_t> row;  // its first name line on an even line from 2 on
        std::vector<std::size_t> lines;  // every line that reads as its name
    };

    void Error(std::size_t index, std::string text) {
        findings_.push_back({index + 1, Finding::Severity::Error, std::move(text)});
    }
    void Warning(std::size_t index, std::string text) {
        findings_.push_back({index + 1, Finding::Severity::Warning, std::move(text)});
    }

    // Lines that name a player by their place: even, from line 2 up to
    // (not including) the end line, and no separator.
    bool IsNameRow(std::size_t k) const {
        return k >= 2 && k % 2 == 0 && k <= last_ && k != end_ && !IsSeparatorLine(ranking_.Line(k));
    }

    void CheckEndLine() {
        if (!end_) {
            Error(std::max<std::size_t>(ranking_.LineCount(), 1) - 1,
                  "geen eindregel \"einde\": elke regel tot het eind van het bestand telt mee als naam of score");
        }
        if (ranking_.TextBeyondStore()) {
            Warning(Ranking::kLineCount,
                    "het programma leest hoogstens 5001 regels: deze en alle volgende regels worden nooit gelezen");
        }
        for (std::size_t k = 0; k < scan_end_; ++k) {
            const std::string_view trimmed = Trim(ranking_.Line(k));
            if (trimmed != kEndWord && TrimmedLineMatches(trimmed, kEndWord, MatchRule::Folded)) {
                Warning(k, Quoted(trimmed) +
                               " is geen eindregel: alleen \"einde\" in kleine letters sluit de rankings af");
            }
        }
    }

    void CheckListing() {
        if (ranking_.Line(2).empty()) Warning(2, "lege regel: de knop Ranking toont geen ranglijst");
    }

    void FindPlayers() {
        for (std::size_t k = 2; k < scan_end_; k += 2) {
            if (!IsNameRow(k)) continue;
            const std::string_view trimmed = Trim(ranking_.Line(k));
            // "Einde" in other capitals is reported as a mistaken end line,
            // not as a player of that name as well.
            if (TrimmedLineMatches(trimmed, kEndWord, MatchRule::Folded)) continue;
            std::string key = LowerCase(trimmed);
            if (players_.find(key) == players_.end()) players_.emplace(std::move(key), Player{std::string(trimmed), {}, k, {}});
        }
        for (const FixedPlayer& fixed : kFixedPlayers) {
            Player& player = players_[std::string(fixed.key)];
            player.caption = fixed.caption;
            if (!player.row) player.name = fixed.caption;
        }
        // Every line that reads as a player's name, wherever it stands.
        std::unordered_map<std::string_view, Player*> by_key;
        for (auto& [key, player] : players_) by_key.emplace(key, &player);
        for (std::size_t k = 0; k < scan_end_; ++k) {
            const auto found = by_key.find(LowerCase(Trim(ranking_.Line(k))));
            if (found != by_key.end()) found->second->lines.push_back(k);
        }
    }

    std::string Role(std::size_t k) const {
        if (k == 0) return "de eerste regel";
        if (k == 1) return "het label";
        if (end_ && k == *end_) return "de eindregel";
        if (k % 2 == 0) return "de scheidingsregel";
        return "deze oneven regel";
    }

    void CheckPlayer(const Player& player) {
        const std::vector<std::size_t>& lines = player.lines;
        if (lines.empty()) return;
        std::size_t scores = 0;
        for (const std::size_t k : lines) {
            const std::string_view trimmed = Trim(ranking_.Line(k));
            if (!IsNameRow(k)) {
                Error(k, Role(k) + " " + Quoted(trimmed) + " leest als de naam van " + player.name +
                             ": de regel erna telt als een score van " + player.name);
            }
            if (!player.caption.empty() && trimmed != player.caption) {
                Warning(k, Quoted(trimmed) + " is anders gespeld dan de knop " + std::string(player.caption) +
                               ": telt mee in het verslag, niet in de grafiek");
            }
            const std::string_view score_text = Trim(ranking_.Line(k + 1));
            const std::optional<std::int32_t> parsed = ParseScore(score_text);
            if (!parsed) {
                Error(k + 1, "score van " + player.name + " is geen geheel getal: " + InvalidScoreMessage(score_text) +
                                 ".");
                continue;
            }
            const std::int32_t score = *parsed;
            ++scores;
            if (scores == 1 && score == ScoreSentinel) {
                Error(k + 1, "nieuwste score van " + player.name +
                                 " is 1000: het programma meldt dan \"Speler niet gevonden\"");
            } else if (score >= ScoreSentinel) {
                Error(k + 1, "score " + std::to_string(score) + " van " + player.name +
                                 " is 1000 of meer: de statistieken stoppen daar");
            }
            if (scores == 1001) {
                Warning(k, player.name + " heeft hier een 1001e score: eerdere versies van Puntwijzer houden er hoogstens 1000 bij");
            }
        }
        if (!player.row) {
            Warning(lines.front(),
                    player.name + " staat op geen enkele even regel vanaf regel 3: de positie is niet te vinden");
        }
    }

    const Ranking& ranking_;
    std::optional<std::size_t> end_;
    std::size_t last_;      // the last line the scans look at
    std::size_t scan_end_;  // past it, up to last_, only empty lines
    std::map<std::string, Player> players_;
    std::vector<Finding> findings_;
};

}  // namespace

std::vector<Finding> CheckRanking(const Ranking& ranking) { return Checker(ranking).Run(); }

}  // namespace puntwijzer
