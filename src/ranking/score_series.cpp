/*
 * Keeps one query's scores, newest first and cut at the sentinel, and works out each statistic by
 * walking them afresh.
 */
#include "ranking/score_series.h"

#include <algorithm>
#include <utility>

namespace puntwijzer {

// newest_ is declared before scores_, so it is read from `found` before the move empties it.
ScoreSeries::ScoreSeries(std::vector<std::int32_t> found)
    : newest_(found.empty() ? ScoreSentinel : found.front()), scores_(std::move(found)) {
    // Found scores 12, 1000, 9 leave only 12: the older 9 goes too, though it is below the
    // sentinel.
    scores_.erase(std::find_if(scores_.begin(), scores_.end(), [](std::int32_t s) { return s >= ScoreSentinel; }),
                  scores_.end());
}

template <class Relation>
std::int32_t ScoreSeries::CountAgainstOlder(Relation relation) const noexcept {
    std::int32_t count = 0;
    for (std::size_t i = 0; i < scores_.size(); ++i) {
        // Scores 12, 12, 9 count as 2 games (12 after 9, and the oldest 9 against 1000) and 1 win.
        const std::int32_t older = i + 1 < scores_.size() ? scores_[i + 1] : ScoreSentinel;
        if (relation(scores_[i], older)) ++count;
    }
    return count;
}

std::int32_t ScoreSeries::CountGames() const noexcept {
    return CountAgainstOlder([](std::int32_t score, std::int32_t older) { return score != older; });
}

std::int32_t ScoreSeries::CountGamesWon() const noexcept {
    return CountAgainstOlder([](std::int32_t score, std::int32_t older) { return score > older; });
}

std::int32_t ScoreSeries::HighestScore() const noexcept {
    // A series holding only -1200 therefore gives -1000.
    std::int32_t highest = -ScoreSentinel;
    for (const std::int32_t score : scores_) highest = std::max(highest, score);
    return highest;
}

std::int32_t ScoreSeries::LowestScore() const noexcept {
    std::int32_t lowest = ScoreSentinel;
    for (const std::int32_t score : scores_) lowest = std::min(lowest, score);
    return lowest;
}

}  // namespace puntwijzer
