// The search beyond guillotine cuts on all five sheets of a job, where the best guillotine layout
// falls short of Barnes' bound (elsewhere it has nothing to do): time per job over the varied job
// set and the jobs of the smallest pieces on the largest sheets, and a report of how many sheet
// cases it settles and how soon.
#include <algorithm>
#include <chrono>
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
            c.Sheets.push_back({EffectiveArea(sheet.Grid), sheet.Optimal->Count, sheet.Optimal->Bound});
    return c;
}

std::vector<JobCase> CasesOf(const std::vector<JobInput>& jobs)
{
    std::vector<JobCase> cases;
    for (const JobInput& job : jobs)
        cases.push_back(CaseOf(job));
    return cases;
}

// The window's budget for all the sheets of a job, and the goal for deciding a sheet.
constexpr auto Budget = std::chrono::milliseconds(50);
constexpr auto Goal = std::chrono::milliseconds(10);

struct SheetOutcome {
    bool Gap = false;      // the guillotine layout falls short of the bound
    bool Reached = false;  // the layout found reaches the bound
    bool Complete = false;
    unsigned Gain = 0;
    SearchClock::duration Taken{};  // since the job's start, when the sheet was done
};

// The job's sheets in turn, as the window asks: one search, each sheet by the deadline.
std::vector<SheetOutcome> Search(const JobCase& job, Deadline deadline)
{
    std::vector<PlanSides> areas;
    for (const SheetCase& s : job.Sheets)
        areas.push_back(s.Area);
    const auto start = SearchClock::now();
    NonGuillotineSearch search(job.Piece, std::move(areas));
    std::vector<SheetOutcome> outcomes;
    for (const SheetCase& s : job.Sheets) {
        SheetOutcome o;
        o.Gap = s.Known < s.Bound;
        unsigned count = s.Known;
        if (o.Gap) {
            const AnySearchResult r = search.Best(s.Area, s.Known, s.Bound, deadline);
            count = r.Plan ? r.Plan->Count : s.Known;
            o.Complete = r.Complete;
        }
        o.Reached = count == s.Bound;
        o.Gain = count - s.Known;
        o.Taken = SearchClock::now() - start;
        outcomes.push_back(o);
    }
    return outcomes;
}

unsigned PiecesFound(const std::vector<SheetOutcome>& outcomes)
{
    unsigned gain = 0;
    for (const SheetOutcome& o : outcomes)
        gain += o.Gain;
    return gain;
}

// Each job by the budget, or to the search's end with none.
void TimeOver(benchmark::State& state, const std::vector<JobCase>& jobs,
              std::optional<std::chrono::milliseconds> budget)
{
    std::size_t next = 0;
    for (auto _ : state) {
        const Deadline deadline = budget ? Deadline(SearchClock::now() + *budget) : std::nullopt;
        benchmark::DoNotOptimize(PiecesFound(Search(jobs[next], deadline)));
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
    TimeOver(state, VariedJobs(), Budget);
}

void OnSmallPieces(benchmark::State& state, std::optional<std::chrono::milliseconds> budget)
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
    OnSmallPieces(state, Budget);
}

// The same with no deadline: how long the whole search takes.
void NonGuillotineSmallPiecesToTheEnd(benchmark::State& state)
{
    OnSmallPieces(state, std::nullopt);
}

// Over the varied job set once, with the window's budget: per job the median, the 99th percentile
// and the slowest; of the sheet cases the share decided (the bound reached or no gap) within the
// goal and within the budget, what the search found, and the share it decided or searched to its
// end within the goal (what is left for a sharper bound to prove).
void NonGuillotineReport(benchmark::State& state)
{
    std::vector<double> perJob;
    double cases = 0, gaps = 0, gained = 0, reached = 0, complete = 0, withinGoal = 0, withinBudget = 0,
           endedInGoal = 0;
    for (auto _ : state) {
        for (const JobCase& job : VariedJobs()) {
            const std::vector<SheetOutcome> outcomes = Search(job, SearchClock::now() + Budget);
            for (const SheetOutcome& o : outcomes) {
                ++cases;
                gaps += o.Gap;
                gained += o.Gain > 0;
                reached += o.Gap && o.Reached;
                complete += o.Gap && !o.Reached && o.Complete;
                withinGoal += o.Reached && o.Taken <= Goal;
                withinBudget += o.Reached && o.Taken <= Budget;
                endedInGoal += (o.Reached || o.Complete) && o.Taken <= Goal;
            }
            if (!outcomes.empty())
                perJob.push_back(std::chrono::duration<double, std::milli>(outcomes.back().Taken).count());
        }
    }
    std::sort(perJob.begin(), perJob.end());
    const auto at = [&](double share) { return perJob[static_cast<std::size_t>(share * (perJob.size() - 1))]; };
    state.counters["job_ms_median"] = at(0.5);
    state.counters["job_ms_p99"] = at(0.99);
    state.counters["job_ms_max"] = perJob.back();
    state.counters["sheets"] = cases;
    state.counters["gap_share"] = gaps / cases;
    state.counters["gap_gained"] = gained / gaps;
    state.counters["gap_reached_bound"] = reached / gaps;
    state.counters["gap_searched_to_end"] = complete / gaps;
    state.counters["decided_in_10ms"] = withinGoal / cases;
    state.counters["decided_in_budget"] = withinBudget / cases;
    state.counters["searched_out_in_10ms"] = endedInGoal / cases;
}

BENCHMARK(NonGuillotinePerJob)->Unit(benchmark::kMicrosecond);
BENCHMARK(NonGuillotineSmallPieces)->DenseRange(0, std::size(SmallPieceJobs) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(NonGuillotineSmallPiecesToTheEnd)
    ->DenseRange(0, std::size(SmallPieceJobs) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(NonGuillotineReport)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrino
