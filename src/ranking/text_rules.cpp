/*
 * Compares whole trimmed lines with fixed words, lowercases bytes and builds the message for an
 * unreadable score.
 */
#include "ranking/text_rules.h"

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

std::string InvalidScoreMessage(std::string_view shown_text) {
    std::string message;
    message.reserve(shown_text.size() + 32);
    if (shown_text.starts_with("\u2068")) message.append("\u200E");
    message.append("'").append(shown_text).append("' is not a valid integer value");
    return message;
}

}  // namespace puntwijzer
