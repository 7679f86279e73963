// Layouts no guillotine cutter can make but a die cuts at once: pieces interlocked in pinwheels.
// A first-order non-guillotine search by recursive partitioning (Morabito and Morales 1998, Birgin,
// Lobato and Morabito 2010): each rectangle is laid out by its best guillotine layout, by one cut
// into two parts or by five blocks, four around a centre one, each part again the same, to a
// limited depth. A search that may miss, not a proof: bounds say where it is the best.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "detail/bound.h"
#include "detail/guillotine.h"
#include "detail/workbudget.h"

namespace tavrino {

// The best layout found of an area: pieces as grids of one orientation, in micrometres from the
// area's corner, no two overlapping, all inside.
struct AnyPlan {
    unsigned Count = 0;
    std::vector<PlanBlock> Blocks;
};

struct AnySearchResult {
    std::optional<AnyPlan> Plan;  // none where nothing holding more than `known` was found
    bool Complete = false;        // the search ran to its end (not stopped by its budget, by
                                  // its work limit or by reaching `enough`)
};

// The search for pieces of one footprint over a few areas (the sheets of one job share most of
// their parts): each part's best is worked out once and serves every area it is a part of.
class NonGuillotineSearch {
public:
    // For the areas `areas`, the only ones it is asked about; a side below 0 holds nothing.
    NonGuillotineSearch(Footprint piece, std::vector<PlanSides> areas);
    // The same on the guillotine layouts of `guillotine`, made for every part of these areas
    // (GuillotineParts::Every), which it then shares; it must outlive this search.
    NonGuillotineSearch(GuillotineSearch& guillotine, std::vector<PlanSides> areas);
    ~NonGuillotineSearch();
    NonGuillotineSearch(const NonGuillotineSearch&) = delete;
    NonGuillotineSearch& operator=(const NonGuillotineSearch&) = delete;

    // The best layout of `area` holding more than `known` pieces; it stops as soon as it holds
    // `enough` (a bound: nothing can hold more) or once it has spent `budget`.
    AnySearchResult Best(PlanSides area, unsigned known, unsigned enough, WorkBudget& budget);

private:
    class Table;
    Footprint piece_;
    std::vector<PlanSides> areas_;
    GuillotineSearch* guillotine_;               // the parts' guillotine layouts
    std::unique_ptr<GuillotineSearch> ownGuillotine_;  // where none was shared that covers the areas
    std::unique_ptr<Table> table_;
};

}  // namespace tavrino
