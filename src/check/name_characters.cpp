#include "check/name_characters.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

#include "ranking/text_encoding.h"

namespace puntwijzer {

namespace {

// Characters that show as nothing, or as a plain space: spaces of other
// widths, zero-width characters, the direction marks, the byte-order mark.
bool IsInvisible(char32_t c) {
    constexpr std::pair<char32_t, char32_t> kInvisible[] = {
        {0x00A0, 0x00A0}, {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C}, {0x115F, 0x1160},
        {0x180E, 0x180E}, {0x2000, 0x200F}, {0x2028, 0x202F}, {0x205F, 0x206F}, {0x3000, 0x3000},
        {0x3164, 0x3164}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0},
    };
    return std::any_of(std::begin(kInvisible), std::end(kInvisible),
                       [c](const auto& range) { return range.first <= c && c <= range.second; });
}

// The Latin letter that a Cyrillic or Greek letter looks like, or 0.
char LatinLookAlike(char32_t c) {
    constexpr std::pair<char32_t, char> kLookAlikes[] = {
        // Cyrillic
        {0x0405, 'S'},
        {0x0406, 'I'},
        {0x0408, 'J'},
        {0x0410, 'A'},
        {0x0412, 'B'},
        {0x0415, 'E'},
        {0x041A, 'K'},
        {0x041C, 'M'},
        {0x041D, 'H'},
        {0x041E, 'O'},
        {0x0420, 'P'},
        {0x0421, 'C'},
        {0x0422, 'T'},
        {0x0425, 'X'},
        {0x0430, 'a'},
        {0x0435, 'e'},
        {0x043E, 'o'},
        {0x0440, 'p'},
        {0x0441, 'c'},
        {0x0443, 'y'},
        {0x0445, 'x'},
        {0x0455, 's'},
        {0x0456, 'i'},
        {0x0458, 'j'},
        {0x0501, 'd'},
        {0x051B, 'q'},
        {0x051D, 'w'},
        // Greek
        {0x0391, 'A'},
        {0x0392, 'B'},
        {0x0395, 'E'},
        {0x0396, 'Z'},
        {0x0397, 'H'},
        {0x0399, 'I'},
        {0x039A, 'K'},
        {0x039C, 'M'},
        {0x039D, 'N'},
        {0x039F, 'O'},
        {0x03A1, 'P'},
        {0x03A4, 'T'},
        {0x03A5, 'Y'},
        {0x03A7, 'X'},
        {0x03BF, 'o'},
        {0x03BD, 'v'},
    };
    const auto* found = std::find_if(std::begin(kLookAlikes), std::end(kLookAlikes),
                                     [c](const auto& entry) { return entry.first == c; });
    return found == std::end(kLookAlikes) ? '\0' : found->second;
}

}  // namespace

SeenName AsSeen(std::string_view name) {
    SeenName seen;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t start = i;
        const std::optional<char32_t> c = NextUtf8Character(name, i);
        if (!c) {
            seen.text += name[i++];
            continue;
        }
        const char latin = LatinLookAlike(*c);
        if (IsInvisible(*c) || latin != '\0') {
            if (!seen.culprit) {
                seen.culprit = *c;
                seen.look_alike = latin != '\0';
            }
            if (latin != '\0') seen.text += latin;
            continue;
        }
        seen.text.append(name.substr(start, i - start));
    }
    return seen;
}

std::string CodePointName(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

}  // namespace puntwijzer
