#include "ranking/ranking.h"

#include <algorithm>
#include <utility>

#include "ranking/file_reader.h"
#include "ranking/shown_text.h"

namespace puntwijzer {

Ranking::Ranking() {
    scores_.fill(ScoreSentinel);
}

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
    const SplitLines split = SplitIntoLines(std::span(text_.data(), text_.size()), scan, lines_);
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

std::size_t Ranking::ScanEnd(std::string_view name) const noexcept {
    return name.empty() ? kStoreLineCount : line_count_;
}

std::size_t Ranking::Collect(std::string_view name, MatchRule rule, std::size_t first,
                             std::vector<std::size_t>* name_lines) {
    std::size_t n = 0;
    // Past the scan's end no line matches and none is the end line.
    const std::size_t scan_end = ScanEnd(name);
    for (std::size_t i = 0; i < scan_end; ++i) {
        const std::string_view trimmed = Trim(lines_[i]);
        if (TrimmedLineMatches(trimmed, name, rule)) {
            // A name on the store's last line is followed by an empty line,
            // as a name on the file's last line is.
            scores_[first + n] = ConvertScore(Trim(RankingLines()[i + 1]));
            if (name_lines != nullptr) name_lines->push_back(i);
            ++n;
        }
        if (trimmed == kEndWord) break;
    }
    return n;
}

std::int32_t Ranking::ConvertScore(std::string_view trimmed) const {
    const std::optional<std::int32_t> score = ParseScore(trimmed);
    if (!score) throw RankingError(InvalidScoreMessage(ShownText(trimmed, encoding_)));
    return *score;
}

void Ranking::CollectScores(std::string_view name) {
    const std::size_t n = Collect(name, MatchRule::Folded, 0);
    scores_[n] = ScoreSentinel;
}

std::int32_t Ranking::CountGames() const noexcept {
    std::int32_t games = 0;
    for (std::size_t i = 0; scores_[i] < ScoreSentinel; ++i) {
        if (scores_[i] != scores_[i + 1]) ++games;
    }
    return games;
}

std::int32_t Ranking::HighestScore() const noexcept {
    std::int32_t highest = -ScoreSentinel;
    for (std::size_t i = 0; scores_[i] < ScoreSentinel; ++i) {
        if (scores_[i] > highest) highest = scores_[i];
    }
    return highest;
}

std::int32_t Ranking::LowestScore() const noexcept {
    std::int32_t lowest = ScoreSentinel;
    for (std::size_t i = 0; scores_[i] < ScoreSentinel; ++i) {
        if (scores_[i] < lowest) lowest = scores_[i];
    }
    return lowest;
}

std::int32_t Ranking::CountGamesWon() const noexcept {
    std::int32_t won = 0;
    for (std::size_t i = 0; scores_[i] < ScoreSentinel; ++i) {
        if (scores_[i] > scores_[i + 1]) ++won;
    }
    return won;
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

std::vector<std::int32_t> Ranking::CollectHistory(std::string_view name, MatchRule rule,
                                                  std::vector<std::size_t>* name_lines) {
    if (name_lines != nullptr) name_lines->clear();
    const std::size_t m = Collect(name, rule, 1, name_lines);
    std::vector<std::int32_t> history;
    history.reserve(m);
    for (std::size_t j = m; j >= 1; --j) history.push_back(scores_[j]);
    // Found newest first; given oldest first.
    if (name_lines != nullptr) std::reverse(name_lines->begin(), name_lines->end());
    return history;
}

}  // namespace puntwijzer
