// The best layout a guillotine cutter can make of a rectangle: cuts from edge to edge of the
// paper in front of it, again and again, each part a grid of one orientation in the end. Found by
// dynamic programming over the normal lengths of its sides (Herz 1972, Christofides and Whitlock
// 1977, Beasley 1985): a proof, not a search that may miss.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "detail/bound.h"

namespace tavrino {

// A rectangle of the area laid out, in micrometres from its corner; x along the sheet's long side.
struct PlanArea {
    Micrometres X = 0, Y = 0;
    Micrometres Width = 0, Height = 0;
};

// A grid of one orientation filling a part as far as it goes from the part's corner.
struct PlanBlock {
    PlanArea Area;
    bool Turned = false;  // the piece height along the long side
    unsigned CountLong = 0;
    unsigned CountShort = 0;
};

// One cut across the whole part it divides: at x = At (AcrossLong) or y = At.
struct PlanCut {
    PlanArea Divided;
    bool AcrossLong = false;
    Micrometres At = 0;
};

// What makes a layout better, in order: more pieces, fewer blocks, fewer turned pieces.
struct PlanRank {
    unsigned Count = 0;
    unsigned Blocks = 0;
    unsigned Turned = 0;
};

struct GuillotinePlan {
    PlanRank Rank;
    std::vector<PlanBlock> Blocks;  // in the order the cuts free them
    std::vector<PlanCut> Cuts;      // in the order a cutter makes them: each part is finished
                                    // before the next, the one at the corner first
};

// The sides of an area to lay out.
struct PlanSides {
    Micrometres Width = 0;
    Micrometres Height = 0;
};

// Which parts a guillotine search works out: those the layouts of its areas reach, or every part
// within the widest and the tallest of them, as the die-cut search asks about its parts.
enum class GuillotineParts : std::uint8_t { Reached, Every };

// The best guillotine layouts of a few areas for pieces of one footprint. Their parts are worked
// out once, all together, on the first question: a part serves every area it is a part of. Made
// for a plausible job on the catalogue sheets, a few hundred normal lengths a side at the most.
class GuillotineSearch {
public:
    // For the areas `areas`, the only ones it is asked about; a side below 0 holds what one of 0
    // holds, nothing.
    GuillotineSearch(Footprint piece, std::vector<PlanSides> areas, GuillotineParts parts = GuillotineParts::Reached);
    ~GuillotineSearch();
    GuillotineSearch(const GuillotineSearch&) = delete;
    GuillotineSearch& operator=(const GuillotineSearch&) = delete;

    Footprint Piece() const { return piece_; }

    // The best layout of `area`, one of those it was made for, where it holds more than `known`
    // pieces: the count of the grid or of the best layout of two blocks, either of which ranks
    // above any other with as many. None where nothing holds more.
    std::optional<GuillotinePlan> Best(PlanSides area, unsigned known);

    // The most pieces `area` holds, its sides reduced to normal lengths that layouts of the areas
    // it was made for reach (any within them, made for every part): the count of Best without its
    // layout.
    unsigned Count(PlanSides area);

    // It was made for every part as wide as `area` and as tall.
    bool Covers(PlanSides area) const;

private:
    class Table;
    Footprint piece_;
    std::vector<PlanSides> areas_;
    GuillotineParts parts_;
    std::unique_ptr<Table> table_;
};

}  // namespace tavrino
