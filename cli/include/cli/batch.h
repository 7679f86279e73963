// The batch mode of the command: jobs line by line from an input, reports to an output.
#pragma once

#include <cstdio>

#include "cli/linereader.h"
#include "cli/formats.h"

namespace tavrino {

// Reports every job line read from `input` to `out` and every malformed line as "error", with
// "tavrino-calc: line N: <problem>" on `err`. Output leaves in large blocks, and whenever more
// input is to be read, so a script that writes a line and waits for its answer gets it; it is
// also flushed before each message so that a terminal shows both in order. Returns the number
// of malformed lines. Ends at the first output that cannot be written, with the
// std::system_error of WriteOutput, reading no further; an error of `input` passes through.
unsigned long long RunBatch(const LineReader::Source& input, const JobInput& defaults, const OutputFormat& format,
                            OutputOptions options, std::FILE* out, std::FILE* err);

}  // namespace tavrino
