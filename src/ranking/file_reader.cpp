#include "ranking/file_reader.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#ifdef _WIN32
#include <cstdio>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "ranking/line_splitter.h"
#include "ranking/ranking_error.h"

namespace puntwijzer {

namespace {

// Reads go by 64 KiB, so that a long file stops close to where the store is
// full; each chunk's line ends are counted as soon as it is read.
constexpr std::size_t kReadSize = std::size_t{1} << 16;

#ifdef _WIN32
// Windows has no FIFOs or devices among its files: a file is read as it
// comes, through the C run time, which keeps the Windows error code of a
// failed operation beside errno.
class InputFile {
public:
    explicit InputFile(const std::filesystem::path& file) {
        errno = 0;
        _doserrno = 0;
        file_ = _wfopen(file.c_str(), L"rb");
        if (file_ == nullptr) error_ = LastError();
        else std::setvbuf(file_, nullptr, _IONBF, 0);  // the reads go straight into the string
    }
    ~InputFile() {
        if (file_ != nullptr) std::fclose(file_);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    int error() const { return error_; }
    std::optional<std::uintmax_t> Size(const std::filesystem::path& file) const {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        if (error) return std::nullopt;
        return size;
    }

    // Up to `size` bytes into `to`: how many, 0 at the end, or -1 with error().
    std::ptrdiff_t Read(char* to, std::size_t size) {
        errno = 0;
        _doserrno = 0;
        const std::size_t got = std::fread(to, 1, size, file_);
        if (got == 0 && std::ferror(file_)) {
            error_ = LastError();
            return -1;
        }
        return static_cast<std::ptrdiff_t>(got);
    }

    // Closes the file; false with error() when that fails.
    bool Close() {
        errno = 0;
        _doserrno = 0;
        std::FILE* const file = std::exchange(file_, nullptr);
        if (std::fclose(file) == 0) return true;
        error_ = LastError();
        return false;
    }

private:
    static int LastError() {
        if (_doserrno != 0) return static_cast<int>(_doserrno);
        switch (errno) {
        case ENOENT: return 2;   // ERROR_FILE_NOT_FOUND
        case EMFILE: return 4;   // ERROR_TOO_MANY_OPEN_FILES
        case EACCES: return 5;   // ERROR_ACCESS_DENIED
        default: return 31;      // ERROR_GEN_FAILURE
        }
    }

    std::FILE* file_ = nullptr;
    int error_ = 0;
};
#else
// A plain file is read as it comes. A FIFO or a device may never hand over
// a byte (a FIFO without a writer, a terminal), so it is opened without
// waiting for a writer, and every read of it waits for bytes only a while.
class InputFile {
public:
    explicit InputFile(const std::filesystem::path& file) {
        fd_ = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) {
            error_ = errno;
            return;
        }
        struct stat status {};
        if (::fstat(fd_, &status) != 0) {
            error_ = errno;
            return;
        }
        plain_ = S_ISREG(status.st_mode);
        if (plain_) {
            size_ = static_cast<std::uintmax_t>(status.st_size);
            // Reads of a plain file wait for the disk, as usual.
            ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        } else if (S_ISDIR(status.st_mode)) {
            error_ = EISDIR;
        }
        deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeviceReadMilliseconds);
    }
    ~InputFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsOpen() const { return fd_ >= 0 && error_ == 0; }
    int error() const { return error_; }
    // A plain file's size; a FIFO or device has none.
    std::optional<std::uintmax_t> Size(const std::filesystem::path&) const {
        if (!plain_) return std::nullopt;
        return size_;
    }

    // Up to `size` bytes into `to`: how many, 0 at the end, or -1 with error().
    std::ptrdiff_t Read(char* to, std::size_t size) {
        for (;;) {
            if (!plain_ && !WaitForBytes()) return -1;
            const ssize_t got = ::read(fd_, to, size);
            if (got >= 0) return got;
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            error_ = errno;
            return -1;
        }
    }

