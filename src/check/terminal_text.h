// Text from a ranking file or a command line made safe to print on a
// terminal: every character that could move the cursor, change colours or
// turn the line around, or that would not show, is written as an escape
// instead.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace puntwijzer {

// `text` with every byte that is no well-formed UTF-8 and every control
// character (U+0000..U+001F, U+007F, U+0080..U+009F) written as \xNN, and
// the direction controls (IsDirectionControl) and the other characters
// that show as nothing or as a blank that is no space (a non-breaking or
// zero-width space, a byte-order mark, a variation selector) as \uNNNN
// (\UNNNNNNNN beyond U+FFFF); everything else as it stands. The joiners
// and selectors inside an emoji are part of how it shows, and stay. Where the result would take more than `max_columns`
// columns, it is cut before the character (as a reader sees one: a grapheme cluster) that would pass them and ends in
// "…". An escape takes a column for each of its characters; East Asian wide characters take two.
std::string TerminalText(std::string_view text, std::size_t max_columns = std::string_view::npos);

}  // namespace puntwijzer
