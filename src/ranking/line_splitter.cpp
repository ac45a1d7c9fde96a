#include "ranking/line_splitter.h"

#include <cstring>
#include <string_view>

namespace puntwijzer {

namespace {

// Removes the CRs of one line in place, counting them onto `removed`;
// returns its new length.
std::size_t RemoveCrs(char* line, std::size_t size, std::size_t& removed) {
    char* out = static_cast<char*>(std::memchr(line, '\r', size));
    if (out == nullptr) return size;
    for (const char* in = out; in != line + size; ++in) {
        if (*in != '\r') *out++ = *in;
    }
    removed += size - static_cast<std::size_t>(out - line);
    return static_cast<std::size_t>(out - line);
}

}  // namespace

SplitLines SplitIntoLines(std::string& text, StoreLines& lines) {
    const std::size_t ctrl_z = text.find(kCtrlZ);
    const bool text_after_ctrl_z = ctrl_z != std::string::npos && ctrl_z + 1 < text.size();
    if (ctrl_z != std::string::npos) text.resize(ctrl_z);
    // Most files have no CR at all, or one at the end of every line.
    const bool has_cr = text.find('\r') != std::string::npos;

    SplitLines split;
    char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t begin = 0;
    std::size_t k = 0;
    std::size_t crs = 0;      // CRs removed
    std::size_t crs_lf = 0;   // of them, those before an LF
    while (begin < size && k < kStoreLineCount) {
        const void* const lf = std::memchr(data + begin, '\n', size - begin);
        const std::size_t end = lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : size;
        if (has_cr && lf != nullptr && end > begin && data[end - 1] == '\r') ++crs_lf;
        const std::size_t length = has_cr ? RemoveCrs(data + begin, end - begin, crs) : end - begin;
        lines[k++] = std::string_view(data + begin, length);
        begin = end + 1;
    }
    split.line_count = k;
    split.text_beyond_store = k == kStoreLineCount && begin < size;
    split.lone_crs = crs - crs_lf;
    if (text_after_ctrl_z && begin >= size) {
        // At the start of a line (after a line end, or first in the text),
        // the Ctrl-Z stands on the line after the stored ones.
        const std::size_t line = begin == size ? k : k - 1;
        if (line < kStoreLineCount) split.ctrl_z_line = line;
    }
    return split;
}

}  // namespace puntwijzer
