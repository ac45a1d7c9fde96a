#include "ranking/ranking_error.h"

#include <cerrno>

namespace puntwijzer {

#ifdef _WIN32
// Windows' own error codes.
std::string LoadErrorMessage(int error_number) {
    switch (error_number) {
    case 2:  // ERROR_FILE_NOT_FOUND
        return "File not found";
    case 3:  // ERROR_PATH_NOT_FOUND
        return "Invalid filename";
    case 4:  // ERROR_TOO_MANY_OPEN_FILES
        return "Too many open files";
    case 5:  // ERROR_ACCESS_DENIED
        return "File access denied";
    case kErrorOutOfMemory:
        return kOutOfMemoryMessage;
    case kErrorFileTooLarge:
        return "File too large";
    case kErrorTimedOut:
        return "Read timed out";
    default:
        return "I/O error " + std::to_string(error_number);
    }
}
#else
// The same messages for the errno values of the same causes.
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
    case kErrorOutOfMemory:
        return kOutOfMemoryMessage;
    case kErrorFileTooLarge:
        return "File too large";
    case kErrorTimedOut:
        return "Read timed out";
    default:
        return "I/O error " + std::to_string(error_number);
    }
}
#endif

}  // namespace puntwijzer
