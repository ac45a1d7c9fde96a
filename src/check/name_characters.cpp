#include "check/name_characters.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "check/confusable_tables.h"
#include "ranking/text_rules.h"
#include "text/grapheme_clusters.h"
#include "text/text_encoding.h"
#include "text/unicode_character.h"

namespace puntwijzer {

namespace {

using namespace confusable_tables;

// A byte that is no UTF-8 stands in decoded text as this plus the byte:
// beyond every code point, so that it is never taken for a character.
constexpr char32_t kStrayByte = 0x110000;

// Where each block of 256 code points starts in a table sorted by code:
// a search then looks only among the entries of the code point's block,
// mostly none or a few, instead of the whole table. Made once per table.
template <typename Entry>
class BlockIndex {
public:
    BlockIndex(const Entry* table, std::size_t count) : table_(table) {
        constexpr std::size_t kBlocks = (0x10FFFF >> 8) + 2;
        starts_.resize(kBlocks);
        std::size_t k = 0;
        for (std::size_t block = 0; block < kBlocks; ++block) {
            while (k < count && (table[k].code >> 8) < block) ++k;
            starts_[block] = static_cast<std::uint32_t>(k);
        }
    }
    const Entry* Find(char32_t c) const {
        if (c > 0x10FFFF) return nullptr;
        const Entry* const begin = table_ + starts_[c >> 8];
        const Entry* const end = table_ + starts_[(c >> 8) + 1];
        const Entry* found =
            std::lower_bound(begin, end, c, [](const Entry& e, char32_t code) { return e.code < code; });
        return found == end || found->code != c ? nullptr : found;
    }

private:
    const Entry* table_;
    std::vector<std::uint32_t> starts_;
};

// The tables, each with its index, made the first time it is used.
const BlockIndex<Mapping>& Skeletons() {
    static const BlockIndex<Mapping> index(kSkeletons, kSkeletonCount);
    return index;
}
const BlockIndex<Mapping>& NfkcFolds() {
    static const BlockIndex<Mapping> index(kNfkcFolds, kNfkcFoldCount);
    return index;
}
const BlockIndex<Mapping>& Decompositions() {
    static const BlockIndex<Mapping> index(kDecompositions, kDecompositionCount);
    return index;
}

// `c` as `table` maps it, or `c` itself when the table does not list it.
void AppendMapped(std::u32string& out, const BlockIndex<Mapping>& table, const char32_t* text, char32_t c) {
    const Mapping* const found = table.Find(c);
    if (found == nullptr) out.push_back(c);
    else out.append(text + found->offset, found->length);
}

constexpr char32_t kDotAbove = 0x0307;

bool IsSoftDotted(char32_t c) { return std::binary_search(kSoftDotted, kSoftDotted + kSoftDottedCount, c); }

// What the checks ask of one character, looked up in the tables once:
// names repeat their characters, and a table search for each question of
// each character of a long name was most of the work.
struct CharacterFacts {
    char32_t c = kStrayByte;  // the character these are of; at first none
    bool hidden = false;      // shows as nothing
    bool decomposes = false;  // has a canonical decomposition
    bool look_alike = false;  // its case folding has a confusable skeleton other than itself
    std::uint8_t combining_class = 0;
    std::uint8_t script = kUnknownScript;
    char32_t folded = 0;  // without its case
    // What a reader takes it for, as UTF-8 (in a decomposed text): its
    // compatibility form, case folded, each as its confusable skeleton,
    // with the characters that show as nothing left out.
    std::string seen;
    // The same, taken for what it looks like before it is case folded: a
    // Greek capital Ε looks like E, though its small ε is no e.
    std::string seen_as_written;
};

CharacterFacts LookedUp(char32_t c) {
    static const BlockIndex<CaseFolding> case_foldings(kCaseFoldings, kCaseFoldingCount);
    static const BlockIndex<CombiningClass> combining_classes(kCombiningClasses, kCombiningClassCount);
    const auto folded = [](char32_t d) {
        const CaseFolding* const found = case_foldings.Find(d);
        return found == nullptr ? d : found->folded;
    };
    CharacterFacts facts;
    facts.c = c;
    facts.hidden = PropertiesOf(c).hidden;
    facts.decomposes = Decompositions().Find(c) != nullptr;
    facts.folded = folded(c);
    facts.look_alike = Skeletons().Find(facts.folded) != nullptr;
    const CombiningClass* const combining = combining_classes.Find(c);
    facts.combining_class = combining == nullptr ? 0 : combining->combining_class;
    facts.script = (std::upper_bound(kScriptRuns, kScriptRuns + kScriptRunCount, c,
                                     [](char32_t code, const ScriptRun& r) { return code < r.first; }) -
                    1)
                       ->script;
    const auto seen = [&](char32_t d, std::string& out) {
        std::u32string compatible;
        AppendMapped(compatible, NfkcFolds(), kNfkcFoldText, d);
        for (const char32_t e : compatible) {
            if (PropertiesOf(e).hidden) continue;
            std::u32string skeleton;
            AppendMapped(skeleton, Skeletons(), kSkeletonText, folded(e));
            for (const char32_t s : skeleton) AppendUtf8(out, s);
        }
    };
    if (!facts.hidden) {
        seen(c, facts.seen);
        std::u32string as_written;
        AppendMapped(as_written, Skeletons(), kSkeletonText, c);
        for (const char32_t d : as_written) seen(d, facts.seen_as_written);
    }
    return facts;
}

// The facts of the code point `c`. A slot for each character of the
// Basic Multilingual Plane, where nearly all names are written; others
// share them.
const CharacterFacts& FactsOf(char32_t c) {
    thread_local std::vector<CharacterFacts> slots(0x10000);
    CharacterFacts& slot = slots[c & 0xFFFF];
    if (slot.c != c) slot = LookedUp(c);
    return slot;
}

// `c` without its case: a small letter for a capital.
char32_t Folded(char32_t c) { return c >= kStrayByte ? c : FactsOf(c).folded; }

int CombiningClassOf(char32_t c) { return c >= kStrayByte ? 0 : FactsOf(c).combining_class; }

std::uint8_t ScriptOf(char32_t c) { return c >= kStrayByte ? kUnknownScript : FactsOf(c).script; }

bool Hidden(char32_t c) { return c < kStrayByte && FactsOf(c).hidden; }

// A letter or digit of A to Z and 0 to 9, as a keyboard types it (a byte
// of UTF-8 or Windows-1252 that stands for itself).
bool IsTyped(char32_t c) { return c < 0x80 && std::isalnum(static_cast<int>(c)) != 0; }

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
    out.reserve(text.size());
    for (const char32_t c : text) {
        if (c < kStrayByte && FactsOf(c).decomposes) AppendMapped(out, Decompositions(), kDecompositionText, c);
        else out.push_back(c);
    }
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

// What a reader takes `name` for (SeenAs, or SeenAsWritten when
// `as_written`), with the letters and digits of A to Z and 0 to 9 as they
// stand when `as_typed`.
std::string Seen(std::u32string_view decomposed, bool as_typed, bool as_written = false) {
    std::string seen;
    seen.reserve(decomposed.size());
    for (std::size_t i = 0; i < decomposed.size(); ++i) {
        const char32_t c = decomposed[i];
        if (c >= kStrayByte) {
            seen += static_cast<char>(c - kStrayByte);
            continue;
        }
        if (as_typed && IsTyped(c)) {
            seen += static_cast<char>(std::tolower(static_cast<int>(c)));
            continue;
        }
        if (c == kDotAbove && i > 0 && IsSoftDotted(decomposed[i - 1])) continue;
        seen += as_written ? FactsOf(c).seen_as_written : FactsOf(c).seen;
    }
    return seen;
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

std::string SeenAs(std::string_view name) { return Seen(Decomposed(Decoded(name)), false); }

std::string SeenAsWritten(std::string_view name) { return Seen(Decomposed(Decoded(name)), false, true); }

SpellingTraits TraitsOf(std::string_view spelling) {
    const std::u32string decoded = Decoded(spelling);
    const std::u32string decomposed = Decomposed(decoded);
    SpellingTraits traits{false, false, 0, LowerCase(Seen(decomposed, true))};
    std::optional<std::uint8_t> script_seen;
    for (const char32_t c : decoded) {
        if (c >= kStrayByte) continue;
        traits.hidden = traits.hidden || Hidden(c);
        const std::uint8_t script = ScriptOf(c);
        if (script == kCommonScript || script == kInheritedScript) continue;
        traits.mixed = traits.mixed || (script_seen && *script_seen != script);
        script_seen = script;
    }
    // Decomposed: a letter with an accent is no look-alike for being
    // written as one character.
    for (const char32_t c : decomposed) {
        if (c < kStrayByte && FactsOf(c).look_alike) ++traits.look_alikes;
    }
    return traits;
}

namespace {

// Whether the characters `c` and `d` look alike, by either way of looking.
bool LookAlike(char32_t c, char32_t d) {
    std::string c_utf8, d_utf8;
    AppendUtf8(c_utf8, c);
    AppendUtf8(d_utf8, d);
    return LowerCase(SeenAs(c_utf8)) == LowerCase(SeenAs(d_utf8)) ||
           LowerCase(SeenAsWritten(c_utf8)) == LowerCase(SeenAsWritten(d_utf8));
}

}  // namespace

DecodedName::DecodedName(std::string_view name)
    : utf8(name),
      decoded(Decoded(name)),
      decomposed(Decomposed(decoded)),
      folded(FoldedText(decoded)),
      folded_decomposed(FoldedText(decomposed)) {}

std::optional<Difference> DifferenceOf(std::string_view spelling, std::string_view name) {
    return DifferenceOf(spelling, DecodedName(name));
}

std::optional<Difference> DifferenceOf(std::string_view spelling, const DecodedName& name) {
    const std::u32string spelled = Decoded(spelling);
    for (const char32_t c : spelled) {
        if (Hidden(c)) return Difference{Difference::Kind::Hidden, {c}, {}};
    }
    const std::u32string spelled_nfd = Decomposed(spelled);
    const std::u32string& named = name.decoded;
    const bool same_letters = spelled_nfd == name.decomposed;
    if (same_letters ||
        std::equal(spelled_nfd.begin(), spelled_nfd.end(), name.folded_decomposed.begin(), name.folded_decomposed.end(),
                   [](char32_t a, char32_t folded) { return Folded(a) == folded; })) {
        auto [in_spelling, in_name] = FirstDifferentClusters(spelling, name.utf8);
        const Difference::Kind kind = same_letters ? Difference::Kind::Written : Difference::Kind::Case;
        return Difference{kind, std::move(in_spelling), std::move(in_name)};
    }
    if (HasDotAbove(spelled_nfd) && name.decomposed.find(kDotAbove) == std::u32string::npos) {
        return Difference{Difference::Kind::DotAbove, {kDotAbove}, {}};
    }
    // Where the two differ, their case aside: what stands between the
    // letters they begin and end with alike.
    const std::u32string spelled_folded = FoldedText(spelled);
    const std::u32string& named_folded = name.folded;
    const auto [spelled_start, named_start] =
        std::mismatch(spelled_folded.begin(), spelled_folded.end(), named_folded.begin(), named_folded.end());
    const auto [spelled_end, named_end] =
        std::mismatch(spelled_folded.rbegin(), std::make_reverse_iterator(spelled_start), named_folded.rbegin(),
                      std::make_reverse_iterator(named_start));
    const std::size_t first = static_cast<std::size_t>(spelled_start - spelled_folded.begin());
    const std::size_t spelled_size = static_cast<std::size_t>(spelled_end.base() - spelled_start);
    const std::size_t name_first = static_cast<std::size_t>(named_start - named_folded.begin());
    const std::size_t named_size = static_cast<std::size_t>(named_end.base() - named_start);
    // There, the first character of the spelling that the name's part holds
    // in no case, and the name's character that it looks like.
    std::u32string name_letters = named_folded.substr(name_first, named_size);
    name_letters += FoldedText(Decomposed(named.substr(name_first, named_size)));
    std::sort(name_letters.begin(), name_letters.end());
    // Where the two parts are as long, characters pair by place: the first
    // pair that looks alike and is not two of A to Z and 0 to 9 ("Doϲk" and
    // "D0ck": ϲ for c, not for 0; the same look-alikes in another order).
    if (spelled_size == named_size) {
        std::optional<Difference> plain_here;  // the spelling's character is of A to Z or 0 to 9
        for (std::size_t k = 0; k < spelled_size; ++k) {
            const char32_t c = spelled[first + k], d = named[name_first + k];
            if (spelled_folded[first + k] == named_folded[name_first + k] || c >= kStrayByte || d >= kStrayByte)
                continue;
            if ((IsTyped(c) && IsTyped(d)) || !LookAlike(c, d)) continue;
            if (!IsTyped(c)) return Difference{Difference::Kind::LookAlike, {c}, {d}};
            if (!plain_here) plain_here = Difference{Difference::Kind::LookAlike, {c}, {d}};
        }
        if (plain_here) return plain_here;
    }
    // A letter or digit of A to Z and 0 to 9 for one of them is named only
    // where the two differ in nothing else: the difference that counts is
    // the one a keyboard does not make.
    std::optional<Difference> typed_difference;
    for (std::size_t i = first; i < first + spelled_size; ++i) {
        const char32_t c = spelled[i];
        if (c >= kStrayByte || std::binary_search(name_letters.begin(), name_letters.end(), spelled_folded[i]))
            continue;
        Difference difference{Difference::Kind::LookAlike, {c}, {}};
        for (std::size_t j = name_first; j < name_first + named_size; ++j) {
            if (named[j] < kStrayByte && LookAlike(c, named[j])) {
                difference.in_name.assign(1, named[j]);
                break;
            }
        }
        const bool keyboard = IsTyped(c) && (difference.in_name.empty() || IsTyped(difference.in_name.front()));
        if (!keyboard) return difference;
        if (!typed_difference) typed_difference = difference;
    }
    // Else the difference that counts stands in the name ("Is𑣁ac" for the
    // spelling "lssac"): the name's first character beyond A to Z and 0 to
    // 9 that the spelling's part holds in no case, and the spelling's
    // character that looks like it.
    std::u32string spelled_letters = spelled_folded.substr(first, spelled_size);
    std::sort(spelled_letters.begin(), spelled_letters.end());
    for (std::size_t j = name_first; j < name_first + named_size; ++j) {
        const char32_t d = named[j];
        if (d >= kStrayByte || IsTyped(d) ||
            std::binary_search(spelled_letters.begin(), spelled_letters.end(), named_folded[j])) {
            continue;
        }
        for (std::size_t i = first; i < first + spelled_size; ++i) {
            if (spelled[i] < kStrayByte && LookAlike(spelled[i], d)) {
                return Difference{Difference::Kind::LookAlike, {spelled[i]}, {d}};
            }
        }
    }
    return typed_difference;
}

bool IsLatin(char32_t c) { return ScriptOf(c) == ScriptOf(U'a'); }

bool IsLetterOfAScript(char32_t c) {
    const auto of_a_script = [](char32_t d) {
        const std::uint8_t script = ScriptOf(d);
        return script != kCommonScript && script != kInheritedScript && script != kUnknownScript;
    };
    if (of_a_script(c)) return true;
    // A letter in another form (a mathematical 𝕖, a circled Ⓐ) is one of
    // the script of the letter it stands for.
    std::u32string compatible;
    AppendMapped(compatible, NfkcFolds(), kNfkcFoldText, c);
    return !compatible.empty() && compatible.front() != c && of_a_script(compatible.front());
}

bool DifferOnlyInAsciiLettersAndDigits(std::string_view a, std::string_view b) {
    // Bytes of A to Z, a to z and 0 to 9 stand for themselves alone in
    // UTF-8 and in Windows-1252: what is left without them is the same.
    const auto typed = [](char byte) { return IsTyped(static_cast<unsigned char>(byte)); };
    std::size_t i = 0, j = 0;
    for (;;) {
        while (i < a.size() && typed(a[i])) ++i;
        while (j < b.size() && typed(b[j])) ++j;
        if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
        if (a[i++] != b[j++]) return false;
    }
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
