// A sheet's layouts for drawing and for scripts: the grid the panel counts and, on request, the
// best two-block layout and the best guillotine one, each found once.
#pragma once

#include <optional>
#include <vector>

#include "engine/catalogue.h"
#include "engine/geometry.h"
#include "engine/mixed.h"
#include "engine/optimal.h"
#include "engine/report.h"

namespace tavrino {

// What is laid beside the grid; each asks for the ones before it.
enum class Layouts {
    Grid,
    Mixed,    // the best two-block layout
    Optimal,  // and the best guillotine layout
};

struct SheetGeometry {
    GridGeometry Grid;
    std::optional<MixedLayout> Mixed;      // none where no cut beats the grid, or not asked for
    std::optional<OptimalLayout> Optimal;  // none where not asked for, or not laid (BestLayout)
};

// The pieces of the two-block layout where it beats the grid, else the grid's.
std::size_t MixedCount(const SheetGeometry& sheet);

using JobGeometry = std::vector<SheetGeometry>;

// The layouts of a sheet from its figures.
SheetGeometry PlaceSheet(const JobInput& job, const SheetSpec& sheet, const SheetFigures& figures, Layouts layouts);

// The same for every sheet of the list, whose figures these are.
JobGeometry PlaceSheets(const JobInput& job, const JobFigures& figures, Layouts layouts,
                        const Catalogue& sheets = SheetCatalogue);

}  // namespace tavrino
