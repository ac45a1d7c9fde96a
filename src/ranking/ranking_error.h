// The one kind of error the ranking library raises, and the messages for a
// failed file operation.
#pragma once

#include <cerrno>
#include <stdexcept>
#include <string>
#include <utility>

namespace puntwijzer {

// Every failure of the ranking module: a failed file operation while
// loading, or a score line that is no integer. The message is the exact
// text shown to the user, as bytes: a score text quoted in it keeps every
// byte, NUL included, so read it through message() rather than what().
class RankingError : public std::runtime_error {
public:
    explicit RankingError(std::string message) : std::runtime_error(message), message_(std::move(message)) {}
    const std::string& message() const noexcept { return message_; }

private:
    std::string message_;
};

#ifdef _WIN32
// Windows' error codes for the failures the system reports, as the C run
// time gives them (_doserrno), or as the reader gives them for the run
// time's errno values.
inline constexpr int kErrorFileNotFound = 2;      // ERROR_FILE_NOT_FOUND
inline constexpr int kErrorPathNotFound = 3;      // ERROR_PATH_NOT_FOUND
inline constexpr int kErrorTooManyOpenFiles = 4;  // ERROR_TOO_MANY_OPEN_FILES
inline constexpr int kErrorAccessDenied = 5;      // ERROR_ACCESS_DENIED
inline constexpr int kErrorGeneralFailure = 31;   // ERROR_GEN_FAILURE
#endif

// The error numbers of the failures the file reader finds itself: errno
// values on POSIX systems, Windows error codes on Windows.
#ifdef _WIN32
inline constexpr int kErrorOutOfMemory = 8;     // ERROR_NOT_ENOUGH_MEMORY
inline constexpr int kErrorFileTooLarge = 223;  // ERROR_FILE_TOO_LARGE
inline constexpr int kErrorTimedOut = 1460;     // ERROR_TIMEOUT
#else
inline constexpr int kErrorOutOfMemory = ENOMEM;
inline constexpr int kErrorFileTooLarge = EFBIG;
inline constexpr int kErrorTimedOut = ETIMEDOUT;
#endif

// What the program says when memory runs out, wherever that happens.
inline constexpr const char* kOutOfMemoryMessage = "Out of memory";

// Message for a failed file operation, from the system's error number
// (errno on POSIX systems, the Windows error code on Windows): "File not
// found", "Invalid filename", "Too many open files", "File access denied",
// "Out of memory", "File too large", "Read timed out", or "I/O error N"
// for any other.
std::string LoadErrorMessage(int error_number);

}  // namespace puntwijzer
