// Writes the program's Unicode tables as C++ sources, from the Unicode data
// of the ICU it is built with:
//   make_unicode_tables PROPERTIES.cpp SKELETONS.cpp
// PROPERTIES.cpp holds each code point's grapheme cluster break, whether it
// is an emoji (Extended_Pictographic), whether it takes two columns,
// whether it shows as nothing, and whether it is written right to left
// (ranking/unicode_tables.h). SKELETONS.cpp holds
// the confusable skeleton of every character whose skeleton is not itself,
// and the simple case folding of every character that has one
// (check/confusable_tables.h).
#include <unicode/uchar.h>
#include <unicode/uspoof.h>
#include <unicode/utf16.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr UChar32 kLastCodePoint = 0x10FFFF;

// The table's own numbering of the break values (ranking/unicode_tables.h).
int GraphemeBreak(UChar32 c) {
    switch (u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK)) {
    case U_GCB_CR: return 1;
    case U_GCB_LF: return 2;
    case U_GCB_CONTROL: return 3;
    case U_GCB_EXTEND: return 4;
    case U_GCB_ZWJ: return 5;
    case U_GCB_REGIONAL_INDICATOR: return 6;
    case U_GCB_PREPEND: return 7;
    case U_GCB_SPACING_MARK: return 8;
    case U_GCB_L: return 9;
    case U_GCB_V: return 10;
    case U_GCB_T: return 11;
    case U_GCB_LV: return 12;
    case U_GCB_LVT: return 13;
    default: return 0;
    }
}

// Shows as nothing, or as a blank that a reader takes for no character or
// for a plain space: what Unicode calls default ignorable, format and
// control characters, and the blanks other than the space itself (the
// no-break and other-width spaces). U+2800, the blank braille pattern, is
// a symbol to Unicode but shows as a blank all the same.
bool Hidden(UChar32 c) {
    const int type = u_charType(c);
    return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || type == U_FORMAT_CHAR ||
           type == U_CONTROL_CHAR || (c != 0x20 && u_hasBinaryProperty(c, UCHAR_WHITE_SPACE)) || c == 0x2800;
}

int Properties(UChar32 c) {
    const int width = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
    const UCharDirection direction = u_charDirection(c);
    return GraphemeBreak(c) | (u_hasBinaryProperty(c, UCHAR_EXTENDED_PICTOGRAPHIC) ? 0x10 : 0) |
           (width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 0x20 : 0) | (Hidden(c) ? 0x40 : 0) |
           (direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC ? 0x80 : 0);
}

bool WriteProperties(const char* path) {
    std::ofstream out(path);
    out << "// Made by make_unicode_tables from ICU " U_ICU_VERSION " (Unicode " U_UNICODE_VERSION
           "); do not edit.\n#include \"ranking/unicode_tables.h\"\n\n"
           "namespace puntwijzer::unicode_tables {\n\nconst PropertyRun kPropertyRuns[] = {\n";
    std::size_t runs = 0;
    int last = -1;
    for (UChar32 c = 0; c <= kLastCodePoint; ++c) {
        const int properties = Properties(c);
        if (properties == last) continue;
        out << "    {0x" << std::hex << c << ", 0x" << properties << std::dec << "},\n";
        last = properties;
        ++runs;
    }
    out << "};\nconst std::size_t kPropertyRunCount = " << runs << ";\n\n}  // namespace puntwijzer::unicode_tables\n";
    return static_cast<bool>(out.flush());
}

std::vector<UChar32> Skeleton(const USpoofChecker* checker, UChar32 c) {
    UChar text[2];
    int32_t length = 0;
    U16_APPEND_UNSAFE(text, length, c);
    UChar skeleton[64];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t skeleton_length = uspoof_getSkeleton(checker, 0, text, length, skeleton, 64, &status);
    if (U_FAILURE(status)) {
        std::cerr << "make_unicode_tables: no skeleton for U+" << std::hex << c << ": " << u_errorName(status) << "\n";
        std::exit(1);
    }
    std::vector<UChar32> code_points;
    for (int32_t i = 0; i < skeleton_length;) {
        UChar32 code;
        U16_NEXT(skeleton, i, skeleton_length, code);
        code_points.push_back(code);
    }
    return code_points;
}

bool WriteSkeletons(const char* path) {
    UErrorCode status = U_ZERO_ERROR;
    USpoofChecker* checker = uspoof_open(&status);
    if (U_FAILURE(status)) {
        std::cerr << "make_unicode_tables: no spoof checker: " << u_errorName(status) << "\n";
        return false;
    }
    std::ofstream out(path);
    out << "// Made by make_unicode_tables from ICU " U_ICU_VERSION " (Unicode " U_UNICODE_VERSION
           "); do not edit.\n#include \"check/confusable_tables.h\"\n\n"
           "namespace puntwijzer::confusable_tables {\n\nconst SkeletonEntry kSkeletons[] = {\n";
    std::vector<UChar32> text;
    std::size_t count = 0;
    for (UChar32 c = 0; c <= kLastCodePoint; ++c) {
        if (U_IS_SURROGATE(c)) continue;
        const std::vector<UChar32> skeleton = Skeleton(checker, c);
        if (skeleton.size() == 1 && skeleton[0] == c) continue;
        out << "    {0x" << std::hex << c << std::dec << ", " << text.size() << ", " << skeleton.size() << "},\n";
        text.insert(text.end(), skeleton.begin(), skeleton.end());
        ++count;
    }
    uspoof_close(checker);
    out << "};\nconst std::size_t kSkeletonCount = " << count << ";\n\nconst char32_t kSkeletonText[] = {";
    for (std::size_t i = 0; i < text.size(); ++i) {
        out << (i % 12 == 0 ? "\n    " : " ") << "0x" << std::hex << text[i] << std::dec << ",";
    }
    out << "\n};\n\nconst CaseFolding kCaseFoldings[] = {\n";
    std::size_t foldings = 0;
    for (UChar32 c = 0; c <= kLastCodePoint; ++c) {
        const UChar32 folded = u_foldCase(c, U_FOLD_CASE_DEFAULT);
        if (folded == c) continue;
        out << "    {0x" << std::hex << c << ", 0x" << folded << std::dec << "},\n";
        ++foldings;
    }
    out << "};\nconst std::size_t kCaseFoldingCount = " << foldings
        << ";\n\n}  // namespace puntwijzer::confusable_tables\n";
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_unicode_tables PROPERTIES.cpp SKELETONS.cpp\n";
        return 2;
    }
    if (!WriteProperties(argv[1]) || !WriteSkeletons(argv[2])) {
        std::cerr << "make_unicode_tables: cannot write the tables\n";
        return 1;
    }
    return 0;
}
