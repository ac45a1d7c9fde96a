#include "check/ranking_check.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "check/checked_file.h"
#include "check/file_checks.h"

namespace puntwijzer {

namespace {

// How much of the first line with text tells what kind of file it is.
constexpr std::size_t kPrefixBytes = 4096;

// The start of the first of lines 0 to 2 that is not empty, or an empty
// text when all three are.
std::string_view FirstTextPrefix(const Ranking& ranking) {
    for (std::size_t k = 0; k < 3; ++k) {
        if (!ranking.RankingLines()[k].empty()) return ranking.RankingLines()[k].substr(0, kPrefixBytes);
    }
    return {};
}

// Whether the first line with text holds nothing but NUL bytes: no text at
// all, such as a file of zeros.
bool HoldsOnlyNuls(const Ranking& ranking) {
    const std::string_view prefix = FirstTextPrefix(ranking);
    return !prefix.empty() && prefix.find_first_not_of('\0') == std::string_view::npos;
}

// Whether the first line with text is UTF-16: it starts with a byte order
// mark, or every other byte of it is NUL (ASCII letters in UTF-16).
bool LooksLikeUtf16(const Ranking& ranking) {
    const std::string_view first = ranking.RankingLines()[0];
    if (first.starts_with("\xff\xfe") || first.starts_with("\xfe\xff")) return true;
    const std::string_view line = FirstTextPrefix(ranking);
    if (line.size() < 4) return false;
    for (std::size_t parity = 0; parity < 2; ++parity) {
        bool nuls = true;
        for (std::size_t i = parity; i + 1 < line.size() && nuls; i += 2) nuls = line[i] == '\0';
        if (nuls) return true;
    }
    return false;
}

// A file that is no ranking file of lines at all gets one finding that says
// so; every other finding would follow from it.
std::optional<Finding> CheckWholeFile(const Ranking& ranking) {
    const auto error = [](std::string text) { return Finding{1, Finding::Severity::Error, std::move(text)}; };
    if (HoldsOnlyNuls(ranking)) {
        return error("het bestand bevat geen tekst, alleen NUL-bytes: Puntwijzer vindt er geen ranking in");
    }
    if (LooksLikeUtf16(ranking)) {
        return error(
            "het bestand is opgeslagen als UTF-16: Puntwijzer leest het niet; sla het op als UTF-8 of "
            "Windows-1252");
    }
    if (ranking.LoneCrCount() > ranking.LineCount()) {
        return error(
            "de regels eindigen op CR alleen (zoals in oude Mac-bestanden): Puntwijzer leest het hele "
            "bestand als een regel; sla het op met LF- of CR LF-regeleinden");
    }
    return std::nullopt;
}

// Every check of a file of lines. Their findings are given in line order,
// and on one line in the order of this table.
constexpr auto kChecks = std::to_array<FileCheck>({
    CheckEncoding,
    CheckCtrlZ,
    CheckEndLine,
    CheckListing,
    CheckShifts,
    CheckNameCharacters,
    CheckPlayerLines,
});

}  // namespace

std::vector<Finding> CheckRanking(const Ranking& ranking) {
    if (std::optional<Finding> whole_file = CheckWholeFile(ranking)) return {std::move(*whole_file)};
    const CheckedFile file(ranking);
    std::vector<Finding> findings;
    for (const FileCheck check : kChecks) {
        std::vector<Finding> found = check(file);
        findings.insert(findings.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return findings;
}

}  // namespace puntwijzer
