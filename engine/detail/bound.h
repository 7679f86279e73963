// What any layout at all can hold: pieces as rigid rectangles in whole micrometres, the lengths
// they can fill (normal lengths, raster points), and Barnes' bound on them.
#pragma once

#include <vector>

#include "detail/fitsteps.h"
#include "engine/fit.h"
#include "engine/job.h"

namespace tavrino {

// A piece as counting sees it: the piece with the gutters after it, turned or not.
struct Footprint {
    Micrometres Height = 0;  // the piece height and the height gutter
    Micrometres Width = 0;   // the piece width and the width gutter
};

// The footprint of the job's pieces; a side of 0 where the count rule counts none.
Footprint FootprintOf(const JobInput& job);

// Every length up to `length` that whole pieces fill end to end, i × height + j × width,
// ascending, 0 first.
std::vector<Micrometres> NormalLengths(Micrometres length, Footprint piece);

// The longest of them: a layout along a side of `length` never reaches beyond it.
Micrometres LongestNormalLength(Micrometres length, Footprint piece);

// A side as Barnes' bound sees it: its length, and what is left of it past whole bars as long
// as the footprint's height and as its width.
struct BarredSide {
    Micrometres Length = 0;
    Micrometres PastHeights = 0;
    Micrometres PastWidths = 0;
};

BarredSide BarSide(Micrometres length, Footprint piece);

// Barnes (1979): every piece is a stack of 1 µm bars as long as either of its sides, and bars
// of length n leave at least min(r·s, (n − r)(n − s)) of an x × y area empty (r, s: x and y
// modulo n), r·s where a side is shorter than a bar, all of it where both are. So no layout of
// any kind holds more than this, guillotine or not. Sides up to 2^31 µm. On plain lengths the
// pieces' common divisor is taken out first: a side of 25 holds no more for pieces of 10 than
// one of 20.
unsigned BarnesBound(const BarredSide& x, const BarredSide& y, Footprint piece);
unsigned BarnesBound(Micrometres x, Micrometres y, Footprint piece);

// The bound on an area: Barnes' on its sides reduced to their longest normal lengths.
unsigned PieceBound(Micrometres x, Micrometres y, Footprint piece);

}  // namespace tavrino
