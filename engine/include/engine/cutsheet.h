// The press sheet as the cutter and the die maker take it: each piece where the imposed sheet lays
// it, named as the drawing numbers it, and the guillotine layout's cuts in order. Read from the
// imposed job's front (the side up on the cutter's table), in PDF points from the sheet's lower
// left corner, the gripper edge at the bottom.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/catalogue.h"
#include "engine/geometry.h"
#include "engine/impose.h"
#include "engine/job.h"

namespace tavrino {

struct CutPiece {
    Rect Trim;     // points
    int Quarters;  // the piece's quarter turns anticlockwise from upright
    // The drawing's number; for a back on the plate of turn or tumble, "B" after it.
    std::string Name;
};

struct CutSheet {
    std::string Job;    // "91x55": the piece's height x width in mm
    std::string Sheet;  // the sheet's caption
    double Width = 0, Height = 0;            // points: the long side, the short side
    double PieceWidth = 0, PieceHeight = 0;  // points: the piece upright, its よこ and たて
    std::vector<CutPiece> Pieces;
    std::vector<Cut> Cuts;  // points
};

// Every file names the edge the sheet is laid against, seen from the front: its left.
inline constexpr std::string_view SheetLay = "Left";

// From a sheet that was imposed (its Sheet there).
CutSheet CutSheetOf(const MethodImposition& imposed, const JobInput& job, const SheetSpec& sheet);

// The matrix that lays the upright piece, [0, PieceWidth] x [0, PieceHeight], on its trim: its
// turn and where it goes.
std::array<double, 6> BlockMatrix(const CutSheet& sheet, const CutPiece& piece);

// A length in the files: fixed with at most three decimals ("841.89", "0").
std::string DecimalText(double value);

// The numbers, each as DecimalText writes it, between them `separator`.
std::string DecimalsText(const std::vector<double>& values, std::string_view separator = " ");

}  // namespace tavrino
