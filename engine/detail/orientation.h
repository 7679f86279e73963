// Which side of the piece lies along which side of the sheet: upright, the height along the
// short side; turned a quarter, the height along the long side. The one rule every layout and
// the panel's lengths take their sides from.
#pragma once

#include <cstdint>

#include "engine/job.h"

namespace tavrino {

// A side of the piece: its length, and the gutter after it.
struct PieceSide {
    float Length = 0;
    std::int32_t Gutter = 0;
};

struct PieceSides {
    PieceSide AlongLong;   // lying along the sheet's long side
    PieceSide AlongShort;  // lying along its short side
};

constexpr PieceSides SidesOnSheet(const JobInput& job, bool turned)
{
    const PieceSide height{job.PieceHeight, job.HeightGutter};
    const PieceSide width{job.PieceWidth, job.WidthGutter};
    return turned ? PieceSides{height, width} : PieceSides{width, height};
}

}  // namespace tavrino
