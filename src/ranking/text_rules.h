// How the program reads the text of one line of the ranking file: trimming,
// case folding, matching a line against a player's name, the end line, the
// separator between two rankings, and turning a score line into a number.
//
// Lines are byte strings: nothing here knows about character sets.
#pragma once

#include <cstddef>
#include <cstdint>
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
    if (rule == MatchRule::Exact) return trimmed == name;
    for (std::size_t j = 0; j < name.size(); ++j) {
        if (LowerByte(trimmed[j]) != name[j]) return false;
    }
    return true;
}

// The end line: "einde" in lowercase, blanks around it allowed. The scans
// for a player stop there.
bool IsEndLine(std::string_view line) noexcept;

// A separator between two rankings, as the position search sees it: empty
// after trimming, or "Ranking" with exactly that spelling.
bool IsSeparatorLine(std::string_view line) noexcept;

// Reads an already trimmed score text. Accepts an optional "+" or "-",
// then decimal digits within the signed 32-bit range, or a hexadecimal
// prefix ("$", "x", "X", "0x", "0X") and hex digits below 2^32, read as a
// 32-bit two's-complement pattern. Leading zeros are fine; anything else
// is no score.
std::optional<std::int32_t> ParseScore(std::string_view text) noexcept;

// The message for a score text that is no score, given as the text to
// show: "'<text>' is not a valid integer value". Where that text is set
// apart (SetApart: it begins with U+2068), the message begins with a
// left-to-right mark (U+200E): its own words are English, and a text
// control would otherwise take the direction of the whole message from
// the first letter of the quote, and put the full stop in front.
std::string InvalidScoreMessage(std::string_view shown_text);

}  // namespace puntwijzer
