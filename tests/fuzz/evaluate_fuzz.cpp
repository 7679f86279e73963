// Any floats and integers, also those the window never passes, on the catalogue and on press
// sheets of the shop's own of every size: the engine answers and stays within what it promises.
// The layouts are placed on every standard sheet and on the first few of the shop's.
// The figures are checked for any job, the grid and the two-block layout for the jobs a user can
// give, every setting in its range; the best guillotine layout has a target of its own (optimal).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/imposition.h"
#include "fuzzinput.h"

namespace {

using namespace tavrino;

// The figures of any job: the effective sides never below 0 nor beyond the sheet (the long one
// grows beyond it only by a trim below 0).
void CheckFigures(const JobInput& job, const Catalogue& sheets, const JobFigures& figures)
{
    if (figures.size() != sheets.size())
        std::abort();
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const SheetFigures& f = figures[s];
        if (f.EffectiveShort < 0 || f.EffectiveShort > sheets[s].ShortSide || f.EffectiveLong < 0)
            std::abort();
        if (job.TrimAllowance >= 0 && f.EffectiveLong > sheets[s].LongSide)
            std::abort();
    }
}

// The shop's sheets whose layouts are placed and checked: those of more are the same code
// again, and placing a dozen sheets of 2000 mm in small pieces each time slows every run.
constexpr std::size_t PlacedShopSheets = 3;

// The report of a job on `sheets` and, in the settings' ranges, the layouts of the first
// `placed` of them.
void CheckJob(const JobInput& job, const Catalogue& sheets, std::size_t placed)
{
    const JobFigures figures = EvaluateSheets(job, sheets);
    CheckFigures(job, sheets, figures);
    if (!IsPlausible(job))
        return;
    const JobReport report = ReportSheets(job, figures, ",");
    for (const SheetReport& r : report) {
        if (r.Count.empty() || r.UsageRate.empty() || r.LengthLong.empty())
            std::abort();
    }
    if (!WithinSettings(job))
        return;
    // The layouts drawn and written are those of the figures shown, on the sheet.
    placed = std::min(sheets.size(), placed);
    const JobGeometry geometry =
        PlaceSheets(job, JobFigures(figures.begin(), figures.begin() + std::ptrdiff_t(placed)), Layouts::Mixed,
                    Catalogue(sheets.begin(), sheets.begin() + std::ptrdiff_t(placed)));
    for (std::size_t s = 0; s < geometry.size(); ++s) {
        const GridGeometry& grid = geometry[s].Grid;
        const std::size_t pieces = grid.Block.Pieces.size();
        if (IntegerText(pieces) != report[s].Count)
            std::abort();
        if (MixedCount(geometry[s]) < pieces || geometry[s].Optimal)
            std::abort();
        const Rect& e = grid.Effective();
        if (e.X < 0 || e.Y < 0 || e.Width < 0 || e.Height < 0 || e.X + e.Width > grid.SheetLong ||
            e.Y + e.Height > grid.SheetShort)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tavrino::fuzz;
    const JobInput job = TakeJob(data, size);
    const JobInput inRange = InRange(job);
    if (IsPlausible(job))
        ReportSheets(job, EvaluateSheets(job), ",");
    CheckJob(job, SheetCatalogue, SheetCatalogue.size());
    if (!WithinSettings(job))
        CheckJob(inRange, SheetCatalogue, SheetCatalogue.size());
    // The fit on its own, on arbitrary sides too.
    const std::int32_t es = TakeLength(data, size);
    const std::int32_t el = TakeLength(data, size);
    const std::int32_t s = Take<std::int32_t>(data, size);  // only divides
    const std::int32_t l = Take<std::int32_t>(data, size);
    const FitResult r =
        CalcImposition(job.PieceHeight, job.PieceWidth, es, el, s, l, job.HeightGutter, job.WidthGutter, job.Gutters);
    if (std::uint64_t{r.CountShort} * r.CountLong == 0 && !r.Turned && r.UsageRate != 0)
        std::abort();
    FormatGeneral4(Take<double>(data, size), ".");
    // Sheets of the shop's own, small ones included.
    const Catalogue sheets = TakeSheets(data, size);
    CheckJob(job, sheets, PlacedShopSheets);
    if (!WithinSettings(job))
        CheckJob(inRange, sheets, PlacedShopSheets);
    return 0;
}
