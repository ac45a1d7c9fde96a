// How the program reads the text of one line of the ranking file: trimming,
// case folding, matching a line against a player's name, the end line, the
// separator between two rankings, and turning a score line into a number.
//
// Lines are byte strings: nothing here knows about character sets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace puntwijzer {

// The end line "einde" (lowercase only, blanks around it allowed) and the
// word that, alone on an even line, separates two rankings.
inline constexpr std::string_view kEndWord = "einde";
inline constexpr std::string_view kSeparatorWord = "Ranking";

// How a line is matched against a player's name.
enum class MatchRule {
    Exact,   // the trimmed line equals the name, capitals included
    Folded,  // the trimmed line, lowercased (A-Z only), equals the name
};

// Drops the bytes 0..32 at both ends; inner bytes stay.
inline std::string_view Trim(std::string_view text) noexcept {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && blank(*begin)) ++begin;
    while (end != begin && blank(end[-1])) --end;
    return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

// Lowercasing maps the bytes "A".."Z" onto "a".."z" and keeps every other
// byte: no accented letters, no locale. One byte, and a whole text.
constexpr char LowerByte(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
std::string LowerCase(std::string_view text);

// Whether an already trimmed line matches `name` under `rule`. Names are
// compared byte for byte; under the folded rule the name is expected in
// lowercase.
// (Inline with Trim: every scan calls both once per line.)
inline bool TrimmedLineMatches(std::string_view trimmed, std::string_view name, MatchRule rule) noexcept {
    if (trimmed.size() != name.size()) return false;
    // Byte by byte rather than by memcmp: names are short, and a call costs
    // more than the compare.
    for (std::size_t j = 0; j < name.size(); ++j) {
        const char c = rule == MatchRule::Exact ? trimmed[j] : LowerByte(trimmed[j]);
        if (c != name[j]) return false;
    }
    return true;
}

// The end line: "einde" in lowercase, blanks around it allowed. The scans
// for a player stop there.
bool IsEndLine(std::string_view line) noexcept;

// A separator between two rankings, as the position search sees it: empty
// after trimming, or "Ranking" with exactly that spelling.
bool IsSeparatorLine(std::string_view line) noexcept;

// The value of a hexadecimal digit, or 16 for any other character.
inline unsigned HexDigitValue(char c) noexcept {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    return 16;
}

// Reads an already trimmed score text. Accepts an optional "+" or "-",
// then decimal digits within the signed 32-bit range, or a hexadecimal
// prefix ("$", "x", "X", "0x", "0X") and hex digits below 2^32, read as a
// 32-bit two's-complement pattern. Leading zeros are fine; anything else
// is no score.
// (Inline: a player's query reads a thousand scores, and a call each costs
// more than the reading.)
inline std::optional<std::int32_t> ParseScore(std::string_view text) noexcept {
    const char* at = text.data();
    const char* const end = at + text.size();
    bool negative = false;
    if (at != end && (*at == '+' || *at == '-')) {
        negative = *at == '-';
        ++at;
    }
    bool hex = false;
    if (at != end && (*at == '$' || *at == 'x' || *at == 'X')) {
        hex = true;
        at += 1;
    } else if (end - at >= 2 && at[0] == '0' && (at[1] == 'x' || at[1] == 'X')) {
        hex = true;
        at += 2;
    }
    if (at == end) return std::nullopt;

    // Leading zeros keep the value at 0, so any number of them is fine.
    std::uint64_t value = 0;
    if (hex) {
        // A 32-bit pattern, two's complement; "-" negates it modulo 2^32.
        for (; at != end; ++at) {
            const unsigned digit = HexDigitValue(*at);
            if (digit >= 16) return std::nullopt;
            value = value * 16 + digit;
            if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
        }
        std::uint32_t bits = static_cast<std::uint32_t>(value);
        if (negative) bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }
    // A decimal value fills at most the magnitude of the smallest int32.
    constexpr std::uint64_t kMagnitudeOfMin = 2147483648u;
    for (; at != end; ++at) {
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*at)) - unsigned{'0'};
        if (digit > 9) return std::nullopt;
        value = value * 10 + digit;
        if (value > kMagnitudeOfMin) return std::nullopt;
    }
    if (negative) return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value));
    if (value == kMagnitudeOfMin) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// The message for a score text that is no score, given as the text to
// show: "'<text>' is not a valid integer value". Where that text is set
// apart (SetApart: it begins with U+2068), the message begins with a
// left-to-right mark (U+200E): its own words are English, and a text
// control would otherwise take the direction of the whole message from
// the first letter of the quote, and put the full stop in front.
std::string InvalidScoreMessage(std::string_view shown_text);

}  // namespace puntwijzer
