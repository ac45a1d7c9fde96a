#include "check/console_stream.h"

#ifdef _WIN32
#include <algorithm>
#include <cstddef>

namespace puntwijzer {

namespace {

// More than this many bytes waiting are written without a flush.
constexpr std::size_t kWaitingBytes = 16 * 1024;

// How many of the bytes of `text` end on a whole UTF-8 character: a lead
// byte among the last three whose sequence runs past the end is held
// back. Bytes that are no UTF-8 at all are written, as U+FFFD.
std::size_t WholeCharacters(const std::string& text) {
    const std::size_t size = text.size();
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, size); ++back) {
        const auto byte = static_cast<unsigned char>(text[size - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? size - back : size;
    }
    return size;
}

}  // namespace

bool IsConsole(HANDLE handle) noexcept {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

bool ConsoleStreamBuffer::WriteWaiting() {
    const std::size_t whole = WholeCharacters(waiting_);
    if (whole == 0) return true;
    const int wide_size = MultiByteToWideChar(CP_UTF8, 0, waiting_.data(), static_cast<int>(whole), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(wide_size, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, waiting_.data(), static_cast<int>(whole), wide.data(), wide_size);
    waiting_.erase(0, whole);
    // The console may take less than it is given.
    for (std::size_t done = 0; done < wide.size();) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
        if (!WriteConsoleW(console_, wide.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

ConsoleStreamBuffer::int_type ConsoleStreamBuffer::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    const char c = traits_type::to_char_type(ch);
    return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
}

std::streamsize ConsoleStreamBuffer::xsputn(const char* text, std::streamsize count) {
    if (failed_) return 0;
    waiting_.append(text, static_cast<std::size_t>(count));
    if (waiting_.size() > kWaitingBytes && !WriteWaiting()) {
        failed_ = true;
        return 0;
    }
    return count;
}

int ConsoleStreamBuffer::sync() {
    if (!failed_ && !WriteWaiting()) failed_ = true;
    return failed_ ? -1 : 0;
}

}  // namespace puntwijzer
#endif
