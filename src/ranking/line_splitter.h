// How the ranking file's bytes become the lines of the store: LF and CR LF
// end a line, any other CR is dropped, a Ctrl-Z ends the text, and the store
// holds lines 0 to 5000.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace puntwijzer {

// The store holds lines 0..5000 of the file.
inline constexpr std::size_t kStoreLineCount = 5001;
using StoreLines = std::array<std::string_view, kStoreLineCount>;

// Byte 26 marks the end of the text.
inline constexpr char kCtrlZ = 26;

struct SplitLines {
    std::size_t line_count = 0;      // lines of the text the store holds
    bool text_beyond_store = false;  // the text goes on past line 5000
    std::size_t lone_crs = 0;        // CRs dropped that were not part of a CR LF, in the stored lines
    // The stored line on which a Ctrl-Z ended the text while bytes followed it.
    std::optional<std::size_t> ctrl_z_line;
};

// Splits `text` into the first `line_count` entries of `lines`, which then
// point into `text`: line k holds line k of the text without its line end.
// The entries after them are left as they are.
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
// - Lines past line 5000 are not stored: the store has no room for them and
//   no query looks there. Whether there were any is told in the result.
SplitLines SplitIntoLines(std::string& text, StoreLines& lines);

}  // namespace puntwijzer
