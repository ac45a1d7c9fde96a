// A ranking file as the checks see it, worked out once as the window's
// readers work it out: its lines, the end line, how far the scans for a
// player read, where the listing ends, where a line too many or too few
// turns the rows around, which lines such a shift accounts for, and the
// players. The checks only read it.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "check/ranking_check.h"
#include "ranking/ranking.h"

namespace puntwijzer {

// At most this many characters of a file line are quoted in a finding, its
// escapes counted: a line of a terminal.
inline constexpr std::size_t kQuotedCharacters = 80;

class CheckedFile {
public:
    struct Player {
        std::string name;      // as it first stands (shown), or as its button shows it
        std::string spelling;  // the same, as UTF-8 text

        std::string_view caption;        // the button's caption, for the six players who have one
        std::optional<std::size_t> row;  // its first name line on an even line from 2 on
        std::vector<std::size_t> lines;  // every line that reads as its name
    };

    // Where a line too many or too few turns the rows around: a score stands
    // on an even line, where a name belongs, and a name on the odd line
    // after it. The readers then take the score for a player's name.
    struct Shift {
        std::size_t start;         // the line where it starts
        bool name_in_score_place;  // a name stands at `start`, where a score belongs; else a score where a name belongs
    };

    // What a line is to the checks. A shift accounts for the lines it turns
    // around, and its finding says what they hold: no other finding is
    // about them as names or scores.
    enum class Owner {
        Itself,            // read for what it says
        ShiftStart,        // an odd line where a shift starts: a name in the place of the score above
        ShiftedRow,        // an even line where a score stands in a name's place
        NameInShiftedRow,  // the odd line after a shifted row: the name that the shift moved there
    };

    explicit CheckedFile(const Ranking& ranking);

    const Ranking& ranking;
    const LineView lines;
    const TextEncoding encoding;
    // The end line, where the player scans stop, if the file has one.
    const std::optional<std::size_t> end_line;
    // The last line the player scans read: the end line, or else the
    // store's last line.
    const std::size_t last_scanned;
    // How many lines, from line 0 on, can hold anything the scans read: up
    // to the last scanned line, and never past the file's last line (every
    // line after it is empty).
    const std::size_t lines_to_read;
    // The first empty even line from line 2, where the listing stops.
    const std::size_t listing_end;

    const std::vector<Shift>& shifts() const { return shifts_; }
    // The players by their lowercase name, the six with a button among them.
    const std::map<std::string, Player>& players() const { return players_; }
    Owner OwnerOf(std::size_t k) const;

    // A line that names a player by its place, as its place and text make it:
    // even, from line 2 up to (not including) the end line, no separator, no
    // misspelled separator or end line, and no score a shift put there.
    bool IsNameRow(std::size_t k) const { return IsNameRowBeforeShifts(k) && OwnerOf(k) != Owner::ShiftedRow; }
    bool IsScore(std::size_t k) const { return ParseScore(Trim(lines[k])).has_value(); }
    // `word` ("Ranking", "einde") in other capitals, or with a character
    // that shows as nothing: the readers do not take it for that word.
    bool IsMisspelledWord(std::size_t k, std::string_view word) const;
    // What a line holds that shows as nothing, in the words of a finding:
    // "er staat U+00A0 in, een onzichtbaar teken", or nothing.
    std::optional<std::string> HiddenInLine(std::size_t k) const;

    // The file's bytes as UTF-8 in the file's encoding, at most a terminal
    // line of them, made safe to print.
    std::string Shown(std::string_view bytes) const;
    // Line `k`, trimmed and shown, in double quotes.
    std::string QuotedLine(std::size_t k) const;
    // What line `k` is by its place: "het label", "de eindregel", ...
    std::string Role(std::size_t k) const;

    // A finding about line `k` (from 0); one about a line past the file's
    // end (a score line that is missing, say) is about the file.
    Finding Error(std::size_t k, std::string text) const { return At(k, Finding::Severity::Error, std::move(text)); }
    Finding Warning(std::size_t k, std::string text) const {
        return At(k, Finding::Severity::Warning, std::move(text));
    }

private:
    Finding At(std::size_t k, Finding::Severity severity, std::string text) const;
    bool FileHasLine(std::size_t k) const;
    bool IsNameRowBeforeShifts(std::size_t k) const;
    bool IsShiftedRow(std::size_t k) const;
    void FindShifts();
    void FindPlayers();

    std::vector<Shift> shifts_;
    std::set<std::size_t> shifted_rows_;
    std::set<std::size_t> shift_starts_;
    std::map<std::string, Player> players_;
};

// "text" in double quotes.
std::string Quoted(std::string_view text);

}  // namespace puntwijzer
