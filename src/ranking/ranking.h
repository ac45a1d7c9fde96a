// The ranking history in memory (the line store) and the facts about one
// player that the window shows: score series, statistics, position and
// history.
//
// Standard C++ only: no Qt, no user interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ranking/byte_buffer.h"
#include "ranking/history_point.h"
#include "ranking/line_splitter.h"
#include "ranking/ranking_error.h"
#include "ranking/score_series.h"
#include "ranking/text_rules.h"
#include "text/text_encoding.h"

namespace puntwijzer {

// The line store as its readers see it (RankingLines()): line k of the ranking file,
// without its line end, for k below kStoreLineCount. Every line past the file's
// last one is empty, and so is every line past the store's end, so that a
// reader may look at the line after any line.
class LineView {
public:
    explicit LineView(const LineArray& lines) noexcept : lines_(&lines) {}
    std::string_view operator[](std::size_t k) const noexcept {
        return k < lines_->size() ? (*lines_)[k] : std::string_view();
    }
    static constexpr std::size_t size() noexcept { return kStoreLineCount; }
    LineArray::const_iterator begin() const noexcept { return lines_->begin(); }
    LineArray::const_iterator end() const noexcept { return lines_->end(); }

private:
    const LineArray* lines_;
};

class Ranking {
public:
    Ranking() = default;
    // The lines point into the store's own text, so a copy would have to
    // rebuild them; nothing needs one.
    Ranking(const Ranking&) = delete;
    Ranking& operator=(const Ranking&) = delete;

    // Reads the ranking file (by default "ranking.txt" in the current
    // folder) into RankingLines, replacing what was there, by the rules of
    // LoadRankingBytes.
    //
    // Throws RankingError with the system's message on a failed open, read
    // or close, and on a file too large or too slow to read (see
    // ReadRankingFile); the store then holds what was read before the
    // failure (and nothing after a failed open).
    void LoadRanking(const std::filesystem::path& file = "ranking.txt");

    // Fills the store from the file's bytes, replacing what was there. LF
    // and CR LF end a line; any other CR is dropped. The last line needs no
    // line end. A Ctrl-Z (byte 26) ends the text: at the start of a line
    // nothing more is stored; inside a line, that line keeps the bytes
    // before it and reading stops there too. Lines past the store's last are
    // not stored: the store has no room for them and no query looks there.
    // The file's encoding is told from the lines stored.
    void LoadRankingBytes(std::string_view bytes);

    // UTF-8 when every stored line is valid UTF-8, otherwise Windows-1252.
    TextEncoding Encoding() const noexcept { return encoding_; }

    // The store: each line is a view into the text the store owns.
    LineView RankingLines() const noexcept { return LineView(lines_); }

    // How many lines of the file the store holds (at most kStoreLineCount), and
    // whether the file goes on past them; lines past that are never read.
    std::size_t LineCount() const noexcept { return line_count_; }
    bool TextBeyondStore() const noexcept { return text_beyond_store_; }

    // The first end line "einde" (IsEndLine) of the file, where the scans
    // for a player stop; none when the file has none, and the scans then
    // read to the store's end.
    std::optional<std::size_t> EndLine() const noexcept;
    // How many CRs the stored lines had that were not part of a CR LF.
    std::size_t LoneCrCount() const noexcept { return lone_crs_; }
    // The stored line on which a Ctrl-Z ended the text while more followed.
    std::optional<std::size_t> CtrlZLine() const noexcept { return ctrl_z_line_; }

    // The scores after every line matching `name` (lowercase, folded rule)
    // from line 0 up to the end line "einde", newest first, with their
    // statistics. The end of the store ends the scan as an end line would.
    // Throws RankingError when a score text is no integer, quoting it as
    // shown text (ShownText).
    ScoreSeries CollectScores(std::string_view name) const;

    // Position (from 1) of `name` in the current ranking, or 0 when its
    // first even name line stands behind a separator (the shadow ranking).
    // A name found on no even line of the store also gives 0.
    std::int32_t FindPosition(std::string_view name) const noexcept;

    // The scores after every line matching `name` under `rule`, oldest
    // first, each with the line it follows; their tips are left empty.
    std::vector<HistoryPoint> CollectHistory(std::string_view name, MatchRule rule) const;

    // What a player's report needs of the lines, as CollectScores(key) and
    // CollectHistory(name, rule) give it, with the same error. Where every
    // line that matches `name` under `rule` also matches `key` (the key is
    // the name lowercased), both come from one walk over the lines.
    struct PlayerLines {
        ScoreSeries scores;
        std::vector<HistoryPoint> history;
    };
    PlayerLines CollectPlayer(std::string_view key, std::string_view name, MatchRule rule) const;

private:
    // Takes `text` as the store's text, and splits it into lines by `scan`.
    void Load(ByteBuffer text, const TextScan& scan);

    // The last line a scan for `name` needs to look at, plus one: past the
    // file's last line every line is empty, and only the empty name can
    // match an empty line.
    std::size_t ScanEnd(std::string_view name) const noexcept;

    // Walks lines from 0 to the end line (or the store's end) and hands the
    // score after each match and the match's line to `take`, newest first.
    template <class Take>
    void Collect(std::string_view name, MatchRule rule, Take take) const;

    // The score on an already trimmed score line; throws RankingError when
    // it is no integer.
    std::int32_t ConvertScore(std::string_view trimmed) const;
    // (Apart from it, so that the reading of a score stays small.)
    [[noreturn, gnu::cold]] void ThrowInvalidScore(std::string_view trimmed) const;

    ByteBuffer text_;  // the file's bytes, CRs removed line by line
    LineArray lines_{};
    std::size_t line_count_ = 0;  // lines_ past this are empty
    bool text_beyond_store_ = false;
    std::size_t lone_crs_ = 0;
    std::optional<std::size_t> ctrl_z_line_;
    TextEncoding encoding_ = TextEncoding::Utf8;
};

}  // namespace puntwijzer
