// Layouts as geometry, for drawing them and for scripts: everything in millimetres.
//
// Sheet coordinates: x runs along the long side from its left edge, y along the short side
// from the gripper edge (the long edge the press grips; the bite acts there).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/catalogue.h"
#include "engine/job.h"
#include "engine/report.h"

namespace tavrino {

struct Rect {
    double X = 0, Y = 0;           // the corner nearest the origin
    double Width = 0, Height = 0;  // along x and along y
};

// A straight cut in sheet coordinates, from edge to edge of the piece of paper it divides.
struct Cut {
    double X1 = 0, Y1 = 0;
    double X2 = 0, Y2 = 0;
};

// Pieces of one orientation laid in a grid from the corner of an area, and what they leave.
struct PieceBlock {
    Rect Area;
    std::vector<Rect> Pieces;
    Rect LeftoverLong;   // beyond the last column, across the whole area
    Rect LeftoverShort;  // above the last row, as wide as the pieces
};

// One direction of a block: along the sheet's long side (x) or its short side (y).
struct BlockAxis {
    double Piece = 0;  // piece length lying along this side
    double Step = 0;   // from one piece to the next: the piece and its gutter
    unsigned Count = 0;
    double Rest = 0;  // what the pieces leave of the area along this side
};

enum class PieceOrder {
    RowByRow,        // along the long side first, then the next row towards the tail
    ColumnByColumn,  // along the short side first, then the next column to the right
};

// The one rule for a block's pieces and leftover strips, used by every layout.
PieceBlock LayBlock(const Rect& area, const BlockAxis& alongLong, const BlockAxis& alongShort, PieceOrder order);

// A block of the job's pieces in one orientation, and how many lie along each side.
struct OrientedBlock {
    PieceBlock Block;     // on the part of the effective area this block fills
    bool Turned = false;  // the piece height along the long side
    unsigned CountLong = 0;
    unsigned CountShort = 0;
};

// The numbers the drawing gives a block's pieces, counting on from `last`: row by row from the
// gripper edge, each row from the left, whatever order the block lays them in. In the order of
// `pieces`.
std::vector<int> NumberRows(const std::vector<Rect>& pieces, int last);

// The job's pieces laid in `area` from its corner, `countLong` × `countShort` of them.
OrientedBlock LayOriented(const JobInput& job, const Rect& area, bool turned, unsigned countLong, unsigned countShort,
                          PieceOrder order);

// One direction of the plain grid the panel counts.
struct GridAxis {
    double Piece = 0;   // piece length lying along this side
    double Gutter = 0;  // gutter after each piece along this side
    unsigned Count = 0;
    double Rest = 0;  // left over along the effective side
    // Millimetres the effective side lacks for one more piece along it; none when no length of
    // piece can be counted.
    std::optional<std::int32_t> Shortfall;
};

// The plain grid of one sheet, derived from the figures the panel shows.
struct GridGeometry {
    std::int32_t SheetLong = 0;
    std::int32_t SheetShort = 0;
    double GripperMargin = 0;  // at y = 0, the pieces' side: the press's margin less the bite
    double Grippers = 0;       // the press's gripper margin (咥え代) at y = 0: nothing prints there
    double TailMargin = 0;     // at the far long edge
    double SideMargin = 0;     // left and right, each
    bool Turned = false;
    GridAxis Long;
    GridAxis Short;
    PieceBlock Block;  // on the effective area, pieces row by row from the gripper-edge corner

    const Rect& Effective() const { return Block.Area; }
};

GridGeometry PlaceGrid(const JobInput& job, const SheetSpec& sheet, const SheetFigures& figures);

// Smallest whole number of millimetres that, added to the axis, lets one more piece in under
// the count rule and the gutter rule; none for a piece that no length can hold.
std::optional<std::int32_t> ShortfallForOneMore(std::int32_t axisLength, float piece, std::int32_t gutter,
                                                GutterRule rule = GutterRule::AfterEach);

}  // namespace tavrino
