// The batch mode of the command: jobs line by line from an input, reports to an output.
#pragma once

#include <cstdio>

#include "cli/linereader.h"
#include "cli/report.h"

namespace tavrino {

// Reports every job line of `input` to `out` and every malformed line as "error", with
// "tavrino-calc: line N: <problem>" on `err`. Output leaves in large blocks; it is flushed
// before each message so that a terminal shows both in order. Returns the malformed lines.
unsigned long long RunBatch(LineReader& input, const JobInput& defaults, OutputFormat format,
                            std::FILE* out, std::FILE* err);

}  // namespace tavrino
