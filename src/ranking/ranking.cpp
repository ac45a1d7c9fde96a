#include "ranking/ranking.h"

#include <algorithm>
#include <utility>

#include "ranking/file_reader.h"
#include "text/set_apart.h"
#include "text/shown_text.h"

namespace puntwijzer {

void Ranking::LoadRanking(const std::filesystem::path& file) {
    FileBytes read = ReadRankingFile(file);
    Load(std::move(read.bytes), read.scan);
    if (read.error != 0) throw RankingError(LoadErrorMessage(read.error));
}

void Ranking::LoadRankingBytes(std::string_view bytes) {
    TextScan scan;
    scan.Scan(bytes);
    Load(ByteBuffer(bytes), scan);
}

void Ranking::Load(ByteBuffer text, const TextScan& scan) {
    // The lines point into text_, so they are split only once it holds the bytes.
    text_ = std::move(text);
    const SplitFacts split = SplitIntoLines(std::span(text_.data(), text_.size()), scan, lines_);
    // Lines past the text's last line are empty: those of an earlier text go.
    if (line_count_ > split.line_count) {
        std::fill(lines_.begin() + static_cast<std::ptrdiff_t>(split.line_count),
                  lines_.begin() + static_cast<std::ptrdiff_t>(line_count_), std::string_view());
    }
    line_count_ = split.line_count;
    text_beyond_store_ = split.text_beyond_store;
    lone_crs_ = split.lone_crs;
    ctrl_z_line_ = split.ctrl_z_line;
    // Lines of ASCII alone are UTF-8 as they stand.
    encoding_ = split.beyond_ascii ? DetectEncoding(std::span(lines_.data(), line_count_)) : TextEncoding::Utf8;
}

std::optional<std::size_t> Ranking::EndLine() const noexcept {
    for (std::size_t k = 0; k < line_count_; ++k) {
        if (IsEndLine(lines_[k])) return k;
    }
    return std::nullopt;
}

std::size_t Ranking::ScanEnd(std::string_view name) const noexcept {
    return name.empty() ? kStoreLineCount : line_count_;
}

inline std::int32_t Ranking::ConvertScore(std::string_view trimmed) const {
    const std::optional<std::int32_t> score = ParseScore(trimmed);
    if (!score) [[unlikely]]
        ThrowInvalidScore(trimmed);
    return *score;
}

template <class Take>
void Ranking::Collect(std::string_view name, MatchRule rule, Take take) const {
    // Past the scan's end no line matches and none is the end line.
    const std::size_t scan_end = ScanEnd(name);
    // Trimming only shortens a line: one shorter than both the name and the
    // end word is neither, and its bytes need no look.
    const std::size_t shortest = std::min(name.size(), kEndWord.size());
    for (std::size_t i = 0; i < scan_end; ++i) {
        if (lines_[i].size() < shortest) continue;
        const std::string_view trimmed = Trim(lines_[i]);
        if (TrimmedLineMatches(trimmed, name, rule)) {
            // A name on the store's last line is followed by an empty line,
            // as a name on the file's last line is.
            take(ConvertScore(Trim(RankingLines()[i + 1])), i);
        }
        if (trimmed == kEndWord) break;
    }
}

void Ranking::ThrowInvalidScore(std::string_view trimmed) const {
    // The quote set apart: the message's own words keep their order and
    // direction whatever the line holds.
    throw RankingError(InvalidScoreMessage(ShownBeside(trimmed, encoding_)));
}

ScoreSeries Ranking::CollectScores(std::string_view name) const {
    std::vector<std::int32_t> found;
    Collect(name, MatchRule::Folded, [&found](std::int32_t score, std::size_t) { found.push_back(score); });
    return ScoreSeries(std::move(found));
}

std::int32_t Ranking::FindPosition(std::string_view name) const noexcept {
    std::int32_t position = 0;
    std::int32_t separators = 1;
    const std::size_t scan_end = ScanEnd(name);
    for (std::size_t k = 2; k < scan_end; k += 2) {
        const std::string_view trimmed = Trim(lines_[k]);
        ++position;
        if (IsSeparatorLine(trimmed)) ++separators;
        if (TrimmedLineMatches(trimmed, name, MatchRule::Folded)) {
            return separators == 1 ? position : 0;
        }
    }
    // Not on any even line of the store: no place in the current ranking.
    // (Lines past the file's last line are empty separators, so a match
    // there would give 0 too.)
    return 0;
}

Ranking::PlayerLines Ranking::CollectPlayer(std::string_view key, std::string_view name, MatchRule rule) const {
    if (LowerCase(name) != key) return {CollectScores(key), CollectHistory(name, rule)};
    // The name's lines are among the key's: one walk finds both, newest
    // first, as scores and lines alone; each result is then made once.
    std::vector<std::pair<std::int32_t, std::size_t>> found;
    Collect(key, MatchRule::Folded,
            [&found](std::int32_t score, std::size_t line) { found.emplace_back(score, line); });
    std::vector<std::int32_t> scores;
    scores.reserve(found.size());
    for (const auto& point : found) scores.push_back(point.first);
    // The key's lines are all the name's when the two are one.
    const bool all_named = rule == MatchRule::Folded && name == key;
    std::vector<HistoryPoint> history;
    history.reserve(found.size());
    for (auto point = found.rbegin(); point != found.rend(); ++point) {
        if (all_named || TrimmedLineMatches(Trim(lines_[point->second]), name, rule)) {
            history.push_back({point->first, point->second, std::string()});
        }
    }
    return {ScoreSeries(std::move(scores)), std::move(history)};
}

std::vector<HistoryPoint> Ranking::CollectHistory(std::string_view name, MatchRule rule) const {
    // Found newest first, as scores and lines alone; given oldest first, each
    // point made once, in its place.
    std::vector<std::pair<std::int32_t, std::size_t>> found;
    Collect(name, rule, [&found](std::int32_t score, std::size_t line) { found.emplace_back(score, line); });
    std::vector<HistoryPoint> history;
    history.reserve(found.size());
    for (auto point = found.rbegin(); point != found.rend(); ++point) {
        history.push_back({point->first, point->second, std::string()});
    }
    return history;
}

}  // namespace puntwijzer
