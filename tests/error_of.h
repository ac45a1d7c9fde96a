// The message of the error that a library call throws, for tests.
#pragma once

#include <string>

#include "ranking/ranking_error.h"

namespace puntwijzer::testing {

// The message of the RankingError that `action` throws, or an empty text
// when it throws none.
template <typename Action>
std::string ErrorOf(Action&& action) {
    try {
        action();
    } catch (const RankingError& error) {
        return error.message();
    }
    return {};
}

}  // namespace puntwijzer::testing
