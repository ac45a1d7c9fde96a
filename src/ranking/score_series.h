// A player's scores as one query found them, newest first, and the
// statistics of the series they make. The object owns its scores and
// keeps every rule about ScoreSentinel: what counts as "not found", where
// the series ends, and the bounds of an empty one.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace puntwijzer {

// Ends a score series: a newest score equal to it means "player not found",
// and the series stops at the first score that is not below it.
inline constexpr std::int32_t ScoreSentinel = 1000;

class ScoreSeries {
public:
    // The scores found, newest first; the series keeps those before the
    // first that is not below ScoreSentinel.
    explicit ScoreSeries(std::vector<std::int32_t> found);

    // The player's current score: the newest found, or ScoreSentinel when
    // none was.
    std::int32_t Newest() const noexcept { return newest_; }
    // Whether the player counts as found: a newest score of ScoreSentinel
    // reads as no score at all.
    bool Found() const noexcept { return newest_ != ScoreSentinel; }
    // Whether the newest score lies above ScoreSentinel; the series is then
    // empty.
    bool NewestAboveSentinel() const noexcept { return newest_ > ScoreSentinel; }

    // The series, newest first, every entry below ScoreSentinel.
    std::span<const std::int32_t> scores() const noexcept { return scores_; }

    // The games played: each score that differs from the one before it in
    // time (the oldest always counts).
    std::int32_t CountGames() const noexcept;
    // The highest score, at least -ScoreSentinel; the lowest, at most
    // ScoreSentinel (these bounds for an empty series).
    std::int32_t HighestScore() const noexcept;
    std::int32_t LowestScore() const noexcept;
    // The games won: each score above the one before it in time (never the
    // oldest).
    std::int32_t CountGamesWon() const noexcept;

private:
    // How many scores stand in `relation` to the next older one; past the
    // oldest stands ScoreSentinel, above every score of the series.
    template <class Relation>
    std::int32_t CountAgainstOlder(Relation relation) const noexcept;

    std::int32_t newest_;
    std::vector<std::int32_t> scores_;
};

}  // namespace puntwijzer
