// The best guillotine layout of any job a user can give, every setting in its range, on the
// catalogue and on press sheets of the shop's own of every size, small ones included: never below
// the two-block layout, never above the bound, holding the pieces it counts, cut as a cutter can.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/imposition.h"
#include "fuzzinput.h"

namespace {

using namespace tavrino;

void CheckLayouts(const JobInput& job, const Catalogue& sheets)
{
    const JobFigures figures = EvaluateSheets(job, sheets);
    const JobGeometry geometry = PlaceSheets(job, figures, Layouts::Optimal, sheets);
    for (const SheetGeometry& sheet : geometry) {
        const std::optional<OptimalLayout>& optimal = sheet.Optimal;
        if (!optimal)
            std::abort();
        if (optimal->GridCount != sheet.Grid.Block.Pieces.size())
            std::abort();
        if (optimal->Count < MixedCount(sheet) || optimal->Count > optimal->Bound)
            std::abort();
        std::size_t laid = 0;
        for (const OrientedBlock& block : optimal->Blocks)
            laid += block.Block.Pieces.size();
        if (laid != optimal->Count || optimal->Cuts.size() + 1 != optimal->Blocks.size())
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tavrino::fuzz;
    const JobInput job = InRange(TakeJob(data, size));
    if (!IsPlausible(job))
        return 0;
    CheckLayouts(job, SheetCatalogue);
    CheckLayouts(job, TakeSheets(data, size));
    return 0;
}
