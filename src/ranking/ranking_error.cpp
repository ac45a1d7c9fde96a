#include "ranking_error.h"

#include <cerrno>

namespace puntwijzer {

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

}  // namespace puntwijzer
