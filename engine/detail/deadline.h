// When a search must give what it has: a point on the steady clock, or none to run to its end.
#pragma once

#include <chrono>
#include <optional>

namespace tavrino {

using SearchClock = std::chrono::steady_clock;
using Deadline = std::optional<SearchClock::time_point>;

inline bool Passed(const Deadline& deadline)
{
    return deadline && SearchClock::now() >= *deadline;
}

}  // namespace tavrino
