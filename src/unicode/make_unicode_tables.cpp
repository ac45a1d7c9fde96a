// Writes the program's Unicode tables as C++ sources, from the Unicode
// Character Database files kept in ucd/ beside this program (one pinned
// version of Unicode, whatever the build machine has):
//   make_unicode_tables UCD_FOLDER PROPERTIES.cpp SKELETONS.cpp
// PROPERTIES.cpp holds each code point's grapheme cluster break and Indic
// conjunct break, whether it is an emoji (Extended_Pictographic), whether
// it takes two columns, whether it shows as nothing, and whether it is
// written right to left (unicode/unicode_tables.h). SKELETONS.cpp holds
// what the checker compares names by (check/confusable_tables.h): the
// confusable skeleton of every character whose skeleton is not itself, the
// NFKC_SimpleCasefold mappings, the canonical decompositions and combining
// classes, the scripts, the soft-dotted letters, and the simple case
// foldings.
//
// A value in the data that these tables have no place for stops the
// program with an error: a newer version of Unicode may bring one, and the
// rules that read the tables would then be wrong without saying so.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "check/confusable_tables.h"
#include "unicode/unicode_tables.h"

namespace {

namespace tables = puntwijzer::unicode_tables;

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr std::size_t kCodePoints = kLastCodePoint + 1;

[[noreturn]] void Fail(const std::string& what) {
    std::cerr << "make_unicode_tables: " << what << "\n";
    std::exit(1);
}

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> Fields(const std::string& text) {
    std::vector<std::string> fields;
    std::istringstream in(text);
    for (std::string field; std::getline(in, field, ';');) fields.push_back(Trim(field));
    return fields;
}

char32_t CodePoint(const std::string& hex, const std::string& where) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(hex.c_str(), &end, 16);
    if (hex.empty() || *end != '\0' || value > kLastCodePoint) Fail(where + ": no code point: '" + hex + "'");
    return static_cast<char32_t>(value);
}

struct Range {
    char32_t first;
    char32_t last;
};

Range CodePoints(const std::string& field, const std::string& where) {
    const std::size_t dots = field.find("..");
    if (dots == std::string::npos) {
        const char32_t c = CodePoint(field, where);
        return {c, c};
    }
    return {CodePoint(field.substr(0, dots), where), CodePoint(field.substr(dots + 2), where)};
}

// One line of a data file: its fields, without the comment.
struct DataLine {
    std::vector<std::string> fields;
    std::string where;  // file and line, for messages
    bool missing;       // an "# @missing:" line: the value of code points the file does not list
};

// The data lines of `file` in `folder`; with `missing`, its "@missing"
// lines too (they come first in every file that has them).
std::vector<DataLine> ReadData(const std::string& folder, const std::string& file) {
    const std::string path = folder + "/" + file;
    std::ifstream in(path);
    if (!in) Fail("cannot read " + path);
    std::vector<DataLine> lines;
    std::string line;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        const std::string where = file + ":" + std::to_string(number);
        constexpr std::string_view kMissing = "# @missing:";
        const bool missing = line.compare(0, kMissing.size(), kMissing) == 0;
        if (missing) line = line.substr(kMissing.size());
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        lines.push_back({Fields(line), where, missing});
    }
    return lines;
}

// A property's value for every code point, from a file of lines
// "range; value" (or "range; property; value", where `property` names the
// one wanted): first the file's @missing values, then its listed ones.
// `value_of` gives the table's value for the file's, or stops.
template <typename T, typename ValueOf>
void ReadProperty(const std::vector<DataLine>& lines, const std::string& property, std::vector<T>& table,
                  ValueOf value_of) {
    for (const bool missing : {true, false}) {
        for (const DataLine& line : lines) {
            if (line.missing != missing) continue;
            std::string value;
            if (property.empty() && line.fields.size() >= 2) {
                value = line.fields[1];
            } else if (!property.empty() && line.fields.size() >= 3 && line.fields[1] == property) {
                value = line.fields[2];
            } else if (!property.empty() && line.fields.size() == 2 && line.fields[1] == property) {
                value = "Y";  // a binary property: listed means yes
            } else {
                continue;
            }
            const Range range = CodePoints(line.fields[0], line.where);
            const T v = value_of(value, line.where);
            for (char32_t c = range.first; c <= range.last; ++c) table[c] = v;
        }
    }
}

