#include "ranking/ranking_error.h"

#include <cerrno>

namespace puntwijzer {

namespace {

#ifdef _WIN32
// Windows' own error codes for the failures the system reports.
const char* SystemMessage(int error_number) {
    switch (error_number) {
    case kErrorFileNotFound: return "File not found";
    case kErrorPathNotFound: return "Invalid filename";
    case kErrorTooManyOpenFiles: return "Too many open files";
    case kErrorAccessDenied: return "File access denied";
    default: return nullptr;
    }
}
#else
// The same messages for the errno values of the same causes.
const char* SystemMessage(int error_number) {
    switch (error_number) {
    case ENOENT: return "File not found";
    case ENOTDIR: return "Invalid filename";
    case EMFILE:
    case ENFILE: return "Too many open files";
    case EACCES:
    case EPERM:
    case EISDIR: return "File access denied";  // a folder named like the file cannot be read as one
    default: return nullptr;
    }
}
#endif

}  // namespace

std::string LoadErrorMessage(int error_number) {
    // The failures the reader finds itself, alike on every system.
    switch (error_number) {
    case kErrorOutOfMemory: return kOutOfMemoryMessage;
    case kErrorFileTooLarge: return "File too large";
    case kErrorTimedOut: return "Read timed out";
    default: break;
    }
    if (const char* message = SystemMessage(error_number)) return message;
    return "I/O error " + std::to_string(error_number);
}

}  // namespace puntwijzer
