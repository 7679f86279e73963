// Writing the command's output: every write and flush checked, a failure thrown.
#pragma once

#include <cstdio>
#include <string_view>

namespace tavrino {

// The exit status where standard input cannot be read, or standard output or a file written.
constexpr int WriteFailureExit = 3;

// Writes all of `text` to `out`; throws std::system_error "cannot write the output: <reason>"
// when it cannot.
void WriteOutput(std::FILE* out, std::string_view text);

// Sends what `out` holds on its way; throws as WriteOutput does, also for an error an earlier
// write left on the stream.
void FlushOutput(std::FILE* out);

}  // namespace tavrino
