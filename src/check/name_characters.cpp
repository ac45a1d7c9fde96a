#include "check/name_characters.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "check/confusable_tables.h"
#include "ranking/grapheme_clusters.h"
#include "ranking/text_encoding.h"
#include "ranking/text_rules.h"
#include "ranking/unicode_character.h"

namespace puntwijzer {

namespace {

using namespace confusable_tables;

// A byte that is no UTF-8 stands in decoded text as this plus the byte:
// beyond every code point, so that it is never taken for a character.
constexpr char32_t kStrayByte = 0x110000;

// The entry for `c` in a table sorted by code, or null.
template <typename Entry>
const Entry* Find(const Entry* table, std::size_t count, char32_t c) {
    const Entry* const end = table + count;
    const Entry* found = std::lower_bound(table, end, c, [](const Entry& e, char32_t code) { return e.code < code; });
    return found == end || found->code != c ? nullptr : found;
}

// `c` as `table` maps it, or `c` itself when the table does not list it.
void AppendMapped(std::u32string& out, const Mapping* table, std::size_t count, const char32_t* text, char32_t c) {
    const Mapping* const found = Find(table, count, c);
    if (found == nullptr) out.push_back(c);
    else out.append(text + found->offset, found->length);
}

// `c` without its case: a small letter for a capital.
char32_t Folded(char32_t c) {
    const CaseFolding* const found = Find(kCaseFoldings, kCaseFoldingCount, c);
    return found == nullptr ? c : found->folded;
}

int CombiningClassOf(char32_t c) {
    const CombiningClass* const found = Find(kCombiningClasses, kCombiningClassCount, c);
    return found == nullptr ? 0 : found->combining_class;
}

bool IsSoftDotted(char32_t c) { return std::binary_search(kSoftDotted, kSoftDotted + kSoftDottedCount, c); }

constexpr char32_t kDotAbove = 0x0307;

std::u32string Decoded(std::string_view text) {
    std::u32string decoded;
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<char32_t> c = NextUtf8Character(text, i);
        if (c) decoded.push_back(*c);
        else decoded.push_back(kStrayByte + static_cast<unsigned char>(text[i++]));
    }
    return decoded;
}

// `text` in canonical decomposition (Unicode's NFD): the same letters
// written either way give the same text.
std::u32string Decomposed(std::u32string_view text) {
    std::u32string out;
    for (const char32_t c : text) AppendMapped(out, kDecompositions, kDecompositionCount, kDecompositionText, c);
    // Marks in canonical order: each run of them sorted by combining class.
    for (auto run = out.begin(); run != out.end();) {
        run = std::find_if(run, out.end(), [](char32_t c) { return CombiningClassOf(c) != 0; });
        const auto run_end = std::find_if(run, out.end(), [](char32_t c) { return CombiningClassOf(c) == 0; });
        std::stable_sort(run, run_end,
                         [](char32_t a, char32_t b) { return CombiningClassOf(a) < CombiningClassOf(b); });
        run = run_end;
    }
    return out;
}

std::u32string FoldedText(std::u32string text) {
    std::transform(text.begin(), text.end(), text.begin(), Folded);
    return text;
}

// Whether `text` holds a dot above right after an i or j (or another
// letter that loses its dot under an accent).
bool HasDotAbove(std::u32string_view decomposed) {
    for (std::size_t i = 1; i < decomposed.size(); ++i) {
        if (decomposed[i] == kDotAbove && IsSoftDotted(decomposed[i - 1])) return true;
    }
    return false;
}

// The first characters a reader sees as one (grapheme clusters) where the
// UTF-8 `a` and `b` differ, A to Z in either case counting as the same, as
// the window counts them.
std::pair<std::u32string, std::u32string> FirstDifferentClusters(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        const std::size_t a_end = i < a.size() ? GraphemeClusterEnd(a, i) : i;
        const std::size_t b_end = j < b.size() ? GraphemeClusterEnd(b, j) : j;
        const std::string_view x = a.substr(i, a_end - i), y = b.substr(j, b_end - j);
        if (LowerCase(x) != LowerCase(y)) return {Decoded(x), Decoded(y)};
        i = a_end;
        j = b_end;
    }
    return {};
}

}  // namespace

bool ShowsAsNothing(char32_t c) noexcept { return PropertiesOf(c).hidden; }

std::optional<char32_t> FirstHidden(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<char32_t> c = NextUtf8Character(text, i);
        if (!c) ++i;
        else if (ShowsAsNothing(*c)) return c;
    }
    return std::nullopt;
}

