/*
 * Walks the text one grapheme cluster at a time and either copies the cluster unchanged or
 * replaces its first character by an ASCII escape. A non-empty `piece` marks the escape case and
 * decides the width, what is appended and how far `start` moves. After an escape only that one
 * character is consumed, so the rest of its cluster is examined afresh in the next round.
 */
#include "check/terminal_text.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "text/grapheme_clusters.h"
#include "text/text_encoding.h"
#include "text/unicode_character.h"

namespace puntwijzer {

namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

void AppendEscape(std::string& out, const char* format, unsigned code) {
    // The longest escape, \U with eight digits, takes 10 characters and a NUL.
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
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = GraphemeClusterEnd(text, start);
        piece.clear();
        // Controls and direction controls stand alone, as clusters of their own.
        std::size_t i = start;
        const std::optional<char32_t> c = NextUtf8Character(text, i);
        if (!c) {
            AppendEscape(piece, "\\x%02X", static_cast<unsigned char>(text[start]));
        } else if (IsControl(*c)) {
            AppendEscape(piece, "\\x%02X", static_cast<unsigned>(*c));
        } else if (IsDirectionControl(*c) || PropertiesOf(*c).hidden) {
            AppendEscape(piece, *c > 0xFFFF ? "\\U%08X" : "\\u%04X", static_cast<unsigned>(*c));
        } else if (!PropertiesOf(*c).extended_pictographic) {
            // A character that shows as nothing, joined to a letter (a
            // variation selector after it), ends the letter's cluster: it
            // is written as its escape.
            for (std::size_t k = i; k < end;) {
                const std::size_t at = k;
                const std::optional<char32_t> code = NextUtf8Character(text, k);
                if (!code) break;
                if (PropertiesOf(*code).hidden) {
                    end = at;
                    break;
                }
            }
        }
        std::size_t width = piece.size();
        if (piece.empty()) {
            // Marks add no columns: e with U+0301 takes one, and a single wide character makes the
            // cluster two.
            width = 1;
            for (i = start; i < end;) {
                const std::optional<char32_t> code = NextUtf8Character(text, i);
                if (!code) break;
                if (PropertiesOf(*code).wide) width = 2;
            }
        }
        if (columns + width > max_columns) return out.append("\u2026");
        columns += width;
        if (piece.empty()) out.append(text.substr(start, end - start));
        else out.append(piece);
        // Moves on by at least one byte, so a malformed byte cannot stall the loop.
        start = piece.empty() ? end : start + std::max<std::size_t>(i - start, 1);
    }
    return out;
}

}  // namespace puntwijzer
