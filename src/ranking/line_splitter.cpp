#include "ranking/line_splitter.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace puntwijzer {

namespace {

static_assert(std::endian::native == std::endian::little, "the scan reads eight bytes as one little-endian word");

// The bytes of `word` that the scan looks at, each marked by its high bit:
// those below 27 (LF, CR and Ctrl-Z among them), and, where `high_bytes`
// is all ones, those of 0x80 and above. Plain text is passed over a block
// of 32 bytes at a time, and in a block that holds a line end only the
// bytes that matter are looked at.
std::uint64_t BytesToLookAt(std::uint64_t word, std::uint64_t high_bytes) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Fu;
    // A byte's low seven bits plus 101 reach 128 exactly when they are 27 or more.
    const std::uint64_t at_least_27 = (word & kLowBits) + 0x6565656565656565u;
    return (~at_least_27 | (word & high_bytes)) & kHighBits;
}

// Removes the CRs of one line in place; returns its new length.
std::size_t RemoveCrs(char* line, std::size_t size) {
    char* out = static_cast<char*>(std::memchr(line, '\r', size));
    if (out == nullptr) return size;
    for (const char* in = out; in != line + size; ++in) {
        if (*in != '\r') *out++ = *in;
    }
    return static_cast<std::size_t>(out - line);
}

}  // namespace

void TextScan::LineEnd(std::size_t at) {
    // A CR right before the LF is part of the line end.
    const std::size_t lone = crs_in_line_ - (crs_in_line_ > 0 && after_last_cr_ == at ? 1 : 0);
    if (lone > 0) {
        lines_with_crs_.push_back(line_ends_.size());
        lone_crs_ += lone;
    }
    crs_in_line_ = 0;
    line_ends_.push_back(at);
    if (line_ends_.size() == kStoreLineCount) state_ = State::StoreFull;
}

void TextScan::Look(char byte, std::size_t at) {
    if (byte == '\n') {
        LineEnd(at);
    } else if (byte == '\r') {
        ++crs_in_line_;
        after_last_cr_ = at + 1;
    } else if (byte == kCtrlZ) {
        ctrl_z_ = at;
        state_ = State::AfterCtrlZ;
    } else if (static_cast<unsigned char>(byte) >= 0x80) {
        beyond_ascii_ = true;
    }
}

bool TextScan::Scan(std::string_view chunk) {
    const char* const bytes = chunk.data();
    const std::size_t size = chunk.size();
    std::size_t i = 0;  // the first byte not yet looked at
    // Looks at the bytes marked in `look`, of the eight from `first`;
    // false once the scan has stopped, with `i` after the byte that stopped it.
    auto look_at = [&](std::uint64_t look, std::size_t first) {
        for (; look != 0; look &= look - 1) {
            const std::size_t at = first + static_cast<std::size_t>(std::countr_zero(look)) / 8;
            Look(bytes[at], scanned_ + at);
            if (state_ != State::Scanning) {
                i = at + 1;
                return false;
            }
        }
        return true;
    };
    while (i < size && state_ == State::Scanning) {
        // Once a byte beyond ASCII has been seen, the others need no look.
        const std::uint64_t high_bytes = beyond_ascii_ ? 0 : ~std::uint64_t{0};
        // Blocks of plain text are passed over.
        std::uint64_t looks[4];
        bool block = false;
        for (; size - i >= 32; i += 32) {
            std::uint64_t words[4];
            std::memcpy(words, bytes + i, sizeof words);
            for (std::size_t k = 0; k < 4; ++k) looks[k] = BytesToLookAt(words[k], high_bytes);
            if ((looks[0] | looks[1] | looks[2] | looks[3]) != 0) {
                block = true;
                break;
            }
        }
        const std::size_t first = i;
        if (block) {
            i += 32;
            for (std::size_t k = 0; k < 4; ++k) {
                if (!look_at(looks[k], first + 8 * k)) break;
            }
        } else if (i < size) {
            // Eight bytes, or the chunk's last few padded with blanks.
            const std::size_t count = std::min<std::size_t>(8, size - i);
            std::uint64_t word = 0x2020202020202020u;
            std::memcpy(&word, bytes + i, count);
            i += count;
            look_at(BytesToLookAt(word, high_bytes), first);
        }
    }
    // After a Ctrl-Z, or after the store's last line end, the next byte
    // tells whether the text goes on.
    if (i < size && state_ == State::StoreFull) {
        if (bytes[i] == kCtrlZ) ctrl_z_ = scanned_ + i;
        else text_beyond_store_ = true;
        state_ = State::Done;
    } else if (i < size && state_ == State::AfterCtrlZ) {
        // Only text counts as following the Ctrl-Z: line ends, NULs and
        // more Ctrl-Zs, which editors and old copy programs leave at the
        // end of a file, hide nothing.
        if (chunk.find_first_not_of(std::string_view("\r\n\0\x1a", 4), i) != std::string_view::npos) {
            text_after_ctrl_z_ = true;
            state_ = State::Done;
        }
    }
    scanned_ += size;
    return WantsMore();
}

SplitFacts SplitIntoLines(std::span<char> text, const TextScan& scan, LineArray& lines) {
    char* const data = text.data();
    // The text ends at the Ctrl-Z, or where the scan stopped.
    const std::size_t end = std::min(scan.ctrl_z_.value_or(text.size()), std::min(scan.scanned_, text.size()));
    auto crs = scan.lines_with_crs_.begin();
    std::size_t k = 0;
    std::size_t begin = 0;
    // A line that holds CRs of its own loses them all; a CR LF loses its CR.
    auto store = [&](std::size_t line_end, bool lone_crs) {
        std::size_t length = line_end - begin;
        if (lone_crs) {
            length = RemoveCrs(data + begin, length);
        } else if (length > 0 && data[begin + length - 1] == '\r') {
            --length;
        }
        lines[k++] = std::string_view(data + begin, length);
    };
    for (const std::size_t lf : scan.line_ends_) {
        if (lf >= end) break;
        const bool lone_crs = crs != scan.lines_with_crs_.end() && *crs == k;
        if (lone_crs) ++crs;
        store(lf, lone_crs);
        begin = lf + 1;
    }
    // The last line, without a line end: every CR in it stands alone.
    if (k < kStoreLineCount && begin < end) store(end, scan.crs_in_line_ > 0);

    SplitFacts split;
    split.line_count = k;
    split.text_beyond_store = scan.text_beyond_store_;
    split.lone_crs = scan.lone_crs_ + scan.crs_in_line_;
    split.beyond_ascii = scan.beyond_ascii_;
    if (scan.ctrl_z_ && scan.text_after_ctrl_z_ && scan.line_ends_.size() < kStoreLineCount) {
        split.ctrl_z_line = scan.line_ends_.size();
    }
    return split;
}

}  // namespace puntwijzer
