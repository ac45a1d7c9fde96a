// puntwijzer-check on ranking files of names made from Unicode's own data:
// letters that confusables.txt takes for Latin ones, characters that show
// as nothing, capitals and small letters of other scripts, letters written
// composed and decomposed, and plain names typed apart. Whatever the names,
// the status is 0, 1 or 2, each finding's claim is true of its line, every
// spelling of a group that looks alike is named, two names typed apart are
// no finding, and the time stays within a bound.
//
// The test command runs it with a fixed seed; run it longer by hand with
//     look_alike_generator --seed=N --count=FILES
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "check/name_characters.h"
#include "check/terminal_text.h"
#include "check_run.h"
#include "generator_options.h"
#include "ranking/text_rules.h"
#include "temp_dir.h"
#include "text/text_encoding.h"

namespace puntwijzer {
namespace {

using testing::Check;
using testing::CheckRun;
using testing::TempDir;

// Unicode's data, read from the files the tables are made from.
class UnicodeData {
public:
    UnicodeData() {
        ReadScripts();
        ReadUnicodeData();
        ReadConfusables();
        ReadIgnorables();
    }
    // The script of `c` by Scripts.txt ("Latin", "Common", ...).
    std::string ScriptOf(char32_t c) const {
        const auto found = scripts_.upper_bound(c);
        if (found == scripts_.begin()) return "Unknown";
        const auto& [first, range] = *std::prev(found);
        return c <= range.first ? range.second : "Unknown";
    }
    // For each ASCII letter, the characters of other scripts that
    // confusables.txt takes for it.
    std::map<char, std::vector<char32_t>> confusable_of;
    // Characters that show as nothing: default ignorable, format, and the
    // blanks that are no space.
    std::vector<char32_t> invisible;
    std::set<char32_t> invisible_set;
    // Capitals with their small letters, by script, beyond Latin.
    std::map<std::string, std::vector<std::pair<char32_t, char32_t>>> cased;
    // Whether `c` is of a script, or its compatibility form (a mathematical
    // or fullwidth letter) begins with a character that is.
    bool OfAScript(char32_t c) const {
        const auto of_a_script = [&](char32_t d) {
            const std::string script = ScriptOf(d);
            return script != "Common" && script != "Inherited" && script != "Unknown";
        };
        const auto form = compatible_.find(c);
        return of_a_script(c) || (form != compatible_.end() && of_a_script(form->second));
    }
    // Whether confusables.txt takes the two characters for one letter.
    bool TakenForOneLetter(char32_t a, char32_t b) const {
        const auto letter = [&](char32_t c) {
            const auto found = taken_for.find(c);
            if (found != taken_for.end()) return static_cast<char>(std::tolower(found->second));
            return c < 0x80 ? static_cast<char>(std::tolower(static_cast<int>(c))) : '\0';
        };
        return letter(a) != '\0' && letter(a) == letter(b);
    }
    std::map<char32_t, char> taken_for;
    // A letter with its canonical decomposition into an ASCII letter and marks.
    std::vector<std::pair<char32_t, std::u32string>> composed;

private:
    static std::vector<std::string> Lines(const std::string& name) {
        std::ifstream in(std::string(PUNTWIJZER_UCD "/") + name, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            line = line.substr(0, line.find('#'));
            if (line.find_first_not_of(" \t\r") != std::string::npos) lines.push_back(line);
        }
        EXPECT_FALSE(lines.empty()) << name;
        return lines;
    }
    static std::vector<std::string> Fields(const std::string& line) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, ';');) {
            const auto first = field.find_first_not_of(" \t"), last = field.find_last_not_of(" \t\r");
            fields.push_back(first == std::string::npos ? "" : field.substr(first, last - first + 1));
        }
        return fields;
    }
    // "0041..005A" or "00AA".
    static std::pair<char32_t, char32_t> Range(const std::string& text) {
        const auto dots = text.find("..");
        const auto first = static_cast<char32_t>(std::stoul(text.substr(0, dots), nullptr, 16));
        return {first, dots == std::string::npos
                           ? first
                           : static_cast<char32_t>(std::stoul(text.substr(dots + 2), nullptr, 16))};
    }
    void ReadScripts() {
        for (const std::string& line : Lines("Scripts.txt")) {
            const auto fields = Fields(line);
            const auto [first, last] = Range(fields[0]);
            scripts_[first] = {last, fields[1]};
        }
    }
    void ReadConfusables() {
        for (const std::string& line : Lines("confusables.txt")) {
            const auto fields = Fields(line);
            if (fields.size() < 2 || fields[0].find(' ') != std::string::npos || fields[1].size() != 4) continue;
            const auto source = static_cast<char32_t>(std::stoul(fields[0], nullptr, 16));
            const auto target = static_cast<char32_t>(std::stoul(fields[1], nullptr, 16));
            const bool small = target >= 'a' && target <= 'z', capital = target >= 'A' && target <= 'Z';
            // A capital taken for a small letter (a fullwidth I for an l) is
            // one for a capital, as names are compared without case.
            const bool other_case = (small && capitals_.count(source)) || (capital && smalls_.count(source));
            if (other_case && source >= 0x80) continue;
            if ((small || capital) && (source >= 0x80 || std::isalnum(static_cast<int>(source)))) {
                // (A to Z and 0 to 9 are only ever typed, never put in.)
                if (source >= 0x80) confusable_of[static_cast<char>(target)].push_back(source);
                taken_for[source] = static_cast<char>(target);
            }
        }
    }
    void ReadUnicodeData() {
        for (const std::string& line : Lines("UnicodeData.txt")) {
            const auto fields = Fields(line);
            const auto c = static_cast<char32_t>(std::stoul(fields[0], nullptr, 16));
            const std::string& category = fields[2];
            if (category == "Lu") capitals_.insert(c);
            if (category == "Ll") smalls_.insert(c);
            if (category == "Cf" || (category == "Zs" && c != 0x20)) invisible_set.insert(c);
            if (category == "Lu" && !fields[13].empty() && ScriptOf(c) != "Latin" && ScriptOf(c) != "Common") {
                cased[ScriptOf(c)].emplace_back(c, static_cast<char32_t>(std::stoul(fields[13], nullptr, 16)));
            }
            const std::string& decomposition = fields[5];
            if (!decomposition.empty()) {
                // The first character of the decomposition, with or without its <tag>.
                std::istringstream parts(
                    decomposition.substr(decomposition[0] == '<' ? decomposition.find('>') + 1 : 0));
                std::string first;
                if (parts >> first) compatible_[c] = static_cast<char32_t>(std::stoul(first, nullptr, 16));
            }
            if (category.starts_with("L") && !decomposition.empty() && decomposition[0] != '<') {
                std::u32string parts;
                std::istringstream in(decomposition);
                for (std::string part; in >> part;) parts += static_cast<char32_t>(std::stoul(part, nullptr, 16));
                const bool on_ascii = parts.size() == 2 && parts[0] < 0x80 && std::isalpha(static_cast<int>(parts[0]));
                if (on_ascii) composed.emplace_back(c, parts);
            }
        }
    }
    void ReadIgnorables() {
        for (const std::string& line : Lines("DerivedCoreProperties.txt")) {
            const auto fields = Fields(line);
            if (fields[1] != "Default_Ignorable_Code_Point") continue;
            const auto [first, last] = Range(fields[0]);
            for (char32_t c = first; c <= last; ++c) invisible_set.insert(c);
        }
        invisible.assign(invisible_set.begin(), invisible_set.end());
    }

    std::map<char32_t, std::pair<char32_t, std::string>> scripts_;  // by first code point: last, script
    std::set<char32_t> capitals_, smalls_;
    std::map<char32_t, char32_t> compatible_;  // the first character of its decomposition
};

