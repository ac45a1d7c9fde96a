#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "check/file_checks.h"
#include "check/name_characters.h"
#include "text/text_encoding.h"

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
        const char32_t c = difference.in_spelling.front();
        const char32_t like = difference.in_name.empty() ? 0 : difference.in_name.front();
        const std::string what = IsLetterOfAScript(c) ? "een letter die" : "een teken dat";
        // "Like a Latin one" only of a character that is none itself.
        if (like != 0 && IsLatin(like) && !IsLatin(c))
            return "er staat " + seen + " in, " + what + " op een Latijnse lijkt";
        if (like != 0) return "er staat " + seen + " in, " + what + " op " + CodePointName(like) + " lijkt";
        return "er staat " + seen + " in, " + what + " lijkt op wat " + other + " daar heeft";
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

// "twee", "drie", ... as a finding counts players.
std::string Count(std::size_t n) {
    static const char* const kWords[] = {"nul",   "een",  "twee",  "drie", "vier", "vijf",  "zes",
                                         "zeven", "acht", "negen", "tien", "elf",  "twaalf"};
    return n < std::size(kWords) ? kWords[n] : std::to_string(n);
}

}  // namespace

// Players whose names look alike but are spelled differently: the window
// counts each for itself, so the reports and charts of both miss games.
// Each odd spelling is named once, with the spelling it is taken for.
// Where nothing tells which of two is odd, the finding names both and
// blames neither. And a direction control in a name, which shows as
// nothing and turns the text around it.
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
        SpellingTraits traits;  // found only for spellings that look like another's
    };
    std::vector<Candidate> all;
    for (const auto& [key, player] : file.players()) {
        Candidate candidate{&player, {}, {}};
        for (const std::size_t k : player.lines) {
            if (file.IsNameRow(k)) candidate.rows.push_back(k);
        }
        if (candidate.rows.empty() && player.caption.empty()) continue;
        all.push_back(std::move(candidate));
    }
    // The groups of spellings that look alike, by either way of looking
    // (SeenAs, SeenAsWritten): each spelling joins the group of the first
    // with the same look.
    std::vector<std::size_t> group_of(all.size());
    std::iota(group_of.begin(), group_of.end(), std::size_t{0});
    const std::function<std::size_t(std::size_t)> root = [&](std::size_t k) {
        while (group_of[k] != k) k = group_of[k] = group_of[group_of[k]];
        return k;
    };
    for (const auto look : {&SeenAs, &SeenAsWritten}) {
        std::unordered_map<std::string, std::size_t> first_with_look;
        for (std::size_t k = 0; k < all.size(); ++k) {
            const auto [first, added] = first_with_look.try_emplace(LowerCase(look(all[k].player->spelling)), k);
            if (!added) group_of[root(k)] = root(first->second);
        }
    }
    std::map<std::size_t, std::vector<Candidate>> by_look;
    for (std::size_t k = 0; k < all.size(); ++k) by_look[root(k)].push_back(std::move(all[k]));
    // Of two spellings, the one to blame is the rarer: the one that differs
    // from a button's, or else the one with a character that shows as
    // nothing, or else the one on fewer name lines, or else the one that
    // mixes scripts, or else the one with more characters taken for others.
    const auto better = [](const Candidate& a, const Candidate& b) {
        if (a.player->caption.empty() != b.player->caption.empty()) return !a.player->caption.empty();
        if (a.traits.hidden != b.traits.hidden) return !a.traits.hidden;
        if (a.rows.size() != b.rows.size()) return a.rows.size() > b.rows.size();
        if (a.traits.mixed != b.traits.mixed) return !a.traits.mixed;
        return a.traits.look_alikes < b.traits.look_alikes;
    };
    const auto first_row = [](const Candidate& c) { return c.rows.empty() ? 0 : c.rows.front() + 1; };
    for (auto& [look, candidates] : by_look) {
        if (candidates.size() < 2) continue;
        // Names typed apart on a keyboard are two players: only spellings
        // that differ in more than A to Z and 0 to 9 are look-alikes.
        const Candidate& any = candidates.front();
        if (std::all_of(candidates.begin(), candidates.end(), [&](const Candidate& c) {
                return DifferOnlyInAsciiLettersAndDigits(c.player->spelling, any.player->spelling);
            })) {
            continue;
        }
        // What tells the spellings apart, for the names that look alike only.
        for (Candidate& c : candidates) c.traits = TraitsOf(c.player->spelling);
        // The best first, and file order (by the first name row, a button
        // without one first) among equals.
        std::sort(candidates.begin(), candidates.end(), [&](const Candidate& a, const Candidate& b) {
            if (better(a, b) || better(b, a)) return better(a, b);
            return first_row(a) < first_row(b);
        });
        // Each spelling is held against the best that it looks like, in the
        // order above: one that looks like it letter for letter if there is
        // one, else any; never one typed apart from it. The first two such
        // of each look letter for letter, and of all, are enough to find it.
        struct TwoBest {
            const Candidate* first = nullptr;
            const Candidate* second = nullptr;  // the best typed apart from `first`'s
            void Add(const Candidate& c) {
                if (first == nullptr) first = &c;
                else if (second == nullptr &&
                         !DifferOnlyInAsciiLettersAndDigits(c.player->spelling, first->player->spelling)) {
                    second = &c;
                }
            }
            const Candidate* For(const Candidate& c) const {
                for (const Candidate* best : {first, second}) {
                    if (best != nullptr && best != &c &&
                        !DifferOnlyInAsciiLettersAndDigits(c.player->spelling, best->player->spelling)) {
                        return best;
                    }
                }
                return nullptr;
            }
        };
        TwoBest of_all;
        std::map<std::string_view, TwoBest> by_typed_look;
        for (const Candidate& c : candidates) {
            of_all.Add(c);
            by_typed_look[c.traits.typed_look].Add(c);
        }
        // The names that spellings are held against, decoded once each.
        std::map<const Candidate*, DecodedName> decoded;
        const auto difference_of = [&](const Candidate& odd, const Candidate& name) {
            const DecodedName& name_text = decoded.try_emplace(&name, name.player->spelling).first->second;
            return DifferenceOf(odd.player->spelling, name_text);
        };
        for (const Candidate& odd : candidates) {
            // The best before it that looks like it letter for letter, or
            // else the best before it of all. The first of all is the name
            // that the others are held against, and is held against none.
            const auto before = [&](const Candidate* c) { return c != nullptr && c < &odd ? c : nullptr; };
            const Candidate* name = before(by_typed_look[odd.traits.typed_look].For(odd));
            if (name == nullptr) name = before(of_all.For(odd));
            if (name == nullptr) continue;
            if (!better(*name, odd)) {
                // Nothing tells which is odd: named side by side, on the
                // later of the two in the file, the earlier as the name.
                if (odd.rows.empty()) continue;
                const std::optional<Difference> difference = difference_of(odd, *name);
                if (!difference) continue;
                const bool case_only = difference->kind == Difference::Kind::Case;
                const std::string text =
                    file.QuotedLine(odd.rows.front()) + " en " + name->player->name +
                    (name->rows.empty() ? std::string(" (de knop)")
                                        : " (regel " + std::to_string(name->rows.front() + 1) + ")") +
                    (case_only ? " zijn anders gespeld: " : " zien er hetzelfde uit, maar zijn anders gespeld: ") +
                    DifferenceText(*difference, "de andere") + "; Puntwijzer telt " +
                    (candidates.size() == 2
                         ? std::string("ze als twee spelers")
                         : "de " + Count(candidates.size()) + " spellingen die zo op elkaar lijken als " +
                               Count(candidates.size()) + " spelers");
                found.push_back(case_only ? file.Warning(odd.rows.front(), text) : file.Error(odd.rows.front(), text));
                continue;
            }
            const std::optional<Difference> difference = difference_of(odd, *name);
            if (!difference) continue;
            const std::string& player = name->player->name;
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
