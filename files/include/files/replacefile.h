// The one way the program writes a file: whole or not at all. The new contents go into a
// temporary file beside the target, flushed to disk, then renamed over it, so a crash leaves
// either the old file or the new one; the temporaries of writers killed before their rename
// (".NAME.XXXXXX") go with the next write of the same name.
#pragma once

#include <filesystem>
#include <string_view>

#include "files/error.h"

namespace tavrino {

// A file not written; its message "cannot write <path>: <cause>".
class WriteError : public Error {
public:
    using Error::Error;
};

// The permissions of a file that does not exist yet; one that exists keeps its own.
enum class NewFile {
    Private,  // 0600: the user's settings
    Shared,   // 0666 less the umask, as any program's output
};

// Replaces the regular file at `path`, or the regular file a symbolic link there leads to, or
// makes it where nothing is, in a directory that exists. Anything else at the path (a directory,
// a FIFO, a device, a link leading nowhere) is refused and never replaced. Throws WriteError.
void ReplaceFile(const std::filesystem::path& path, std::string_view contents, NewFile mode);

}  // namespace tavrino
