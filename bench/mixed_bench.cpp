// The mixed search as the work window runs it on every "計算": all five sheets of one job,
// over the varied job set and over the jobs that give the most cut positions to try.
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/jobset.h"
#include "engine/imposition.h"

namespace tavrino {
namespace {

unsigned MixedSearch(const JobInput& job)
{
    unsigned pieces = 0;
    for (const SheetGeometry& sheet : PlaceSheets(job, EvaluateSheets(job), Layouts::Mixed))
        pieces += sheet.Mixed ? sheet.Mixed->Count : 0;
    return pieces;
}

void MixedSearchPerJob(benchmark::State& state)
{
    const std::vector<JobInput> jobs = BenchJobs();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MixedSearch(jobs[next]));
        next = next + 1 == jobs.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MixedSearchPerJob);

// The smallest plausible pieces on the largest effective areas (no gutters, no trim, the whole
// bite): the most pieces per block and the most cuts. Beside 16 x 75.1, the slowest of a sweep
// over the smallest plausible piece for every short side from 15.01 to 34.7 mm, both ways round.
const JobInput WorstJobs[] = {
    {16, 75.1f, 0, 0, 0, 12},
    {16, 75.01f, 0, 0, 0, 12},
    {75.01f, 16, 0, 0, 0, 12},
    {18.1f, 66.3f, 0, 0, 0, 12},
    {66.3f, 18.1f, 0, 0, 0, 12},
};

void MixedSearchWorstCase(benchmark::State& state)
{
    const JobInput& job = WorstJobs[state.range(0)];
    state.SetLabel(JobLabel(job));
    for (auto _ : state)
        benchmark::DoNotOptimize(MixedSearch(job));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MixedSearchWorstCase)->DenseRange(0, std::size(WorstJobs) - 1);

}  // namespace
}  // namespace tavrino
