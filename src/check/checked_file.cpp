/*
 * Finds the shifts and the players of a ranking once, as the object is built; the const methods
 * then answer from those results and from the lines. FindShifts marks the rows that are turned
 * around, and FindPlayers takes names only from the rows left over. Lines count from 0 here; At
 * adds 1 for a finding.
 */
#include "check/checked_file.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "check/name_characters.h"
#include "check/terminal_text.h"
#include "ranking/player_report.h"
#include "text/shown_text.h"

namespace puntwijzer {

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
}

// Members are set in the order the class declares them, and the bounds build on each other: with
// the end line at 10 in a file of 15 lines, last_scanned is 10 and lines_to_read 11. The ranking
// is held by reference and must outlive this object.
CheckedFile::CheckedFile(const Ranking& ranking)
    : ranking(ranking),
      lines(ranking.RankingLines()),
      encoding(ranking.Encoding()),
      end_line(ranking.EndLine()),
      last_scanned(end_line.value_or(kStoreLineCount - 1)),
      lines_to_read(std::min(last_scanned + 1, ranking.LineCount())),
      listing_end(ListingEnd(ranking)) {
    FindShifts();
    FindPlayers();  // after the shifts: a shifted row names nobody
}

CheckedFile::Owner CheckedFile::OwnerOf(std::size_t k) const {
    if (shift_starts_.contains(k)) return Owner::ShiftStart;
    if (shifted_rows_.contains(k)) return Owner::ShiftedRow;
    if (k % 2 == 1 && shifted_rows_.contains(k - 1)) return Owner::NameInShiftedRow;
    return Owner::Itself;
}

bool CheckedFile::IsMisspelledWord(std::size_t k, std::string_view word) const {
    const std::string_view trimmed = Trim(lines[k]);
    if (trimmed == word) return false;
    if (TrimmedLineMatches(trimmed, LowerCase(word), MatchRule::Folded)) return true;
    if (trimmed.size() > word.size() + 64) return false;  // more than a few hidden characters: some other text
    // Taking out a hidden character can bare a space at an edge, so the result is trimmed again
    // below.
    const std::string visible = WithoutHidden(DecodeToUtf8(trimmed, encoding));
    return TrimmedLineMatches(Trim(visible), LowerCase(word), MatchRule::Folded);
}

std::optional<std::string> CheckedFile::HiddenInLine(std::size_t k) const {
    const std::optional<char32_t> hidden = FirstHidden(DecodeToUtf8(Trim(lines[k]).substr(0, kShownBytes), encoding));
    if (!hidden) return std::nullopt;
    return "er staat " + CodePointName(*hidden) + " in, een onzichtbaar teken";
}

std::string CheckedFile::Shown(std::string_view bytes) const {
    return TerminalText(ShownText(bytes, encoding, kQuotedCharacters), kQuotedCharacters);
}

std::string CheckedFile::QuotedLine(std::size_t k) const { return Quoted(Shown(Trim(lines[k]))); }

std::string CheckedFile::Role(std::size_t k) const {
    if (k == 0) return "de eerste regel";
    if (k == 1) return "het label";
    if (k == end_line) return "de eindregel";
    if (k % 2 == 0) return "de scheidingsregel";
    return "deze oneven regel";
}

Finding CheckedFile::At(std::size_t k, Finding::Severity severity, std::string text) const {
    return {FileHasLine(k) ? k + 1 : 0, severity, std::move(text)};
}

// The stored lines, and the lines after them that were not stored: the one
// that holds a Ctrl-Z, the one after the store's last.
bool CheckedFile::FileHasLine(std::size_t k) const {
    return k < ranking.LineCount() || k == ranking.CtrlZLine() || (ranking.TextBeyondStore() && k == kStoreLineCount);
}

// Must not ask OwnerOf: FindShifts calls this while it is still filling the sets that OwnerOf
// reads.
bool CheckedFile::IsNameRowBeforeShifts(std::size_t k) const {
    return k >= 2 && k % 2 == 0 && k <= last_scanned && k != end_line && !IsSeparatorLine(lines[k]) &&
           !IsMisspelledWord(k, kSeparatorWord) && !IsMisspelledWord(k, kEndWord);
}

// A score above another score is no shift: it is read as a player whose name is a number.
bool CheckedFile::IsShiftedRow(std::size_t k) const {
    return IsNameRowBeforeShifts(k) && IsScore(k) && !IsScore(k + 1) && !Trim(lines[k + 1]).empty() &&
           !IsEndLine(lines[k + 1]);
}

void CheckedFile::FindShifts() {
    for (std::size_t k = 2; k < lines_to_read; k += 2) {
        if (!IsShiftedRow(k) || shifted_rows_.contains(k)) continue;
        // The rows stay turned around as long as even rows hold scores.
        std::size_t end = k;
        while (end + 2 < lines_to_read && IsNameRowBeforeShifts(end + 2) && IsScore(end + 2)) end += 2;
        for (std::size_t row = k; row <= end; row += 2) shifted_rows_.insert(row);
        // The odd line before the first such row holds a name where the
        // score of the player above belongs: the shift starts there.
        const bool name_in_score_place = k >= 3 && !IsScore(k - 1) && IsNameRowBeforeShifts(k - 2);
        const std::size_t start = name_in_score_place ? k - 1 : k;
        if (name_in_score_place) shift_starts_.insert(start);
        shifts_.push_back({start, name_in_score_place});
    }
}

void CheckedFile::FindPlayers() {
    for (std::size_t k = 2; k < lines_to_read; k += 2) {
        if (!IsNameRow(k)) continue;
        const std::string_view trimmed = Trim(lines[k]);
        std::string key = LowerCase(trimmed);
        if (players_.find(key) == players_.end()) {
            players_.emplace(std::move(key), Player{Shown(trimmed), DecodeToUtf8(trimmed, encoding), {}, k, {}});
        }
    }
    for (const FixedPlayer& fixed : kFixedPlayers) {
        // The lookup adds a button's player whom no name row gave; its row stays empty and its
        // name becomes the caption.
        Player& player = players_[std::string(fixed.key)];
        player.caption = fixed.caption;
        if (!player.row) player.name = player.spelling = fixed.caption;
    }
    // Every line that reads as a player's name, wherever it stands.
    std::unordered_map<std::string_view, Player*> by_key;
    // The views and pointers refer into players_, whose map nodes stay put. A player added after
    // this loop would get no lines.
    for (auto& [key, player] : players_) by_key.emplace(key, &player);
    for (std::size_t k = 0; k < lines_to_read; ++k) {
        const auto found = by_key.find(LowerCase(Trim(lines[k])));
        if (found != by_key.end()) found->second->lines.push_back(k);
    }
}

}  // namespace puntwijzer
