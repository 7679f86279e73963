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

// The inputs' bounds (fuzzinput.h's Bounded): a standard sheet and up to MostSheets of the
// shop's own, none holding more than MostPieces by area.
constexpr std::size_t MostSheets = 2;
constexpr double MostPieces = 100;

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
    Catalogue shop = TakeSheets(data, size);
    // One of the standard sheets, named by the byte after the shop's.
    Catalogue standard{SheetCatalogue[Take<std::uint8_t>(data, size) % SheetCatalogue.size()]};
    if (Bounded(job, standard, 1, MostPieces))
        CheckLayouts(job, standard);
    if (Bounded(job, shop, MostSheets, MostPieces))
        CheckLayouts(job, shop);
    return 0;
}
