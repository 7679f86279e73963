// The most pieces a die can cut from a sheet ("抜き型配置"): a die cuts every piece at once, so no
// cut needs to run from edge to edge and blocks may interlock around a centre one (a pinwheel).
// The best such layout found, and the bound that proves it, or the best bound reached in time.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/geometry.h"

namespace tavrino {

struct AnyLayout {
    unsigned Count = 0;
    unsigned GuillotineCount = 0;  // 最大面付け's, for the gain
    unsigned Bound = 0;            // no layout of any kind holds more: the best bound reached
    // Grids of one orientation, none overlapping another; 最大面付け's blocks where nothing beats it.
    std::vector<OrientedBlock> Blocks;

    unsigned Gain() const { return Count - GuillotineCount; }
    // The count reaches the bound: no layout of any kind holds more.
    bool Proven() const { return Count == Bound; }
};

// How much the die-cut search may do for all the sheets of one job, after the guillotine layouts,
// in steps of its work: counted, never timed, so that a job gives the same layouts however busy
// the machine is. None: until each sheet is decided.
using SearchBudget = std::optional<std::uint64_t>;

// The windows' budget, and the command's with --any, so that a job's figures still come at once:
// steps the search takes in at most WindowBudgetTime on a desktop core of today (measured by
// `make bench`'s die-cut report).
inline constexpr std::chrono::milliseconds WindowBudgetTime{50};
inline constexpr std::uint64_t WindowBudget = 10'000'000;

}  // namespace tavrino
