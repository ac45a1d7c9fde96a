// puntwijzer-check: reports where a ranking file breaks the rules that
// Puntwijzer relies on, one finding per line in the form compilers use.
#include <iostream>
#include <string>
#include <vector>

#include "check/check_command.h"

#ifdef _WIN32
#include <windows.h>

// Arguments arrive as UTF-16 and are passed on as UTF-8; the console is set
// to show UTF-8, which is what the findings are written in.
int wmain(int argc, wchar_t** argv) {
    SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
        if (size > 1) WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, arg.data(), size, nullptr, nullptr);
        args.push_back(std::move(arg));
    }
    return puntwijzer::RunCheck(args, std::cout, std::cerr);
}
#else
int main(int argc, char** argv) {
    return puntwijzer::RunCheck(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
#endif
