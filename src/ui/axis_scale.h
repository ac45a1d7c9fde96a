// The left axis of the score chart: a range and ticks that are whole
// numbers, evenly spaced, for any scores a ranking file can hold.
#pragma once

#include <cstdint>

namespace puntwijzer::ui {

struct AxisScale {
    std::int64_t low;   // the lowest tick, at the bottom of the plot
    std::int64_t step;  // between two ticks: 1, 2 or 5 times a power of ten
    int ticks;          // at least 3, counting both ends
    std::int64_t high() const { return low + step * (ticks - 1); }
};

// The axis for values from `lowest` to `highest` (lowest <= highest) with
// at most `max_ticks` ticks (but never fewer than 4 allowed): the smallest nice step
// whose ticks reach around every value. When the values would span fewer
// than two steps, a step is added below and above, so that a lone value or
// a range of one stands between ticks rather than on the plot's edge.
AxisScale ScaleFor(std::int64_t lowest, std::int64_t highest, int max_ticks);

}  // namespace puntwijzer::ui
