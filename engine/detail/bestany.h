// The search behind 抜き型配置: the best layout of any kind on the sheet, starting from the best
// guillotine one, and the bounds that prove it.
#pragma once

#include <optional>

#include "detail/nonguillotine.h"
#include "detail/workbudget.h"
#include "engine/anylayout.h"
#include "engine/optimal.h"

namespace tavrino {

// Where the sheet's best guillotine layout is `optimal`: the best die-cut layout found within
// `budget`, with the best bound reached. `search` is for the job's footprint and was made for
// the sheet's CountingArea.
AnyLayout BestAnyLayout(const JobInput& job, const GridGeometry& grid, const OptimalLayout& optimal,
                        NonGuillotineSearch& search, WorkBudget& budget);

}  // namespace tavrino
