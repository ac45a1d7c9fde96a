#include "check/ranking_check.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "check/name_characters.h"
#include "check/terminal_text.h"
#include "ranking/player_report.h"
#include "ranking/shown_text.h"
#include "ranking/text_encoding.h"

namespace puntwijzer {

namespace {

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
}

// At most this many characters of a file line are quoted in a finding, its
// escapes counted: a line of a terminal.
constexpr std::size_t kQuotedCharacters = 80;

// How much of the first line with text tells what kind of file it is.
constexpr std::size_t kPrefixBytes = 4096;

// The start of the first of lines 0 to 2 that is not empty, or an empty
// text when all three are.
std::string_view FirstTextPrefix(const Ranking& ranking) {
    for (std::size_t k = 0; k < 3; ++k) {
        if (!ranking.RankingLines()[k].empty()) return ranking.RankingLines()[k].substr(0, kPrefixBytes);
    }
    return {};
}

// Whether the first line with text holds nothing but NUL bytes: no text at
// all, such as a file of zeros.
bool HoldsOnlyNuls(const Ranking& ranking) {
    const std::string_view prefix = FirstTextPrefix(ranking);
    return !prefix.empty() && prefix.find_first_not_of('\0') == std::string_view::npos;
}

// Whether the first line with text is UTF-16: it starts with a byte order
// mark, or every other byte of it is NUL (ASCII letters in UTF-16).
bool LooksLikeUtf16(const Ranking& ranking) {
    const std::string_view first = ranking.RankingLines()[0];
    if (first.starts_with("\xff\xfe") || first.starts_with("\xfe\xff")) return true;
    const std::string_view line = FirstTextPrefix(ranking);
    if (line.size() < 4) return false;
    for (std::size_t parity = 0; parity < 2; ++parity) {
        bool nuls = true;
        for (std::size_t i = parity; i + 1 < line.size() && nuls; i += 2) nuls = line[i] == '\0';
        if (nuls) return true;
    }
    return false;
}

// The checks of one loaded store. What several checks share (the end line,
// the shifted rows, the players) is found once, when the checker is made;
// Run then makes every check and gives the findings in line order.
class Checker {
public:
    explicit Checker(const Ranking& ranking);
    std::vector<Finding> Run();

private:
    struct Player {
        std::string name;      // as it first stands (shown), or as its button shows it
        std::string spelling;  // the same, as UTF-8 text

        std::string_view caption;        // the button's caption, for the six players who have one
        std::optional<std::size_t> row;  // its first name line on an even line from 2 on
        std::vector<std::size_t> lines;  // every line that reads as its name
    };

    // Where a line too many or too few turns the rows around (see FindShifts).
    struct Shift {
        std::size_t start;         // the line where it starts
        bool name_in_score_place;  // a name stands at `start`, where a score belongs; else a score where a name belongs
    };

    // What the checks share.
    void FindShifts();
    void FindPlayers();

    // The checks.
    std::optional<Finding> CheckWholeFile() const;
    void CheckEncoding();
    void CheckCtrlZ();
    void CheckEndLine();
    void CheckListing();
    void ReportShifts();
    void CheckNameCharacters();
    void CheckPlayer(const Player& player);
    void CheckScore(const Player& player, std::size_t k, std::size_t& scores);

    void Error(std::size_t index, std::string text) { Add(index, Finding::Severity::Error, std::move(text)); }
    void Warning(std::size_t index, std::string text) { Add(index, Finding::Severity::Warning, std::move(text)); }
    void Add(std::size_t index, Finding::Severity severity, std::string text);
    bool FileHasLine(std::size_t index) const;

    // The file's bytes as UTF-8 in the file's encoding, at most a terminal
    // line of them, made safe to print.
    std::string Shown(std::string_view bytes) const;
    std::string QuotedLine(std::size_t k) const { return Quoted(Shown(Trim(lines_[k]))); }
    std::string Role(std::size_t k) const;

