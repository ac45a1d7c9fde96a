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
// full; each chunk is scanned as soon as it is read.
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
        else std::setvbuf(file_, nullptr, _IONBF, 0);  // the reads go straight into the buffer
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
        case ENOENT: return kErrorFileNotFound;
        case EMFILE: return kErrorTooManyOpenFiles;
        case EACCES: return kErrorAccessDenied;
        default: return kErrorGeneralFailure;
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
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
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

// Reads into `bytes` until the scan of what was read wants no more, or the
// file ends or fails; returns the error number, or 0.
int ReadInto(InputFile& in, std::optional<std::uintmax_t> size, ByteBuffer& bytes, TextScan& scan) {
    // Room for the file's size, or (without one) for as much as may be
    // read: memory that is not written to costs nothing, and the bytes
    // never have to move.
    bytes.Reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(size.value_or(kMaxFileBytes), kMaxFileBytes)) + 1);
    while (scan.WantsMore()) {
        const std::size_t from = bytes.size();
        if (from == kMaxFileBytes && !scan.WantsOneByte()) {
            // One byte more tells whether the file ends exactly at the bound.
            char next;
            const std::ptrdiff_t got = in.Read(&next, 1);
            if (got < 0) return in.error();
            return got == 0 ? 0 : kErrorFileTooLarge;
        }
        if (bytes.capacity() == from) {
            // A file larger than its size said: grow by doubling, never past the bound.
            bytes.Reserve(std::min(2 * bytes.capacity(), kMaxFileBytes + 1));
        }
        const std::size_t wanted = std::min(kReadSize, bytes.capacity() - from);
        const std::ptrdiff_t got = in.Read(bytes.data() + from, wanted);
        if (got < 0) return in.error();
        if (got == 0) return 0;  // the end of the file
        bytes.Resize(from + static_cast<std::size_t>(got));
        scan.Scan(std::string_view(bytes.data() + from, static_cast<std::size_t>(got)));
    }
    return 0;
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
        result.error = ReadInto(in, in.Size(file), result.bytes, result.scan);
    } catch (const std::bad_alloc&) {
        // The buffer keeps what it held before the allocation that failed.
        result.error = kErrorOutOfMemory;
    }
    if (!in.Close() && result.error == 0) result.error = in.error();
    return result;
}

}  // namespace puntwijzer
