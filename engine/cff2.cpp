#include "engine/cff2.h"

#include <array>

namespace tavrino {

namespace {

// The one-up's block; its rules 2 pt thick, type 1: cutting.
constexpr std::string_view OneUp = "ONEUP";
constexpr std::string_view CuttingRule = "2,1,0";

// The sheet's extent, its corners and scale, in mm.
std::string Frame(double width, double height)
{
    return "UM\nLL,0,0\nUR," + DecimalText(width) + "," + DecimalText(height) + "\nSCALE,1,1\n";
}

}  // namespace

std::string Cff2Text(const CutSheet& sheet)
{
    const double w = MillimetresOf(sheet.PieceWidth);
    const double h = MillimetresOf(sheet.PieceHeight);
    std::string out = "$BOF\nV2\nORDER\nMAIN," + sheet.Job + "\nEND\n";
    out += "SUB," + std::string(OneUp) + "\n" + Frame(w, h);
    const std::array<std::array<double, 4>, 4> sides{{{0, 0, w, 0}, {w, 0, w, h}, {w, h, 0, h}, {0, h, 0, 0}}};
    for (const auto& [x1, y1, x2, y2] : sides)
        out += "L," + std::string(CuttingRule) + "," + DecimalsText({x1, y1, x2, y2}, ",") + ",0,0\n";
    out += "END\n";
    out += "MAIN," + sheet.Job + "\n" + Frame(MillimetresOf(sheet.Width), MillimetresOf(sheet.Height));
    for (const CutPiece& piece : sheet.Pieces) {
        // Upright at its corner, or turned a quarter anticlockwise about its corner, which then
        // stands at the trim's lower right.
        const Rect& t = piece.Trim;
        const bool turned = piece.Quarters % 2 != 0;
        out += "C," + std::string(OneUp) + "," +
               DecimalsText({MillimetresOf(turned ? t.X + t.Width : t.X), MillimetresOf(t.Y)}, ",") +
               (turned ? ",90" : ",0") + ",1,1\n";
    }
    out += "END\n$EOF\n";
    return out;
}

double RuleLength(const CutSheet& sheet)
{
    const double perimeter = 2 * (MillimetresOf(sheet.PieceWidth) + MillimetresOf(sheet.PieceHeight));
    return perimeter * static_cast<double>(sheet.Pieces.size());
}

}  // namespace tavrino
