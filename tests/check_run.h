// Runs puntwijzer-check's command in the test's process, as its main runs
// it, and keeps what it wrote.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "check/check_command.h"

namespace puntwijzer::testing {

struct CheckRun {
    int status;
    std::vector<std::string> out;  // the lines of the standard output
    std::string err;
};

inline CheckRun Check(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    CheckRun run{RunCheck(args, out, err), {}, err.str()};
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) run.out.push_back(line);
    return run;
}

}  // namespace puntwijzer::testing
