// The search beyond guillotine cuts on all five sheets of a job, where the best guillotine layout
// falls short of Barnes' bound (elsewhere it has nothing to do): time per job over the varied job
// set and the jobs of the smallest pieces on the largest sheets. How many sheet cases it settles
// with the bounds, and how soon, tavrino-any-report tells.
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "detail/bestlayout.h"
#include "detail/nonguillotine.h"
#include "engine/imposition.h"
#include "jobset.h"

namespace tavrino {
namespace {

// A sheet as the search is asked about it: what the guillotine layout holds and the bound.
struct SheetCase {
    PlanSides Area;
    unsigned Known = 0;
    unsigned Bound = 0;
};

struct JobCase {
    Footprint Piece;
    std::vector<SheetCase> Sheets;
};

JobCase CaseOf(const JobInput& job)
{
    JobCase c{FootprintOf(job), {}};
    for (const SheetGeometry& sheet : PlaceSheets(job, EvaluateSheets(job), Layouts::Optimal))
        if (sheet.Optimal)
            c.Sheets.push_back({CountingArea(job, sheet.Grid), sheet.Optimal->Count, sheet.Optimal->Bound});
    return c;
}

std::vector<JobCase> CasesOf(const std::vector<JobInput>& jobs)
{
    std::vector<JobCase> cases;
    for (const JobInput& job : jobs)
        cases.push_back(CaseOf(job));
    return cases;
}

// The job's sheets in turn, as the window asks: one search, each sheet within the budget where the
// guillotine layout falls short of the bound; the pieces it finds beyond the guillotine layouts.
unsigned PiecesFound(const JobCase& job, WorkBudget budget)
{
    std::vector<PlanSides> areas;
    for (const SheetCase& s : job.Sheets)
        areas.push_back(s.Area);
    NonGuillotineSearch search(job.Piece, std::move(areas));
    unsigned gain = 0;
    for (const SheetCase& s : job.Sheets)
        if (s.Known < s.Bound) {
            const AnySearchResult r = search.Best(s.Area, s.Known, s.Bound, budget);
            gain += r.Plan ? r.Plan->Count - s.Known : 0;
        }
    return gain;
}

// Each job by the budget, or to the search's end with none.
void TimeOver(benchmark::State& state, const std::vector<JobCase>& jobs, SearchBudget budget)
{
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PiecesFound(jobs[next], WorkBudget(budget)));
        next = next + 1 == jobs.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

const std::vector<JobCase>& VariedJobs()
{
    static const std::vector<JobCase> jobs = CasesOf(BenchJobs());
    return jobs;
}

// Small pieces on the largest effective areas (no gutters, no trim, the whole bite), both ways
// round, and the slowest jobs of the varied set; each falls short of Barnes' bound on some sheet.
const JobInput SmallPieceJobs[] = {
    {16, 75.1f, 0, 0, 0, 12},    {15.2f, 79.8f, 0, 1, 0, 10}, {24.1f, 49.9f, 0, 3, 0, 10},  {32.3f, 37.2f, 0, 5, 0, 10},
    {24.2f, 52.5f, 3, 4, 12, 4}, {19.1f, 78.1f, 2, 4, 3, 10}, {16.2f, 89.1f, 2, 3, 38, 12},
};

void NonGuillotinePerJob(benchmark::State& state)
{
    TimeOver(state, VariedJobs(), WindowBudget);
}

void OnSmallPieces(benchmark::State& state, SearchBudget budget)
{
    static const std::vector<JobCase> cases = CasesOf({std::begin(SmallPieceJobs), std::end(SmallPieceJobs)});
    const auto at = static_cast<std::size_t>(state.range(0));
    std::string label = BenchJobLines({SmallPieceJobs[at]});
    label.pop_back();
    state.SetLabel(label);
    TimeOver(state, {cases[at]}, budget);
}

void NonGuillotineSmallPieces(benchmark::State& state)
{
    OnSmallPieces(state, WindowBudget);
}

// The same with no limit: how long the whole search takes.
void NonGuillotineSmallPiecesToTheEnd(benchmark::State& state)
{
    OnSmallPieces(state, std::nullopt);
}

BENCHMARK(NonGuillotinePerJob)->Unit(benchmark::kMicrosecond);
BENCHMARK(NonGuillotineSmallPieces)->DenseRange(0, std::size(SmallPieceJobs) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(NonGuillotineSmallPiecesToTheEnd)
    ->DenseRange(0, std::size(SmallPieceJobs) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrino
