// puntwijzer-check: reports where a ranking file breaks the rules that
// Puntwijzer relies on, one finding per line in the form compilers use.
#include <iostream>
#include <string>
#include <vector>

#include "ranking_check.h"

int main(int argc, char** argv) {
    return puntwijzer::RunCheck(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
