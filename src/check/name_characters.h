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

#include <cstddef>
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
// The same, each character taken for what it looks like before it is case
// folded: "Εrna" with a Greek capital Ε looks like "Erna", though the small
// ε is no e. Two names look alike when either text is the same.
std::string SeenAsWritten(std::string_view name);

// Whether the two spellings differ only in the letters and digits of A to
// Z and 0 to 9: two names typed on a keyboard ("Erna" and "Ema", "Jan1"
// and "Janl") are two players, however alike they look.
bool DifferOnlyInAsciiLettersAndDigits(std::string_view a, std::string_view b);

// Whether `c` is of the Latin script (a fullwidth or mathematical Latin
// letter and a Roman numeral are too).
bool IsLatin(char32_t c);

// Whether `c` belongs to a script, or stands for a character that does (a
// mathematical 𝕖 for e): a letter, rather than a digit, a sign or a mark
// that any script uses.
bool IsLetterOfAScript(char32_t c);

// What tells apart the UTF-8 spellings that look alike, each worked out in
// one pass over it.
struct SpellingTraits {
    bool hidden;              // holds a character that shows as nothing
    bool mixed;               // holds letters of two scripts or more (a Latin C among Cyrillic letters;
                              // digits, punctuation and marks belong to any)
    std::size_t look_alikes;  // how many of its characters are taken for others (have a confusable skeleton
                              // other than themselves, their case aside): of two names that look alike, the
                              // one with fewer is what the other imitates
    // SeenAs, with the letters and digits of A to Z and 0 to 9 as they
    // stand (in small letters): of the spellings that look alike, those
    // with the same text here look alike letter for letter ("Εrna" with a
    // Greek Ε is "Erna"), and not merely as a whole ("Ema" beside "Erna").
    std::string typed_look;
};
SpellingTraits TraitsOf(std::string_view spelling);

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
// A UTF-8 name decoded once, to hold many spellings against.
struct DecodedName {
    explicit DecodedName(std::string_view name);
    std::string utf8;
    std::u32string decoded;  // a byte that is no UTF-8 as a value beyond every code point
    std::u32string decomposed;
    std::u32string folded;  // `decoded` without case
    std::u32string folded_decomposed;
};
// Nothing when the two do not differ in any of these ways.
std::optional<Difference> DifferenceOf(std::string_view spelling, std::string_view name);
std::optional<Difference> DifferenceOf(std::string_view spelling, const DecodedName& name);

// "U+00A0"; "U+0065 U+0301" for several.
std::string CodePointName(char32_t c);
std::string CodePointNames(std::u32string_view text);

}  // namespace puntwijzer