template <typename T>
T Named(const std::map<std::string, T>& names, const std::string& value, const std::string& where,
        const std::string& property) {
    const auto found = names.find(value);
    if (found == names.end()) Fail(where + ": " + property + " has a value these tables do not know: '" + value + "'");
    return found->second;
}

// A binary property's value: listed (or "Y") for yes, "N" for no.
bool Yes(const std::string& value, const std::string& where) {
    if (value != "Y" && value != "N") Fail(where + ": neither yes nor no: '" + value + "'");
    return value == "Y";
}

// What UnicodeData.txt says of each code point.
struct CharacterData {
    std::vector<std::string> category = std::vector<std::string>(kCodePoints, "Cn");
    std::vector<std::uint8_t> combining_class = std::vector<std::uint8_t>(kCodePoints, 0);
    std::map<char32_t, std::vector<char32_t>> canonical;  // canonical decomposition mappings
};

CharacterData ReadUnicodeData(const std::string& folder) {
    CharacterData data;
    char32_t range_first = 0;
    for (const DataLine& line : ReadData(folder, "UnicodeData.txt")) {
        if (line.fields.size() < 6) Fail(line.where + ": too few fields");
        const char32_t c = CodePoint(line.fields[0], line.where);
        const std::string& name = line.fields[1];
        // A range is two lines: "<..., First>" and "<..., Last>".
        if (name.size() > 8 && name.compare(name.size() - 8, 8, ", First>") == 0) {
            range_first = c;
            continue;
        }
        const bool range_last = name.size() > 7 && name.compare(name.size() - 7, 7, ", Last>") == 0;
        const char32_t first = range_last ? range_first : c;
        const int combining = std::atoi(line.fields[3].c_str());
        for (char32_t k = first; k <= c; ++k) {
            data.category[k] = line.fields[2];
            data.combining_class[k] = static_cast<std::uint8_t>(combining);
        }
        const std::string& decomposition = line.fields[5];
        if (!decomposition.empty() && decomposition[0] != '<') {
            std::istringstream parts(decomposition);
            std::vector<char32_t> mapping;
            for (std::string part; parts >> part;) mapping.push_back(CodePoint(part, line.where));
            data.canonical[c] = mapping;
        }
    }
    return data;
}

// Hangul syllables decompose by arithmetic (Unicode's chapter 3.12).
constexpr char32_t kSyllableBase = 0xAC00, kLeadBase = 0x1100, kVowelBase = 0x1161, kTrailBase = 0x11A7;
constexpr char32_t kVowelCount = 21, kTrailCount = 28, kSyllableCount = 19 * kVowelCount * kTrailCount;

void AppendDecomposed(const CharacterData& data, char32_t c, std::vector<char32_t>& out) {
    if (c >= kSyllableBase && c < kSyllableBase + kSyllableCount) {
        const char32_t index = c - kSyllableBase;
        out.push_back(kLeadBase + index / (kVowelCount * kTrailCount));
        out.push_back(kVowelBase + (index % (kVowelCount * kTrailCount)) / kTrailCount);
        if (index % kTrailCount != 0) out.push_back(kTrailBase + index % kTrailCount);
        return;
    }
    const auto found = data.canonical.find(c);
    if (found == data.canonical.end()) return out.push_back(c);
    for (const char32_t part : found->second) AppendDecomposed(data, part, out);
}

