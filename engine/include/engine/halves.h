// The halves of a press sheet that turn and tumble print from one plate: the half laid as a sheet
// of its own, where it lies on the press sheet, and its mirror across the sheet's middle that takes
// the backs. The cost counts these halves and the drawing and the imposed sheet lay them.
#pragma once

#include <optional>
#include <vector>

#include "engine/cost.h"
#include "engine/imposedsheet.h"

namespace tavrino {

// Whether the method lays a half of the sheet and its mirror: turn and tumble.
constexpr bool LaysHalves(Method method)
{
    return method == Method::Turn || method == Method::Tumble;
}

// The half as a sheet without margins: its size the method's laid area (AreaOf), its gripper the
// job's bite, its figures counted on that area.
struct HalfSheet {
    SheetSpec Sheet;
    SheetFigures Figures;
};
HalfSheet HalfSheetOf(const JobInput& job, const SheetSpec& sheet, const SheetFigures& figures, Method method);

// Where the fronts' half lies on the press sheet (mm): from the left end of the effective area
// for turn, from the gripper margin for tumble; the backs' half is its mirror (BehindOf).
Rect FrontHalfOf(const JobInput& job, const SheetSpec& sheet, const SheetFigures& figures, Method method);

// A rectangle mirrored across the sheet's middle as the method turns it over: left to right
// (x about long ÷ 2) for turn, head to foot (y about short ÷ 2) for tumble.
Rect BehindOf(const Rect& r, const SheetSpec& sheet, Method method);

// The line the halves mirror about (mm): across the long side at its middle for turn, along it for
// tumble.
Cut MirrorLineOf(const SheetSpec& sheet, Method method);

// The sheet laid by turn or tumble: the half's layouts, and their blocks of one kind on the press
// sheet, the fronts in their half and the backs' the same mirrored.
struct HalvedSheet {
    SheetGeometry Half;  // in the half's own coordinates, from its corner
    Rect FrontHalf;
    std::vector<OrientedBlock> Fronts;
    std::vector<OrientedBlock> Backs;
};

// None where that layout of the half holds no piece.
std::optional<HalvedSheet> LayHalves(const JobInput& job, const SheetSpec& sheet, const SheetFigures& figures,
                                     Method method, Layouts kind);

}  // namespace tavrino
