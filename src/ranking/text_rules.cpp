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

    // Leading zeros keep the value at 0, so any number of them is fine.
    std::uint64_t value = 0;
    if (hex) {
        for (; i < text.size(); ++i) {
            const char c = text[i];
            unsigned digit;
            if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
            else return std::nullopt;
            value = value * 16 + digit;
            if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
        }
        // A 32-bit pattern, two's complement; "-" negates it modulo 2^32.
        std::uint32_t bits = static_cast<std::uint32_t>(value);
        if (negative) bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }

    constexpr std::uint64_t kMagnitudeOfMin = 2147483648u;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > kMagnitudeOfMin) return std::nullopt;
    }
    if (negative) return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value));
    if (value == kMagnitudeOfMin) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string InvalidScoreMessage(std::string_view shown_text) {
    std::string message;
    message.reserve(shown_text.size() + 32);
    message.append("'").append(shown_text).append("' is not a valid integer value");
    return message;
}

}  // namespace puntwijzer
