// The best guillotine layout in millimetres on the sheet, from the plan in micrometres, or from
// the grid and the two-block layout where the plan finds nothing better.
#include "engine/optimal.h"

#include "detail/bestlayout.h"
#include "detail/fitsteps.h"

#include <algorithm>

namespace tavrino {

namespace {

double Mm(Micrometres length)
{
    return static_cast<double>(length) / MicrometresPerMm;
}

// A cut of the plan across the paper in front of the cutter: the part it divides, out to the
// sheet's edges wherever the part reaches the effective area's.
Cut PaperCut(const PlanCut& cut, const GridGeometry& grid, const PlanSides& whole)
{
    const Rect& e = grid.Effective();
    const PlanArea& part = cut.Divided;
    const double left = part.X == 0 ? 0 : e.X + Mm(part.X);
    const double right = part.X + part.Width == whole.Width ? grid.SheetLong : e.X + Mm(part.X + part.Width);
    const double gripper = part.Y == 0 ? 0 : e.Y + Mm(part.Y);
    const double tail = part.Y + part.Height == whole.Height ? grid.SheetShort : e.Y + Mm(part.Y + part.Height);
    if (cut.AcrossLong) {
        const double x = e.X + Mm(cut.At);
        return {x, gripper, x, tail};
    }
    const double y = e.Y + Mm(cut.At);
    return {left, y, right, y};
}

}  // namespace

namespace {

// The effective area with `slack` more on each side.
PlanSides Widened(const GridGeometry& grid, Micrometres slack)
{
    const Rect& e = grid.Effective();
    return {static_cast<Micrometres>(e.Width) * MicrometresPerMm + slack,
            static_cast<Micrometres>(e.Height) * MicrometresPerMm + slack};
}

// A rectangle cut to the area `within`; none as no width or height.
Rect Within(const Rect& r, const Rect& within)
{
    const double x0 = std::clamp(r.X, within.X, within.X + within.Width);
    const double x1 = std::clamp(r.X + r.Width, within.X, within.X + within.Width);
    const double y0 = std::clamp(r.Y, within.Y, within.Y + within.Height);
    const double y1 = std::clamp(r.Y + r.Height, within.Y, within.Y + within.Height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

PlanSides CountingArea(const JobInput& job, const GridGeometry& grid)
{
    const bool between = job.Gutters == GutterRule::Between;
    return Widened(grid, between ? Micrometres{std::min(job.HeightGutter, job.WidthGutter)} * MicrometresPerMm : 0);
}

PlanSides BoundingArea(const JobInput& job, const GridGeometry& grid)
{
    const bool between = job.Gutters == GutterRule::Between;
    return Widened(grid, between ? Micrometres{std::max(job.HeightGutter, job.WidthGutter)} * MicrometresPerMm : 0);
}

OrientedBlock LaidBlock(const JobInput& job, const GridGeometry& grid, const PlanBlock& block)
{
    const Rect& e = grid.Effective();
    const PlanArea& a = block.Area;
    const Rect area{e.X + Mm(a.X), e.Y + Mm(a.Y), Mm(a.Width), Mm(a.Height)};
    OrientedBlock laid = LayOriented(job, area, block.Turned, block.CountLong, block.CountShort, PieceOrder::RowByRow);
    // A part at the far edge may reach past the effective area by the gutter its last pieces
    // leave out; its pieces never do, its area and leftovers are cut back to it.
    PieceBlock& b = laid.Block;
    b.Area = Within(b.Area, e);
    b.LeftoverLong = Within(b.LeftoverLong, e);
    b.LeftoverShort = Within(b.LeftoverShort, e);
    return laid;
}

std::optional<OptimalLayout> BestLayout(const JobInput& job, const GridGeometry& grid,
                                        const std::optional<MixedLayout>& mixed, GuillotineSearch& search)
{
    if (!IsPlausible(job) || !WithinSettings(job))
        return std::nullopt;
    const PlanSides whole = CountingArea(job, grid);
    const PlanSides bounding = BoundingArea(job, grid);

    OptimalLayout layout;
    layout.GridCount = static_cast<unsigned>(grid.Block.Pieces.size());
    layout.Bound = PieceBound(bounding.Width, bounding.Height, search.Piece());
    layout.Count = mixed ? mixed->Count : layout.GridCount;
    // Where the grid or the two blocks reach the bound, nothing holds more.
    const std::optional<GuillotinePlan> plan =
        layout.Count < layout.Bound ? search.Best(whole, layout.Count) : std::nullopt;
    if (plan) {
        layout.Count = plan->Rank.Count;
        for (const PlanBlock& b : plan->Blocks)
            layout.Blocks.push_back(LaidBlock(job, grid, b));
        for (const PlanCut& cut : plan->Cuts)
            layout.Cuts.push_back(PaperCut(cut, grid, whole));
    } else if (mixed) {
        layout.Blocks = {mixed->First, mixed->Second};
        layout.Cuts = {SheetCut(*mixed, grid)};
    } else {
        layout.Blocks = {{grid.Block, grid.Turned, grid.Long.Count, grid.Short.Count}};
    }
    return layout;
}

}  // namespace tavrino
