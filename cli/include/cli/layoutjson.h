// A sheet's grid geometry and its mixed, optimal and die-cut layouts as JSON, in millimetres: x along the long side
// from its left edge, y along the short side from the gripper edge; a rectangle's width lies
// along x, its height along y.
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/anylayout.h"
#include "engine/geometry.h"
#include "engine/mixed.h"
#include "engine/optimal.h"

namespace tavrino {

// A rectangle {x, y, width, height}, and cuts [{order, x1, y1, x2, y2}] in their order, in mm.
nlohmann::ordered_json RectJson(const Rect& r);
nlohmann::ordered_json CutsJson(const std::vector<Cut>& cuts);

// The sheet, its margins, the effective area, the pieces, the leftover strips and the closest
// miss along each side ("miss_long", "miss_short": whole mm, null where no piece can fit).
nlohmann::ordered_json LayoutJson(const GridGeometry& grid);

// null where no cut beats the grid; otherwise count, gain, direction, cut and both blocks,
// each with its pieces when `withPieces`.
nlohmann::ordered_json MixedJson(const std::optional<MixedLayout>& mixed, bool withPieces);

// Count, gain, bound, whether the count reaches it, the blocks as the mixed layout's, and the
// cuts in the order a cutter makes them, each {order, x1, y1, x2, y2}.
nlohmann::ordered_json OptimalJson(const OptimalLayout& optimal, bool withPieces);

// Count, gain over the guillotine optimum, bound, whether the count reaches it, and every piece
// {x, y, width, height, orientation}.
nlohmann::ordered_json AnyJson(const AnyLayout& any);

}  // namespace tavrino
