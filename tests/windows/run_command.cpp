// Windows only: runs one command line exactly as it is written, as a
// deployment tool runs the command that an installer registered (Windows
// reads such a command as one line: CreateProcess), waits for it to end,
// and ends with its exit status.
//
// Usage: run_command COMMAND
// COMMAND is one argument: the whole command line. Exits with the
// command's status, or 255 when it could not be started.
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: run_command COMMAND\n", stderr);
        return 255;
    }
    std::wstring command = argv[1];  // CreateProcessW may write into it
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "run_command: cannot start the command (error %lu)\n", GetLastError());
        return 255;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 255;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