    // Closes the file; false with error() when that fails.
    bool Close() {
        const int fd = std::exchange(fd_, -1);
        if (::close(fd) == 0) return true;
        error_ = errno;
        return false;
    }

private:
    // Waits until a read will not block: bytes have come, or the writer
    // has gone (a FIFO's end). A FIFO that never had a writer shows
    // neither, so a time limit ends the wait.
    bool WaitForBytes() {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline_ - std::chrono::steady_clock::now());
            const auto wait = std::min<std::chrono::milliseconds::rep>(left.count(), kDeviceWaitMilliseconds);
            pollfd wanted{fd_, POLLIN, 0};
            const int ready = wait > 0 ? ::poll(&wanted, 1, static_cast<int>(wait)) : 0;
            if (ready > 0) return true;
            if (ready < 0 && errno == EINTR) continue;
            error_ = ready == 0 ? ETIMEDOUT : errno;
            return false;
        }
    }

    int fd_ = -1;
    int error_ = 0;
    bool plain_ = true;
    std::uintmax_t size_ = 0;
    std::chrono::steady_clock::time_point deadline_;
};
#endif

// Counts the LFs in `chunk`, which starts at `offset` in the text, onto
// `count`; once the count reaches the store's lines, returns where the
// line after the store's last one starts.
std::size_t CountLineEnds(std::string_view chunk, std::size_t offset, std::size_t& count) {
    const char* p = chunk.data();
    const char* const end = p + chunk.size();
    while (count < kStoreLineCount) {
        p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (p == nullptr) return std::string_view::npos;
        ++count;
        ++p;
    }
    return offset + static_cast<std::size_t>(p - chunk.data());
}

// Reads into `bytes` until one of the ends in ReadRankingFile's comment;
// returns the error number, or 0.
int ReadInto(InputFile& in, std::optional<std::uintmax_t> size, std::string& bytes) {
    // Room for the file's size, or (without one) for as much as may be
    // read: memory that is not written to costs nothing, and the string
    // never has to move.
    bytes.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(size.value_or(kMaxFileBytes), kMaxFileBytes)) + 1);
    std::size_t line_ends = 0;
    // Where the text after the store's last line starts, once known.
    std::size_t past_store = std::string_view::npos;
    for (;;) {
        const std::size_t from = bytes.size();
        if (past_store != std::string_view::npos && from > past_store) return 0;  // the store is full, and more follows
        if (from == kMaxFileBytes) {
            // One byte more tells whether the file ends exactly here.
            char next;
            const std::ptrdiff_t got = in.Read(&next, 1);
            if (got < 0) return in.error();
            if (got == 0) return 0;
            // A full store needs only to know that more follows.
            if (past_store == from) {
                bytes.push_back(next);
                return 0;
            }
            return kErrorFileTooLarge;
        }
        if (bytes.capacity() == from) {
            // A file larger than its size said: grow by doubling, never past the bound.
            bytes.reserve(std::min(2 * bytes.capacity(), kMaxFileBytes + 1));
        }
        const std::size_t wanted = std::min({kReadSize, bytes.capacity() - from, kMaxFileBytes - from});
        bytes.resize(from + wanted);
        const std::ptrdiff_t got = in.Read(bytes.data() + from, wanted);
        bytes.resize(from + static_cast<std::size_t>(std::max<std::ptrdiff_t>(got, 0)));
        if (got < 0) return in.error();
        if (got == 0) return 0;  // the end of the file
        const std::string_view chunk(bytes.data() + from, static_cast<std::size_t>(got));
        if (chunk.find(kCtrlZ) != std::string_view::npos) {
            // Whether anything follows the end of the text is worth a byte
            // when the chunk ends with the Ctrl-Z.
            if (chunk.back() == kCtrlZ) {
                char next;
                if (in.Read(&next, 1) == 1) bytes.push_back(next);
            }
            return 0;
        }
        if (past_store == std::string_view::npos) past_store = CountLineEnds(chunk, from, line_ends);
    }
}

}  // namespace

FileBytes ReadRankingFile(const std::filesystem::path& file) {
    FileBytes result;
    InputFile in(file);
    if (!in.IsOpen()) {
        result.error = in.error();
        return result;
    }
    try {
        result.error = ReadInto(in, in.Size(file), result.bytes);
    } catch (const std::bad_alloc&) {
        // The string keeps what it held before the allocation that failed.
        result.error = kErrorOutOfMemory;
    }
    if (!in.Close() && result.error == 0) result.error = in.error();
    return result;
}

}  // namespace puntwijzer
