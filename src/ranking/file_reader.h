// Reading the ranking file's bytes from the file system, as many as the
// line store can take and never more than a fixed bound.
#pragma once

#include <cstddef>
#include <filesystem>

#include "ranking/byte_buffer.h"
#include "ranking/line_splitter.h"

namespace puntwijzer {

// The most bytes read before the store is full: far more than any ranking
// file holds (a real one has kilobytes), and small enough that a file
// without line ends (a device, a huge file of one line) ends the loading
// in a moment and in bounded memory.
inline constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;  // 64 MiB

// A file that is no plain file (a FIFO, a device) may keep the reader
// waiting for its next bytes at most kDeviceWaitMilliseconds, and for all
// of them at most kDeviceReadMilliseconds.
inline constexpr int kDeviceWaitMilliseconds = 500;
inline constexpr int kDeviceReadMilliseconds = 5000;

struct FileBytes {
    ByteBuffer bytes;  // what was read, also when reading failed midway
    TextScan scan;     // of those bytes, for splitting them into lines
    int error = 0;     // the system's error number of the failed operation, or 0:
                       // errno on POSIX systems, the Windows error code on Windows
};

// Opens `file`, reads its bytes and closes it. Reading stops early once the
// scan of the bytes wants no more (after a Ctrl-Z, the end of the text, or
// after the store's lines (kStoreLineCount), and one byte more in both cases), so a file
// that never ends is read only as far as the store needs. Failures are
// reported in `error`, with the bytes read before them:
// - a failed open, read or close, with the system's error number;
// - more than kMaxFileBytes bytes before the store is full: "file too
//   large" (EFBIG, or ERROR_FILE_TOO_LARGE on Windows), with the first
//   kMaxFileBytes bytes;
// - a FIFO or device that hands over no bytes for kDeviceWaitMilliseconds
//   (a FIFO without a writer, a terminal), or not all of them within
//   kDeviceReadMilliseconds: "timed out" (ETIMEDOUT);
// - no memory for the bytes: "out of memory" (ENOMEM, or
//   ERROR_NOT_ENOUGH_MEMORY on Windows).
FileBytes ReadRankingFile(const std::filesystem::path& file);

}  // namespace puntwijzer