const UnicodeData& Data() {
    static const UnicodeData data;
    return data;
}

std::string Utf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) AppendUtf8(out, c);
    return out;
}

std::u32string Utf32(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        if (const auto c = NextUtf8Character(text, i)) out += *c;
        else ++i;
    }
    return out;
}

// The ASCII names among the real given names: the bases of the groups.
const std::vector<std::string>& AsciiNames() {
    static const std::vector<std::string> names = [] {
        std::ifstream list(PUNTWIJZER_FIXTURES "/check/given_names/given_names.txt", std::ios::binary);
        std::vector<std::string> ascii;
        for (std::string name; std::getline(list, name);) {
            if (name.size() >= 3 && std::all_of(name.begin(), name.end(), [](char c) {
                    return std::isalpha(static_cast<unsigned char>(c)) != 0;
                })) {
                ascii.push_back(name);
            }
        }
        return ascii;
    }();
    return names;
}

// Whether two spellings differ only in A to Z, a to z and 0 to 9.
bool TypedApart(std::string_view a, std::string_view b) {
    const auto rest = [](std::string_view text) {
        std::string left;
        for (const char c : text) {
            if (!std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) left += c;
        }
        return left;
    };
    return rest(a) == rest(b);
}

// A group of spellings of one name.
struct Group {
    enum class Kind { Typed, LookAlike, Case } kind;
    std::vector<std::string> spellings;
};

