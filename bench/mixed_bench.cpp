// The mixed search as the work window runs it on every "計算": all five sheets of one job,
// over the varied job set and over the jobs that give the most cut positions to try.
#include <iterator>

#include <benchmark/benchmark.h>

#include "bench/jobset.h"
#include "engine/imposition.h"

namespace tavrino {
namespace {

unsigned MixedSearch(const JobInput& job)
{
    return LaidOut(job, Layouts::Mixed);
}

void MixedSearchPerJob(benchmark::State& state)
{
    TimeOverJobs(state, &MixedSearch);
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
    TimeOnJob(state, WorstJobs[state.range(0)], &MixedSearch);
}
BENCHMARK(MixedSearchWorstCase)->DenseRange(0, std::size(WorstJobs) - 1);

}  // namespace
}  // namespace tavrino
