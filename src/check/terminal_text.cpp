#include "check/terminal_text.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "ranking/text_encoding.h"

namespace puntwijzer {

namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

void AppendEscape(std::string& out, const char* format, unsigned code) {
    char escaped[16];
    std::snprintf(escaped, sizeof escaped, format, code);
    out += escaped;
}

}  // namespace

std::string TerminalText(std::string_view text, std::size_t max_columns) {
    std::string out;
    out.reserve(std::min(text.size(), max_columns));
    std::size_t columns = 0;
    std::string piece;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const std::optional<char32_t> c = NextUtf8Character(text, i);
        piece.clear();
        if (!c) {
            AppendEscape(piece, "\\x%02X", static_cast<unsigned char>(text[i++]));
        } else if (IsControl(*c)) {
            AppendEscape(piece, "\\x%02X", static_cast<unsigned>(*c));
        } else if (IsDirectionControl(*c)) {
            AppendEscape(piece, "\\u%04X", static_cast<unsigned>(*c));
        }
        // An escape takes a column for each of its characters, any other character one.
        const std::size_t width = piece.empty() ? 1 : piece.size();
        if (columns + width > max_columns) return out.append("\u2026");
        columns += width;
        if (piece.empty()) out.append(text.substr(start, i - start));
        else out.append(piece);
    }
    return out;
}

}  // namespace puntwijzer
