// The panels' texts per job, against a floor: the same fifty figures written by std::to_chars.
#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "jobset.h"
#include "engine/imposition.h"

namespace tavrino {
namespace {

// One sheet's ten figures as numbers, as the texts of its SheetReport show them.
struct SheetNumbers {
    std::array<std::uint32_t, 5> Integers;  // count, effective long, effective short, counts along
    std::array<float, 5> Reals;             // top-bottom, left-right, usage, lengths along
};
using JobNumbers = std::vector<SheetNumbers>;

JobNumbers NumbersOf(const JobInput& job)
{
    JobNumbers numbers(SheetCatalogue.size());
    for (std::size_t s = 0; s < SheetCatalogue.size(); ++s) {
        const SheetFigures f = EvaluateSheet(job, SheetCatalogue[s]);
        const bool turned = f.Fit.Turned;
        numbers[s] = {
            {f.Fit.CountShort * f.Fit.CountLong, std::uint32_t(f.EffectiveLong), std::uint32_t(f.EffectiveShort),
             f.Fit.CountLong, f.Fit.CountShort},
            {f.TopBottom, f.LeftRight, f.Fit.UsageRate, turned ? job.PieceHeight : job.PieceWidth,
             turned ? job.PieceWidth : job.PieceHeight},
        };
    }
    return numbers;
}

void ReportPerJob(benchmark::State& state)
{
    const std::vector<JobInput> jobs = BenchJobs();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReportSheets(jobs[next], EvaluateSheets(jobs[next]), "."));
        next = next + 1 == jobs.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReportPerJob);

void ToCharsFloorPerJob(benchmark::State& state)
{
    std::vector<JobNumbers> jobs;
    for (const JobInput& job : BenchJobs())
        jobs.push_back(NumbersOf(job));
    std::size_t next = 0;
    char text[16];
    for (auto _ : state) {
        for (const SheetNumbers& sheet : jobs[next]) {
            for (const std::uint32_t value : sheet.Integers)
                benchmark::DoNotOptimize(std::to_chars(text, text + sizeof text, value).ptr);
            for (const float value : sheet.Reals)
                benchmark::DoNotOptimize(std::to_chars(text, text + sizeof text, value).ptr);
        }
        benchmark::ClobberMemory();
        next = next + 1 == jobs.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ToCharsFloorPerJob);

}  // namespace
}  // namespace tavrino
