// Windows only: runs a program in this process's console window and writes
// what the console's screen then shows, so that a test reads what a user
// would see there, not the bytes the program wrote.
//
// Usage: console_screen OUTPUT PROGRAM [ARGUMENT]...
// OUTPUT receives, in UTF-8, each screen row from the top down to the
// cursor's row with its trailing blanks dropped, then "exit N" with the
// program's exit status. The screen is made 250 columns wide first, so
// that no line of the program's wraps. Exits with 0, or 2 on a fault of
// its own.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

int Fail(const char* what) {
    std::fprintf(stderr, "console_screen: %s (error %lu)\n", what, GetLastError());
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return Fail("usage: console_screen OUTPUT PROGRAM [ARGUMENT]...");
    HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (screen == INVALID_HANDLE_VALUE) return Fail("no console");
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(screen, &info)) return Fail("no screen buffer");
    const SHORT width = 250;
    if (info.dwSize.X < width && !SetConsoleScreenBufferSize(screen, COORD{width, info.dwSize.Y})) {
        return Fail("the screen buffer cannot be made wider");
    }

    // The arguments quoted as they came (none of the test's holds a quote).
    std::wstring command;
    for (int i = 2; i < argc; ++i) command += std::wstring(i > 2 ? L" \"" : L"\"") + argv[i] + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // No handles given: the program writes to this console, as from a prompt.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return Fail("the program did not start");
    }
    if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) return Fail("the program did not end");
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);

    if (!GetConsoleScreenBufferInfo(screen, &info)) return Fail("no screen buffer");
    std::string shown;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        if (!ReadConsoleOutputCharacterW(screen, line.data(), static_cast<DWORD>(line.size()), COORD{0, row}, &read)) {
            return Fail("the screen cannot be read");
        }
        line.resize(read);
        line.erase(line.find_last_not_of(L' ') + 1);
        shown += Utf8(line) + "\n";
    }
    shown += "exit " + std::to_string(status) + "\n";
    FILE* out = _wfopen(argv[1], L"wb");
    if (out == nullptr) return Fail("the output cannot be written");
    const bool written = std::fwrite(shown.data(), 1, shown.size(), out) == shown.size();
    return std::fclose(out) == 0 && written ? 0 : Fail("the output cannot be written");
}
