// Windows only: UTF-8 text written to a console window through
// WriteConsoleW, so that every character shows as it is, whatever the
// console's code page and whatever the C run time does with bytes.
#pragma once

#ifdef _WIN32
#include <windows.h>

#include <streambuf>
#include <string>

namespace puntwijzer {

// Whether `handle` is a console (not a pipe, a file or nothing).
bool IsConsole(HANDLE handle) noexcept;

// A stream buffer over a console: it keeps the UTF-8 bytes written to it
// and hands them to the console as UTF-16 on each flush, and whenever more
// than a screenful is waiting. A character split between two writes waits
// for its last byte. A failed write makes the stream fail, as a failed
// write to a pipe does.
class ConsoleStreamBuffer : public std::streambuf {
public:
    explicit ConsoleStreamBuffer(HANDLE console) : console_(console) {}
    ~ConsoleStreamBuffer() override { sync(); }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    // Writes the waiting text up to its last whole character.
    bool WriteWaiting();

    HANDLE console_;
    std::string waiting_;
    bool failed_ = false;
};

}  // namespace puntwijzer
#endif
