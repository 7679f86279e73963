// Reading a file from outside: only a regular file is opened, and opening never waits. A FIFO
// without a writer, a device such as /dev/zero or a directory is refused at once, naming what
// it is, before anything is read from it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tavrino {

// The open descriptor of the regular file at `path` (through a symbolic link too), close-on-exec
// and blocking. Throws Error "<path>: <cause>": the system's words, or "not a regular file (a
// FIFO)" and the like.
int OpenRegularFile(const std::filesystem::path& path);

// The whole file; none when it does not exist. `error` is set (and none returned) when it
// cannot be read or is not a regular file; 0 otherwise.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, int& error);

}  // namespace tavrino
