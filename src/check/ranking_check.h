// Finds the places where a ranking file breaks the rules its readers rely
// on, reading it exactly as the window does.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ranking/ranking.h"

namespace puntwijzer {

struct Finding {
    enum class Severity {
        Error,    // the window shows a wrong answer, or none, for some player
        Warning,  // works, but is probably not what was meant
    };
    std::size_t line;  // counted from 1, as editors count; 0 for the file as a whole
    Severity severity;
    std::string text;  // Dutch, valid UTF-8; lines of the file are quoted in its encoding
    bool operator==(const Finding&) const = default;
};

// Every finding for the loaded store, in line order.
std::vector<Finding> CheckRanking(const Ranking& ranking);

}  // namespace puntwijzer
