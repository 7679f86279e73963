// The halves of a press sheet that a method laying halves (LaysHalves) prints from one plate: the
// half laid as a sheet of its own, where it lies on the press sheet, and its mirror across the
// sheet's middle that takes the backs. The cost counts these halves and the drawing and the
// imposed sheet lay them.
#pragma once

#include <optional>
#include <vector>

#include "engine/imposedsheet.h"
#include "engine/layouts.h"
#include "engine/methods.h"

namespace tavrino {

// The job as a half is laid: the halves meet at the mirror line, so each keeps the gutter after
// every piece, the last too, and the fronts stand a gutter from the backs whatever the shop's
// rule.
JobInput HalvesJob(JobInput job);

// The half as a sheet without margins: its size the method's laid area (AreaOf), its gripper the
// job's bite, its figures counted on that area.
struct HalfSheet {
    SheetSpec Sheet;
    SheetFigures Figures;
};
HalfSheet HalfSheetOf(const JobInput& job, const SheetSpec& sheet, const SheetFigures& figures, Method method);

// Where the fronts' half lies on the press sheet (mm): from the left end of the effective area,
// and from the gripper margin, or where the tail is gripped too (GripsTail) from the margin less
// the bite; the backs' half is its mirror (BehindOf).
Rect FrontHalfOf(const JobInput& job, const SheetSpec& sheet, const SheetFigures& figures, Method method);

// A rectangle mirrored across the sheet's middle as the method turns it over: left to right
// (x about long ÷ 2), or head to foot (y about short ÷ 2).
Rect BehindOf(const Rect& r, const SheetSpec& sheet, Method method);

// The line the halves mirror about (mm): across the long side at its middle for a turn left to
// right, along it for one head to foot.
Cut MirrorLineOf(const SheetSpec& sheet, Method method);

// The sheet laid by a method that lays halves: the half's layouts, and their blocks of one kind on
// the press sheet, the fronts in their half and the backs' the same mirrored.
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
