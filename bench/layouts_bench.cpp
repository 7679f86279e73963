// The layouts beside the grid as the work window finds them on every "計算" (and tavrino-calc with
// --mixed or --optimal): all five sheets of one job, over the varied job set and over the jobs
// that were slowest to search.
#include <iterator>

#include <benchmark/benchmark.h>

#include "jobset.h"
#include "engine/imposition.h"

namespace tavrino {
namespace {

template <Layouts Asked>
unsigned LaidOutAs(const JobInput& job)
{
    return LaidOut(job, Asked);
}

template <Layouts Asked>
void PerJob(benchmark::State& state)
{
    TimeOverJobs(state, &LaidOutAs<Asked>);
}

// The two-block search's worst: the smallest plausible pieces on the largest effective areas (no
// gutters, no trim, the whole bite), the most pieces per block and the most cuts; beside
// 16 x 75.1, the slowest of a sweep over the smallest plausible piece for every short side from
// 15.01 to 34.7 mm, both ways round.
const JobInput MixedWorstJobs[] = {
    {16, 75.1f, 0, 0, 0, 12},    {16, 75.01f, 0, 0, 0, 12},   {75.01f, 16, 0, 0, 0, 12},
    {18.1f, 66.3f, 0, 0, 0, 12}, {66.3f, 18.1f, 0, 0, 0, 12},
};

// The guillotine search's worst, of a sweep over 280 000 jobs: every piece with a side from 15.1
// to 40 mm in tenths and the other from the smallest plausible to 3 mm more, both ways round,
// gutters from 0 to 3 each way and 0/5, 5/0, 1/4, 4/1, on the largest effective areas (trim 0 to
// 2, bite 0, 10 and 12). Small pieces in both orientations on the half sheets give the most parts.
const JobInput OptimalWorstJobs[] = {
    {75.5f, 16, 1, 0, 1, 12},    {57.9f, 20.9f, 1, 0, 1, 12}, {44.1f, 28.2f, 2, 0, 0, 10}, {27.2f, 45.7f, 1, 4, 0, 12},
    {24.1f, 49.9f, 0, 3, 0, 10}, {15.2f, 79.8f, 0, 1, 0, 10}, {32.3f, 37.2f, 0, 5, 0, 10},
};

template <Layouts Asked, const auto& Jobs>
void WorstCase(benchmark::State& state)
{
    TimeOnJob(state, Jobs[state.range(0)], &LaidOutAs<Asked>);
}

void MixedSearchPerJob(benchmark::State& state)
{
    PerJob<Layouts::Mixed>(state);
}
void OptimalPerJob(benchmark::State& state)
{
    PerJob<Layouts::Optimal>(state);
}
// With the die-cut layout as the windows ask for it: within their budget.
void AnyPerJob(benchmark::State& state)
{
    PerJob<Layouts::Any>(state);
}
void MixedSearchWorstCase(benchmark::State& state)
{
    WorstCase<Layouts::Mixed, MixedWorstJobs>(state);
}
void OptimalWorstCase(benchmark::State& state)
{
    WorstCase<Layouts::Optimal, OptimalWorstJobs>(state);
}

BENCHMARK(MixedSearchPerJob);
BENCHMARK(MixedSearchWorstCase)->DenseRange(0, std::size(MixedWorstJobs) - 1);
BENCHMARK(OptimalPerJob);
BENCHMARK(AnyPerJob)->Unit(benchmark::kMicrosecond);
BENCHMARK(OptimalWorstCase)->DenseRange(0, std::size(OptimalWorstJobs) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavrino
