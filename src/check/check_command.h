// puntwijzer-check as a command: its arguments, the file it reads, and
// what it prints.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace puntwijzer {

// The command: `args` are its arguments (without the program's name), in
// UTF-8. It prints the findings to `out` (the first 20, or all with --all)
// and returns the exit status: 0 without errors, 1 with errors, 2 when the
// file cannot be read, the arguments are wrong, memory runs out or `out`
// cannot be written. The file's name is printed made safe for a terminal
// (TerminalText).
int RunCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace puntwijzer
