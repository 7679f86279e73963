// What is wrong with a layout of a job's pieces on a sheet, if anything: a piece of another size,
// one outside the effective area, two closer than their gutters (each piece's footprint, the
// piece and the gutters after it, overlapping another's), or pieces other than the count. In
// whole micrometres, so that positions compare exactly.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "detail/orientation.h"
#include "engine/geometry.h"

namespace tavrino::test {

inline std::int64_t Micrometres(double mm)
{
    return std::llround(mm * 1000);
}

// Empty where the layout is sound.
inline std::string LayoutFault(const JobInput& job, const GridGeometry& grid, const std::vector<OrientedBlock>& blocks,
                               std::size_t count)
{
    struct Box {
        std::int64_t X0, Y0, X1, Y1;
    };
    const Rect& e = grid.Effective();
    const auto at = [](const Box& b) { return std::to_string(b.X0) + "," + std::to_string(b.Y0) + " µm"; };
    std::vector<Box> footprints;
    for (const OrientedBlock& block : blocks) {
        const PieceSides sides = SidesOnSheet(job, block.Turned);
        for (const Rect& p : block.Block.Pieces) {
            const Box piece{Micrometres(p.X), Micrometres(p.Y), Micrometres(p.X + p.Width),
                            Micrometres(p.Y + p.Height)};
            if (Micrometres(p.Width) != Micrometres(sides.AlongLong.Length) ||
                Micrometres(p.Height) != Micrometres(sides.AlongShort.Length))
                return "a piece of another size at " + at(piece);
            if (piece.X0 < Micrometres(e.X) || piece.Y0 < Micrometres(e.Y) || piece.X1 > Micrometres(e.X + e.Width) ||
                piece.Y1 > Micrometres(e.Y + e.Height))
                return "a piece outside the effective area at " + at(piece);
            footprints.push_back({piece.X0, piece.Y0, piece.X1 + Micrometres(sides.AlongLong.Gutter),
                                  piece.Y1 + Micrometres(sides.AlongShort.Gutter)});
        }
    }
    if (footprints.size() != count)
        return std::to_string(footprints.size()) + " pieces laid for a count of " + std::to_string(count);
    // From left to right: a footprint can only overlap those that start before it ends.
    std::sort(footprints.begin(), footprints.end(), [](const Box& a, const Box& b) { return a.X0 < b.X0; });
    for (std::size_t i = 0; i < footprints.size(); ++i)
        for (std::size_t j = i + 1; j < footprints.size() && footprints[j].X0 < footprints[i].X1; ++j) {
            const Box& a = footprints[i];
            const Box& b = footprints[j];
            if (a.Y0 < b.Y1 && b.Y0 < a.Y1)
                return "the pieces at " + at(a) + " and " + at(b) + " overlap";
        }
    return {};
}

}  // namespace tavrino::test