class Generator {
public:
    explicit Generator(std::uint64_t seed) : random_(seed) {}

    Group Make() {
        const std::string base = Pick(AsciiNames());
        switch (Below(6)) {
        case 0: return Typed(base);
        case 1: return Case();
        case 2: return Composed(base);
        default: return LookAlikes(base);
        }
    }

    std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
    std::mt19937_64& random() { return random_; }

private:
    template <typename T>
    const T& Pick(const std::vector<T>& from) {
        return from[Below(from.size())];
    }

    // Names typed apart: rn for m, 1 for l, 0 for O and the like.
    Group Typed(const std::string& base) {
        Group group{Group::Kind::Typed, {base}};
        for (const auto& [from, to] : kTypedSwaps) {
            const auto at = base.find(from);
            if (at != std::string::npos)
                group.spellings.push_back(base.substr(0, at) + to + base.substr(at + std::string(from).size()));
        }
        if (group.spellings.size() == 1) group.spellings.push_back(base + "1");
        return group;
    }

    // Letters and digits that look like others of A to Z and 0 to 9.
    static constexpr std::pair<const char*, const char*> kTypedSwaps[] = {{"m", "rn"}, {"rn", "m"}, {"l", "1"},
                                                                          {"I", "l"},  {"O", "0"},  {"o", "0"}};

    // Letters of other scripts, invisible characters, and typed variants of
    // one name, some of each.
    Group LookAlikes(const std::string& base) {
        Group group{Group::Kind::LookAlike, {base}};
        const std::size_t count = 1 + Below(4);
        for (std::size_t n = 0; n < count; ++n) {
            std::u32string spelling = Utf32(base);
            switch (Below(3)) {
            case 0: {  // one or two letters of another script
                for (std::size_t swaps = 1 + Below(2); swaps > 0; --swaps) {
                    const std::size_t at = Below(spelling.size());
                    const auto found = Data().confusable_of.find(static_cast<char>(spelling[at]));
                    if (spelling[at] >= 0x80 || found == Data().confusable_of.end()) continue;
                    const char32_t other = Pick(found->second);
                    spelling[at] = other;
                }
                break;
            }
            case 1:  // a character that shows as nothing, inside the name
                spelling.insert(1 + Below(spelling.size() - 1), 1, Pick(Data().invisible));
                break;
            default: {  // a typed variant beside the others, that looks alike too
                std::string typed = Utf8(spelling);
                const auto& [from, to] = kTypedSwaps[Below(std::size(kTypedSwaps))];
                const auto at = typed.find(from);
                if (at == std::string::npos) continue;
                spelling = Utf32(typed.replace(at, std::string(from).size(), to));
                break;
            }
            }
            const std::string utf8 = Utf8(spelling);
            if (std::find(group.spellings.begin(), group.spellings.end(), utf8) == group.spellings.end()) {
                group.spellings.push_back(utf8);
            }
        }
        return group;
    }

    // One name written composed and decomposed.
    Group Composed(const std::string& base) {
        const auto& [letter, parts] = Pick(Data().composed);
        const std::size_t at = 1 + Below(base.size() - 1);
        const std::u32string name = Utf32(base);
        std::u32string composed = name, decomposed = name;
        composed.insert(at, 1, letter);
        decomposed.insert(at, parts);
        return {Group::Kind::LookAlike, {Utf8(composed), Utf8(decomposed)}};
    }

    // A name of a script with capitals beyond Latin, in capitals, in small
    // letters and capitalised.
    Group Case() {
        auto script = Data().cased.begin();
        std::advance(script, static_cast<std::ptrdiff_t>(Below(Data().cased.size())));
        std::u32string upper, lower;
        for (std::size_t n = 3 + Below(4); n > 0; --n) {
            const auto& [capital, small] = Pick(script->second);
            upper += capital;
            lower += small;
        }
        Group group{Group::Kind::Case, {Utf8(upper.substr(0, 1) + lower.substr(1)), Utf8(upper), Utf8(lower)}};
        group.spellings.erase(std::unique(group.spellings.begin(), group.spellings.end()), group.spellings.end());
        return group;
    }

    std::mt19937_64 random_;
};

// "twee" -> 2; "13" -> 13.
std::size_t CountOf(const std::string& word) {
    static const std::map<std::string, std::size_t> words = {{"twee", 2},  {"drie", 3},  {"vier", 4},   {"vijf", 5},
                                                             {"zes", 6},   {"zeven", 7}, {"acht", 8},   {"negen", 9},
                                                             {"tien", 10}, {"elf", 11},  {"twaalf", 12}};
    const auto found = words.find(word);
    return found != words.end() ? found->second : std::stoul(word);
}

