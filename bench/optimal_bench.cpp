// The best guillotine layout as the work window finds it on every "計算" and tavrino-calc with
// --optimal: all five sheets of one job, over the varied job set and over the slowest jobs found.
#include <iterator>

#include <benchmark/benchmark.h>

#include "bench/jobset.h"
#include "engine/imposition.h"

namespace tavrino {
namespace {

unsigned OptimalLayouts(const JobInput& job)
{
    return LaidOut(job, Layouts::Optimal);
}

void OptimalPerJob(benchmark::State& state)
{
    TimeOverJobs(state, &OptimalLayouts);
}
BENCHMARK(OptimalPerJob);

// The slowest of a sweep over 280 000 jobs: every piece with a side from 15.1 to 40 mm in
// tenths and the other from the smallest plausible to 3 mm more, both ways round, gutters from
// 0 to 3 each way and 0/5, 5/0, 1/4, 4/1, on the largest effective areas (trim 0 to 2, bite 0,
// 10 and 12). Small pieces in both orientations on the half sheets give the most parts.
const JobInput WorstJobs[] = {
    {75.5f, 16, 1, 0, 1, 12},
    {57.9f, 20.9f, 1, 0, 1, 12},
    {44.1f, 28.2f, 2, 0, 0, 10},
    {27.2f, 45.7f, 1, 4, 0, 12},
    {24.1f, 49.9f, 0, 3, 0, 10},
    {15.2f, 79.8f, 0, 1, 0, 10},
    {32.3f, 37.2f, 0, 5, 0, 10},
};

void OptimalWorstCase(benchmark::State& state)
{
    TimeOnJob(state, WorstJobs[state.range(0)], &OptimalLayouts);
}
BENCHMARK(OptimalWorstCase)->DenseRange(0, std::size(WorstJobs) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavrino
