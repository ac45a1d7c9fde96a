// puntwijzer-check: reports where a ranking file breaks the rules that
// Puntwijzer relies on, one finding per line in the form compilers use.
#include <iostream>
#include <string>
#include <vector>

#include "check/check_command.h"

#ifdef _WIN32
#include <windows.h>

#include "check/console_stream.h"

// Arguments arrive as UTF-16 and are passed on as UTF-8. What goes to a
// console window goes as UTF-16, so that names show right whatever the
// console's code page; what goes to a pipe or a file stays UTF-8 bytes.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
        if (size > 1) WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, arg.data(), size, nullptr, nullptr);
        args.push_back(std::move(arg));
    }
    puntwijzer::ConsoleStreamBuffer out_console(GetStdHandle(STD_OUTPUT_HANDLE));
    puntwijzer::ConsoleStreamBuffer err_console(GetStdHandle(STD_ERROR_HANDLE));
    std::ostream console_out(&out_console);
    std::ostream console_err(&err_console);
    // Errors show at once, as on the standard error stream.
    console_err << std::unitbuf;
    return puntwijzer::RunCheck(args, puntwijzer::IsConsole(GetStdHandle(STD_OUTPUT_HANDLE)) ? console_out : std::cout,
                                puntwijzer::IsConsole(GetStdHandle(STD_ERROR_HANDLE)) ? console_err : std::cerr);
}
#else
#include <csignal>

int main(int argc, char** argv) {
    // A reader that goes away early (`| head`) makes a write fail, which
    // ends with status 2 as any failed write does, instead of a signal.
    std::signal(SIGPIPE, SIG_IGN);
    return puntwijzer::RunCheck(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
#endif
