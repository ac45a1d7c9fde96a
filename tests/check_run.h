// Runs puntwijzer-check's command in the test's process, as its main runs
// it, and keeps what it wrote; and the ranking files and findings that
// the tests of names hold it to.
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

// A ranking file with one ranking for each name, newest first: the name
// on line 3 of the first, line 9 of the second, and so on.
inline std::string RankingsOf(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) {
        text += "Ranking\nronde " + std::to_string(names.size() - k) + "\n" + names[k] + "\n" +
                std::to_string(40 - static_cast<int>(k % 40)) + "\n\n\n";
    }
    return text + "einde\n";
}

// The findings (each after the file's name, ":9: fout: ...") as the
// checker prints them for `file`.
inline std::vector<std::string> FindingsIn(const std::string& file, const std::vector<std::string>& findings) {
    std::vector<std::string> lines;
    for (const std::string& finding : findings) lines.push_back(file + finding);
    return lines;
}

}  // namespace puntwijzer::testing
