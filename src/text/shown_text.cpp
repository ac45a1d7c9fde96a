#include "text/shown_text.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "text/grapheme_clusters.h"

namespace puntwijzer {

namespace {

// Where the character after the first `count` characters of `bytes`
// begins, or the size of `bytes` when it has no more. In UTF-8 every byte
// but a continuation byte (10xxxxxx) begins a character; in Windows-1252
// every byte is one.
std::size_t CharacterEnd(std::string_view bytes, TextEncoding encoding, std::size_t count) {
    if (encoding == TextEncoding::Windows1252) return std::min(bytes.size(), count);
    std::size_t seen = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if ((static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80) continue;
        if (seen == count) return i;
        ++seen;
    }
    return bytes.size();
}

// Where to cut `bytes` at `end` without cutting apart a character a reader
// sees as one (a grapheme cluster): `end` itself where a cluster starts
// there; else the end of the cluster it falls inside, where that takes at
// most kMostJoinedCodePoints more code points; else the start of that
// cluster, which is left out whole.
std::size_t PastJoined(std::string_view bytes, std::size_t end) {
    // A cluster can be as long as the line: look no further than the code
    // points the cut may take, and one more to tell whether it goes on.
    const std::string_view near = bytes.substr(0, end + 4 * (kMostJoinedCodePoints + 1));
    std::size_t cluster_start = 0, cluster_end = 0;
    while (cluster_end <= end && cluster_end < near.size()) {
        cluster_start = cluster_end;
        cluster_end = GraphemeClusterEnd(near, cluster_start);
    }
    if (cluster_start == end || end >= near.size()) return end;
    std::size_t taken = 0, past = end;
    while (past < cluster_end && taken <= kMostJoinedCodePoints) {
        NextUtf8Character(near, past) ? ++taken : ++past;
    }
    const bool whole = past == cluster_end && taken <= kMostJoinedCodePoints &&
                       (cluster_end < near.size() || near.size() == bytes.size());
    return whole ? cluster_end : cluster_start;
}

// `text` with every character that a text control takes for structure
// shown as its sign.
std::string WithVisibleStructure(std::string text) {
    std::string shown;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const std::optional<char32_t> c = NextUtf8Character(text, i);
        if (!c) {
            ++i;
            continue;
        }
        if (!IsStructure(*c)) continue;
        shown.append(text, copied, start - copied).append(StructureSign(*c));
        copied = i;
    }
    if (copied == 0) return text;
    return shown.append(text, copied);
}

}  // namespace

bool IsStructure(char32_t c) noexcept {
    switch (c) {
    case U'\n':
    case U'\r':
    case U'\v':
    case U'\f':
    case U'\u0085':  // next line
    case U'\u009C':  // between the variants of a text, of which Qt's painter draws the first that fits
    case U'\u2028':  // line separator
    case U'\u2029':  // paragraph separator
    case U'\uFFFC':  // where a text document puts an object
        return true;
    default:
        // Noncharacters, kept for a program's own use: Qt marks a frame in a
        // text document with U+FDD0 and U+FDD1.
        return (c >= 0xFDD0 && c <= 0xFDEF) || ((c & 0xFFFE) == 0xFFFE && c <= 0x10FFFF);
    }
}

std::string StructureSign(char32_t c) {
    if (c == U'\u2029') return "\u00B6";
    if (!IsStructure(c)) return {};
    char sign[16];
    if (c < 0x100) std::snprintf(sign, sizeof sign, "\\x%02X", static_cast<unsigned>(c));
    else if (c < 0x10000) std::snprintf(sign, sizeof sign, "\\u%04X", static_cast<unsigned>(c));
    else std::snprintf(sign, sizeof sign, "\\U%08X", static_cast<unsigned>(c));
    return sign;
}

std::string ShownText(std::string_view bytes, TextEncoding encoding, std::size_t max_characters) {
    // Every character takes at least one byte: a text this short has no more characters.
    if (bytes.size() <= max_characters) return WithVisibleStructure(DecodeToUtf8(bytes, encoding));
    std::size_t end = CharacterEnd(bytes, encoding, max_characters);
    // Windows-1252 has no joining characters.
    if (encoding == TextEncoding::Utf8) end = PastJoined(bytes, end);
    std::string text = DecodeToUtf8(bytes.substr(0, end), encoding);
    text = WithVisibleStructure(std::move(text));
    if (end < bytes.size()) text.append(kEllipsis);
    return text;
}

}  // namespace puntwijzer
