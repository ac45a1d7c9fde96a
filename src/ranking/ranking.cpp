#include "ranking.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

namespace puntwijzer {

namespace {

constexpr std::string_view kEndLine = "einde";
constexpr std::string_view kSeparatorWord = "Ranking";
constexpr char kCtrlZ = 26;

constexpr char LowerByte(char c) noexcept {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// `trimmed` is a line already trimmed; `name` is compared byte for byte.
bool TrimmedMatches(std::string_view trimmed, std::string_view name, MatchRule rule) noexcept {
    if (trimmed.size() != name.size()) return false;
    if (rule == MatchRule::Exact) return trimmed == name;
    for (std::size_t j = 0; j < name.size(); ++j) {
        if (LowerByte(trimmed[j]) != name[j]) return false;
    }
    return true;
}

[[noreturn]] void ThrowLoadError(int error_number) {
    throw RankingError(LoadErrorMessage(error_number));
}

struct FileCloser {
    void operator()(std::FILE* f) const noexcept { std::fclose(f); }
};

}  // namespace

std::string_view Trim(std::string_view text) noexcept {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerByte(c);
    return out;
}

bool IsEndLine(std::string_view line) noexcept { return Trim(line) == kEndLine; }

bool IsSeparatorLine(std::string_view line) noexcept {
    const std::string_view trimmed = Trim(line);
    return trimmed.empty() || trimmed == kSeparatorWord;
}

std::int32_t ConvertScore(std::string_view text) {
    auto invalid = [&]() -> RankingError {
        std::string message;
        message.reserve(text.size() + 32);
        message.append("'").append(text).append("' is not a valid integer value");
        return RankingError(message);
    };

    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        i += 1;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == text.size()) throw invalid();

    // Leading zeros keep the value at 0, so any number of them is fine.
    std::uint64_t value = 0;
    if (hex) {
        for (; i < text.size(); ++i) {
            const char c = text[i];
            unsigned digit;
            if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
            else throw invalid();
            value = value * 16 + digit;
            if (value > std::numeric_limits<std::uint32_t>::max()) throw invalid();
        }
        // A 32-bit pattern, two's complement; "-" negates it modulo 2^32.
        std::uint32_t bits = static_cast<std::uint32_t>(value);
        if (negative) bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }

    constexpr std::uint64_t kMagnitudeOfMin = 2147483648u;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') throw invalid();
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > kMagnitudeOfMin) throw invalid();
    }
    if (negative) return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value));
    if (value == kMagnitudeOfMin) throw invalid();
    return static_cast<std::int32_t>(value);
}

std::string LoadErrorMessage(int error_number) {
    switch (error_number) {
    case ENOENT:
        return "File not found";
    case ENOTDIR:
        return "Invalid filename";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    case EACCES:
    case EPERM:
    case EISDIR:  // a folder named like the file cannot be read as one
        return "File access denied";
    default:
        return "I/O error " + std::to_string(error_number);
    }
}

Ranking::Ranking() {
    scores_.fill(ScoreSentinel);
}

namespace {

// The file's text as it is read: its bytes up to the first Ctrl-Z, and
// where its lines end. Lines are found as the bytes arrive, so reading can
// stop as soon as the store is full.
class TextReader {
public:
    // `expected_size` only sizes the first buffer; the file may differ.
    explicit TextReader(std::size_t expected_size)
        : capacity_(std::clamp<std::size_t>(expected_size + 1, 4096, kMaxFirstBuffer)),
          bytes_(std::make_unique_for_overwrite<char[]>(capacity_)),
          ends_(std::make_unique_for_overwrite<std::size_t[]>(kEndsCapacity)) {}

    // Room for the next read, growing the buffer when it is full.
    std::pair<char*, std::size_t> Room() {
        if (size_ == capacity_) {
            auto bigger = std::make_unique_for_overwrite<char[]>(capacity_ * 2);
            std::memcpy(bigger.get(), bytes_.get(), size_);
            bytes_ = std::move(bigger);
            capacity_ *= 2;
        }
        return {bytes_.get() + size_, std::min(capacity_ - size_, kMaxRead)};
    }

    // Takes `n` bytes just read into Room(). False once the text has ended:
    // at a Ctrl-Z, or when the store's last line is complete.
    bool Take(std::size_t n) {
        char* const begin = bytes_.get() + size_;
        bool more = true;
        if (const void* z = std::memchr(begin, kCtrlZ, n)) {
            n = static_cast<std::size_t>(static_cast<const char*>(z) - begin);
            more = false;
            ctrl_z_ = true;
        }
        const std::size_t from = size_;
        size_ += n;
        FindLineEnds(from, size_);
        return more && lines_ < Ranking::kLineCount;
    }

