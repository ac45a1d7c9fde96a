#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "check/file_checks.h"
#include "check/name_characters.h"
#include "ranking/text_encoding.h"

namespace puntwijzer {

namespace {

// What a Difference is, in the words of a finding: "er staat U+0421 in,
// een letter die op een Latijnse lijkt". `other` names the spelling it is
// compared with: "de naam", or "de andere" where neither is to blame.
std::string DifferenceText(const Difference& difference, const std::string& other) {
    const std::string seen = difference.in_spelling.empty() ? std::string() : CodePointNames(difference.in_spelling);
    switch (difference.kind) {
    case Difference::Kind::Hidden: return "er staat " + seen + " in, een onzichtbaar teken";
    case Difference::Kind::DotAbove: return "er staat " + seen + " in, een punt boven de i of j die niet te zien is";
    case Difference::Kind::LookAlike: {
        const char32_t like = difference.in_name.empty() ? 0 : difference.in_name.front();
        const bool latin = like != 0 && like < 0x0250;
        return "er staat " + seen + " in, een letter die op " +
               (like == 0 || latin ? std::string("een Latijnse") : CodePointName(like)) + " lijkt";
    }
    case Difference::Kind::Written: {
        const bool composed = difference.in_spelling.size() < difference.in_name.size();
        return "dezelfde letter is op twee manieren geschreven: hier " + seen +
               (composed ? " (samengesteld)" : " (ontleed)") + ", in " + other + " " +
               CodePointNames(difference.in_name) + (composed ? " (ontleed)" : " (samengesteld)");
    }
    case Difference::Kind::Case:
        return "hier staat " + seen + " waar " + other + " " + CodePointNames(difference.in_name) +
               " heeft, en alleen bij A tot Z ziet Puntwijzer een hoofdletter en een kleine letter als dezelfde";
    }
    return {};
}

}  // namespace

// Players whose names look alike but are spelled differently: the window
// counts each for itself, so the reports and charts of both miss games.
// The odd spelling is the one to blame: the one that differs from a
// button's, or else the one with a character that shows as nothing, or
// else the one on fewer name lines, or else the one that mixes scripts,
// or else the one with more characters taken for others. Where that does
// not decide, the finding names both spellings and blames neither. And a direction
// control in a name, which shows as nothing and turns the text around it.
std::vector<Finding> CheckNameCharacters(const CheckedFile& file) {
    std::vector<Finding> found;
    for (std::size_t k = 2; k < file.lines_to_read; k += 2) {
        if (file.IsNameRow(k) && HasDirectionControl(DecodeToUtf8(Trim(file.lines[k]), file.encoding))) {
            found.push_back(file.Warning(
                k, file.QuotedLine(k) + " bevat een richtingsteken: het is onzichtbaar en keert de tekst eromheen "
                                        "om; haal het weg"));
        }
    }
    // The players by the way their names look; each with its name rows.
    struct Candidate {
        const CheckedFile::Player* player;
        std::vector<std::size_t> rows;
        // Found only for spellings that look like another's:
        bool hidden;              // its spelling holds a character that shows as nothing
        bool mixed;               // its spelling mixes scripts
        std::size_t look_alikes;  // its characters taken for others
    };
    std::map<std::string, std::vector<Candidate>> by_look;
    for (const auto& [key, player] : file.players()) {
        Candidate candidate{&player, {}, false, false, 0};
        for (const std::size_t k : player.lines) {
            if (file.IsNameRow(k)) candidate.rows.push_back(k);
        }
        if (candidate.rows.empty() && player.caption.empty()) continue;
        by_look[LowerCase(SeenAs(player.spelling))].push_back(std::move(candidate));
    }
    for (auto& [look, candidates] : by_look) {
        if (candidates.size() < 2) continue;
        // What tells the spellings apart, for the names that look alike only.
        for (Candidate& c : candidates) {
            c.hidden = FirstHidden(c.player->spelling).has_value();
            c.mixed = MixesScripts(c.player->spelling);
            c.look_alikes = LookAlikeCount(c.player->spelling);
        }
        // File order: by the first name row (a button without one first).
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            return (a.rows.empty() ? 0 : a.rows.front() + 1) < (b.rows.empty() ? 0 : b.rows.front() + 1);
        });
        const auto better = [](const Candidate& a, const Candidate& b) {
            if (a.player->caption.empty() != b.player->caption.empty()) return !a.player->caption.empty();
            if (a.hidden != b.hidden) return !a.hidden;
            if (a.rows.size() != b.rows.size()) return a.rows.size() > b.rows.size();
            if (a.mixed != b.mixed) return !a.mixed;
            return a.look_alikes < b.look_alikes;
        };
        const auto best = std::min_element(candidates.begin(), candidates.end(), better);
        const bool decided = std::none_of(candidates.begin(), candidates.end(),
                                          [&](const Candidate& c) { return &c != &*best && !better(*best, c); });
        for (const Candidate& odd : candidates) {
            if (&odd == &*best) continue;
            if (!decided) {
                // Named side by side, the first spelling as the name.
                const Candidate& first = candidates.front();
                if (&odd == &first || odd.rows.empty()) continue;
                const std::optional<Difference> difference = DifferenceOf(odd.player->spelling, first.player->spelling);
                if (!difference) continue;
                const std::string text =
                    file.QuotedLine(odd.rows.front()) + " en " + first.player->name +
                    (first.rows.empty() ? std::string(" (de knop)")
                                        : " (regel " + std::to_string(first.rows.front() + 1) + ")") +
                    " zien er hetzelfde uit, maar zijn anders gespeld: " + DifferenceText(*difference, "de andere") +
                    "; Puntwijzer telt ze als twee spelers";
                found.push_back(difference->kind == Difference::Kind::Case ? file.Warning(odd.rows.front(), text)
                                                                           : file.Error(odd.rows.front(), text));
                continue;
            }
            const std::optional<Difference> difference = DifferenceOf(odd.player->spelling, best->player->spelling);
            if (!difference) continue;
            const std::string& player = best->player->name;
            for (const std::size_t k : odd.rows) {
                const std::string text = file.QuotedLine(k) + " is niet de naam " + player + ": " +
                                         DifferenceText(*difference, "de naam") + "; het verslag en de grafiek van " +
                                         player + " missen deze regel";
                found.push_back(difference->kind == Difference::Kind::Case ? file.Warning(k, text)
                                                                           : file.Error(k, text));
            }
        }
    }
    return found;
}

}  // namespace puntwijzer
