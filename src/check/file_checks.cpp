#include "check/file_checks.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "check/terminal_text.h"
#include "text/shown_text.h"
#include "text/text_encoding.h"

namespace puntwijzer {

// A file that is UTF-8 but for a few lines is read as Windows-1252 as a
// whole, so its UTF-8 names show garbled and cannot be typed. The lines
// that are no UTF-8 are the slip, as long as they are not the most.
std::vector<Finding> CheckEncoding(const CheckedFile& file) {
    if (file.encoding != TextEncoding::Windows1252) return {};
    std::vector<std::size_t> not_utf8;
    std::optional<std::size_t> first_utf8;  // the first line with letters beyond ASCII in UTF-8
    std::size_t utf8_lines = 0;
    for (std::size_t k = 0; k < file.ranking.LineCount(); ++k) {
        const std::string_view line = file.lines[k];
        if (!IsValidUtf8(line)) {
            not_utf8.push_back(k);
        } else if (std::any_of(line.begin(), line.end(),
                               [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            if (!first_utf8) first_utf8 = k;
            ++utf8_lines;
        }
    }
    if (!first_utf8 || not_utf8.size() > utf8_lines) return {};
    const std::string_view example = Trim(file.lines[*first_utf8]);
    const std::string as_utf8 =
        TerminalText(ShownText(example, TextEncoding::Utf8, kQuotedCharacters), kQuotedCharacters);
    const std::string text =
        "deze regel is geen UTF-8, de rest van het bestand wel: daarom leest Puntwijzer het "
        "hele bestand als Windows-1252 en toont het \"" +
        as_utf8 + "\" (regel " + std::to_string(*first_utf8 + 1) + ") als " + Quoted(file.Shown(example)) +
        "; sla deze regel op als UTF-8";
    std::vector<Finding> found;
    for (const std::size_t k : not_utf8) found.push_back(file.Error(k, text));
    return found;
}

// Nothing after a Ctrl-Z is read. That loses text only where the window
// reads on: up to the end line, and the listing up to its first empty
// even line, which may lie past the end line.
std::vector<Finding> CheckCtrlZ(const CheckedFile& file) {
    const std::optional<std::size_t> line = file.ranking.CtrlZLine();
    if (!line) return {};
    if (file.end_line && *file.end_line < *line && file.listing_end < *line) {
        return {file.Warning(*line,
                             "Ctrl-Z (teken 26) na de eindregel: Puntwijzer leest niets wat erna komt, maar ook niets "
                             "van wat er staat")};
    }
    return {file.Error(*line, "Ctrl-Z (teken 26) op deze regel: Puntwijzer leest niets wat erna komt; haal het weg")};
}

std::vector<Finding> CheckEndLine(const CheckedFile& file) {
    std::vector<Finding> found;
    if (!file.end_line) {
        found.push_back(
            file.Error(std::max<std::size_t>(file.ranking.LineCount(), 1) - 1,
                       "geen eindregel \"einde\": elke regel tot het eind van het bestand telt mee als naam of score"));
    }
    if (file.ranking.TextBeyondStore()) {
        found.push_back(
            file.Warning(kStoreLineCount, "het programma leest hoogstens " + std::to_string(kStoreLineCount) +
                                              " regels: deze en alle volgende regels worden nooit gelezen"));
    }
    for (std::size_t k = 0; k < file.lines_to_read; ++k) {
        if (!file.IsMisspelledWord(k, kEndWord)) continue;
        if (const std::optional<std::string> hidden = file.HiddenInLine(k)) {
            found.push_back(file.Error(k, file.QuotedLine(k) + " is geen eindregel: " + *hidden + "; haal het weg"));
        } else {
            found.push_back(file.Warning(
                k, file.QuotedLine(k) + " is geen eindregel: alleen \"einde\" in kleine letters sluit de rankings af"));
        }
    }
    return found;
}

// The listing stops only at an even line without any byte; the position
// search ends the current ranking at the first separator, a line of
// blanks or "Ranking" included. Where the two differ, the listing shows
// older rankings as if they were the current one.
std::vector<Finding> CheckListing(const CheckedFile& file) {
    std::vector<Finding> found;
    if (file.ranking.LineCount() <= 2) {
        found.push_back(file.Warning(2, "het bestand heeft geen regel 3: de knop Ranking toont geen ranglijst"));
    } else if (file.lines[2].empty()) {
        found.push_back(file.Warning(2, "lege regel: de knop Ranking toont geen ranglijst"));
    }
    bool separated = false;  // the position search has seen the current ranking's end
    for (std::size_t k = 2; k < file.lines_to_read; k += 2) {
        const std::string_view line = file.lines[k];
        if (IsSeparatorLine(line)) {
            // Before the first separator the listing runs on; it stops at it only when it is empty.
            if (!separated && Trim(line).empty() && !line.empty()) {
                found.push_back(
                    file.Error(k,
                               "regel met alleen spaties of tabs: de positie ziet hier het einde van de ranking, maar "
                               "de knop Ranking toont ook alles erna; maak de regel helemaal leeg"));
            } else if (!separated && !line.empty()) {
                found.push_back(file.Error(k,
                                           "\"Ranking\" sluit hier de ranking af voor de positie, maar de knop "
                                           "Ranking toont ook alles erna; zet er een lege regel voor"));
            }
            separated = true;
        } else if (file.IsMisspelledWord(k, kSeparatorWord)) {
            const std::optional<std::string> hidden = file.HiddenInLine(k);
            const std::string text =
                file.QuotedLine(k) + " is geen scheidingsregel: " +
                (hidden ? *hidden + "; haal het weg"
                        : "alleen \"Ranking\" met precies deze hoofdletters scheidt twee rankings");
            // Before any separator, the players after it get a place in the current ranking.
            if (separated) found.push_back(file.Warning(k, text));
            else found.push_back(file.Error(k, text + "; de spelers erna krijgen een positie in de huidige ranking"));
        } else if (!separated && k == file.end_line) {
            found.push_back(
                file.Warning(k, "de knop Ranking toont de eindregel als een speler: zet er een lege regel voor"));
        }
    }
    return found;
}

std::vector<Finding> CheckShifts(const CheckedFile& file) {
    std::vector<Finding> found;
    for (const CheckedFile::Shift& shift : file.shifts()) {
        const std::size_t start = shift.start;
        found.push_back(file.Error(
            start,
            "naam- en scoreregels zijn vanaf hier een regel verschoven: " +
                (shift.name_in_score_place ? "de naam " + file.QuotedLine(start) + " staat waar de score van " +
                                                 file.Shown(Trim(file.lines[start - 1])) + " hoort"
                                           : "de score " + file.QuotedLine(start) + " staat waar een naam hoort") +
                "; voeg de ontbrekende regel toe of haal de regel te veel weg"));
    }
    return found;
}

namespace {

using Owner = CheckedFile::Owner;

// The score on line `k`, after one of the player's name lines: a whole
// number, and below the 1000 that ends a series. `newest` tells whether it
// is the player's first score from the top.
std::optional<Finding> ScoreFinding(const CheckedFile& file, const CheckedFile::Player& player, std::size_t k,
                                    bool newest) {
    const std::string_view score_text = Trim(file.lines[k]);
    const std::optional<std::int32_t> score = ParseScore(score_text);
    if (!score) {
        // A name where the score belongs is the shift's own finding.
        if (file.OwnerOf(k) == Owner::ShiftStart) return std::nullopt;
        return file.Error(k, "score van " + player.name +
                                 " is geen geheel getal: " + InvalidScoreMessage(file.Shown(score_text)) + ".");
    }
    if (newest && *score == ScoreSentinel) {
        return file.Error(k, "nieuwste score van " + player.name + " is " + std::to_string(ScoreSentinel) +
                                 ": het programma meldt dan \"Speler niet gevonden\"");
    }
    if (*score >= ScoreSentinel) {
        return file.Error(k, "score " + std::to_string(*score) + " van " + player.name + " is " +
                                 std::to_string(ScoreSentinel) + " of meer: de statistieken stoppen daar");
    }
    return std::nullopt;
}

}  // namespace

std::vector<Finding> CheckPlayerLines(const CheckedFile& file) {
    std::vector<Finding> found;
    for (const auto& [key, player] : file.players()) {
        if (player.lines.empty()) continue;
        bool newest = true;  // no score of the player read yet
        for (const std::size_t k : player.lines) {
            const Owner owner = file.OwnerOf(k);
            // A name standing where a score belongs is the shift's own finding.
            if (owner == Owner::ShiftStart) continue;
            if (!file.IsNameRow(k) && owner != Owner::NameInShiftedRow) {
                found.push_back(file.Error(k, file.Role(k) + " " + file.QuotedLine(k) + " leest als de naam van " +
                                                  player.name + ": de regel erna telt als een score van " +
                                                  player.name));
            }
            if (!player.caption.empty() && Trim(file.lines[k]) != player.caption) {
                found.push_back(file.Warning(k, file.QuotedLine(k) + " is anders gespeld dan de knop " +
                                                    std::string(player.caption) +
                                                    ": telt mee in het verslag, niet in de grafiek"));
            }
            if (std::optional<Finding> score = ScoreFinding(file, player, k + 1, newest)) found.push_back(*score);
            newest = newest && !file.IsScore(k + 1);
        }
        if (!player.row) {
            found.push_back(file.Warning(player.lines.front(), player.name + " staat op geen enkele even regel vanaf "
                                                                             "regel 3: de positie is niet te vinden"));
        }
    }
    return found;
}

}  // namespace puntwijzer
