// Tables of Unicode character data, made when the program is built from
// the Unicode Character Database files of one pinned version of Unicode
// (src/unicode makes them from src/unicode/ucd), so that the program
// itself needs no Unicode library at run time and every build agrees.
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

// A character's Indic_Conjunct_Break value (UAX #29's rule GB9c: a
// consonant, a virama and the next consonant make one conjunct).
enum class IndicConjunctBreak : std::uint8_t {
    None,
    Linker,
    Consonant,
    Extend,
};

// The bits of a character's properties besides its GraphemeBreak, which
// takes the low four bits, and its IndicConjunctBreak, which takes the two
// above the first byte.
inline constexpr std::uint8_t kGraphemeBreakMask = 0x0F;
inline constexpr std::uint8_t kExtendedPictographic = 0x10;  // an emoji, or a code point kept for one
inline constexpr std::uint8_t kWide = 0x20;                  // East_Asian_Width Wide or Fullwidth: two columns
// Shows as nothing or as a blank where it stands: Default_Ignorable_Code_Point,
// a format or control character, a blank that is no plain space.
inline constexpr std::uint8_t kHidden = 0x40;
// A letter written right to left (Bidi_Class R or AL: Hebrew, Arabic, ...).
inline constexpr std::uint8_t kRightToLeft = 0x80;
inline constexpr int kIndicConjunctBreakShift = 8;
inline constexpr std::uint16_t kIndicConjunctBreakMask = 0x300;

// Runs of code points with the same properties, by their first code point
// in rising order; the first run starts at U+0000, and the last one goes on
// to U+10FFFF.
struct PropertyRun {
    char32_t first;
    std::uint16_t properties;
};
extern const PropertyRun kPropertyRuns[];
extern const std::size_t kPropertyRunCount;

}  // namespace puntwijzer::unicode_tables