std::string WithoutHidden(std::string_view text) {
    std::string visible;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const std::optional<char32_t> c = NextUtf8Character(text, i);
        if (!c) ++i;
        if (!c || !ShowsAsNothing(*c)) visible.append(text.substr(start, i - start));
    }
    return visible;
}

std::string SeenAs(std::string_view name) {
    const std::u32string decomposed = Decomposed(Decoded(name));
    std::string seen;
    seen.reserve(name.size());
    std::u32string folded;
    for (std::size_t i = 0; i < decomposed.size(); ++i) {
        const char32_t c = decomposed[i];
        if (c >= kStrayByte) {
            seen += static_cast<char>(c - kStrayByte);
            continue;
        }
        if (ShowsAsNothing(c) || (c == kDotAbove && i > 0 && IsSoftDotted(decomposed[i - 1]))) continue;
        folded.clear();
        AppendMapped(folded, kNfkcFolds, kNfkcFoldCount, kNfkcFoldText, c);
        for (const char32_t d : folded) {
            if (ShowsAsNothing(d)) continue;
            std::u32string skeleton;
            AppendMapped(skeleton, kSkeletons, kSkeletonCount, kSkeletonText, Folded(d));
            for (const char32_t s : skeleton) AppendUtf8(seen, s);
        }
    }
    return seen;
}

bool MixesScripts(std::string_view name) {
    std::optional<std::uint8_t> seen;
    for (const char32_t c : Decoded(name)) {
        if (c >= kStrayByte) continue;
        const ScriptRun* const run =
            std::upper_bound(kScriptRuns, kScriptRuns + kScriptRunCount, c,
                             [](char32_t code, const ScriptRun& r) { return code < r.first; }) -
            1;
        if (run->script == kCommonScript || run->script == kInheritedScript) continue;
        if (seen && *seen != run->script) return true;
        seen = run->script;
    }
    return false;
}

std::size_t LookAlikeCount(std::string_view name) {
    std::size_t count = 0;
    // Decomposed first: a letter with an accent is no look-alike for being
    // written as one character.
    for (const char32_t c : Decomposed(Decoded(name))) {
        if (c < kStrayByte && Find(kSkeletons, kSkeletonCount, Folded(c)) != nullptr) ++count;
    }
    return count;
}

std::optional<Difference> DifferenceOf(std::string_view spelling, std::string_view name) {
    if (const std::optional<char32_t> hidden = FirstHidden(spelling)) {
        return Difference{Difference::Kind::Hidden, {*hidden}, {}};
    }
    const std::u32string spelled = Decoded(spelling), named = Decoded(name);
    const std::u32string spelled_nfd = Decomposed(spelled), named_nfd = Decomposed(named);
    if (spelled_nfd == named_nfd || FoldedText(spelled_nfd) == FoldedText(named_nfd)) {
        auto [in_spelling, in_name] = FirstDifferentClusters(spelling, name);
        const Difference::Kind kind = spelled_nfd == named_nfd ? Difference::Kind::Written : Difference::Kind::Case;
        return Difference{kind, std::move(in_spelling), std::move(in_name)};
    }
    if (HasDotAbove(spelled_nfd) && named_nfd.find(kDotAbove) == std::u32string::npos) {
        return Difference{Difference::Kind::DotAbove, {kDotAbove}, {}};
    }
    // The first character of the spelling that the name holds in no case,
    // and the name's character that it looks like.
    const std::u32string name_letters = FoldedText(named + named_nfd);
    for (const char32_t c : spelled) {
        if (c >= kStrayByte || name_letters.find(Folded(c)) != std::u32string::npos) continue;
        std::string c_utf8;
        AppendUtf8(c_utf8, c);
        const std::string look = SeenAs(c_utf8);
        for (const char32_t d : named) {
            if (d >= kStrayByte) continue;
            std::string d_utf8;
            AppendUtf8(d_utf8, d);
            if (SeenAs(d_utf8) == look) return Difference{Difference::Kind::LookAlike, {c}, {d}};
        }
        return Difference{Difference::Kind::LookAlike, {c}, {}};
    }
    return std::nullopt;
}

std::string CodePointName(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

std::string CodePointNames(std::u32string_view text) {
    std::string names;
    for (const char32_t c : text) {
        if (!names.empty()) names += ' ';
        names += c >= kStrayByte ? "byte " + CodePointName(c - kStrayByte).substr(2) : CodePointName(c);
    }
    return names;
}

}  // namespace puntwijzer
