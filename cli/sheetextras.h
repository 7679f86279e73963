// What a sheet's report can carry beyond the panel's ten figures, on request: the grid as
// geometry and the best two-block layout. Every figure comes from the engine.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/imposition.h"
#include "engine/mixed.h"

namespace tavrino {

struct ExtraOptions {
    bool Mixed = false;   // --mixed: the two-block layout beside the grid
    bool Layout = false;  // --layout: rectangles and closest misses (JSON only)
    bool Any() const { return Mixed || Layout; }
};

struct SheetExtras {
    SheetLayout Grid;
    std::optional<MixedLayout> Mixed;  // none where no cut beats the grid, or not asked for
};

using JobExtras = std::array<SheetExtras, SheetCatalogue.size()>;

// The grid of every catalogue sheet, and its mixed layout when `options.Mixed`.
JobExtras ComputeExtras(const JobInput& job, ExtraOptions options);

// The TSV column: the mixed count, or the grid's where no cut helps.
std::string MixedCountText(const SheetExtras& extras);

// The table column: "22 (+2)" where a cut helps, else the grid's count.
std::string MixedTableText(const SheetExtras& extras);

inline constexpr std::string_view MixedHead = "混合";

}  // namespace tavrino
