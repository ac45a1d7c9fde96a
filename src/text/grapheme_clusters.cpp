#include "text/grapheme_clusters.h"

#include <optional>

#include "text/text_encoding.h"
#include "text/unicode_character.h"

namespace puntwijzer {

namespace {

bool IsControlBreak(GraphemeBreak b) {
    return b == GraphemeBreak::Control || b == GraphemeBreak::CR || b == GraphemeBreak::LF;
}

// Whether Unicode keeps `previous` and `next` in one cluster, by the rules
// GB3 to GB9b, which look at the two characters alone. (The rules are
// those of the Unicode version the tables are made from: UAX #29 of
// Unicode 15.1.)
bool JoinedByPair(GraphemeBreak previous, GraphemeBreak next) {
    using B = GraphemeBreak;
    if (previous == B::CR && next == B::LF) return true;                                                     // GB3
    if (IsControlBreak(previous) || IsControlBreak(next)) return false;                                      // GB4, GB5
    if (previous == B::L && (next == B::L || next == B::V || next == B::LV || next == B::LVT)) return true;  // GB6
    if ((previous == B::LV || previous == B::V) && (next == B::V || next == B::T)) return true;              // GB7
    if ((previous == B::LVT || previous == B::T) && next == B::T) return true;                               // GB8
    if (next == B::Extend || next == B::ZWJ || next == B::SpacingMark) return true;  // GB9, GB9a
    return previous == B::Prepend;                                                   // GB9b
}

// How far an Indic conjunct has come, for GB9c: a consonant, then any
// extends and linkers (viramas) with at least one linker among them, joins
// the next consonant.
enum class Conjunct { None, Consonant, Linked };

Conjunct NextConjunct(Conjunct before, IndicConjunctBreak next) {
    using I = IndicConjunctBreak;
    if (next == I::Consonant) return Conjunct::Consonant;
    if (before == Conjunct::None) return Conjunct::None;
    if (next == I::Linker) return Conjunct::Linked;
    return next == I::Extend ? before : Conjunct::None;
}

}  // namespace

std::size_t GraphemeClusterEnd(std::string_view text, std::size_t start) noexcept {
    std::size_t i = start;
    const std::optional<char32_t> first = NextUtf8Character(text, i);
    if (!first) return start + 1;
    CharacterProperties previous = PropertiesOf(*first);
    // Since the cluster's start: the regional indicators in a row just
    // before `i` (GB12, GB13: they pair into flags), whether the
    // characters before `i` are an emoji, extends and a joiner (GB11), and
    // how far an Indic conjunct before `i` has come (GB9c).
    std::size_t regional_indicators = previous.grapheme_break == GraphemeBreak::RegionalIndicator ? 1 : 0;
    Conjunct conjunct = NextConjunct(Conjunct::None, previous.conjunct_break);
    bool emoji_then_extends = previous.extended_pictographic;
    bool emoji_joiner = false;
    while (i < text.size()) {
        std::size_t next_i = i;
        const std::optional<char32_t> c = NextUtf8Character(text, next_i);
        if (!c) break;
        const CharacterProperties next = PropertiesOf(*c);
        bool joined = JoinedByPair(previous.grapheme_break, next.grapheme_break);
        if (!joined && !IsControlBreak(previous.grapheme_break)) {
            if (conjunct == Conjunct::Linked && next.conjunct_break == IndicConjunctBreak::Consonant) {
                joined = true;  // GB9c
            }
            if (emoji_joiner && next.extended_pictographic) joined = true;  // GB11
            if (previous.grapheme_break == GraphemeBreak::RegionalIndicator &&
                next.grapheme_break == GraphemeBreak::RegionalIndicator && regional_indicators % 2 == 1) {
                joined = true;  // GB12, GB13
            }
        }
        if (!joined) break;
        emoji_joiner = emoji_then_extends && next.grapheme_break == GraphemeBreak::ZWJ;
        emoji_then_extends =
            next.extended_pictographic || (emoji_then_extends && next.grapheme_break == GraphemeBreak::Extend);
        regional_indicators = next.grapheme_break == GraphemeBreak::RegionalIndicator ? regional_indicators + 1 : 0;
        conjunct = NextConjunct(conjunct, next.conjunct_break);
        previous = next;
        i = next_i;
    }
    return i;
}

}  // namespace puntwijzer
