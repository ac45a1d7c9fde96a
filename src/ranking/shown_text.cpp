#include "ranking/shown_text.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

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

// Whether `code` belongs to the character before it: the combining marks
// that accent letters, variation selectors, emoji skin tones and tags, and
// the zero-width joiner, which also joins the code point after it.
bool JoinsPrevious(char32_t code) {
    constexpr std::pair<char32_t, char32_t> kJoining[] = {
        {0x0300, 0x036F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},   {0x200D, 0x200D},   {0x20D0, 0x20FF},
        {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
    };
    return std::any_of(std::begin(kJoining), std::end(kJoining),
                       [code](const auto& range) { return range.first <= code && code <= range.second; });
}

// `end` moved past the code points that belong to the character before it.
std::size_t PastJoined(std::string_view bytes, std::size_t end) {
    bool after_joiner = false;
    for (std::size_t taken = 0; end < bytes.size() && taken < kMostJoinedCodePoints; ++taken) {
        std::size_t next = end;
        const std::optional<char32_t> code = NextUtf8Character(bytes, next);
        if (!code || (!after_joiner && !JoinsPrevious(*code))) break;
        after_joiner = *code == 0x200D;
        end = next;
    }
    return end;
}

}  // namespace

std::string ShownText(std::string_view bytes, TextEncoding encoding, std::size_t max_characters) {
    // Every character takes at least one byte: a text this short has no more characters.
    if (bytes.size() <= max_characters) return DecodeToUtf8(bytes, encoding);
    std::size_t end = CharacterEnd(bytes, encoding, max_characters);
    // Windows-1252 has no joining characters.
    if (encoding == TextEncoding::Utf8) end = PastJoined(bytes, end);
    std::string text = DecodeToUtf8(bytes.substr(0, end), encoding);
    if (end < bytes.size()) text.append(kEllipsis);
    return text;
}

}  // namespace puntwijzer
