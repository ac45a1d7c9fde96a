// One point of a player's history, as the chart plots it: the score, the
// line whose name it follows, and what the point tells when the mouse rests
// on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace puntwijzer {

struct HistoryPoint {
    std::int32_t score = 0;
    std::size_t name_line = 0;  // the line of the player's name, from 0; the score stands on the next
    std::string tip;            // UTF-8, such as "ronde 11: 37"; empty until the report tells it

    bool operator==(const HistoryPoint&) const = default;
};

}  // namespace puntwijzer
