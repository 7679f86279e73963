// Two-block layouts: one straight cut through the effective area, each side filled with a
// plain grid of its own orientation. Offered beside the grid, never in its place.
#pragma once

#include <optional>
#include <vector>

#include "engine/layout.h"

namespace tavrino {

struct MixedBlock {
    Rect Area;  // the part of the effective area this block fills (sheet coordinates)
    bool Turned = false;
    unsigned CountLong = 0;
    unsigned CountShort = 0;
    std::vector<Rect> Pieces;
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

// The best two-block layout of the sheet when it holds more pieces than the grid; none when
// no cut beats the grid. Ties: fewer turned pieces first.
std::optional<MixedLayout> BestMixedLayout(const JobInput& job, const SheetSpec& sheet);
std::optional<MixedLayout> BestMixedLayout(const JobInput& job, const SheetLayout& grid);

}  // namespace tavrino
