// Bounds on what a layout of any kind holds, cut with a die or not, beyond Barnes' bound: one
// from the lines across the area, and the linear relaxation of placing pieces at raster points.
//
// Raster points lose no layout. Push every piece of a layout left as far as it goes, the pieces
// in the order of their x: each ends at x = 0 or against a piece already pushed, so its x is a
// sum of footprint sides, a normal length. Then every piece at x ≥ t (any threshold t), the
// rightmost first, right as far as it goes: none of the pieces left standing lies to its right
// (they stand below t), so it ends against the side or a piece already pushed, at X − its length
// − a normal length. Pushing along x moves nothing along y, and the same two passes along y then
// move nothing along x. So every layout has a layout of as many pieces whose corners stand on
// these points; what no layout on them holds, no layout at all holds.
#pragma once

#include <cstddef>

#include "detail/bound.h"
#include "detail/workbudget.h"

namespace tavrino {

// Lines across the area at its raster points along x. Lay out any layout on the raster:
// an upright piece (its width along x) covers at least cU of those points wherever it stands, a
// turned one at least cT, so the pieces add up to n ≤ Σ over the lines of (a / cU + b / cT),
// where a and b count the upright and turned pieces the line at that point crosses. These lie one
// above the other along y, so a × height + b × width is a normal length within y, and a (or b) is
// 0 at a point that no upright (or turned) piece can cover. Each line's best pair bounds its term.
// The same with lines along x at the raster points along y; the smaller of the two, rounded
// down. Tighter than Barnes' bound where few raster points lie under each piece: 80 × 80 holds
// 5 pieces of 20 × 50, as this says, where Barnes allows 6.
unsigned LineBound(Micrometres x, Micrometres y, Footprint piece);

// A side more than this many times a piece's shorter side has too many raster points to count
// on: both bounds are Barnes' there.
inline constexpr Micrometres MostPiecesAlongASide = 1000;

// The size of the linear model of an area: its rows (raster points), columns (placements) and
// entries; Entries at its largest where a side is beyond MostPiecesAlongASide.
struct PackingModelSize {
    std::size_t Rows = 0;
    std::size_t Columns = 0;
    std::size_t Entries = 0;
};

PackingModelSize PackingLpSize(Micrometres x, Micrometres y, Footprint piece);

// Models of more entries or rows than this are not built: small pieces on large sheets.
inline constexpr std::size_t MostPackingLpEntries = 60000;

struct LpOutcome {
    unsigned Bound = 0;     // no layout of any kind holds more
    bool Complete = false;  // solved to its end, or as far as proving `target`; not cut off
};

// Every placement of a piece at raster points, upright or turned, a variable between 0 and 1;
// every raster grid point a row: the placements covering it sum to at most 1; the most the sum
// of all reaches, rounded down, never above Barnes' bound (PieceBound). Solved with CLP: within a
// limited budget with the dual simplex, which stops once its value proves `target` the most
// (Bound <= target) or when the budget is spent, its iterations counted in the budget's steps;
// without a limit to its end by the interior point method. Not at all on a model beyond
// MostPackingLpEntries, nor where Barnes' bound proves `target` already, nor where the budget
// cannot pay for building it. Cut off or not solved, the bound is the best reached, Barnes' at
// the least.
LpOutcome PackingLpBound(Micrometres x, Micrometres y, Footprint piece, unsigned target, WorkBudget& budget);

}  // namespace tavrino