// `text` in Normalization Form D: fully decomposed, its marks in canonical order.
std::vector<char32_t> Nfd(const CharacterData& data, const std::vector<char32_t>& text) {
    std::vector<char32_t> out;
    for (const char32_t c : text) AppendDecomposed(data, c, out);
    auto run = out.begin();
    while (run != out.end()) {
        run = std::find_if(run, out.end(), [&](char32_t c) { return data.combining_class[c] != 0; });
        const auto run_end = std::find_if(run, out.end(), [&](char32_t c) { return data.combining_class[c] == 0; });
        std::stable_sort(run, run_end,
                         [&](char32_t a, char32_t b) { return data.combining_class[a] < data.combining_class[b]; });
        run = run_end;
    }
    return out;
}

void WriteHeader(std::ofstream& out, const std::string& version, const char* include) {
    out << "// Made by make_unicode_tables from the Unicode Character Database " << version
        << "; do not edit.\n#include \"" << include << "\"\n\n";
}

// The version of Unicode the files are of, from UnicodeData's neighbour
// DerivedCoreProperties.txt's first line ("# DerivedCoreProperties-15.1.0.txt").
std::string UnicodeVersion(const std::string& folder) {
    std::ifstream in(folder + "/DerivedCoreProperties.txt");
    std::string line;
    std::getline(in, line);
    const std::size_t dash = line.find('-'), end = line.rfind(".txt");
    if (dash == std::string::npos || end == std::string::npos || end <= dash) Fail("no version in the data");
    return line.substr(dash + 1, end - dash - 1);
}

