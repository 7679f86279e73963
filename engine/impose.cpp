/*
 * Chooses between a sheet-wide layout and a half-laid single plate by the printing method. A
 * half-laid plate needs a second page for the back. Any path that yields no sheet ends as NoPiece.
 */
#include "engine/impose.h"

#include "engine/halves.h"

namespace tavrino {

MethodImposition ImposeByMethod(const JobInput& job, const SheetSpec& sheet, const SheetGeometry& geometry,
                                Layouts kind, std::optional<Method> method, const std::vector<PiecePage>& pages,
                                const std::array<int, 2>& turns)
{
    MethodImposition imposed;
    if (!method || !LaysHalves(*method)) {
        imposed.Sheet = ImposeLayout(geometry, kind, pages, turns);
    } else if (pages.size() < 2) {
        // The early return keeps the NoPiece check below from overwriting this fault.
        imposed.Fault = ImposeFault::NoBackPage;
        return imposed;
    } else if (const std::optional<HalvedSheet> halves =
                   LayHalves(job, sheet, EvaluateSheet(job, sheet), *method, kind)) {
        // Only the fronts pass; ImposeOnePlate lays the back page behind them by the turnover.
        imposed.Sheet = ImposeOnePlate(geometry.Grid, halves->Fronts, *NameOf(*method).Back, pages[0], turns[0],
                                       pages[1], turns[1]);
    }
    if (!imposed.Sheet)
        imposed.Fault = ImposeFault::NoPiece;
    return imposed;
}

}  // namespace tavrino
