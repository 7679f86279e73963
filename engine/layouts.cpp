#include "engine/layouts.h"

#include "engine/imposedsheet.h"

#include "detail/bestany.h"
#include "detail/bestlayout.h"
#include "detail/fitsteps.h"

#include <utility>

namespace tavrino {

namespace {

// The die-cut search asks the guillotine layouts of every part, from the same search as the
// guillotine layouts of the sheets.
GuillotineParts PartsFor(Layouts layouts)
{
    return layouts >= Layouts::Any ? GuillotineParts::Every : GuillotineParts::Reached;
}

// The layouts beside the sheet's grid that `layouts` asks for, up to the guillotine one.
void PlaceBeside(const JobInput& job, SheetGeometry& sheet, Layouts layouts, GuillotineSearch& search)
{
    if (layouts >= Layouts::Mixed)
        sheet.Mixed = BestMixedLayout(job, sheet.Grid);
    if (layouts >= Layouts::Optimal)
        sheet.Optimal = BestLayout(job, sheet.Grid, sheet.Mixed, search);
}

// The die-cut layouts, where asked for, after every sheet's guillotine one, on the same
// guillotine search: each sheet in turn gets an even share of what is left of the budget.
void PlaceAny(const JobInput& job, JobGeometry& geometry, const std::vector<PlanSides>& areas, Layouts layouts,
              GuillotineSearch& guillotine, SearchBudget budget)
{
    if (layouts < Layouts::Any)
        return;
    NonGuillotineSearch search(guillotine, areas);
    WorkBudget left(budget);
    for (std::size_t s = 0; s < geometry.size(); ++s) {
        SheetGeometry& sheet = geometry[s];
        if (!sheet.Optimal)
            continue;
        WorkBudget share = left.Share(geometry.size() - s);
        sheet.Any = BestAnyLayout(job, sheet.Grid, *sheet.Optimal, search, share);
        left.Return(share);
    }
}

}  // namespace

std::size_t MixedCount(const SheetGeometry& sheet)
{
    return sheet.Mixed ? sheet.Mixed->Count : sheet.Grid.Block.Pieces.size();
}

SheetGeometry PlaceSheet(const JobInput& job, const SheetSpec& sheet, const SheetFigures& figures, Layouts layouts,
                         SearchBudget budget)
{
    JobGeometry geometry(1);
    geometry[0].Grid = PlaceGrid(job, sheet, figures);
    const std::vector<PlanSides> areas{CountingArea(job, geometry[0].Grid)};
    GuillotineSearch search(FootprintOf(job), areas, PartsFor(layouts));
    PlaceBeside(job, geometry[0], layouts, search);
    PlaceAny(job, geometry, areas, layouts, search, budget);
    CentreAcross(geometry[0]);
    return std::move(geometry[0]);
}

// One search of each kind for all the sheets: they share most of their parts.
JobGeometry PlaceSheets(const JobInput& job, const JobFigures& figures, Layouts layouts, const Catalogue& sheets,
                        SearchBudget budget)
{
    JobGeometry geometry(figures.size());
    std::vector<PlanSides> areas;
    areas.reserve(figures.size());
    for (std::size_t s = 0; s < figures.size(); ++s) {
        geometry[s].Grid = PlaceGrid(job, sheets[s], figures[s]);
        areas.push_back(CountingArea(job, geometry[s].Grid));
    }
    GuillotineSearch search(FootprintOf(job), areas, PartsFor(layouts));
    for (SheetGeometry& sheet : geometry)
        PlaceBeside(job, sheet, layouts, search);
    PlaceAny(job, geometry, areas, layouts, search, budget);
    for (SheetGeometry& sheet : geometry)
        CentreAcross(sheet);
    return geometry;
}

}  // namespace tavrino
