// The confusable skeletons of single characters (Unicode's UTS #39) and
// their case foldings, made when the program is built from the pinned
// Unicode data (src/unicode makes them).
#pragma once

#include <cstddef>
#include <cstdint>

namespace puntwijzer::confusable_tables {

// A character whose skeleton is not the character itself: its skeleton is
// kSkeletonText[offset] to kSkeletonText[offset + length - 1].
struct SkeletonEntry {
    char32_t code;
    std::uint32_t offset;
    std::uint32_t length;
};
// By code, in rising order.
extern const SkeletonEntry kSkeletons[];
extern const std::size_t kSkeletonCount;
extern const char32_t kSkeletonText[];

// A character that is not its own simple case folding: a capital, mostly.
struct CaseFolding {
    char32_t code;
    char32_t folded;
};
// By code, in rising order.
extern const CaseFolding kCaseFoldings[];
extern const std::size_t kCaseFoldingCount;

}  // namespace puntwijzer::confusable_tables
