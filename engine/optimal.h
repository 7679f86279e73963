// The most pieces a guillotine cutter can get from a sheet ("最大面付け"): the proven best layout
// of straight cuts from edge to edge, its cuts in the order they are made, and the bound no
// layout of any kind can pass.
#pragma once

#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "engine/guillotine.h"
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

// The sheet's effective area as the guillotine search takes it.
PlanSides EffectiveArea(const GridGeometry& grid);

// Among the layouts with the most pieces, the one with the fewest blocks, then the fewest turned
// pieces: the grid or the two-block layout (`mixed`, the best one) where they reach it. For a
// plausible job with every setting in its range; none for any other. `search` is for the job's
// footprint and was made for the sheet's EffectiveArea.
std::optional<OptimalLayout> BestLayout(const JobInput& job, const GridGeometry& grid,
                                        const std::optional<MixedLayout>& mixed, GuillotineSearch& search);

}  // namespace tavrino
