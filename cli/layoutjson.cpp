/*
 * Turns the engine's layout results into ordered JSON: the grid's geometry, the two-block layout,
 * the guillotine layout and the layout of any kind. Every length goes through Millimetres, so
 * whole values print as integers and the rest as doubles. RectJson is the shared {x, y, width,
 * height} shape, and the lists of pieces, blocks and cuts are built from it. A withPieces flag
 * lets a caller leave each block's piece rectangles out, while AnyJson always lists its pieces,
 * flattened and each tagged with its orientation.
 */
#include "cli/layoutjson.h"

#include <cmath>
#include <cstdint>

#include "engine/columns.h"

namespace tavrino {
namespace {

using Json = nlohmann::ordered_json;

// The engine's double as it is; a whole number of millimetres as an integer, so that 618
// prints as 618 and not 618.0.
Json Millimetres(double value)
{
    // Only whole values below 2^53 in magnitude become int64: from there on a double no longer
    // holds every integer, and the cast could overflow. NaN fails the equality and infinity fails
    // the bound, so both stay doubles. Example: 618.0 gives 618, and 618.5 stays 618.5.
    if (std::trunc(value) == value && std::fabs(value) < 0x1p53)
        return static_cast<std::int64_t>(value);
    return value;
}

Json PiecesJson(const std::vector<Rect>& pieces)
{
    Json list = Json::array();
    for (const Rect& piece : pieces)
        list.push_back(RectJson(piece));
    return list;
}

Json MissJson(const std::optional<std::int32_t>& miss)
{
    // No shortfall from the engine is written as null.
    return miss ? Json(*miss) : Json(nullptr);
}

Json BlockJson(const OrientedBlock& block, bool withPieces)
{
    Json object{{"orientation", OrientationKey(block.Turned)},
                {"count_long", block.CountLong},
                {"count_short", block.CountShort},
                {"area", RectJson(block.Block.Area)}};
    if (withPieces)
        object["pieces"] = PiecesJson(block.Block.Pieces);
    return object;
}

Json BlocksJson(const std::vector<OrientedBlock>& blocks, bool withPieces)
{
    Json list = Json::array();
    for (const OrientedBlock& block : blocks)
        list.push_back(BlockJson(block, withPieces));
    return list;
}

}  // namespace

Json RectJson(const Rect& r)
{
    return {{"x", Millimetres(r.X)},
            {"y", Millimetres(r.Y)},
            {"width", Millimetres(r.Width)},
            {"height", Millimetres(r.Height)}};
}

Json CutsJson(const std::vector<Cut>& cuts)
{
    Json list = Json::array();
    // "order" counts from 1 and follows the order of the vector.
    for (std::size_t i = 0; i < cuts.size(); ++i)
        list.push_back({{"order", i + 1},
                        {"x1", Millimetres(cuts[i].X1)},
                        {"y1", Millimetres(cuts[i].Y1)},
                        {"x2", Millimetres(cuts[i].X2)},
                        {"y2", Millimetres(cuts[i].Y2)}});
    return list;
}


Json LayoutJson(const GridGeometry& grid)
{
    // The sheet's width and height are SheetLong and SheetShort written as they are, not through
    // Millimetres. Left and right both take SideMargin, so they are always equal.
    return {{"sheet", {{"width", grid.SheetLong}, {"height", grid.SheetShort}}},
            {"margins",
             {{"gripper", Millimetres(grid.GripperMargin)},
              {"tail", Millimetres(grid.TailMargin)},
              {"left", Millimetres(grid.SideMargin)},
              {"right", Millimetres(grid.SideMargin)}}},
            {"effective", RectJson(grid.Effective())},
            {"pieces", PiecesJson(grid.Block.Pieces)},
            {"leftover_long", RectJson(grid.Block.LeftoverLong)},
            {"leftover_short", RectJson(grid.Block.LeftoverShort)},
            {"miss_long", MissJson(grid.Long.Shortfall)},
            {"miss_short", MissJson(grid.Short.Shortfall)}};
}

Json MixedJson(const std::optional<MixedLayout>& mixed, bool withPieces)
{
    // No mixed layout gives null. Any direction other than AcrossLong is written as
    // "across_short".
    if (!mixed)
        return nullptr;
    // BlocksJson is given a temporary vector of the two blocks, which are copied into it.
    return {{"count", mixed->Count},
            {"gain", mixed->Gain()},
            {"direction", mixed->Direction == CutDirection::AcrossLong ? "across_long" : "across_short"},
            {"cut_at", Millimetres(mixed->CutAt)},
            {"blocks", BlocksJson({mixed->First, mixed->Second}, withPieces)}};
}

Json OptimalJson(const OptimalLayout& optimal, bool withPieces)
{
    return {{"count", optimal.Count},
            {"gain", optimal.Gain()},
            {"bound", optimal.Bound},
            {"proven", optimal.Proven()},
            {"blocks", BlocksJson(optimal.Blocks, withPieces)},
            {"cuts", CutsJson(optimal.Cuts)}};
}

Json AnyJson(const AnyLayout& any)
{
    // Unlike the mixed and optimal layouts, which keep their blocks, the pieces of every block are
    // flattened into one list, each tagged with its block's orientation.
    Json pieces = Json::array();
    for (const OrientedBlock& block : any.Blocks)
        for (const Rect& piece : block.Block.Pieces) {
            Json object = RectJson(piece);
            object["orientation"] = OrientationKey(block.Turned);
            pieces.push_back(std::move(object));
        }
    return {{"count", any.Count},
            {"gain", any.Gain()},
            {"bound", any.Bound},
            {"proven", any.Proven()},
            {"pieces", std::move(pieces)}};
}

}  // namespace tavrino
