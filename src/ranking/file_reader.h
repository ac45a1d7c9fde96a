// Reading the ranking file's bytes from the file system, as many as the
// line store can take.
#pragma once

#include <filesystem>
#include <string>

namespace puntwijzer {

struct FileBytes {
    std::string bytes;  // what was read, also when reading failed midway
    int error = 0;      // the system's error number of the failed operation, or 0:
                        // errno on POSIX systems, the Windows error code on Windows
};

// Opens `file`, reads its bytes and closes it. Reading stops early once the
// bytes hold a Ctrl-Z (the end of the text) or more line ends than the
// store has lines, so a file that never ends (a pipe, a device) is read
// only as far as the store needs, as long as its lines end. A failed open,
// read or close is reported in `error`, with the bytes read before it.
FileBytes ReadRankingFile(const std::filesystem::path& file);

}  // namespace puntwijzer