    // Ends the text: the last line needs no line end, but it needs a byte.
    void Finish() {
        if (lines_ < Ranking::kLineCount && LineBegin(lines_) < size_) ends_[lines_++] = size_;
    }

    // Drops every CR from the lines, points `lines` at them and hands over
    // the text. A CR before the LF belongs to the line end; any other CR is
    // dropped as well.
    std::unique_ptr<char[]> TakeLines(Ranking::Lines& lines) {
        char* const text = bytes_.get();
        std::size_t line_end_crs = 0;
        std::size_t begin = 0;
        for (std::size_t k = 0; k < lines_; ++k) {
            const std::size_t end = ends_[k];
            // The byte before an empty line's end is the LF before it, or
            // nothing at all for line 0.
            const std::size_t cr = (end > begin && text[end - 1] == '\r') ? 1 : 0;
            line_end_crs += cr;
            lines[k] = std::string_view(text + begin, end - begin - cr);
            begin = end + 1;
        }
        // Other CRs are rare: look for them line by line only when the text has some.
        if (CountCr(text, size_) != line_end_crs) {
            for (std::size_t k = 0; k < lines_; ++k) {
                char* const line = text + LineBegin(k);
                lines[k] = std::string_view(line, RemoveCr(line, lines[k].size()));
            }
        }
        return std::move(bytes_);
    }

    std::size_t LineCount() const { return lines_; }

    // Whether the text goes on past the store's last line: known from the
    // bytes read so far, or unknown (nullopt) when they end right there.
    std::optional<bool> TextBeyondStore() const {
        if (lines_ < Ranking::kLineCount) return false;
        if (ends_[Ranking::kLineCount - 1] + 1 < size_) return true;
        if (ctrl_z_ || ends_[Ranking::kLineCount - 1] == size_) return false;
        return std::nullopt;
    }

private:
    static constexpr std::size_t kMaxRead = std::size_t{1} << 20;
    static constexpr std::size_t kMaxFirstBuffer = std::size_t{64} << 20;
    // A word of 8 bytes may add up to 8 line ends past the last counted one.
    static constexpr std::size_t kEndsCapacity = Ranking::kLineCount + 8;

    std::size_t LineBegin(std::size_t k) const { return k == 0 ? 0 : ends_[k - 1] + 1; }

    // Appends the positions of the LFs in bytes [from, to) to the line ends,
    // up to the store's last line. Ranking files have many short lines, so
    // this looks at 8 bytes at a time and takes their LFs without branching
    // on each one.
    void FindLineEnds(std::size_t from, std::size_t to) {
        // Locals, not members: the stores into ends_ could otherwise alias them.
        const char* const text = bytes_.get();
        std::size_t* const ends = ends_.get();
        std::size_t lines = lines_;
        std::size_t i = from;
        if constexpr (std::endian::native == std::endian::little) {
            constexpr std::uint64_t kOnes = 0x0101010101010101u;
            constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fu;
            for (; i + 8 <= to && lines < Ranking::kLineCount; i += 8) {
                std::uint64_t word;
                std::memcpy(&word, text + i, 8);
                const std::uint64_t x = word ^ (kOnes * '\n');
                // The top bit of each byte of `mask` is set where that byte is a LF.
                std::uint64_t mask = ~(((x & kLow7) + kLow7) | x | kLow7);
                // The top bits moved to the bottom of each byte, summed into the top byte.
                const auto count = static_cast<std::size_t>(((mask >> 7) * kOnes) >> 56);
                std::size_t* const out = ends + lines;
                for (int j = 0; j < 4; ++j) {
                    out[j] = i + static_cast<std::size_t>(std::countr_zero(mask)) / 8;
                    mask &= mask - 1;
                }
                if (count > 4) {
                    for (int j = 4; j < 8; ++j) {
                        out[j] = i + static_cast<std::size_t>(std::countr_zero(mask)) / 8;
                        mask &= mask - 1;
                    }
                }
                lines += count;
            }
        }
        for (; i < to && lines < Ranking::kLineCount; ++i) {
            if (text[i] == '\n') ends[lines++] = i;
        }
        // A word may have run past the store's last line.
        lines_ = std::min(lines, Ranking::kLineCount);
    }

