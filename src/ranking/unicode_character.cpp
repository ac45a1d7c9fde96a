/*
 * Binary-searches the whole run table for a code point and unpacks the properties of the run it
 * falls in into a CharacterProperties.
 */
#include "ranking/unicode_character.h"

#include <algorithm>

namespace puntwijzer {

CharacterProperties PropertiesOf(char32_t c) noexcept {
    using namespace unicode_tables;
    const PropertyRun* const begin = kPropertyRuns;
    const PropertyRun* const end = kPropertyRuns + kPropertyRunCount;
    // The last run that starts at or before `c`; the first starts at U+0000.
    const PropertyRun* run =
        std::upper_bound(begin, end, c, [](char32_t code, const PropertyRun& r) { return code < r.first; }) - 1;
    // Beyond U+10FFFF the search still lands on the last run, so its bits are dropped here and
    // every property comes out zero or false.
    const std::uint16_t bits = c > 0x10FFFF ? 0 : run->properties;
    return {static_cast<GraphemeBreak>(bits & kGraphemeBreakMask),
            (bits & kExtendedPictographic) != 0,
            (bits & kWide) != 0,
            (bits & kHidden) != 0,
            (bits & kRightToLeft) != 0,
            static_cast<IndicConjunctBreak>((bits & kIndicConjunctBreakMask) >> kIndicConjunctBreakShift)};
}

}  // namespace puntwijzer
