#include "line_splitter.h"

#include <cstring>

namespace puntwijzer {

namespace {

// Removes the CRs of one line in place; returns its new length.
std::size_t RemoveCrs(char* line, std::size_t size) {
    char* out = static_cast<char*>(std::memchr(line, '\r', size));
    if (out == nullptr) return size;
    for (const char* in = out; in != line + size; ++in) {
        if (*in != '\r') *out++ = *in;
    }
    return static_cast<std::size_t>(out - line);
}

}  // namespace

SplitLines SplitIntoLines(std::string& text, StoreLines& lines) {
    if (const std::size_t ctrl_z = text.find(kCtrlZ); ctrl_z != std::string::npos) text.resize(ctrl_z);
    // Most files have no CR at all, or one at the end of every line.
    const bool has_cr = text.find('\r') != std::string::npos;

    char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t begin = 0;
    std::size_t k = 0;
    while (begin < size && k < kStoreLineCount) {
        const void* const lf = std::memchr(data + begin, '\n', size - begin);
        const std::size_t end = lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : size;
        const std::size_t length = has_cr ? RemoveCrs(data + begin, end - begin) : end - begin;
        lines[k++] = std::string_view(data + begin, length);
        begin = end + 1;
    }
    return {k, k == kStoreLineCount && begin < size};
}

}  // namespace puntwijzer
