// Characters that make a name line differ from a player's name without it
// showing: characters that show as nothing or as a blank (a non-breaking
// space pasted from a web page, a zero-width space, a byte-order mark left
// by joining files, a variation selector, a control byte), characters that
// look like others (Cyrillic "о" for "o", the Roman numeral "Ⅴ" for "V", a
// fullwidth "Ｑ" for "Q", an i with a dot above), the same letter written
// two ways (é as one character, or as e and an accent), and capitals other
// than A to Z, which the window tells apart from their small letters.
// Unicode's data decides: what it calls default ignorable, format and
// control characters and the blanks that are no space, its normalisation
// and case folding, and the confusable skeletons of its security
// mechanisms (UTS #39).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace puntwijzer {

// Whether `c` shows as nothing, or as a blank that is no plain space.
bool ShowsAsNothing(char32_t c) noexcept;

// The first character of the UTF-8 `text` that shows as nothing, if any.
std::optional<char32_t> FirstHidden(std::string_view text);

// The UTF-8 `text` without its characters that show as nothing.
std::string WithoutHidden(std::string_view text);

// What a reader takes the UTF-8 `name` for, as UTS #39 compares names: its
// characters that show, normalised with compatibility and case folded
// (NFKC_SimpleCasefold), each as its confusable skeleton; a dot above an i
// or j, which shows as the letter's own dot, is left out. Two names that
// look alike give the same text. Bytes that are no UTF-8 stay as they are.
std::string SeenAs(std::string_view name);

// Whether the UTF-8 `name` holds letters of two scripts or more (a Latin C
// among Cyrillic letters): digits, punctuation and marks belong to any.
bool MixesScripts(std::string_view name);

// How many characters of the UTF-8 `name` are taken for others (have a
// confusable skeleton other than themselves, their case aside): of two
// names that look alike, the one with fewer is what the other imitates.
std::size_t LookAlikeCount(std::string_view name);

// How a UTF-8 `spelling` differs from the UTF-8 `name` that looks the same.
struct Difference {
    enum class Kind {
        Hidden,     // `spelling` holds a character that shows as nothing
        LookAlike,  // a character that only looks like one of `name`'s
        DotAbove,   // a dot above an i or j, which shows as its own dot
        Written,    // the same letters, one of them written another way
        Case,       // the same letters in other capitals, beyond A to Z
    };
    Kind kind;
    std::u32string in_spelling;  // the character(s) of `spelling` that differ
    std::u32string in_name;      // what `name` has in their place; empty when nothing
};
// Nothing when the two do not differ in any of these ways.
std::optional<Difference> DifferenceOf(std::string_view spelling, std::string_view name);

// "U+00A0"; "U+0065 U+0301" for several.
std::string CodePointName(char32_t c);
std::string CodePointNames(std::u32string_view text);

}  // namespace puntwijzer
