// The search behind 最大面付け: the sheet's effective area as the guillotine search takes it, and
// the best layout of the sheet from it.
#pragma once

#include <optional>

#include "detail/guillotine.h"
#include "engine/optimal.h"

namespace tavrino {

// The sheet's effective area as the searches lay pieces in it: with gutters only between pieces,
// one gutter longer a side, the smaller of the two, which a piece at the far edge leaves out
// whichever way it lies.
PlanSides CountingArea(const JobInput& job, const GridGeometry& grid);

// The area no layout's footprints pass, for the bounds: with gutters only between pieces, the
// effective area a larger gutter longer a side. Both areas are the effective one by default and
// where the two gutters are equal.
PlanSides BoundingArea(const JobInput& job, const GridGeometry& grid);

// A block of a plan, its corner in micrometres from the effective area's, in sheet millimetres.
OrientedBlock LaidBlock(const JobInput& job, const GridGeometry& grid, const PlanBlock& block);

// Among the layouts with the most pieces, the one with the fewest blocks, then the fewest turned
// pieces: the grid or the two-block layout (`mixed`, the best one) where they reach it. For a
// plausible job with every setting in its range; none for any other. `search` is for the job's
// footprint and was made for the sheet's CountingArea.
std::optional<OptimalLayout> BestLayout(const JobInput& job, const GridGeometry& grid,
                                        const std::optional<MixedLayout>& mixed, GuillotineSearch& search);

}  // namespace tavrino
