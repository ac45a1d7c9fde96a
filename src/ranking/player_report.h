// What the window shows: the latest ranking's label, the ranking listing and
// the six-line report on one player with the player's score history. Texts
// are UTF-8, decoded from the file's encoding and cut short as ShownText
// does; the window only puts them into its controls.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ranking/history_point.h"
#include "ranking/ranking.h"

namespace puntwijzer {

// The six players with a button of their own: the name for the statistics
// (lowercase) and the name as the button shows it, which alone counts for
// the history. In the order of the buttons' handlers, Button2 to Button7.
struct FixedPlayer {
    std::string_view key;
    std::string_view caption;
};
inline constexpr std::array<FixedPlayer, 6> kFixedPlayers{{
    {"quib", "Quib"},
    {"pirk", "Pirk"},
    {"yorv", "Yorv"},
    {"bexo", "Bexo"},
    {"tamsel", "Tamsel"},
    {"vennik", "Vennik"},
}};

// "Laatste ranking: " followed by line 1, the latest ranking's label,
// untrimmed.
std::string PanelCaption(const Ranking& ranking);

// The current ranking, one line per player: the name line directly followed
// by its score line, both as they stand. It runs from line 2 to the first
// empty even line (ListingEnd); past the store's end every line is empty.
std::vector<std::string> RankingListing(const Ranking& ranking);

// The first empty even line from line 2 on, where the listing ends. It may
// lie past the end line; every line past the store is empty, so it lies at
// most on the first even line past it.
std::size_t ListingEnd(const Ranking& ranking);

struct PlayerReport {
    enum class Outcome {
        Shown,     // the report and the history below are to be shown
        NotFound,  // "Speler niet gevonden"
        Silent,    // a typed name whose newest score lies above 1000: nothing is shown, no message
    };
    Outcome outcome = Outcome::NotFound;
    std::vector<std::string> lines;     // the report, with Shown
    std::vector<HistoryPoint> history;  // with Shown: the points to plot, oldest first, with their tips
};

// The history with what each point tells when the mouse rests on it: the label
// of the ranking its name line stands in and the score, "ronde 11: 37";
// or, where that ranking has no label, the point's place among the
// player's points, oldest first, "Ranking 5 van 12: 37".
//
// A name line belongs to the ranking whose separator is the nearest even
// line above it that is empty or reads "Ranking" (trimmed), and to the
// latest ranking when there is none. The latest ranking's label is line 1;
// another ranking's label is the line after its separator, when that reads
// "Ranking". The history comes oldest first, as CollectHistory gives it.
std::vector<HistoryPoint> WithPointTips(const Ranking& ranking, std::vector<HistoryPoint> history);

// The report for one of the six players with a button of their own. A
// player in the shadow ranking is reported at position 0.
// Throws RankingError when a score line of the player is no integer.
PlayerReport FixedPlayerReport(const Ranking& ranking, const FixedPlayer& player);

// The report for a typed name, given in UTF-8; it is lowercased (A to Z
// only) and not trimmed. A name that the file's encoding cannot write
// stands on no line: not found. A player in the shadow ranking is
// reported "in schaduwranking".
// Throws RankingError when a score line of the player is no integer.
PlayerReport TypedNameReport(const Ranking& ranking, std::string_view typed);

}  // namespace puntwijzer
