// Characters that make a name line differ from a player's name without it
// showing: characters that show as nothing or as a blank (a non-breaking
// space pasted from a web page, a zero-width space, a byte-order mark left
// by joining files, a variation selector, a control byte), and characters
// that look like others (Cyrillic "о" for "o", the Roman numeral "Ⅴ" for
// "V"). Unicode's data decides both: what it calls default ignorable,
// format and control characters and the blanks that are no space, and the
// confusable skeletons of its security mechanisms (UTS #39).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace puntwijzer {

// Whether `c` shows as nothing, or as a blank that is no plain space.
bool ShowsAsNothing(char32_t c) noexcept;

// What a reader takes the UTF-8 `name` for: its characters that show, each
// as its confusable skeleton, so that two names that look alike give the
// same text. Bytes that are no UTF-8 stay as they are.
std::string SeenAs(std::string_view name);

// The character that makes the UTF-8 `line` differ from `name`, which
// looks the same: its first character that shows as nothing, or else its
// first beyond ASCII that `name` does not hold; nothing when it has neither.
std::optional<char32_t> UnseenDifference(std::string_view line, std::string_view name);

// "U+00A0".
std::string CodePointName(char32_t c);

}  // namespace puntwijzer
