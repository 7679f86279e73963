// INTERIM stand-in, replaced by the real search at merge.
#pragma once
#include <optional>
#include <vector>
#include "detail/deadline.h"
#include "detail/guillotine.h"
namespace tavrino {
struct AnyPlan {
    unsigned Count = 0;
    std::vector<PlanBlock> Blocks;
};
struct AnySearchResult {
    std::optional<AnyPlan> Plan;
    bool Complete = false;
};
class NonGuillotineSearch {
public:
    NonGuillotineSearch(Footprint piece, std::vector<PlanSides> areas);
    AnySearchResult Best(PlanSides area, unsigned known, unsigned enough, Deadline deadline);

private:
    Footprint piece_;
};
}  // namespace tavrino
