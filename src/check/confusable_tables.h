// The confusable skeletons of single characters (Unicode's UTS #39) and
// their case foldings, made when the program is built from the pinned
// Unicode data (src/unicode makes them).
#pragma once

#include <cstddef>
#include <cstdint>

namespace puntwijzer::confusable_tables {

// A character that maps to other characters: text[offset] to
// text[offset + length - 1] of its table's text (none, with length 0).
struct Mapping {
    char32_t code;
    std::uint32_t offset;
    std::uint32_t length;
};

// Each table below lists its characters by code, in rising order.

// The characters whose skeleton is not the character itself.
extern const Mapping kSkeletons[];
extern const std::size_t kSkeletonCount;
extern const char32_t kSkeletonText[];

// The characters that NFKC_SimpleCasefold changes (a fullwidth letter, a
// ligature, a capital, a character that shows as nothing): what they fold
// to, as UTS #39 compares names. (Simple folding: ß stays ß, as it looks.)
extern const Mapping kNfkcFolds[];
extern const std::size_t kNfkcFoldCount;
extern const char32_t kNfkcFoldText[];

// The characters that decompose canonically (é into e and U+0301, a Hangul
// syllable into its jamo): their full canonical decomposition.
extern const Mapping kDecompositions[];
extern const std::size_t kDecompositionCount;
extern const char32_t kDecompositionText[];

// The characters whose canonical combining class is not 0: marks that
// canonical order sorts by it.
struct CombiningClass {
    char32_t code;
    std::uint8_t combining_class;
};
extern const CombiningClass kCombiningClasses[];
extern const std::size_t kCombiningClassCount;

// The scripts of the code points, as runs by their first code point in
// rising order (the first at U+0000): a number per script, the same
// within one build. Common (digits, punctuation) and Inherited (marks)
// belong to any script around them.
struct ScriptRun {
    char32_t first;
    std::uint8_t script;
};
inline constexpr std::uint8_t kCommonScript = 0;
inline constexpr std::uint8_t kInheritedScript = 1;
inline constexpr std::uint8_t kUnknownScript = 2;
extern const ScriptRun kScriptRuns[];
extern const std::size_t kScriptRunCount;

// Characters that lose their dot under an accent above (i, j, ...): an i
// followed by U+0307, a dot above, looks as an i alone.
extern const char32_t kSoftDotted[];
extern const std::size_t kSoftDottedCount;

// A character that is not its own simple case folding: a capital, mostly.
struct CaseFolding {
    char32_t code;
    char32_t folded;
};
// By code, in rising order.
extern const CaseFolding kCaseFoldings[];
extern const std::size_t kCaseFoldingCount;

}  // namespace puntwijzer::confusable_tables
