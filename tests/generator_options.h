// The seed and the count of a test that makes its own input: fixed in the
// test command, and from the command line (--seed=N --count=N) to run it
// longer by hand.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace puntwijzer::testing {

struct GeneratorOptions {
    std::uint64_t seed = 20261217;
    int count = 0;  // 0: the test's own
};

inline GeneratorOptions& Generating() {
    static GeneratorOptions options;
    return options;
}

// Takes `arg` when it is --seed=N or --count=N.
inline bool TakeGeneratorOption(const char* arg) {
    if (std::strncmp(arg, "--seed=", 7) == 0) {
        Generating().seed = std::stoull(arg + 7);
        return true;
    }
    if (std::strncmp(arg, "--count=", 8) == 0) {
        Generating().count = std::stoi(arg + 8);
        return true;
    }
    return false;
}

}  // namespace puntwijzer::testing
