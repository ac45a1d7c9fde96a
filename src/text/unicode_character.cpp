#include "text/unicode_character.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace puntwijzer {

namespace {

using unicode_tables::kPropertyRunCount;
using unicode_tables::kPropertyRuns;
using unicode_tables::PropertyRun;

// For each block of 256 code points, the run its first code point is in:
// a search then looks only among the runs that start inside the block,
// mostly none or a few, instead of the whole table.
constexpr std::size_t kBlocks = (0x10FFFF >> 8) + 1;
std::array<std::uint32_t, kBlocks + 1> RunOfEachBlock() {
    std::array<std::uint32_t, kBlocks + 1> runs{};
    std::size_t k = 0;
    for (std::size_t block = 0; block <= kBlocks; ++block) {
        while (k + 1 < kPropertyRunCount && kPropertyRuns[k + 1].first <= (block << 8)) ++k;
        runs[block] = static_cast<std::uint32_t>(k);
    }
    return runs;
}

// The properties of the code point `c`, of the last run that starts at or
// before it: one from the run of its block's first code point up to that
// of the next block's.
std::uint16_t BitsOf(char32_t c) {
    static const std::array<std::uint32_t, kBlocks + 1> run_of_block = RunOfEachBlock();
    const PropertyRun* const begin = kPropertyRuns + run_of_block[c >> 8];
    const PropertyRun* const end = kPropertyRuns + run_of_block[(c >> 8) + 1] + 1;
    return (std::upper_bound(begin, end, c, [](char32_t code, const PropertyRun& r) { return code < r.first; }) - 1)
        ->properties;
}

}  // namespace

CharacterProperties PropertiesOf(char32_t c) noexcept {
    using namespace unicode_tables;
    // Beyond every code point (a stray byte, as the checker keeps one): no property.
    const std::uint16_t no_properties = 0;
    const std::uint16_t bits = c > 0x10FFFF ? no_properties : BitsOf(c);
    return {static_cast<GraphemeBreak>(bits & kGraphemeBreakMask),
            (bits & kExtendedPictographic) != 0,
            (bits & kWide) != 0,
            (bits & kHidden) != 0,
            (bits & kRightToLeft) != 0,
            static_cast<IndicConjunctBreak>((bits & kIndicConjunctBreakMask) >> kIndicConjunctBreakShift)};
}

}  // namespace puntwijzer
