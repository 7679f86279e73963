// The best die-cut layout of a sheet: the guillotine optimum first, then the cheap bounds, the
// non-guillotine search up to them, and the linear programme only where a gap is left.
#include "detail/anybound.h"
#include "detail/bestany.h"
#include "detail/bestlayout.h"

#include <algorithm>

namespace tavrino {

AnyLayout BestAnyLayout(const JobInput& job, const GridGeometry& grid, const OptimalLayout& optimal,
                        NonGuillotineSearch& search, WorkBudget& budget)
{
    const PlanSides whole = CountingArea(job, grid);
    const PlanSides bounding = BoundingArea(job, grid);
    const Footprint piece = FootprintOf(job);
    AnyLayout layout{optimal.Count, optimal.Count,
                     std::min(optimal.Bound, LineBound(bounding.Width, bounding.Height, piece)), optimal.Blocks};
    if (layout.Proven())
        return layout;
    const AnySearchResult found = search.Best(whole, layout.Count, layout.Bound, budget);
    if (found.Plan) {
        layout.Count = found.Plan->Count;
        layout.Blocks.clear();
        for (const PlanBlock& b : found.Plan->Blocks)
            layout.Blocks.push_back(LaidBlock(job, grid, b));
    }
    if (layout.Proven() || budget.Spent())
        return layout;
    layout.Bound =
        std::min(layout.Bound, PackingLpBound(bounding.Width, bounding.Height, piece, layout.Count, budget).Bound);
    return layout;
}

}  // namespace tavrino
