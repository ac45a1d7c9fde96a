// A line of the ranking file as text to show: decoded in the file's
// encoding and cut short where it is longer than any control can show, so
// that a line of megabytes never reaches a text layout whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/text_encoding.h"

namespace puntwijzer {

// The most characters of one line that the program shows: several widths
// of a screen, far more than fits in any of the window's controls or in a
// message box, so an ordinary file never meets it.
inline constexpr std::size_t kShownCharacters = 500;

// A character that a reader sees as one, such as a letter with its accents
// or an emoji joined from several, is never cut apart: the cut takes up to
// this many more code points to keep the last one whole, and leaves out a
// longer one whole.
inline constexpr std::size_t kMostJoinedCodePoints = 32;

// Enough bytes of a line for kShownCharacters characters, the code points
// joined to the last one, and one more: what lies beyond them is never
// shown.
inline constexpr std::size_t kShownBytes = 4 * (kShownCharacters + kMostJoinedCodePoints) + 1;

// U+2026, where a text was cut.
inline constexpr std::string_view kEllipsis = "\xe2\x80\xa6";

// Whether a text control takes `c` for structure rather than a character
// of the text: what breaks a line or a paragraph in a text control, a
// painter or a text document (a carriage return, vertical tab, form feed,
// U+0085, U+2028, U+2029), U+009C, which Qt's painter takes for the border
// between variants of a text, U+FFFC, where a text document puts an
// object, and the noncharacters (U+FDD0 to U+FDEF, U+FFFE, U+FFFF and the
// last two of every plane), of which Qt's text documents mark their
// frames with U+FDD0 and U+FDD1. A line feed never reaches a shown text:
// it ends the file's line.
bool IsStructure(char32_t c) noexcept;

// What such a character shows as: the paragraph separator as the pilcrow
// "¶", every other as its escape, as the checker prints it ("\x0B",
// "\u2028", "\U0001FFFF"), in letters that every font has. Empty for any
// other character.
std::string StructureSign(char32_t c);

// `bytes` as UTF-8 in `encoding`, whole when it holds at most
// `max_characters` characters, otherwise cut after its first
// `max_characters` characters and followed by kEllipsis. The cut never
// falls inside what a reader sees as one character: the last one is kept
// whole when that takes at most kMostJoinedCodePoints more code points,
// and else left out whole. Every structure character (IsStructure) stands
// as its sign, so a line of the file always shows as one line.
std::string ShownText(std::string_view bytes, TextEncoding encoding, std::size_t max_characters = kShownCharacters);

}  // namespace puntwijzer
