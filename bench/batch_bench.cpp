// The batch command's own path: job lines from memory through RunBatch as TSV to /dev/null,
// plain, with --mixed and with --optimal.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include <benchmark/benchmark.h>

#include "jobset.h"
#include "cli/batch.h"

namespace tavrino {
namespace {

// Each iteration feeds the whole BenchJobs set through RunBatch; `options` alone picks the plain,
// mixed or optimal run.
void BatchTsv(benchmark::State& state, OutputOptions options)
{
    const std::vector<JobInput> jobs = BenchJobs();
    const std::string input = BenchJobLines(jobs);
    // If /dev/null cannot be opened, the benchmark is reported as skipped instead of timed.
    std::FILE* const sink = std::fopen("/dev/null", "w");
    if (sink == nullptr) {
        state.SkipWithError("cannot open /dev/null");
        return;
    }
    for (auto _ : state) {
        // Reset on every iteration, so each run reads the input from its start.
        std::size_t offset = 0;
        const auto source = [&](char* into, std::size_t room) {
            // Hands out at most `room` bytes and 0 once the input is used up; a 10-byte input read
            // with room 4 yields 4, 4, 2, then 0.
            const std::size_t n = std::min(room, input.size() - offset);
            std::memcpy(into, input.data() + offset, n);
            offset += n;
            return n;
        };
        benchmark::DoNotOptimize(RunBatch(source, JobInput{}, *FindOutputFormat("tsv"), options, sink, stderr));
    }
    std::fclose(sink);
    // Counting every job of every iteration makes the reported rate jobs per second.
    state.SetItemsProcessed(state.iterations() * std::int64_t(jobs.size()));
}
void BatchTsvPerJob(benchmark::State& state)
{
    BatchTsv(state, {});
}
BENCHMARK(BatchTsvPerJob)->Unit(benchmark::kMillisecond);

void BatchTsvMixedPerJob(benchmark::State& state)
{
    BatchTsv(state, {.Mixed = true});
}
BENCHMARK(BatchTsvMixedPerJob)->Unit(benchmark::kMillisecond);

void BatchTsvOptimalPerJob(benchmark::State& state)
{
    BatchTsv(state, {.Optimal = true});
}
BENCHMARK(BatchTsvOptimalPerJob)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrino
