// How fast the die-cut layouts are decided: for the varied job set and for a sweep of small
// pieces on the largest effective areas, the time per job for all five sheets searched to the
// end (median, 99th percentile, slowest), the share of sheet cases decided (the count proven
// the most) with 10 ms for each sheet's die-cut search and bounds, and with the windows' budget
// for the job, and the processor time the windows' budget takes beyond the guillotine layouts
// (the thread's own, which other processes on the machine disturb the least) against
// WindowBudgetTime; the same on a few large sheets. `tavrino-any-report [JOBS]` takes the first JOBS of
// the varied set (all by default).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "jobset.h"
#include "engine/imposition.h"

namespace tavrino {
namespace {

using Clock = std::chrono::steady_clock;

// 10 ms of the search in the budget's steps, at the rate WindowBudget is tuned to.
constexpr std::uint64_t TenMilliseconds = WindowBudget / static_cast<std::uint64_t>(WindowBudgetTime.count()) * 10;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The calling thread's processor time so far.
double ThreadMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Pieces from 16 to 40 mm a side, with and without gutters, on the largest effective areas.
std::vector<JobInput> SmallPieceSweep()
{
    std::vector<JobInput> jobs;
    for (float h = 16; h <= 40; h += 2.5f)
        for (float w = h; w <= h + 30; w += 6.5f)
            for (std::int32_t g : {0, 2}) {
                const JobInput job{h, w, g, g, 0, 12};
                if (IsPlausible(job))
                    jobs.push_back(job);
            }
    return jobs;
}

double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

struct Spent {
    double Guillotine = 0;  // processor time of the guillotine layouts, ms
    double Searched = 0;    // and of the windows' budget beyond them
    std::size_t Proven = 0;
    std::vector<SheetGeometry> Geometry;
};

// The job laid out with the windows' budget, against the same with none to spend (its guillotine
// layouts, of every part as the die-cut search asks them).
Spent BudgetSpent(const JobInput& job, const JobFigures& figures, const Catalogue& sheets)
{
    Spent spent;
    const double start = ThreadMilliseconds();
    PlaceSheets(job, figures, Layouts::Any, sheets, 0);
    const double laid = ThreadMilliseconds();
    spent.Geometry = PlaceSheets(job, figures, Layouts::Any, sheets, WindowBudget);
    spent.Guillotine = laid - start;
    spent.Searched = ThreadMilliseconds() - laid - spent.Guillotine;
    for (const SheetGeometry& sheet : spent.Geometry)
        spent.Proven += sheet.Any && sheet.Any->Proven();
    return spent;
}

// Pieces of thousands on a sheet of 2000 x 2000 mm: the windows' budget beyond the guillotine
// layouts.
void ReportLargeSheets()
{
    const Catalogue sheets{SheetSpec{"2000x2000", 2000, 2000, {}, 0}};
    std::printf("large sheets, 2000 x 2000 mm, processor time:\n");
    for (const auto& [height, width] : {std::pair{44.f, 29.f}, std::pair{58.f, 41.f}, std::pair{88.f, 59.f}}) {
        const JobInput job{height, width, 0, 0, 0, 0};
        const Spent spent = BudgetSpent(job, EvaluateSheets(job, sheets), sheets);
        const AnyLayout& any = *spent.Geometry[0].Any;
        std::printf("  %g x %g: %u pieces, bound %u; guillotine layouts %.1f ms, the windows' budget beyond them "
                    "%.1f ms (goal: %lld ms)\n",
                    height, width, any.Count, any.Bound, spent.Guillotine, spent.Searched,
                    static_cast<long long>(WindowBudgetTime.count()));
    }
}

void Report(const char* name, const std::vector<JobInput>& jobs)
{
    std::vector<double> perJob, searched;
    std::size_t cases = 0, within10 = 0, proven = 0, inBudget = 0, gained = 0;
    const JobInput* slowest = nullptr;
    double slowestMs = 0;
    for (const JobInput& job : jobs) {
        const JobFigures figures = EvaluateSheets(job);
        const Clock::time_point start = Clock::now();
        const JobGeometry decided = PlaceSheets(job, figures, Layouts::Any, SheetCatalogue, std::nullopt);
        const double ms = Milliseconds(Clock::now() - start);
        perJob.push_back(ms);
        if (ms > slowestMs) {
            slowestMs = ms;
            slowest = &job;
        }
        for (const SheetGeometry& sheet : decided) {
            ++cases;
            proven += sheet.Any && sheet.Any->Proven();
            gained += sheet.Any && sheet.Any->Gain() > 0;
        }
        // Each sheet alone with 10 ms for its die-cut search and bounds.
        for (std::size_t s = 0; s < SheetCatalogue.size(); ++s) {
            const SheetGeometry sheet = PlaceSheet(job, SheetCatalogue[s], figures[s], Layouts::Any, TenMilliseconds);
            within10 += sheet.Any && sheet.Any->Proven();
        }
        const Spent spent = BudgetSpent(job, figures, SheetCatalogue);
        inBudget += spent.Proven;
        searched.push_back(spent.Searched);
    }
    const auto share = [cases](std::size_t n) { return 100.0 * static_cast<double>(n) / static_cast<double>(cases); };
    std::printf("%s: %zu jobs, %zu sheet cases\n", name, jobs.size(), cases);
    std::printf("  per job, five sheets, searched to the end: median %.3f ms, 99th percentile %.3f ms, slowest %.3f ms",
                Percentile(perJob, 0.5), Percentile(perJob, 0.99), slowestMs);
    if (slowest)
        std::printf(" (%g x %g, gutters %d/%d, trim %d, bite %d)", slowest->PieceHeight, slowest->PieceWidth,
                    slowest->HeightGutter, slowest->WidthGutter, slowest->TrimAllowance, slowest->GripperBite);
    std::printf("\n  proven the most: %.2f %% (beyond the guillotine optimum: %zu cases)\n", share(proven), gained);
    std::printf("  decided within 10 ms a sheet: %.2f %%; within the windows' %lld ms a job: %.2f %%\n",
                share(within10), static_cast<long long>(WindowBudgetTime.count()), share(inBudget));
    std::printf("  the windows' budget beyond the guillotine layouts, processor time: median %.3f ms, 99th "
                "percentile %.3f ms, slowest %.3f ms (goal: %lld ms)\n",
                Percentile(searched, 0.5), Percentile(searched, 0.99), Percentile(searched, 1.0),
                static_cast<long long>(WindowBudgetTime.count()));
}

}  // namespace
}  // namespace tavrino

int main(int argc, char** argv)
{
    std::vector<tavrino::JobInput> jobs = tavrino::BenchJobs();
    if (argc > 1)
        jobs.resize(std::min(jobs.size(), static_cast<std::size_t>(std::strtoul(argv[1], nullptr, 10))));
    tavrino::Report("varied jobs", jobs);
    tavrino::Report("small pieces on the largest areas", tavrino::SmallPieceSweep());
    tavrino::ReportLargeSheets();
}