bool WriteProperties(const std::string& folder, const CharacterData& data, const std::string& version,
                     const char* path) {
    using tables::GraphemeBreak;
    using tables::IndicConjunctBreak;
    std::vector<GraphemeBreak> grapheme_break(kCodePoints, GraphemeBreak::Other);
    const std::map<std::string, GraphemeBreak> break_names = {
        {"CR", GraphemeBreak::CR},
        {"LF", GraphemeBreak::LF},
        {"Control", GraphemeBreak::Control},
        {"Extend", GraphemeBreak::Extend},
        {"ZWJ", GraphemeBreak::ZWJ},
        {"Regional_Indicator", GraphemeBreak::RegionalIndicator},
        {"Prepend", GraphemeBreak::Prepend},
        {"SpacingMark", GraphemeBreak::SpacingMark},
        {"L", GraphemeBreak::L},
        {"V", GraphemeBreak::V},
        {"T", GraphemeBreak::T},
        {"LV", GraphemeBreak::LV},
        {"LVT", GraphemeBreak::LVT},
        {"Other", GraphemeBreak::Other},
    };
    ReadProperty(ReadData(folder, "GraphemeBreakProperty.txt"), "", grapheme_break,
                 [&](const std::string& v, const std::string& where) {
                     return Named(break_names, v, where, "Grapheme_Cluster_Break");
                 });

    const std::vector<DataLine> core = ReadData(folder, "DerivedCoreProperties.txt");
    std::vector<IndicConjunctBreak> conjunct_break(kCodePoints, IndicConjunctBreak::None);
    const std::map<std::string, IndicConjunctBreak> conjunct_names = {
        {"None", IndicConjunctBreak::None},
        {"Linker", IndicConjunctBreak::Linker},
        {"Consonant", IndicConjunctBreak::Consonant},
        {"Extend", IndicConjunctBreak::Extend},
    };
    ReadProperty(core, "InCB", conjunct_break, [&](const std::string& v, const std::string& where) {
        return Named(conjunct_names, v, where, "Indic_Conjunct_Break");
    });
    std::vector<bool> ignorable(kCodePoints, false);
    ReadProperty(core, "Default_Ignorable_Code_Point", ignorable, Yes);

    std::vector<bool> pictographic(kCodePoints, false);
    ReadProperty(ReadData(folder, "emoji-data.txt"), "Extended_Pictographic", pictographic, Yes);

    std::vector<bool> wide(kCodePoints, false);
    const std::map<std::string, bool> width_names = {{"W", true},  {"F", true},  {"A", false},
                                                     {"H", false}, {"N", false}, {"Na", false}};
    ReadProperty(ReadData(folder, "EastAsianWidth.txt"), "", wide, [&](const std::string& v, const std::string& where) {
        return Named(width_names, v, where, "East_Asian_Width");
    });

    std::vector<bool> white_space(kCodePoints, false);
    ReadProperty(ReadData(folder, "PropList.txt"), "White_Space", white_space, Yes);

    // Right to left: Bidi_Class R or AL, by their short names in the list
    // and their long ones in the @missing lines.
    std::vector<bool> right_to_left(kCodePoints, false);
    std::map<std::string, bool> bidi_names;
    for (const char* name : {"L",
                             "EN",
                             "ES",
                             "ET",
                             "AN",
                             "CS",
                             "NSM",
                             "BN",
                             "B",
                             "S",
                             "WS",
                             "ON",
                             "LRE",
                             "LRO",
                             "RLE",
                             "RLO",
                             "PDF",
                             "LRI",
                             "RLI",
                             "FSI",
                             "PDI",
                             "Left_To_Right",
                             "European_Number",
                             "European_Separator",
                             "European_Terminator",
                             "Arabic_Number",
                             "Common_Separator",
                             "Nonspacing_Mark",
                             "Boundary_Neutral",
                             "Paragraph_Separator",
                             "Segment_Separator",
                             "White_Space",
                             "Other_Neutral",
                             "Left_To_Right_Embedding",
                             "Left_To_Right_Override",
                             "Right_To_Left_Embedding",
                             "Right_To_Left_Override",
                             "Pop_Directional_Format",
                             "Left_To_Right_Isolate",
                             "Right_To_Left_Isolate",
                             "First_Strong_Isolate",
                             "Pop_Directional_Isolate"}) {
        bidi_names[name] = false;
    }
    for (const char* name : {"R", "AL", "Right_To_Left", "Arabic_Letter"}) bidi_names[name] = true;
    ReadProperty(
        ReadData(folder, "DerivedBidiClass.txt"), "", right_to_left,
        [&](const std::string& v, const std::string& where) { return Named(bidi_names, v, where, "Bidi_Class"); });

    std::ofstream out(path);
    WriteHeader(out, version, "unicode/unicode_tables.h");
    out << "namespace puntwijzer::unicode_tables {\n\nconst PropertyRun kPropertyRuns[] = {\n";
    std::size_t runs = 0;
    int last = -1;
    for (char32_t c = 0; c <= kLastCodePoint; ++c) {
        const std::string& category = data.category[c];
        // Shows as nothing, or as a blank that a reader takes for no
        // character or for a plain space: default ignorable, format and
        // control characters, and the blanks other than the space itself.
        // U+2800, the blank braille pattern, is a symbol to Unicode but
        // shows as a blank all the same.
        const bool hidden =
            ignorable[c] || category == "Cf" || category == "Cc" || (c != 0x20 && white_space[c]) || c == 0x2800;
        const int properties = static_cast<int>(grapheme_break[c]) |
                               (pictographic[c] ? tables::kExtendedPictographic : 0) | (wide[c] ? tables::kWide : 0) |
                               (hidden ? tables::kHidden : 0) | (right_to_left[c] ? tables::kRightToLeft : 0) |
                               (static_cast<int>(conjunct_break[c]) << tables::kIndicConjunctBreakShift);
        if (properties == last) continue;
        out << "    {0x" << std::hex << static_cast<std::uint32_t>(c) << ", 0x" << properties << std::dec << "},\n";
        last = properties;
        ++runs;
    }
    out << "};\nconst std::size_t kPropertyRunCount = " << runs << ";\n\n}  // namespace puntwijzer::unicode_tables\n";
    return static_cast<bool>(out.flush());
}

