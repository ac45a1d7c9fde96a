// Text from a ranking file or a command line made safe to print on a
// terminal: every character that could move the cursor, change colours or
// turn the line around is written as an escape instead.
#pragma once

#include <string>
#include <string_view>

namespace puntwijzer {

// `text` with every byte that is no well-formed UTF-8 and every control
// character (U+0000..U+001F, U+007F, U+0080..U+009F) written as \xNN, and
// the bidirectional controls (U+202A..U+202E, U+2066..U+2069) as \uNNNN;
// everything else as it stands.
std::string TerminalText(std::string_view text);

}  // namespace puntwijzer
