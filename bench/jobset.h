// A fixed, varied set of plausible jobs for the benchmarks.
#pragma once

#include <string>
#include <vector>

#include "engine/imposition.h"

namespace tavrino {

// Sizes from 16 to about 450 mm in tenths, every gutter, trim and bite in range; the same
// set on every run.
std::vector<JobInput> BenchJobs();

// The jobs as batch input lines "HEIGHT WIDTH HGUTTER WGUTTER TRIM BITE".
std::string BenchJobLines(const std::vector<JobInput>& jobs);

// A job as one such line, to name a benchmark by.
std::string JobLabel(const JobInput& job);

}  // namespace tavrino