// One table of mappings, `name` (kName, kNameCount, kNameText), in rising
// order of code.
void WriteMappings(std::ofstream& out, const std::string& name,
                   const std::map<char32_t, std::vector<char32_t>>& mappings) {
    out << "const Mapping k" << name << "s[] = {\n";
    std::vector<char32_t> text;
    for (const auto& [code, mapped] : mappings) {
        out << "    {0x" << std::hex << static_cast<std::uint32_t>(code) << std::dec << ", " << text.size() << ", "
            << mapped.size() << "},\n";
        text.insert(text.end(), mapped.begin(), mapped.end());
    }
    out << "};\nconst std::size_t k" << name << "Count = " << mappings.size() << ";\n\nconst char32_t k" << name
        << "Text[] = {";
    for (std::size_t i = 0; i < text.size(); ++i) {
        out << (i % 12 == 0 ? "\n    " : " ") << "0x" << std::hex << static_cast<std::uint32_t>(text[i]) << std::dec
            << ",";
    }
    // An array of no elements is no C++: a table without text gets a zero.
    if (text.empty()) out << "\n    0,";
    out << "\n};\n\n";
}

bool WriteSkeletons(const std::string& folder, const CharacterData& data, const std::string& version,
                    const char* path) {
    // The prototype each confusable character is taken for.
    std::map<char32_t, std::vector<char32_t>> prototypes;
    for (const DataLine& line : ReadData(folder, "confusables.txt")) {
        if (line.fields.size() < 3) Fail(line.where + ": too few fields");
        if (line.fields[2] != "MA")
            Fail(line.where + ": a kind of confusable these tables do not know: " + line.fields[2]);
        std::istringstream parts(line.fields[1]);
        std::vector<char32_t> prototype;
        for (std::string part; parts >> part;) prototype.push_back(CodePoint(part, line.where));
        prototypes[CodePoint(line.fields[0], line.where)] = prototype;
    }

    std::map<char32_t, std::vector<char32_t>> skeletons;
    std::map<char32_t, std::vector<char32_t>> decompositions;
    for (char32_t c = 0; c <= kLastCodePoint; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::vector<char32_t> decomposed = Nfd(data, {c});
        if (decomposed.size() != 1 || decomposed[0] != c) decompositions[c] = decomposed;
        // The skeleton (Unicode's UTS #39): the character decomposed, each
        // part replaced by its prototype, and the whole decomposed again.
        std::vector<char32_t> mapped;
        for (const char32_t part : decomposed) {
            const auto found = prototypes.find(part);
            if (found == prototypes.end()) mapped.push_back(part);
            else mapped.insert(mapped.end(), found->second.begin(), found->second.end());
        }
        std::vector<char32_t> skeleton = Nfd(data, mapped);
        if (skeleton.size() != 1 || skeleton[0] != c) skeletons[c] = std::move(skeleton);
    }

    // NFKC_SimpleCasefold, where it changes a character ("<code point>" in the
    // @missing line: every other keeps itself).
    std::map<char32_t, std::vector<char32_t>> casefolds;
    for (const DataLine& line : ReadData(folder, "DerivedNormalizationProps.txt")) {
        if (line.missing || line.fields.size() < 2 || line.fields[1] != "NFKC_SCF") continue;
        const Range range = CodePoints(line.fields[0], line.where);
        std::vector<char32_t> mapped;
        if (line.fields.size() >= 3) {
            std::istringstream parts(line.fields[2]);
            for (std::string part; parts >> part;) mapped.push_back(CodePoint(part, line.where));
        }
        for (char32_t c = range.first; c <= range.last; ++c) casefolds[c] = mapped;
    }

    namespace confusables = puntwijzer::confusable_tables;
    std::map<std::string, int> script_numbers = {{"Common", confusables::kCommonScript},
                                                 {"Inherited", confusables::kInheritedScript},
                                                 {"Unknown", confusables::kUnknownScript}};
    std::vector<int> scripts(kCodePoints, confusables::kUnknownScript);
    ReadProperty(ReadData(folder, "Scripts.txt"), "", scripts, [&](const std::string& v, const std::string& where) {
        const auto [found, added] = script_numbers.emplace(v, static_cast<int>(script_numbers.size()));
        if (found->second > 255) Fail(where + ": more scripts than these tables number");
        return found->second;
    });

    std::vector<bool> soft_dotted(kCodePoints, false);
    ReadProperty(ReadData(folder, "PropList.txt"), "Soft_Dotted", soft_dotted, Yes);

    std::ofstream out(path);
    WriteHeader(out, version, "check/confusable_tables.h");
    out << "namespace puntwijzer::confusable_tables {\n\n";
    WriteMappings(out, "Skeleton", skeletons);
    WriteMappings(out, "NfkcFold", casefolds);
    WriteMappings(out, "Decomposition", decompositions);
    out << "const CombiningClass kCombiningClasses[] = {\n";
    std::size_t classes = 0;
    for (char32_t c = 0; c <= kLastCodePoint; ++c) {
        if (data.combining_class[c] == 0) continue;
        out << "    {0x" << std::hex << static_cast<std::uint32_t>(c) << std::dec << ", "
            << static_cast<int>(data.combining_class[c]) << "},\n";
        ++classes;
    }
    out << "};\nconst std::size_t kCombiningClassCount = " << classes << ";\n\nconst ScriptRun kScriptRuns[] = {\n";
    std::size_t script_runs = 0;
    for (char32_t c = 0; c <= kLastCodePoint; ++c) {
        if (c > 0 && scripts[c] == scripts[c - 1]) continue;
        out << "    {0x" << std::hex << static_cast<std::uint32_t>(c) << std::dec << ", " << scripts[c] << "},\n";
        ++script_runs;
    }
    out << "};\nconst std::size_t kScriptRunCount = " << script_runs << ";\n\nconst char32_t kSoftDotted[] = {";
    std::size_t dotted = 0;
    for (char32_t c = 0; c <= kLastCodePoint; ++c) {
        if (!soft_dotted[c]) continue;
        out << (dotted % 12 == 0 ? "\n    " : " ") << "0x" << std::hex << static_cast<std::uint32_t>(c) << std::dec
            << ",";
        ++dotted;
    }
    out << "\n};\nconst std::size_t kSoftDottedCount = " << dotted << ";\n";
    // The simple case foldings: statuses C (common) and S (simple); F (full)
    // and T (Turkic) are other foldings.
    std::map<char32_t, char32_t> foldings;
    for (const DataLine& line : ReadData(folder, "CaseFolding.txt")) {
        if (line.fields.size() < 3) Fail(line.where + ": too few fields");
        const std::string& status = line.fields[1];
        if (status != "C" && status != "S" && status != "F" && status != "T") {
            Fail(line.where + ": a case folding status these tables do not know: " + status);
        }
        if (status == "C" || status == "S")
            foldings[CodePoint(line.fields[0], line.where)] = CodePoint(line.fields[2], line.where);
    }
    out << "\nconst CaseFolding kCaseFoldings[] = {\n";
    for (const auto& [from, to] : foldings) {
        out << "    {0x" << std::hex << static_cast<std::uint32_t>(from) << ", 0x" << static_cast<std::uint32_t>(to)
            << std::dec << "},\n";
    }
    out << "};\nconst std::size_t kCaseFoldingCount = " << foldings.size()
        << ";\n\n}  // namespace puntwijzer::confusable_tables\n";
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make_unicode_tables UCD_FOLDER PROPERTIES.cpp SKELETONS.cpp\n";
        return 2;
    }
    const std::string folder = argv[1];
    const std::string version = UnicodeVersion(folder);
    const CharacterData data = ReadUnicodeData(folder);
    if (!WriteProperties(folder, data, version, argv[2]) || !WriteSkeletons(folder, data, version, argv[3])) {
        std::cerr << "make_unicode_tables: cannot write the tables\n";
        return 1;
    }
    return 0;
}