    static std::size_t CountCr(const char* p, std::size_t n) {
        // Counted a block at a time in a byte, which the compiler can do
        // many bytes at once.
        std::size_t count = 0;
        while (n > 0) {
            const std::size_t block = std::min<std::size_t>(n, 255);
            unsigned char in_block = 0;
            for (std::size_t i = 0; i < block; ++i) in_block += p[i] == '\r' ? 1 : 0;
            count += in_block;
            p += block;
            n -= block;
        }
        return count;
    }

    // Removes the CRs of one line in place; returns its new length.
    static std::size_t RemoveCr(char* p, std::size_t n) {
        char* out = static_cast<char*>(std::memchr(p, '\r', n));
        if (!out) return n;
        for (const char* in = out; in != p + n; ++in) {
            if (*in != '\r') *out++ = *in;
        }
        return static_cast<std::size_t>(out - p);
    }

    std::size_t capacity_;
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::unique_ptr<std::size_t[]> ends_;  // where line k ends (its LF, or the text's end)
    std::size_t lines_ = 0;
    bool ctrl_z_ = false;  // the text ended at a Ctrl-Z
};

}  // namespace

void Ranking::LoadRanking(const std::filesystem::path& file) {
    // Whatever happens, the lines of an earlier load go; the new ones are
    // put in place over them.
    const std::size_t earlier_count = std::exchange(line_count_, 0);
    text_beyond_store_ = false;
    struct ClearRest {
        Ranking& self;
        std::size_t earlier_count;
        ~ClearRest() {
            if (earlier_count > self.line_count_) {
                std::fill(self.lines_.begin() + static_cast<std::ptrdiff_t>(self.line_count_),
                          self.lines_.begin() + static_cast<std::ptrdiff_t>(earlier_count), std::string_view());
            }
        }
    } clear_rest{*this, earlier_count};
    text_.reset();

    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
    if (!in) ThrowLoadError(errno);
    // The reads go straight into the store's own buffer.
    std::setvbuf(in.get(), nullptr, _IONBF, 0);

    std::error_code size_error;
    const auto size = std::filesystem::file_size(file, size_error);
    TextReader reader(size_error ? 0 : static_cast<std::size_t>(size));
    // The store takes what was read, after a failed read too.
    const auto keep_what_was_read = [&] {
        reader.Finish();
        line_count_ = reader.LineCount();
        text_ = reader.TakeLines(lines_);
    };
    for (;;) {
        const auto [room, room_size] = reader.Room();
        errno = 0;
        const std::size_t got = std::fread(room, 1, room_size, in.get());
        const bool more = reader.Take(got);
        if (got < room_size && std::ferror(in.get())) {
            const int error_number = errno != 0 ? errno : EIO;
            keep_what_was_read();
            ThrowLoadError(error_number);
        }
        if (!more || got < room_size) break;
    }
    keep_what_was_read();
    // One byte more tells whether a full store left lines unread.
    const std::optional<bool> beyond = reader.TextBeyondStore();
    if (beyond) {
        text_beyond_store_ = *beyond;
    } else {
        const int next = std::fgetc(in.get());
        text_beyond_store_ = next != EOF && next != kCtrlZ;
    }

    errno = 0;
    if (std::fclose(in.release()) != 0) ThrowLoadError(errno != 0 ? errno : EIO);
}

std::string_view Ranking::Line(std::size_t k) const noexcept {
    return k < kLineCount ? lines_[k] : std::string_view();
}

std::size_t Ranking::Collect(std::string_view name, MatchRule rule, std::size_t first) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < kLineCount; ++i) {
        const std::string_view trimmed = Trim(lines_[i]);
        if (TrimmedMatches(trimmed, name, rule)) {
            // A name on the store's last line is followed by an empty line,
            // as a name on the file's last line is.
            scores_[first + n] = ConvertScore(Trim(Line(i + 1)));
            ++n;
        }
        if (trimmed == kEndLine) break;
    }
    return n;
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
    for (std::size_t k = 2; k < kLineCount; k += 2) {
        const std::string_view trimmed = Trim(lines_[k]);
        ++position;
        if (IsSeparatorLine(trimmed)) ++separators;
        if (TrimmedMatches(trimmed, name, MatchRule::Folded)) {
            return separators == 1 ? position : 0;
        }
    }
    // Not on any even line of the store: no place in the current ranking.
    return 0;
}

std::vector<std::int32_t> Ranking::CollectHistory(std::string_view name, MatchRule rule) {
    const std::size_t m = Collect(name, rule, 1);
    std::vector<std::int32_t> history;
    history.reserve(m);
    for (std::size_t j = m; j >= 1; --j) history.push_back(scores_[j]);
    return history;
}

}  // namespace puntwijzer
