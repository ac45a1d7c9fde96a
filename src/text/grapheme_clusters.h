// Where one character as a reader sees it ends: a letter with its accents,
// a Hangul syllable written as its jamo, a flag, an emoji joined from
// several. Unicode calls these extended grapheme clusters (UAX #29); the
// rules here are its rules, over the characters' data in the Unicode tables.
#pragma once

#include <cstddef>
#include <string_view>

namespace puntwijzer {

// The end of the grapheme cluster of the UTF-8 `text` that starts at
// `start` (start < text.size()), which must be the start of one: the
// start of `text` or the end of another. A byte that is no well-formed
// UTF-8 is a cluster of its own.
std::size_t GraphemeClusterEnd(std::string_view text, std::size_t start) noexcept;

}  // namespace puntwijzer
