#include "ranking/text_rules.h"

#include <limits>

namespace puntwijzer {

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerByte(c);
    return out;
}

bool IsEndLine(std::string_view line) noexcept { return Trim(line) == kEndWord; }

bool IsSeparatorLine(std::string_view line) noexcept {
    const std::string_view trimmed = Trim(line);
    return trimmed.empty() || trimmed == kSeparatorWord;
}

namespace {

// The value of a digit of base 16 at most, or nothing for any other character.
std::optional<unsigned> DigitValue(char c) noexcept {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

}  // namespace

std::optional<std::int32_t> ParseScore(std::string_view text) noexcept {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        i += 1;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == text.size()) return std::nullopt;

    // One digit loop for both bases. Leading zeros keep the value at 0, so
    // any number of them is fine. A hexadecimal value may fill 32 bits, a
    // decimal one only the magnitude of the smallest int32.
    constexpr std::uint64_t kMagnitudeOfMin = 2147483648u;
    const unsigned base = hex ? 16 : 10;
    const std::uint64_t most = hex ? std::numeric_limits<std::uint32_t>::max() : kMagnitudeOfMin;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const std::optional<unsigned> digit = DigitValue(text[i]);
        if (!digit || *digit >= base) return std::nullopt;
        value = value * base + *digit;
        if (value > most) return std::nullopt;
    }
    if (hex) {
        // A 32-bit pattern, two's complement; "-" negates it modulo 2^32.
        std::uint32_t bits = static_cast<std::uint32_t>(value);
        if (negative) bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }
    if (negative) return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value));
    if (value == kMagnitudeOfMin) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string InvalidScoreMessage(std::string_view shown_text) {
    std::string message;
    message.reserve(shown_text.size() + 32);
    if (shown_text.starts_with("\u2068")) message.append("\u200E");
    message.append("'").append(shown_text).append("' is not a valid integer value");
    return message;
}

}  // namespace puntwijzer
