/*
 * Draws the benchmark jobs from a fixed-seed Mersenne Twister, so every run sees the same 4096
 * jobs, and writes them as batch lines. The two timing loops hand `work` one job per iteration:
 * TimeOverJobs cycles through the whole set, while TimeOnJob repeats a single job and labels the
 * run with its batch line. LaidOut is the work the layout benchmarks time.
 */
#include "jobset.h"

#include <charconv>
#include <cstdint>
#include <random>

namespace tavrino {

std::vector<JobInput> BenchJobs()
{
    std::mt19937 random(20240523);
    // Maps a draw to 0 .. n-1 by the remainder, so below(4) == 0 holds for about one draw in four.
    const auto below = [&random](std::uint32_t n) { return std::int32_t(random() % n); };
    std::vector<JobInput> jobs;
    while (jobs.size() < 4096) {
        JobInput job;
        // 160 + 0..4349, in tenths, gives sides from 16.0 to 450.9 mm.
        job.PieceHeight = float(160 + below(4350)) / 10;
        job.PieceWidth = float(160 + below(4350)) / 10;
        // About one job in four gets a wide gutter of 0 to 30; the rest get 0 to 5.
        job.HeightGutter = below(4) == 0 ? below(31) : below(6);
        job.WidthGutter = below(4) == 0 ? below(31) : below(6);
        job.TrimAllowance = below(51);
        job.GripperBite = below(13);
        // Implausible jobs are dropped and drawing goes on until 4096 are kept.
        if (IsPlausible(job))
            jobs.push_back(job);
    }
    return jobs;
}

namespace {

void AppendJobLine(std::string& lines, const JobInput& job)
{
    char number[32];
    const auto append = [&](auto value, char after) {
        // std::to_chars writes the shortest form that reads back exactly, so 75.1f becomes "75.1"
        // and an integer gutter of 3 becomes "3".
        lines.append(number, std::to_chars(number, number + sizeof number, value).ptr);
        lines += after;
    };
    append(job.PieceHeight, ' ');
    append(job.PieceWidth, ' ');
    append(job.HeightGutter, ' ');
    append(job.WidthGutter, ' ');
    append(job.TrimAllowance, ' ');
    append(job.GripperBite, '\n');
}

}  // namespace

std::string BenchJobLines(const std::vector<JobInput>& jobs)
{
    std::string lines;
    for (const JobInput& job : jobs)
        AppendJobLine(lines, job);
    return lines;
}

unsigned LaidOut(const JobInput& job, Layouts layouts)
{
    unsigned pieces = 0;
    for (const SheetGeometry& sheet : PlaceSheets(job, EvaluateSheets(job), layouts))
        pieces += static_cast<unsigned>(MixedCount(sheet)) + (sheet.Optimal ? sheet.Optimal->Count : 0);
    return pieces;
}

void TimeOverJobs(benchmark::State& state, unsigned (*work)(const JobInput& job))
{
    const std::vector<JobInput> jobs = BenchJobs();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(work(jobs[next]));
        // After the last job the loop starts again at the first.
        next = next + 1 == jobs.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

void TimeOnJob(benchmark::State& state, const JobInput& job, unsigned (*work)(const JobInput& job))
{
    std::string line;
    AppendJobLine(line, job);
    // Drops the trailing newline so the label is the bare line.
    line.pop_back();
    state.SetLabel(line);
    for (auto _ : state)
        benchmark::DoNotOptimize(work(job));
    state.SetItemsProcessed(state.iterations());
}

}  // namespace tavrino