// The file of groups, each spelling on 1 to 3 name rows in random order,
// and each row's group and spelling by its line (from 1).
struct GeneratedFile {
    std::string text;
    std::vector<Group> groups;
    std::map<std::size_t, std::pair<std::size_t, std::size_t>> rows;  // line (from 1): group, spelling
};

GeneratedFile MakeFile(Generator& generator) {
    GeneratedFile file;
    std::set<std::string> looks;
    std::vector<std::pair<std::size_t, std::size_t>> entries;
    for (std::size_t tries = 0; file.groups.size() < 40 && tries < 400; ++tries) {
        Group group = generator.Make();
        // Groups apart from each other: no spelling looks like another group's.
        std::set<std::string> own;
        for (const std::string& s : group.spellings) {
            own.insert(LowerCase(SeenAs(s)));
            own.insert(LowerCase(SeenAsWritten(s)));
            own.insert(LowerCase(s));
        }
        if (std::any_of(own.begin(), own.end(), [&](const std::string& l) { return looks.count(l) != 0; })) continue;
        looks.insert(own.begin(), own.end());
        for (std::size_t s = 0; s < group.spellings.size(); ++s) {
            for (std::size_t n = 1 + generator.Below(3); n > 0; --n) entries.emplace_back(file.groups.size(), s);
        }
        file.groups.push_back(std::move(group));
    }
    std::shuffle(entries.begin(), entries.end(), generator.random());
    std::size_t line = 0;
    const auto add = [&](const std::string& text) {
        file.text += text + "\n";
        ++line;
    };
    for (std::size_t first = 0; first < entries.size(); first += 20) {
        add("Ranking");
        add("ronde " + std::to_string(entries.size() - first));
        for (std::size_t k = first; k < std::min(entries.size(), first + 20); ++k) {
            const auto [group, spelling] = entries[k];
            add(file.groups[group].spellings[spelling]);
            file.rows[line] = entries[k];
            add(std::to_string(generator.Below(500)));
        }
        add("");
        add("");
    }
    add("einde");
    return file;
}

// The code points a finding names after "er staat", "hier staat" or "hier".
std::vector<char32_t> NamedCodePoints(const std::string& text) {
    static const std::regex named("(?:er staat|hier staat|: hier) ((?:U\\+[0-9A-F]{4,6} ?)+)");
    std::smatch match;
    std::vector<char32_t> found;
    if (!std::regex_search(text, match, named)) return found;
    static const std::regex code("U\\+([0-9A-F]{4,6})");
    const std::string list = match[1];
    for (auto it = std::sregex_iterator(list.begin(), list.end(), code); it != std::sregex_iterator(); ++it) {
        found.push_back(static_cast<char32_t>(std::stoul((*it)[1], nullptr, 16)));
    }
    return found;
}

// The spellings of a group, as a failure shows them.
std::string Listed(const Group& group) {
    std::string listed;
    for (const std::string& s : group.spellings) listed += " \"" + TerminalText(s) + "\"";
    return listed;
}

