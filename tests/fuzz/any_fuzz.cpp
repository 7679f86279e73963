// The best die-cut layout of any job a user can give, every setting in its range, on the
// catalogue and on press sheets of the shop's own of every size, within the windows' budget:
// never below the guillotine optimum, never above its own bound nor that bound above Barnes',
// every piece inside the effective area and clear of every other by its gutters.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>

#include "engine/imposition.h"
#include "fuzzinput.h"
#include "tests/engine/laidpieces.h"

namespace {

using namespace tavrino;

// The inputs' bounds (fuzzinput.h's Bounded): a standard sheet and up to MostSheets of the
// shop's own, none holding more than MostPieces by area.
constexpr std::size_t MostSheets = 1;
constexpr double MostPieces = 24;

void CheckLayouts(const JobInput& job, const Catalogue& sheets)
{
    const JobFigures figures = EvaluateSheets(job, sheets);
    const JobGeometry geometry = PlaceSheets(job, figures, Layouts::Any, sheets, WindowBudget);
    for (const SheetGeometry& sheet : geometry) {
        if (!sheet.Optimal || !sheet.Any)
            std::abort();
        const AnyLayout& any = *sheet.Any;
        if (any.GuillotineCount != sheet.Optimal->Count || any.Count < any.GuillotineCount || any.Bound < any.Count ||
            any.Bound > sheet.Optimal->Bound)
            std::abort();
        const std::string fault = test::LayoutFault(job, sheet.Grid, any.Blocks, any.Count);
        if (!fault.empty()) {
            std::fprintf(stderr, "%s\n", fault.c_str());
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tavrino::fuzz;
    JobInput job = InRange(TakeJob(data, size));
    // Sizes in tenths of a mm, as they are typed: the layouts count in whole micrometres, and a
    // size between two of them lays its pieces a fraction of one apart from where the count
    // puts them, which the micrometre checks would take for a fault.
    job.PieceHeight = std::round(job.PieceHeight * 10) / 10;
    job.PieceWidth = std::round(job.PieceWidth * 10) / 10;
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
