// The most pieces a guillotine cutter can get from a sheet ("最大面付け"): the proven best layout
// of straight cuts from edge to edge, its cuts in the order they are made, and the bound no
// layout of any kind can pass.
#pragma once

#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "engine/mixed.h"

namespace tavrino {

struct OptimalLayout {
    unsigned Count = 0;
    unsigned GridCount = 0;  // what the plain grid holds, for the gain
    unsigned Bound = 0;      // no layout of any kind holds more
    // Grids of one orientation; the grid's one block where nothing beats it, the two-block
    // layout's where that is the best.
    std::vector<OrientedBlock> Blocks;
    std::vector<Cut> Cuts;  // in the order a cutter makes them, the first across the sheet

    unsigned Gain() const { return Count - GridCount; }
    // The count reaches the bound: no layout of any kind holds more.
    bool Proven() const { return Count == Bound; }
};

}  // namespace tavrino