void CheckOneFile(Generator& generator, const std::string& what_file) {
    const GeneratedFile made = MakeFile(generator);
    const std::string what = what_file;
    TempDir dir;
    const std::string path = dir.Write("ranking.txt", made.text).string();
    const auto start = std::chrono::steady_clock::now();
    const CheckRun run = Check({"--all", path});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 10.0) << what;
    ASSERT_TRUE(run.status == 0 || run.status == 1 || run.status == 2) << what << ": status " << run.status;
    ASSERT_EQ(run.err, "") << what;

    // Whether a spelling has a finding of its own, or is named in another's.
    std::map<std::pair<std::size_t, std::size_t>, bool> named;
    std::vector<std::string> texts;
    static const std::regex finding("^.*?:([0-9]+): (fout|waarschuwing): (.*)$");
    for (const std::string& line : run.out) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, finding)) << what << ": " << line;
        const std::size_t number = std::stoul(match[1]);
        const std::string text = match[3];
        texts.push_back(text);
        const auto row = made.rows.find(number);
        ASSERT_NE(row, made.rows.end()) << what << ": a finding on a line that is no name row: " << line;
        const auto [g, s] = row->second;
        const Group& group = made.groups[g];
        const std::string& spelling = group.spellings[s];
        EXPECT_NE(group.kind, Group::Kind::Typed) << what << ": names typed apart: " << line;
        if (text.find(" bevat een richtingsteken") != std::string::npos) {
            const std::u32string in_line = Utf32(spelling);
            EXPECT_NE(
                in_line.find_first_of(U"\u200E\u200F\u061C\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069"),
                std::u32string::npos)
                << what << ": no direction control in: " << line;
            continue;
        }
        named[{g, s}] = true;
        // The characters it names are in the line.
        const std::u32string in_line = Utf32(spelling);
        const std::vector<char32_t> codes = NamedCodePoints(text);
        EXPECT_FALSE(codes.empty()) << what << ": names no character: " << line;
        for (const char32_t c : codes) {
            EXPECT_NE(in_line.find(c), std::u32string::npos)
                << what << ": U+" << std::hex << static_cast<unsigned>(c) << " is not in its line: " << line;
        }
        if (codes.empty()) continue;
        const char32_t c = codes.front();
        const std::string script = Data().ScriptOf(c);
        if (text.find("een onzichtbaar teken") != std::string::npos) {
            EXPECT_TRUE(Data().invisible_set.count(c)) << what << ": not invisible: " << line;
        }
        if (text.find("een letter die op") != std::string::npos) {
            EXPECT_TRUE(Data().OfAScript(c)) << what << ": no letter: " << line;
        }
        if (text.find("een teken dat") != std::string::npos) {
            EXPECT_FALSE(Data().OfAScript(c)) << what << ": a letter: " << line;
        }
        if (text.find("op een Latijnse lijkt") != std::string::npos) {
            EXPECT_NE(script, "Latin") << what << ": a Latin letter called like a Latin one: " << line;
        }
        static const std::regex like("die op U\\+([0-9A-F]{4,6}) lijkt");
        std::smatch like_match;
        if (std::regex_search(text, like_match, like)) {
            const auto other = static_cast<char32_t>(std::stoul(like_match[1], nullptr, 16));
            const bool in_group =
                std::any_of(group.spellings.begin(), group.spellings.end(),
                            [&](const std::string& t) { return Utf32(t).find(other) != std::u32string::npos; });
            EXPECT_TRUE(in_group) << what << ": looks like a character of no spelling of its group: " << line;
            EXPECT_TRUE(Data().TakenForOneLetter(c, other))
                << what << ": two characters that confusables.txt does not take for each other: " << line;
        }
        // Players counted as the window counts them.
        static const std::regex count("telt (?:ze als (twee)|de ([a-z0-9]+) spellingen)");
        std::smatch count_match;
        if (std::regex_search(text, count_match, count)) {
            const std::string word = count_match[1].matched ? count_match[1].str() : count_match[2].str();
            EXPECT_EQ(CountOf(word), group.spellings.size()) << what << ": " << line << "; the group:" << Listed(group);
        }
    }
    // A spelling is named in another's finding by its first row or its name.
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> first_row;
    for (const auto& [line, entry] : made.rows) first_row.try_emplace(entry, line);
    for (std::size_t g = 0; g < made.groups.size(); ++g) {
        const Group& group = made.groups[g];
        const bool typed_apart = std::all_of(group.spellings.begin(), group.spellings.end(), [&](const std::string& t) {
            return TypedApart(t, group.spellings.front());
        });
        if (typed_apart) continue;
        const auto mentioned = [&](std::size_t s) {
            if (named.count({g, s})) return true;
            const std::string by_row = "(regel " + std::to_string(first_row[{g, s}]) + ")";
            const std::string by_name = "de naam " + TerminalText(group.spellings[s]) + ":";
            return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
                return t.find(by_row) != std::string::npos || t.find(by_name) != std::string::npos;
            });
        };
        for (std::size_t s = 0; s < group.spellings.size(); ++s) {
            bool ok = mentioned(s);
            for (std::size_t t = 0; t < group.spellings.size() && !ok; ++t) {
                ok = t != s && TypedApart(group.spellings[s], group.spellings[t]) && mentioned(t);
            }
            EXPECT_TRUE(ok) << what << ": the spelling \"" << TerminalText(group.spellings[s])
                            << "\" of a group that looks alike is named in no finding; the group:" << Listed(group);
        }
    }
}

TEST(LookAlikeGenerator, FindingsAreTrueAndNameEverySpelling) {
    ASSERT_FALSE(AsciiNames().empty());
    const std::uint64_t seed = testing::Generating().seed;
    const int count = testing::Generating().count > 0 ? testing::Generating().count : 30;
    Generator generator(seed);
    for (int n = 0; n < count; ++n) {
        CheckOneFile(generator, "seed " + std::to_string(seed) + ", file " + std::to_string(n));
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace puntwijzer

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (!puntwijzer::testing::TakeGeneratorOption(argv[i])) {
            std::cerr << "usage: " << argv[0] << " [gtest options] [--seed=N] [--count=FILES]\n";
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
