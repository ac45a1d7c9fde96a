/*
 * Decides whether a text could reorder what stands beside it on a line, and if so wraps it in an
 * isolate pair; ShownBeside does both after the text is shortened, so a cut never drops the
 * closing isolate.
 */
#include "text/set_apart.h"

#include <optional>

#include "text/text_encoding.h"
#include "text/unicode_character.h"

namespace puntwijzer {

bool TurnsAround(std::string_view text) noexcept {
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<char32_t> c = NextUtf8Character(text, i);
        // No direction control or right-to-left letter lies below U+0590, so Latin text skips the
        // table lookup.
        if (!c) ++i;
        else if (*c >= 0x0590 && (IsDirectionControl(*c) || PropertiesOf(*c).right_to_left)) return true;
    }
    return false;
}

std::string SetApart(std::string_view text) {
    std::string apart = "\u2068";
    // Six bytes: three for each isolate.
    apart.reserve(text.size() + 6);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const std::optional<char32_t> c = NextUtf8Character(text, i);
        if (!c) ++i;
        if (!c || !IsDirectionControl(*c)) apart.append(text.substr(start, i - start));
    }
    return apart.append("\u2069");
}

std::string ShownBeside(std::string_view bytes, TextEncoding encoding, std::size_t max_characters) {
    std::string shown = ShownText(bytes, encoding, max_characters);
    return encoding == TextEncoding::Utf8 && TurnsAround(shown) ? SetApart(shown) : shown;
}

}  // namespace puntwijzer
