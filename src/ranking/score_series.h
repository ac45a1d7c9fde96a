// A player's score series and its statistics: the scores that CollectScores
// found, newest first, as one read-only view, and each statistic a function
// of that view alone, so that none depends on what was asked before it.
#pragma once

#include <cstdint>
#include <span>

namespace puntwijzer {

// Ends a score series; Scores()[0] equal to it means "player not found".
inline constexpr std::int32_t ScoreSentinel = 1000;

class ScoreSeries {
public:
    // The series in `scores`: its entries up to the first that is not below
    // ScoreSentinel.
    explicit ScoreSeries(std::span<const std::int32_t> scores) noexcept;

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

    std::span<const std::int32_t> scores_;
};

}  // namespace puntwijzer