    bool IsScore(std::size_t k) const { return ParseScore(Trim(lines_[k])).has_value(); }
    bool IsMisspelledWord(std::size_t k, std::string_view word) const;
    std::optional<std::string> HiddenInLine(std::size_t k) const;
    bool IsNameRowBeforeShifts(std::size_t k) const;
    bool IsShiftedRow(std::size_t k) const;
    bool IsNameRow(std::size_t k) const { return IsNameRowBeforeShifts(k) && !shifted_rows_.contains(k); }
    // An odd line inside shifted rows: a name that stands there because of
    // the shift, already reported.
    bool InShiftedRows(std::size_t k) const { return k % 2 == 1 && shifted_rows_.contains(k - 1); }

    const Ranking& ranking_;
    LineView lines_;
    TextEncoding encoding_;
    // The end line, where the player scans stop, if the file has one.
    std::optional<std::size_t> end_line_;
    // The last line the player scans read: the end line, or else the
    // store's last line.
    std::size_t last_scanned_;
    // How many lines, from line 0 on, can hold anything the scans read: up
    // to the last scanned line, and never past the file's last line (every
    // line after it is empty).
    std::size_t lines_to_read_;
    std::vector<Shift> shifts_;
    // Even lines where a score stands in a name's place because of a shift.
    std::set<std::size_t> shifted_rows_;
    // Odd lines where a shift starts: a name in the place of the score of
    // the player above.
    std::set<std::size_t> names_in_score_place_;
    std::map<std::string, Player> players_;
    std::vector<Finding> findings_;
};

Checker::Checker(const Ranking& ranking)
    : ranking_(ranking), lines_(ranking.RankingLines()), encoding_(ranking.Encoding()) {
    for (std::size_t k = 0; k < ranking_.LineCount(); ++k) {
        if (IsEndLine(lines_[k])) {
            end_line_ = k;
            break;
        }
    }
    last_scanned_ = end_line_.value_or(kStoreLineCount - 1);
    lines_to_read_ = std::min(last_scanned_ + 1, ranking_.LineCount());
    FindShifts();
    FindPlayers();  // after the shifts: a shifted row names nobody
}

std::vector<Finding> Checker::Run() {
    if (std::optional<Finding> whole_file = CheckWholeFile()) return {std::move(*whole_file)};
    CheckEncoding();
    CheckCtrlZ();
    CheckEndLine();
    CheckListing();
    ReportShifts();
    CheckNameCharacters();
    for (const auto& entry : players_) CheckPlayer(entry.second);
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return std::move(findings_);
}

// A file that is no ranking file of lines at all gets one finding that says
// so; every other finding would follow from it.
std::optional<Finding> Checker::CheckWholeFile() const {
    const auto error = [](std::string text) { return Finding{1, Finding::Severity::Error, std::move(text)}; };
    if (HoldsOnlyNuls(ranking_)) {
        return error("het bestand bevat geen tekst, alleen NUL-bytes: Puntwijzer vindt er geen ranking in");
    }
    if (LooksLikeUtf16(ranking_)) {
        return error(
            "het bestand is opgeslagen als UTF-16: Puntwijzer leest het niet; sla het op als UTF-8 of "
            "Windows-1252");
    }
    if (ranking_.LoneCrCount() > ranking_.LineCount()) {
        return error(
            "de regels eindigen op CR alleen (zoals in oude Mac-bestanden): Puntwijzer leest het hele "
            "bestand als een regel; sla het op met LF- of CR LF-regeleinden");
    }
    return std::nullopt;
}

// A finding names a line the file has; one about a line past the file's end
// (a score line that is missing, say) is about the file.
void Checker::Add(std::size_t index, Finding::Severity severity, std::string text) {
    findings_.push_back({FileHasLine(index) ? index + 1 : 0, severity, std::move(text)});
}

// The stored lines, and the lines after them that were not stored: the one
// that holds a Ctrl-Z, the one after the store's last.
bool Checker::FileHasLine(std::size_t index) const {
    return index < ranking_.LineCount() || index == ranking_.CtrlZLine() ||
           (ranking_.TextBeyondStore() && index == kStoreLineCount);
}

std::string Checker::Shown(std::string_view bytes) const {
    return TerminalText(ShownText(bytes, encoding_, kQuotedCharacters), kQuotedCharacters);
}

std::string Checker::Role(std::size_t k) const {
    if (k == 0) return "de eerste regel";
    if (k == 1) return "het label";
    if (k == end_line_) return "de eindregel";
    if (k % 2 == 0) return "de scheidingsregel";
    return "deze oneven regel";
}

// "Ranking" or "Einde" in other capitals, or with a character that shows
// as nothing: the position search and the scans do not take them for a
// separator or the end line.
bool Checker::IsMisspelledWord(std::size_t k, std::string_view word) const {
    const std::string_view trimmed = Trim(lines_[k]);
    if (trimmed == word) return false;
    if (TrimmedLineMatches(trimmed, LowerCase(word), MatchRule::Folded)) return true;
    if (trimmed.size() > word.size() + 64) return false;  // more than a few hidden characters: some other text
    const std::string visible = WithoutHidden(DecodeToUtf8(trimmed, encoding_));
    return TrimmedLineMatches(Trim(visible), LowerCase(word), MatchRule::Folded);
}

// What a line holds that shows as nothing, in the words of a finding:
// "er staat U+00A0 in, een onzichtbaar teken", or nothing.
std::optional<std::string> Checker::HiddenInLine(std::size_t k) const {
    const std::optional<char32_t> hidden = FirstHidden(DecodeToUtf8(Trim(lines_[k]).substr(0, kShownBytes), encoding_));
    if (!hidden) return std::nullopt;
    return "er staat " + CodePointName(*hidden) + " in, een onzichtbaar teken";
}

// A line that names a player by its place, as its place and text make it:
// even, from line 2 up to (not including) the end line, no separator, no
// misspelled separator or end line. (IsNameRow also leaves out the rows
// that a shift filled with scores.)
bool Checker::IsNameRowBeforeShifts(std::size_t k) const {
    return k >= 2 && k % 2 == 0 && k <= last_scanned_ && k != end_line_ && !IsSeparatorLine(lines_[k]) &&
           !IsMisspelledWord(k, kSeparatorWord) && !IsMisspelledWord(k, kEndWord);
}

bool Checker::IsShiftedRow(std::size_t k) const {
    return IsNameRowBeforeShifts(k) && IsScore(k) && !IsScore(k + 1) && !Trim(lines_[k + 1]).empty() &&
           !IsEndLine(lines_[k + 1]);
}

// A line too many or too few turns the rows around: a score stands on an
// even line, where a name belongs, and a name on the odd line after it. The
// readers then take the score for a player's name.
void Checker::FindShifts() {
    for (std::size_t k = 2; k < lines_to_read_; k += 2) {
        if (!IsShiftedRow(k) || shifted_rows_.contains(k)) continue;
        // The rows stay turned around as long as even rows hold scores.
        std::size_t end = k;
        while (end + 2 < lines_to_read_ && IsNameRowBeforeShifts(end + 2) && IsScore(end + 2)) end += 2;
        for (std::size_t row = k; row <= end; row += 2) shifted_rows_.insert(row);
        // The odd line before the first such row holds a name where the
        // score of the player above belongs: the shift starts there.
        const bool name_in_score_place = k >= 3 && !IsScore(k - 1) && IsNameRowBeforeShifts(k - 2);
        const std::size_t start = name_in_score_place ? k - 1 : k;
        if (name_in_score_place) names_in_score_place_.insert(start);
        shifts_.push_back({start, name_in_score_place});
    }
}

void Checker::FindPlayers() {
    for (std::size_t k = 2; k < lines_to_read_; k += 2) {
        if (!IsNameRow(k)) continue;
        const std::string_view trimmed = Trim(lines_[k]);
        std::string key = LowerCase(trimmed);
        if (players_.find(key) == players_.end()) {
            players_.emplace(std::move(key), Player{Shown(trimmed), DecodeToUtf8(trimmed, encoding_), {}, k, {}});
        }
    }
    for (const FixedPlayer& fixed : kFixedPlayers) {
        Player& player = players_[std::string(fixed.key)];
        player.caption = fixed.caption;
        if (!player.row) player.name = player.spelling = fixed.caption;
    }
    // Every line that reads as a player's name, wherever it stands.
    std::unordered_map<std::string_view, Player*> by_key;
    for (auto& [key, player] : players_) by_key.emplace(key, &player);
    for (std::size_t k = 0; k < lines_to_read_; ++k) {
        const auto found = by_key.find(LowerCase(Trim(lines_[k])));
        if (found != by_key.end()) found->second->lines.push_back(k);
    }
}

// A file that is UTF-8 but for a few lines is read as Windows-1252 as a
// whole, so its UTF-8 names show garbled and cannot be typed. The lines
// that are no UTF-8 are the slip, as long as they are not the most.
void Checker::CheckEncoding() {
    if (ranking_.Encoding() != TextEncoding::Windows1252) return;
    std::vector<std::size_t> not_utf8;
    std::optional<std::size_t> first_utf8;  // the first line with letters beyond ASCII in UTF-8
    std::size_t utf8_lines = 0;
    for (std::size_t k = 0; k < ranking_.LineCount(); ++k) {
        const std::string_view line = lines_[k];
        if (!IsValidUtf8(line)) {
            not_utf8.push_back(k);
        } else if (std::any_of(line.begin(), line.end(),
                               [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            if (!first_utf8) first_utf8 = k;
            ++utf8_lines;
        }
    }
    if (!first_utf8 || not_utf8.size() > utf8_lines) return;
    const std::string_view example = Trim(lines_[*first_utf8]);
    const std::string as_utf8 =
        TerminalText(ShownText(example, TextEncoding::Utf8, kQuotedCharacters), kQuotedCharacters);
    const std::string text =
        "deze regel is geen UTF-8, de rest van het bestand wel: daarom leest Puntwijzer het "
        "hele bestand als Windows-1252 en toont het \"" +
        as_utf8 + "\" (regel " + std::to_string(*first_utf8 + 1) + ") als " + Quoted(Shown(example)) +
        "; sla deze regel op als UTF-8";
    for (const std::size_t k : not_utf8) Error(k, text);
}

// Nothing after a Ctrl-Z is read. That loses text only where the window
// reads on: up to the end line, and the listing up to its first empty
// even line, which may lie past the end line.
void Checker::CheckCtrlZ() {
    const std::optional<std::size_t> line = ranking_.CtrlZLine();
    if (!line) return;
    std::size_t listing_end = 2;
    while (!lines_[listing_end].empty()) listing_end += 2;
    if (end_line_ && *end_line_ < *line && listing_end < *line) {
        Warning(*line,
                "Ctrl-Z (teken 26) na de eindregel: Puntwijzer leest niets wat erna komt, maar ook niets "
                "van wat er staat");
    } else {
        Error(*line, "Ctrl-Z (teken 26) op deze regel: Puntwijzer leest niets wat erna komt; haal het weg");
    }
}

void Checker::CheckEndLine() {
    if (!end_line_) {
        Error(std::max<std::size_t>(ranking_.LineCount(), 1) - 1,
              "geen eindregel \"einde\": elke regel tot het eind van het bestand telt mee als naam of score");
    }
    if (ranking_.TextBeyondStore()) {
        Warning(kStoreLineCount, "het programma leest hoogstens " + std::to_string(kStoreLineCount) +
                                     " regels: deze en alle volgende regels worden nooit gelezen");
    }
    for (std::size_t k = 0; k < lines_to_read_; ++k) {
        if (!IsMisspelledWord(k, kEndWord)) continue;
        if (const std::optional<std::string> hidden = HiddenInLine(k)) {
            Error(k, QuotedLine(k) + " is geen eindregel: " + *hidden + "; haal het weg");
        } else {
            Warning(k, QuotedLine(k) + " is geen eindregel: alleen \"einde\" in kleine letters sluit de rankings af");
        }
    }
}

// The listing stops only at an even line without any byte; the position
// search ends the current ranking at the first separator, a line of
// blanks or "Ranking" included. Where the two differ, the listing shows
// older rankings as if they were the current one.
void Checker::CheckListing() {
    if (ranking_.LineCount() <= 2) {
        Warning(2, "het bestand heeft geen regel 3: de knop Ranking toont geen ranglijst");
    } else if (lines_[2].empty()) {
        Warning(2, "lege regel: de knop Ranking toont geen ranglijst");
    }
    bool separated = false;  // the position search has seen the current ranking's end
    for (std::size_t k = 2; k < lines_to_read_; k += 2) {
        const std::string_view line = lines_[k];
        if (IsSeparatorLine(line)) {
            // Before the first separator the listing runs on; it stops at it only when it is empty.
            if (!separated && Trim(line).empty() && !line.empty()) {
                Error(k,
                      "regel met alleen spaties of tabs: de positie ziet hier het einde van de ranking, maar "
                      "de knop Ranking toont ook alles erna; maak de regel helemaal leeg");
            } else if (!separated && !line.empty()) {
                Error(k,
                      "\"Ranking\" sluit hier de ranking af voor de positie, maar de knop Ranking toont ook "
                      "alles erna; zet er een lege regel voor");
            }
            separated = true;
        } else if (IsMisspelledWord(k, kSeparatorWord)) {
            const std::optional<std::string> hidden = HiddenInLine(k);
            const std::string text =
                QuotedLine(k) + " is geen scheidingsregel: " +
                (hidden ? *hidden + "; haal het weg"
                        : "alleen \"Ranking\" met precies deze hoofdletters scheidt twee rankings");
            // Before any separator, the players after it get a place in the current ranking.
            if (separated) Warning(k, text);
            else Error(k, text + "; de spelers erna krijgen een positie in de huidige ranking");
        } else if (!separated && k == end_line_) {
            Warning(k, "de knop Ranking toont de eindregel als een speler: zet er een lege regel voor");
        }
    }
}

void Checker::ReportShifts() {
    for (const Shift& shift : shifts_) {
        const std::size_t start = shift.start;
        Error(start, "naam- en scoreregels zijn vanaf hier een regel verschoven: " +
                         (shift.name_in_score_place ? "de naam " + QuotedLine(start) + " staat waar de score van " +
                                                          Shown(Trim(lines_[start - 1])) + " hoort"
                                                    : "de score " + QuotedLine(start) + " staat waar een naam hoort") +
                         "; voeg de ontbrekende regel toe of haal de regel te veel weg");
    }
}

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

// Players whose names look alike but are spelled differently: the window
// counts each for itself, so the reports and charts of both miss games.
// The odd spelling is the one to blame: the one that differs from a
// button's, or else the one with a character that shows as nothing, or
// else the one on fewer name lines, or else the one that mixes scripts,
// or else the one with more characters taken for others. Where that does
// not decide, the finding names both spellings and blames neither. And a direction
// control in a name, which shows as nothing and turns the text around it.
void Checker::CheckNameCharacters() {
    for (std::size_t k = 2; k < lines_to_read_; k += 2) {
        if (IsNameRow(k) && HasDirectionControl(DecodeToUtf8(Trim(lines_[k]), encoding_))) {
            Warning(k, QuotedLine(k) +
                           " bevat een richtingsteken: het is onzichtbaar en keert de tekst eromheen "
                           "om; haal het weg");
        }
    }
    // The players by the way their names look; each with its name rows.
    struct Candidate {
        const Player* player;
        std::vector<std::size_t> rows;
        // Found only for spellings that look like another's:
        bool hidden;              // its spelling holds a character that shows as nothing
        bool mixed;               // its spelling mixes scripts
        std::size_t look_alikes;  // its characters taken for others
    };
    std::map<std::string, std::vector<Candidate>> by_look;
    for (const auto& [key, player] : players_) {
        Candidate candidate{&player, {}, false, false, 0};
        for (const std::size_t k : player.lines) {
            if (IsNameRow(k)) candidate.rows.push_back(k);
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
                    QuotedLine(odd.rows.front()) + " en " + first.player->name +
                    (first.rows.empty() ? std::string(" (de knop)")
                                        : " (regel " + std::to_string(first.rows.front() + 1) + ")") +
                    " zien er hetzelfde uit, maar zijn anders gespeld: " + DifferenceText(*difference, "de andere") +
                    "; Puntwijzer telt ze als twee spelers";
                if (difference->kind == Difference::Kind::Case) Warning(odd.rows.front(), text);
                else Error(odd.rows.front(), text);
                continue;
            }
            const std::optional<Difference> difference = DifferenceOf(odd.player->spelling, best->player->spelling);
            if (!difference) continue;
            const std::string& player = best->player->name;
            for (const std::size_t k : odd.rows) {
                const std::string text = QuotedLine(k) + " is niet de naam " + player + ": " +
                                         DifferenceText(*difference, "de naam") + "; het verslag en de grafiek van " +
                                         player + " missen deze regel";
                if (difference->kind == Difference::Kind::Case) Warning(k, text);
                else Error(k, text);
            }
        }
    }
}

// Every line that reads as a player's name: where it stands, how it is
// spelled, and the score after it, in the file's order.
void Checker::CheckPlayer(const Player& player) {
    const std::vector<std::size_t>& lines = player.lines;
    if (lines.empty()) return;
    std::size_t scores = 0;  // the player's scores so far, newest first
    for (const std::size_t k : lines) {
        // A name standing where a score belongs is the shift's own finding.
        if (names_in_score_place_.contains(k)) continue;
        if (!IsNameRow(k) && !InShiftedRows(k)) {
            Error(k, Role(k) + " " + QuotedLine(k) + " leest als de naam van " + player.name +
                         ": de regel erna telt als een score van " + player.name);
        }
        if (!player.caption.empty() && Trim(lines_[k]) != player.caption) {
            Warning(k, QuotedLine(k) + " is anders gespeld dan de knop " + std::string(player.caption) +
                           ": telt mee in het verslag, niet in de grafiek");
        }
        CheckScore(player, k + 1, scores);
    }
    if (!player.row) {
        Warning(lines.front(),
                player.name + " staat op geen enkele even regel vanaf regel 3: de positie is niet te vinden");
    }
}

// The score on line `k`, after one of the player's name lines: a whole
// number, and below the 1000 that ends a series. `scores` counts the
// player's scores before it, newest first.
void Checker::CheckScore(const Player& player, std::size_t k, std::size_t& scores) {
    const std::string_view score_text = Trim(lines_[k]);
    const std::optional<std::int32_t> parsed = ParseScore(score_text);
    if (!parsed) {
        if (!names_in_score_place_.contains(k)) {
            Error(k, "score van " + player.name + " is geen geheel getal: " + InvalidScoreMessage(Shown(score_text)) +
                         ".");
        }
        return;
    }
    const std::int32_t score = *parsed;
    ++scores;
    if (scores == 1 && score == ScoreSentinel) {
        Error(k, "nieuwste score van " + player.name + " is " + std::to_string(ScoreSentinel) +
                     ": het programma meldt dan \"Speler niet gevonden\"");
    } else if (score >= ScoreSentinel) {
        Error(k, "score " + std::to_string(score) + " van " + player.name + " is " + std::to_string(ScoreSentinel) +
                     " of meer: de statistieken stoppen daar");
    }
}

}  // namespace

std::vector<Finding> CheckRanking(const Ranking& ranking) { return Checker(ranking).Run(); }

}  // namespace puntwijzer
