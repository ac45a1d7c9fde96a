// Names parameterised test cases after their `what` text.
#pragma once

#include <cctype>
#include <string>

namespace puntwijzer::testing {

// "newest score 1000" -> "newest_score_1000"
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        std::string name;
        for (const char c : std::string(info.param.what)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    }
};

}  // namespace puntwijzer::testing
