/*
 * Converts between the file's bytes and UTF-8, and picks the encoding by checking that every line
 * is well formed. NextUtf8Character is the one strict decoder: validation, encoding back and the
 * search for direction controls all step through text with it, and its callers must handle a
 * failure themselves because it then leaves the index in place.
 */
#include "text/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace puntwijzer {

namespace {

// Bytes 0x80 to 0x9F in Windows-1252; the rest of the code page is Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

// Each further byte carries six bits, so the bounds are 7, 11 and 16 bits. U+20AC takes the third
// branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::optional<char32_t> NextUtf8Character(std::string_view text, std::size_t& i) noexcept {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    std::size_t length;
    char32_t c;
    // The smallest value each length may hold, so that overlong forms fail.
    char32_t least;
    // C0 and C1 could only begin overlong forms, and F5 and up only values above U+10FFFF, so they
    // fail here along with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    // Written as a subtraction because `i` is below the size; a sequence cut off by the end of the
    // text fails before any byte past it is read.
    if (text.size() - i < length) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    // E0 80 80 decodes to 0, below the 0x800 that three bytes must reach, and fails; ED A0 80
    // gives the surrogate D800 and fails too.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    // Moved only on success, so a caller that wants to go on after a failure must step over the
    // byte itself or loop forever.
    i += length;
    return c;
}

bool IsValidUtf8(std::string_view bytes) noexcept {
    // Ranking files are mostly ASCII, which is valid UTF-8 as it stands:
    // eight bytes at a time are passed over while none has its high bit set.
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::uint64_t eight;
        if (bytes.size() - i >= sizeof eight) {
            // Copied rather than read through a cast pointer, since the position need not be
            // aligned for a 64-bit value.
            std::memcpy(&eight, bytes.data() + i, sizeof eight);
            if ((eight & kHighBits) == 0) {
                i += sizeof eight;
                continue;
            }
        }
        // Reached when the next eight bytes hold a high bit or fewer than eight remain; it goes
        // one character at a time until a full block is ASCII again.
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
        } else if (!NextUtf8Character(bytes, i)) {
            return false;
        }
    }
    return true;
}

TextEncoding DetectEncoding(std::span<const std::string_view> lines) noexcept {
    // A file without lines counts as UTF-8. One malformed line makes the whole file Windows-1252.
    const bool utf8 = std::all_of(lines.begin(), lines.end(), [](std::string_view line) { return IsValidUtf8(line); });
    return utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

std::string DecodeToUtf8(std::string_view bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) return std::string(bytes);
    std::string text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        // 0x80 becomes U+20AC through the table, while 0xE9 is already its own code point, U+00E9.
        AppendUtf8(text, (byte >= 0x80 && byte < 0xA0) ? kHighControls[byte - 0x80] : char32_t{byte});
    }
    return text;
}

std::optional<std::string> EncodeFromUtf8(std::string_view text, TextEncoding encoding) {
    // Checked up front for both encodings, so the dereference in the loop below always has a
    // character.
    if (!IsValidUtf8(text)) return std::nullopt;
    if (encoding == TextEncoding::Utf8) return std::string(text);
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = *NextUtf8Character(text, i);
        // U+0080 to U+009F are kept out of this shortcut: U+0081 is found in the table, but U+0085
        // has no byte, as 0x85 stands for U+2026.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            bytes.push_back(static_cast<char>(c));
            continue;
        }
        const auto* const found = std::find(kHighControls.begin(), kHighControls.end(), c);
        if (found == kHighControls.end()) return std::nullopt;
        // The table index is the byte's distance from 0x80: U+2019 is at index 18, giving 0x92.
        bytes.push_back(static_cast<char>(0x80 + (found - kHighControls.begin())));
    }
    return bytes;
}

bool IsDirectionControl(char32_t c) noexcept {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Doesn't validate: in malformed text each stray lead byte still counts as one, and stray
// continuation bytes count as none.
std::size_t CountUtf8Characters(std::string_view text) noexcept {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

bool HasDirectionControl(std::string_view text) noexcept {
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<char32_t> c = NextUtf8Character(text, i);
        // A malformed byte is stepped over, so a control after it is still found.
        if (!c) ++i;
        else if (IsDirectionControl(*c)) return true;
    }
    return false;
}

}  // namespace puntwijzer
