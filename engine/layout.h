// The grid of one sheet as geometry, for drawing it: everything in millimetres, derived
// from the same fit the panels show.
//
// Sheet coordinates: x runs along the long side from its left edge, y along the short side
// from the gripper edge (the long edge the press grips; the bite acts there).
#pragma once

#include <optional>
#include <vector>

#include "engine/imposition.h"

namespace tavrino {

struct Rect {
    double X = 0;
    double Y = 0;
    double Width = 0;
    double Height = 0;
};

// One direction of the grid.
struct LayoutAxis {
    double Piece = 0;   // piece length lying along this side
    double Gutter = 0;  // gutter after each piece along this side
    unsigned Count = 0;
    double Rest = 0;    // left over along the effective side
    // Millimetres the effective side lacks for one more piece along it; none when no
    // length of piece can be counted.
    std::optional<std::int32_t> Miss;
};

struct SheetLayout {
    std::int32_t SheetLong = 0;
    std::int32_t SheetShort = 0;
    double GripperMargin = 0;  // at y = 0
    double TailMargin = 0;     // at the far long edge
    double SideMargin = 0;     // left and right, each
    Rect Effective;
    bool Turned = false;
    LayoutAxis Long;
    LayoutAxis Short;
    std::vector<Rect> Pieces;  // row by row from the gripper-edge corner
    Rect LeftoverLong;         // beyond the last column, across the whole effective side
    Rect LeftoverShort;        // above the last row, as wide as the block of pieces
};

SheetLayout LayoutSheet(const JobInput& job, const SheetSpec& sheet);
SheetLayout LayoutSheet(const JobInput& job, const SheetSpec& sheet, const SheetFigures& figures);

// Smallest whole number of millimetres that, added to the axis, lets one more piece in under
// the count rule; none for a piece that no length can hold.
std::optional<std::int32_t> ExtraForOneMore(std::int32_t axisLength, float piece, std::int32_t gutter);

}  // namespace tavrino
