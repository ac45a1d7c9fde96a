// A line of the ranking file as text to show: decoded in the file's
// encoding and cut short where it is longer than any control can show, so
// that a line of megabytes never reaches a text layout whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ranking/text_encoding.h"

namespace puntwijzer {

// The most characters of one line that the program shows: several widths
// of a screen, far more than fits in any of the window's controls or in a
// message box, so an ordinary file never meets it.
inline constexpr std::size_t kShownCharacters = 500;

// A character that a reader sees as one, such as a letter with its accents
// or an emoji joined from several, is never cut apart: the cut takes up to
// this many more code points to keep the last one whole.
inline constexpr std::size_t kMostJoinedCodePoints = 32;

// Enough bytes of a line for kShownCharacters characters, the code points
// joined to the last one, and one more: what lies beyond them is never
// shown.
inline constexpr std::size_t kShownBytes = 4 * (kShownCharacters + kMostJoinedCodePoints) + 1;

// U+2026, where a text was cut.
inline constexpr std::string_view kEllipsis = "\xe2\x80\xa6";

// `bytes` as UTF-8 in `encoding`, whole when it holds at most
// `max_characters` characters, otherwise its first `max_characters`
// characters, with the code points joined to the last one, followed by
// kEllipsis. A character that would start a new line where the text is
// shown (ShownLineBreak) stands as its visible sign, so a line of the file
// always shows as one line.

// What a character that breaks a line in a text control shows as: a carriage
// return, vertical tab and form feed as their control pictures (U+240D,
// U+240B, U+240C), the next-line character U+0085 and the line separator
// U+2028 as the symbol for newline (U+2424), the paragraph separator U+2029
// as the pilcrow (U+00B6). Empty for any other character. A line feed never
// reaches a shown text: it ends the file's line.
std::string_view ShownLineBreak(char32_t c) noexcept;
std::string ShownText(std::string_view bytes, TextEncoding encoding, std::size_t max_characters = kShownCharacters);

}  // namespace puntwijzer
