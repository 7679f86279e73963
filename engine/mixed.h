// Two-block layouts: one straight cut through the effective area, each side filled with a
// plain grid of its own orientation. Offered beside the grid, never in its place.
#pragma once

#include <array>
#include <vector>
#include <optional>
#include <string>

#include "engine/geometry.h"

namespace tavrino {

struct MixedBlock {
    PieceBlock Block;  // on the part of the effective area this block fills
    bool Turned = false;
    unsigned CountLong = 0;
    unsigned CountShort = 0;
};

enum class CutDirection {
    AcrossLong,   // the cut runs parallel to the short side and divides the long side
    AcrossShort,  // the cut runs parallel to the long side and divides the short side
};

struct MixedLayout {
    unsigned Count = 0;
    unsigned GridCount = 0;  // what the plain grid holds, for the gain
    CutDirection Direction = CutDirection::AcrossLong;
    double CutAt = 0;  // x of the cut from the left edge, or y from the gripper edge
    MixedBlock First;  // at the effective area's origin
    MixedBlock Second;
};

// The best two-block layout of the sheet when it holds more pieces than its grid; none when
// no cut beats the grid. Ties: fewer turned pieces first.
std::optional<MixedLayout> BestMixedLayout(const JobInput& job, const GridGeometry& grid);

// What the layout holds more than the grid, as the panel's badge writes it: "+2".
std::string GainText(const MixedLayout& mixed);

// A sheet's layouts: the grid the panel counts, and on request the best two-block one.
struct SheetGeometry {
    GridGeometry Grid;
    std::optional<MixedLayout> Mixed;  // none where no cut beats the grid, or not asked for
};

// The pieces of the better layout: the mixed one where it was searched and beats the grid.
std::size_t MostPieces(const SheetGeometry& sheet);

using JobGeometry = std::vector<SheetGeometry>;

// The layouts of a sheet from its figures; the mixed search only `withMixed`.
SheetGeometry PlaceSheet(const JobInput& job, const SheetSpec& sheet, const SheetFigures& figures,
                         bool withMixed);

// The same for every sheet of the list, whose figures these are.
JobGeometry PlaceSheets(const JobInput& job, const JobFigures& figures, bool withMixed,
                        SheetList sheets = SheetCatalogue);

}  // namespace tavrino
