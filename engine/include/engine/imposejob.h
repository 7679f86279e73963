// A job on a press sheet as its method prints it: the one placement the imposed PDF, the cutter's
// files and the die layout all take, in PDF points with the sheet's lower left corner (the
// gripper edge's left end) as the origin.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/catalogue.h"
#include "engine/cost.h"
#include "engine/imposedsheet.h"
#include "engine/job.h"
#include "engine/layouts.h"

namespace tavrino {

struct ImposedJob {
    ImposedSheet Sheet;
    // Points: the guillotine layout's cuts in the order a cutter makes them, each across the paper
    // it divides (CutsOf); for turn and tumble first the line between the halves, then the half's
    // cuts in the fronts' half and in the backs'.
    std::vector<Cut> Cuts;
};

// Sheet `sheet` of `sheets` in the layout `kind`: a side for each page (one-sided, sheetwise, or
// no method given), or for turn and tumble one plate of the half's layout with the first page and
// its mirror with the second; `turns` as ImposeLayout takes them. The whole list is laid, as the
// table and the windows lay it: the die-cut search shares its budget among the sheets. None where
// that layout holds no piece, or where turn or tumble is given one page.
std::optional<ImposedJob> ImposeJob(const JobInput& job, const Catalogue& sheets, std::size_t sheet, Layouts kind,
                                    const std::optional<Method>& way, const std::vector<PiecePage>& pages,
                                    const std::array<int, 2>& turns);

// The same from the sheet's layouts already laid, `geometry` being `sheet`'s: as the drawing shows
// them.
std::optional<ImposedJob> ImposeLaid(const JobInput& job, const SheetSpec& sheet, const SheetGeometry& geometry,
                                     Layouts kind, const std::optional<Method>& way,
                                     const std::vector<PiecePage>& pages, const std::array<int, 2>& turns);

// "ｷｸ判半裁 holds no piece of 900 x 900 mm".
std::string NoPieceText(const SheetSpec& sheet, const JobInput& job);

// A page of the job's size exactly, upright, without bleed: what the cutter's files lay where no
// customer's page is given.
PiecePage BlankPage(const JobInput& job);

}  // namespace tavrino
