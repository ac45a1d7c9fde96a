// How the ranking file's bytes become the lines of the store: LF and CR LF
// end a line, any other CR is dropped, a Ctrl-Z ends the text, and the store
// holds the first kStoreLineCount lines.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace puntwijzer {

// The store holds the file's first lines, numbered from 0, each a view into
// its text. The one place that says how many.
inline constexpr std::size_t kStoreLineCount = 5001;
using LineArray = std::array<std::string_view, kStoreLineCount>;

// Byte 26 marks the end of the text.
inline constexpr char kCtrlZ = 26;

// What splitting the text found out about it, besides its lines.
struct SplitFacts {
    std::size_t line_count = 0;      // lines of the text the store holds
    bool text_beyond_store = false;  // the text goes on past the store's last line
    std::size_t lone_crs = 0;        // CRs dropped that were not part of a CR LF, in the stored lines
    // The stored line on which a Ctrl-Z ended the text while text followed it.
    std::optional<std::size_t> ctrl_z_line;
    bool beyond_ascii = false;  // the stored lines hold a byte of 0x80 or more
};

// One pass over the text, a chunk at a time as it is read, that finds all
// that splitting it into lines needs: where its lines end, which lines hold
// a CR of their own, where a Ctrl-Z ends the text, and whether any byte lies
// beyond ASCII. It looks no further than the store needs: up to a Ctrl-Z
// and the first text after it (line ends and NULs are no text), or up to
// the store's last line end and the byte after that.
class TextScan {
public:
    // Scans `chunk`, the bytes that follow those scanned before. Returns
    // whether more of the text is wanted.
    bool Scan(std::string_view chunk);
    bool WantsMore() const noexcept { return state_ != State::Done; }
    // Whether the text's end has been found and what is left to know is
    // whether anything follows: text after a Ctrl-Z, or any byte after the
    // store's last line. Such reading may stop at the file's bound.
    bool WantsOneByte() const noexcept { return state_ == State::AfterCtrlZ || state_ == State::StoreFull; }

private:
    friend SplitFacts SplitIntoLines(std::span<char> text, const TextScan& scan, LineArray& lines);

    enum class State { Scanning, AfterCtrlZ, StoreFull, Done };

    void LineEnd(std::size_t at);
    // Takes note of a byte the scan has to look at, standing at `at` in the text.
    void Look(char byte, std::size_t at);

    State state_ = State::Scanning;
    std::size_t scanned_ = 0;                  // bytes looked at
    std::vector<std::size_t> line_ends_;       // where the LFs stand, at most kStoreLineCount
    std::vector<std::size_t> lines_with_crs_;  // the lines holding a CR that is not part of a CR LF
    std::size_t lone_crs_ = 0;                 // such CRs in all
    std::size_t crs_in_line_ = 0;              // CRs in the line being scanned
    std::size_t after_last_cr_ = 0;            // where the byte after the last CR stands
    std::optional<std::size_t> ctrl_z_;        // where the Ctrl-Z stands
    bool text_after_ctrl_z_ = false;
    bool text_beyond_store_ = false;
    bool beyond_ascii_ = false;  // a byte of 0x80 or more, in the lines scanned
};

// Splits the scanned `text` into the first `line_count` entries of `lines`,
// which then point into `text`: line k holds line k of the text without its
// line end. The entries after them are left as they are.
//
// - A line ends at LF; a CR directly before the LF belongs to the line end.
//   Any other CR is dropped and does not end the line. CRs are removed from
//   `text` in place.
// - The last line needs no line end; a line end at the very end of the text
//   starts no further line, and an empty text has no lines.
// - The first Ctrl-Z ends the text: at the start of a line nothing more is
//   stored; inside a line, that line keeps the bytes before it and nothing
//   after it is read either. Where bytes followed it, its line is told in
//   the result, with the count of CRs dropped on their own.
// - Lines past the store's last are not stored: the store has no room for
//   them and no query looks there. Whether there were any is told in the result.
SplitFacts SplitIntoLines(std::span<char> text, const TextScan& scan, LineArray& lines);

}  // namespace puntwijzer
