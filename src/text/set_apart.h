// Text from the ranking file that stands beside other text on one line,
// such as a name beside its score, or a label before a score. Text written
// right to left, or holding a character that turns text around, would
// take the score into its own direction ("-7" after a Hebrew name reads
// "7-"); set apart, it turns only itself.
#pragma once

#include <string>
#include <string_view>

#include "text/shown_text.h"
#include "text/text_encoding.h"

namespace puntwijzer {

// Whether the UTF-8 `text` holds a letter written right to left or a
// direction control (IsDirectionControl): whether it needs setting apart.
bool TurnsAround(std::string_view text) noexcept;

// The UTF-8 `text` between U+2068 (first strong isolate) and U+2069 (pop
// directional isolate): it takes the direction of its own first letter,
// and nothing in it reaches the text beside it. The direction controls it
// holds are left out: they show as nothing, an isolate of its own would
// end the set-apart text early, and an override would still turn its own
// digits around ("41" after U+202E reads "14").
std::string SetApart(std::string_view text);

// Text from the file as it stands beside other text, in a line or in a
// message: shown (ShownText), and set apart where it could turn around
// what stands beside it (UTF-8 only: Windows-1252 has neither
// right-to-left letters nor direction controls).
std::string ShownBeside(std::string_view bytes, TextEncoding encoding, std::size_t max_characters = kShownCharacters);

}  // namespace puntwijzer
