// Takes arbitrary bytes as the ranking file, checks the store against the
// reading rules, runs the file checker, and runs the lookups of the window
// on them: the six players, the empty name, the end word, and names taken
// from the input itself (so that names which also stand as scores are
// tried). A lookup for a name that stands nowhere in the input only finds
// nothing, which one absent name already tries, so such lookups are skipped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "check/ranking_check.h"
#include "ranking/player_report.h"
#include "ranking/ranking.h"
#include "text/shown_text.h"
#include "text/text_encoding.h"

namespace {

using puntwijzer::PlayerReport;
using puntwijzer::Ranking;
using puntwijzer::kStoreLineCount;
using puntwijzer::RankingError;

void CheckReport(const PlayerReport& report) {
    if (report.history.size() > kStoreLineCount) std::abort();
    for (const puntwijzer::HistoryPoint& point : report.history) {
        if (point.tip.empty()) std::abort();
    }
}

void LookUpFixed(const Ranking& ranking, const puntwijzer::FixedPlayer& player) {
    try {
        CheckReport(puntwijzer::FixedPlayerReport(ranking, player));
    } catch (const RankingError&) {
        // A score that is no integer ends the lookup, as it ends a click.
    }
}

void LookUpTyped(const Ranking& ranking, std::string_view typed) {
    try {
        CheckReport(puntwijzer::TypedNameReport(ranking, typed));
    } catch (const RankingError&) {
    }
}

// Whether the store's lines match the input read by the rules one byte at a
// time: LF ends a line, CRs are dropped, a Ctrl-Z ends the text, at most
// 5001 lines, and the lines after the last one are empty. So too what the
// store tells of the text: the CRs dropped that stood before no LF, the
// line of a Ctrl-Z with text after it, and the encoding of the lines.
bool StoreFollowsTheRules(const Ranking& ranking, const std::uint8_t* data, std::size_t size) {
    std::size_t i = 0;
    std::size_t k = 0;
    std::size_t lone_crs = 0;
    std::string line;
    while (i < size && data[i] != 26 && k < kStoreLineCount) {
        line.clear();
        for (; i < size && data[i] != '\n' && data[i] != 26; ++i) {
            if (data[i] != '\r') line.push_back(static_cast<char>(data[i]));
            else if (i + 1 == size || data[i + 1] != '\n') ++lone_crs;
        }
        if (ranking.RankingLines()[k++] != line) return false;
        if (i < size && data[i] == '\n') ++i;
    }
    const bool beyond = k == kStoreLineCount && i < size && data[i] != 26;
    if (ranking.LineCount() != k || ranking.TextBeyondStore() != beyond) return false;
    if (ranking.LoneCrCount() != lone_crs) return false;
    // A Ctrl-Z that stops the text inside a line or at a line's start, with
    // text (more than line ends, NULs and Ctrl-Zs) after it.
    std::optional<std::size_t> ctrl_z_line;
    if (i < size && data[i] == 26 && (k < kStoreLineCount || (i > 0 && data[i - 1] != '\n'))) {
        const std::string_view rest(reinterpret_cast<const char*>(data) + i, size - i);
        if (rest.find_first_not_of(std::string_view("\r\n\0\x1a", 4)) != std::string_view::npos) {
            ctrl_z_line = i > 0 && data[i - 1] != '\n' ? k - 1 : k;
        }
    }
    if (ranking.CtrlZLine() != ctrl_z_line) return false;
    if (ranking.Encoding() != puntwijzer::DetectEncoding(std::span(&*ranking.RankingLines().begin(), k))) return false;
    for (; k < kStoreLineCount; ++k) {
        if (!ranking.RankingLines()[k].empty()) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Ranking ranking;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ranking.LoadRankingBytes(std::string(input));
    if (!StoreFollowsTheRules(ranking, data, size)) std::abort();

    // The file checker reads the same store; its findings stand in line order.
    const auto findings = puntwijzer::CheckRanking(ranking);
    for (std::size_t f = 1; f < findings.size(); ++f) {
        if (findings[f].line < findings[f - 1].line) std::abort();
    }

    // What the window shows of the file's lines: UTF-8, and never longer
    // than a shown line (a Windows-1252 byte takes up to three bytes, and
    // an ellipsis and the marks that set text apart come on top).
    const auto check_shown = [](const std::string& text) {
        if (text.size() > 3 * puntwijzer::kShownBytes + 32 || !puntwijzer::IsValidUtf8(text)) std::abort();
    };
    check_shown(puntwijzer::PanelCaption(ranking));
    for (const std::string& line : puntwijzer::RankingListing(ranking)) check_shown(line);

    const std::string folded_input = puntwijzer::LowerCase(input);
    for (const auto& player : puntwijzer::kFixedPlayers) {
        if (folded_input.find(player.key) != std::string::npos) LookUpFixed(ranking, player);
    }
    // Typed names: nobody's, the empty name, the end word, and a few lines
    // of the file, each once.
    std::set<std::string> typed{"nobody-at-all", "", "EINDE"};
    const auto& lines = ranking.RankingLines();
    for (const std::size_t k :
         {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, size % kStoreLineCount}) {
        // Typed as the window shows the line: in UTF-8.
        typed.insert(puntwijzer::DecodeToUtf8(puntwijzer::Trim(lines[k]), ranking.Encoding()));
    }
    for (const std::string& name : typed) LookUpTyped(ranking, name);
    return 0;
}
