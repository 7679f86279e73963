#include "engine/layouts.h"

#include "detail/bestlayout.h"
#include "detail/fitsteps.h"

#include <utility>

namespace tavrino {

namespace {

// The layouts beside the sheet's grid that `layouts` asks for.
void PlaceBeside(const JobInput& job, SheetGeometry& sheet, Layouts layouts, GuillotineSearch& search)
{
    if (layouts >= Layouts::Mixed)
        sheet.Mixed = BestMixedLayout(job, sheet.Grid);
    if (layouts >= Layouts::Optimal)
        sheet.Optimal = BestLayout(job, sheet.Grid, sheet.Mixed, search);
}

}  // namespace

std::size_t MixedCount(const SheetGeometry& sheet)
{
    return sheet.Mixed ? sheet.Mixed->Count : sheet.Grid.Block.Pieces.size();
}

SheetGeometry PlaceSheet(const JobInput& job, const SheetSpec& sheet, const SheetFigures& figures, Layouts layouts)
{
    SheetGeometry geometry{PlaceGrid(job, sheet, figures), std::nullopt, std::nullopt};
    GuillotineSearch search(FootprintOf(job), {EffectiveArea(geometry.Grid)});
    PlaceBeside(job, geometry, layouts, search);
    return geometry;
}

// One search for all the sheets: they share most of their parts.
JobGeometry PlaceSheets(const JobInput& job, const JobFigures& figures, Layouts layouts, const Catalogue& sheets)
{
    JobGeometry geometry(figures.size());
    std::vector<PlanSides> areas;
    areas.reserve(figures.size());
    for (std::size_t s = 0; s < figures.size(); ++s) {
        geometry[s].Grid = PlaceGrid(job, sheets[s], figures[s]);
        areas.push_back(EffectiveArea(geometry[s].Grid));
    }
    GuillotineSearch search(FootprintOf(job), std::move(areas));
    for (SheetGeometry& sheet : geometry)
        PlaceBeside(job, sheet, layouts, search);
    return geometry;
}

}  // namespace tavrino
