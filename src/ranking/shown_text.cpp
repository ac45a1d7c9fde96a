#include "ranking/shown_text.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "ranking/grapheme_clusters.h"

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

// `end` moved on to the end of the grapheme cluster it falls inside, so
// that a character a reader sees as one is never cut apart; but never by
// more than kMostJoinedCodePoints code points.
std::size_t PastJoined(std::string_view bytes, std::size_t end) {
    // A cluster can be as long as the line: look no further than the code
    // points the cut may take.
    bytes = bytes.substr(0, end + 4 * kMostJoinedCodePoints);
    std::size_t cluster_end = 0;
    while (cluster_end < end) cluster_end = GraphemeClusterEnd(bytes, cluster_end);
    std::size_t taken = 0;
    while (end < cluster_end && taken < kMostJoinedCodePoints) {
        NextUtf8Character(bytes, end) ? ++taken : ++end;
    }
    return end;
}

// `text` with every character that would break its line shown as its sign.
std::string WithVisibleLineBreaks(std::string text) {
    std::string shown;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const std::optional<char32_t> c = NextUtf8Character(text, i);
        if (!c) {
            ++i;
            continue;
        }
        const std::string_view sign = ShownLineBreak(*c);
        if (sign.empty()) continue;
        shown.append(text, copied, start - copied).append(sign);
        copied = i;
    }
    if (copied == 0) return text;
    return shown.append(text, copied);
}

}  // namespace

std::string_view ShownLineBreak(char32_t c) noexcept {
    switch (c) {
    case U'\r': return "\u240D";
    case U'\v': return "\u240B";
    case U'\f': return "\u240C";
    case U'\u0085':
    case U'\u2028': return "\u2424";
    case U'\u2029': return "\u00B6";
    default: return {};
    }
}

std::string ShownText(std::string_view bytes, TextEncoding encoding, std::size_t max_characters) {
    // Every character takes at least one byte: a text this short has no more characters.
    if (bytes.size() <= max_characters) return WithVisibleLineBreaks(DecodeToUtf8(bytes, encoding));
    std::size_t end = CharacterEnd(bytes, encoding, max_characters);
    // Windows-1252 has no joining characters.
    if (encoding == TextEncoding::Utf8) end = PastJoined(bytes, end);
    std::string text = DecodeToUtf8(bytes.substr(0, end), encoding);
    text = WithVisibleLineBreaks(std::move(text));
    if (end < bytes.size()) text.append(kEllipsis);
    return text;
}

}  // namespace puntwijzer
