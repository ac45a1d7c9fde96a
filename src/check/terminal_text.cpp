#include "check/terminal_text.h"

#include <cstdio>
#include <optional>

#include "ranking/text_encoding.h"

namespace puntwijzer {

namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

void AppendEscape(std::string& out, const char* format, unsigned code) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, format, code);
    out += escaped;
}

}  // namespace

std::string TerminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const std::optional<char32_t> c = NextUtf8Character(text, i);
        if (!c) {
            AppendEscape(out, "\\x%02X", static_cast<unsigned char>(text[i++]));
        } else if (IsControl(*c)) {
            AppendEscape(out, "\\x%02X", static_cast<unsigned>(*c));
        } else if (IsDirectionControl(*c)) {
            AppendEscape(out, "\\u%04X", static_cast<unsigned>(*c));
        } else {
            out.append(text.substr(start, i - start));
        }
    }
    return out;
}

}  // namespace puntwijzer
