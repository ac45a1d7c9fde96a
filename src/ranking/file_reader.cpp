#include "file_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>

#include "line_splitter.h"

namespace puntwijzer {

namespace {

// Reads go by 64 KiB, so that a long file stops close to where the store is
// full, and a chunk's line ends are counted while it is still in the cache.
constexpr std::size_t kReadSize = std::size_t{1} << 16;
// The file's size only reserves room; the file may be larger or smaller.
constexpr std::uintmax_t kMaxReserve = std::uintmax_t{64} << 20;

struct FileCloser {
    void operator()(std::FILE* f) const noexcept { std::fclose(f); }
};

#ifdef _WIN32
// The system's code for the failed operation: the C run time keeps the
// Windows error code beside errno; when it has none, the code that matches
// errno.
void ClearLastError() {
    errno = 0;
    _doserrno = 0;
}
int LastError() {
    if (_doserrno != 0) return static_cast<int>(_doserrno);
    switch (errno) {
    case ENOENT: return 2;   // ERROR_FILE_NOT_FOUND
    case EMFILE: return 4;   // ERROR_TOO_MANY_OPEN_FILES
    case EACCES: return 5;   // ERROR_ACCESS_DENIED
    default: return 31;      // ERROR_GEN_FAILURE
    }
}
std::FILE* OpenForReading(const std::filesystem::path& file) { return _wfopen(file.c_str(), L"rb"); }
#else
void ClearLastError() { errno = 0; }
int LastError() { return errno != 0 ? errno : EIO; }
std::FILE* OpenForReading(const std::filesystem::path& file) { return std::fopen(file.c_str(), "rb"); }
#endif

// Counts the LFs in `chunk` onto `count`, stopping once it passes the store.
void CountLineEnds(std::string_view chunk, std::size_t& count) {
    const char* p = chunk.data();
    const char* const end = p + chunk.size();
    while (count <= kStoreLineCount) {
        p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (p == nullptr) return;
        ++count;
        ++p;
    }
}

}  // namespace

FileBytes ReadRankingFile(const std::filesystem::path& file) {
    FileBytes result;
    ClearLastError();
    std::unique_ptr<std::FILE, FileCloser> in(OpenForReading(file));
    if (!in) {
        result.error = LastError();
        return result;
    }
    // The reads go straight into the string.
    std::setvbuf(in.get(), nullptr, _IONBF, 0);
    std::string& bytes = result.bytes;
    std::error_code size_error;
    const std::uintmax_t size = std::filesystem::file_size(file, size_error);
    bytes.reserve(size_error ? kReadSize : static_cast<std::size_t>(std::min(size, kMaxReserve)) + 1);

    std::size_t line_ends = 0;
    for (;;) {
        const std::size_t from = bytes.size();
        // Fill the room there is; when there is none, the string grows.
        const std::size_t room = bytes.capacity() - from;
        const std::size_t wanted = room > 0 ? std::min(room, kReadSize) : kReadSize;
        bytes.resize(from + wanted);
        ClearLastError();
        const std::size_t got = std::fread(bytes.data() + from, 1, wanted, in.get());
        bytes.resize(from + got);
        if (got < wanted) {
            if (std::ferror(in.get())) {
                result.error = LastError();
                return result;
            }
            break;  // the end of the file
        }
        const std::string_view chunk(bytes.data() + from, got);
        if (chunk.find(kCtrlZ) != std::string_view::npos) break;
        CountLineEnds(chunk, line_ends);
        // One line end more than the store has lines: line 5000 is complete
        // and it is known that the text goes on after it.
        if (line_ends > kStoreLineCount) break;
    }

    ClearLastError();
    if (std::fclose(in.release()) != 0) result.error = LastError();
    return result;
}

}  // namespace puntwijzer
