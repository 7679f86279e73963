// A fixed, varied set of plausible jobs for the benchmarks.
#pragma once

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/imposition.h"

namespace tavrino {

// Sizes from 16 to about 450 mm in tenths, every gutter, trim and bite in range; the same
// set on every run.
std::vector<JobInput> BenchJobs();

// The jobs as batch input lines "HEIGHT WIDTH HGUTTER WGUTTER TRIM BITE".
std::string BenchJobLines(const std::vector<JobInput>& jobs);

// The job's five sheets laid out as `layouts` asks: what they hold, to keep the work done.
unsigned LaidOut(const JobInput& job, Layouts layouts);

// Times `work` on the jobs of BenchJobs in turn, one job an iteration.
void TimeOverJobs(benchmark::State& state, unsigned (*work)(const JobInput& job));

// Times `work` on `job` alone, named by its batch line.
void TimeOnJob(benchmark::State& state, const JobInput& job, unsigned (*work)(const JobInput& job));

}  // namespace tavrino
