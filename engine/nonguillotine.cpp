// INTERIM stand-in.
#include "detail/nonguillotine.h"
namespace tavrino {
NonGuillotineSearch::NonGuillotineSearch(Footprint piece, std::vector<PlanSides>) : piece_(piece) {}
AnySearchResult NonGuillotineSearch::Best(PlanSides, unsigned, unsigned, Deadline)
{
    return {};
}
}  // namespace tavrino
