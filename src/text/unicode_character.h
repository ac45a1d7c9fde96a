// What Unicode says of one character, as far as the program needs it: how
// it joins the characters around it into what a reader sees as one, how
// wide it shows, whether it shows at all, and which way it is written.
#pragma once

#include "unicode/unicode_tables.h"

namespace puntwijzer {

using unicode_tables::GraphemeBreak;
using unicode_tables::IndicConjunctBreak;

struct CharacterProperties {
    GraphemeBreak grapheme_break = GraphemeBreak::Other;
    bool extended_pictographic = false;  // an emoji, or a code point kept for one
    bool wide = false;                   // takes two columns of a terminal (East Asian Wide or Fullwidth)
    bool hidden = false;                 // shows as nothing, or as a blank that is no plain space
    bool right_to_left = false;          // written right to left, as Hebrew and Arabic letters are
    IndicConjunctBreak conjunct_break = IndicConjunctBreak::None;
};

// The properties of `c`; a value beyond U+10FFFF has those of an unassigned
// code point.
CharacterProperties PropertiesOf(char32_t c) noexcept;

}  // namespace puntwijzer
