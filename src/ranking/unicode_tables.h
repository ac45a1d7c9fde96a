// Tables of Unicode character data, made when the program is built from
// the Unicode data of the build machine's ICU (src/unicode makes them), so
// that the program itself needs no Unicode library at run time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace puntwijzer::unicode_tables {

// A character's Grapheme_Cluster_Break value (Unicode's UAX #29).
enum class GraphemeBreak : std::uint8_t {
    Other,
    CR,
    LF,
    Control,
    Extend,
    ZWJ,
    RegionalIndicator,
    Prepend,
    SpacingMark,
    L,
    V,
    T,
    LV,
    LVT,
};

// The bits of a character's properties byte besides its GraphemeBreak,
// which takes the low four bits.
inline constexpr std::uint8_t kGraphemeBreakMask = 0x0F;
inline constexpr std::uint8_t kExtendedPictographic = 0x10;  // an emoji, or a code point kept for one
inline constexpr std::uint8_t kWide = 0x20;                  // East_Asian_Width Wide or Fullwidth: two columns
// Shows as nothing or as a blank where it stands: Default_Ignorable_Code_Point,
// a format or control character, a blank that is no plain space.
inline constexpr std::uint8_t kHidden = 0x40;
// A letter written right to left (Bidi_Class R or AL: Hebrew, Arabic, ...).
inline constexpr std::uint8_t kRightToLeft = 0x80;

// Runs of code points with the same properties, by their first code point
// in rising order; the first run starts at U+0000, and the last one goes on
// to U+10FFFF.
struct PropertyRun {
    char32_t first;
    std::uint8_t properties;
};
extern const PropertyRun kPropertyRuns[];
extern const std::size_t kPropertyRunCount;

}  // namespace puntwijzer::unicode_tables
