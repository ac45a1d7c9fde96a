#include "check/name_characters.h"

#include <algorithm>
#include <cstdio>

#include "check/confusable_tables.h"
#include "ranking/text_encoding.h"
#include "ranking/unicode_character.h"

namespace puntwijzer {

namespace {

// `c`'s skeleton: the characters it is taken for.
void AppendSkeleton(std::string& out, char32_t c) {
    using namespace confusable_tables;
    const SkeletonEntry* const end = kSkeletons + kSkeletonCount;
    const SkeletonEntry* found =
        std::lower_bound(kSkeletons, end, c, [](const SkeletonEntry& e, char32_t code) { return e.code < code; });
    if (found == end || found->code != c) return AppendUtf8(out, c);
    for (std::uint32_t k = 0; k < found->length; ++k) AppendUtf8(out, kSkeletonText[found->offset + k]);
}

// `c` without its case: a small letter for a capital.
char32_t Folded(char32_t c) {
    using namespace confusable_tables;
    const CaseFolding* const end = kCaseFoldings + kCaseFoldingCount;
    const CaseFolding* found =
        std::lower_bound(kCaseFoldings, end, c, [](const CaseFolding& e, char32_t code) { return e.code < code; });
    return found == end || found->code != c ? c : found->folded;
}

}  // namespace

bool ShowsAsNothing(char32_t c) noexcept { return PropertiesOf(c).hidden; }

std::string SeenAs(std::string_view name) {
    std::string seen;
    seen.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const std::optional<char32_t> c = NextUtf8Character(name, i);
        if (!c) seen += name[i++];
        else if (!ShowsAsNothing(*c)) AppendSkeleton(seen, Folded(*c));
    }
    return seen;
}

std::optional<char32_t> UnseenDifference(std::string_view line, std::string_view name) {
    // Whether `name` holds `c` in some case: a capital for a small letter
    // is no look-alike, but a name spelled in other capitals.
    const auto holds = [name](char32_t c) {
        for (std::size_t i = 0; i < name.size();) {
            const std::optional<char32_t> d = NextUtf8Character(name, i);
            if (!d) ++i;
            else if (Folded(*d) == Folded(c)) return true;
        }
        return false;
    };
    std::optional<char32_t> other;  // the first character beyond ASCII that `name` does not hold
    for (std::size_t i = 0; i < line.size();) {
        const std::optional<char32_t> c = NextUtf8Character(line, i);
        if (!c) {
            ++i;
        } else if (ShowsAsNothing(*c)) {
            return c;
        } else if (!other && *c >= 0x80 && !holds(*c)) {
            other = c;
        }
    }
    return other;
}

std::string CodePointName(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

}  // namespace puntwijzer
