// Two-block layouts: one straight cut through the effective area, each side filled with a
// plain grid of its own orientation. Offered beside the grid, never in its place.
#pragma once

#include <optional>
#include <string>

#include "engine/geometry.h"

namespace tavrino {

enum class CutDirection {
    AcrossLong,   // the cut runs parallel to the short side and divides the long side
    AcrossShort,  // the cut runs parallel to the long side and divides the short side
};

struct MixedLayout {
    unsigned Count = 0;
    unsigned GridCount = 0;  // what the plain grid holds, for the gain
    CutDirection Direction = CutDirection::AcrossLong;
    double CutAt = 0;     // x of the cut from the left edge, or y from the gripper edge
    OrientedBlock First;  // at the effective area's origin
    OrientedBlock Second;

    unsigned Gain() const { return Count - GridCount; }
};

// The best two-block layout of the sheet when it holds more pieces than its grid; none when
// no cut beats the grid. Ties: fewer turned pieces first.
std::optional<MixedLayout> BestMixedLayout(const JobInput& job, const GridGeometry& grid);

// The layout's one cut, across the whole sheet.
Cut SheetCut(const MixedLayout& mixed, const GridGeometry& grid);

// What a layout holds more than the grid, as the panel's badge writes it: "+2".
std::string GainText(unsigned gain);

}  // namespace tavrino
