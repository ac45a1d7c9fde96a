#include "ui/axis_scale.h"

#include <algorithm>

namespace puntwijzer::ui {

namespace {

// Rounding towards minus and plus infinity, for negative values too.
std::int64_t FloorTo(std::int64_t value, std::int64_t step) {
    const std::int64_t q = value / step;
    return (q * step > value ? q - 1 : q) * step;
}
std::int64_t CeilTo(std::int64_t value, std::int64_t step) {
    const std::int64_t q = value / step;
    return (q * step < value ? q + 1 : q) * step;
}

}  // namespace

AxisScale ScaleFor(std::int64_t lowest, std::int64_t highest, int max_ticks) {
    // A range of one step grows to three: four ticks are always allowed.
    const std::int64_t max_steps = std::max(max_ticks, 4) - 1;
    // Scores are 32-bit, so the steps end well below 10^11; the loop is
    // bounded all the same, short of what 64 bits hold.
    for (std::int64_t power = 1; power <= 100'000'000'000'000'000; power *= 10) {
        for (const std::int64_t factor : {1, 2, 5}) {
            const std::int64_t step = factor * power;
            std::int64_t low = FloorTo(lowest, step);
            std::int64_t high = CeilTo(highest, step);
            if (high - low < 2 * step) {
                low -= step;
                high += step;
            }
            if ((high - low) / step <= max_steps) {
                return {low, step, static_cast<int>((high - low) / step) + 1};
            }
        }
    }
    return {lowest, std::max<std::int64_t>(highest - lowest, 1), 2};
}

}  // namespace puntwijzer::ui
