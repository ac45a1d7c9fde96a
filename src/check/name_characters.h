// Characters that make a name line differ from a player's name without it
// showing: invisible ones (a non-breaking space pasted from a web page, a
// zero-width space, a byte-order mark left by joining files) and letters
// of other scripts that look like Latin ones (Cyrillic "о" for "o").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace puntwijzer {

struct SeenName {
    std::string text;                 // UTF-8: what a reader takes the name for
    std::optional<char32_t> culprit;  // the first character that differs from what is seen
    bool look_alike = false;          // whether that character is a look-alike letter (else invisible)
};

// The UTF-8 `name` as a reader sees it: without its invisible characters,
// and with every look-alike letter read as the Latin letter it looks like.
SeenName AsSeen(std::string_view name);

// "U+00A0".
std::string CodePointName(char32_t c);

}  // namespace puntwijzer
