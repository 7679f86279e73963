// The one way the program writes a file: whole or not at all. Every write is checked, the file
// is flushed to disk before it takes the old one's place and the directory after, and on any
// failure nothing changes: the old file stays as it was and no temporary is left.
//
// The new contents are written into a file without a name (O_TMPFILE), given one only for the
// rename; where the file system cannot make such files, into a named temporary. A writer killed
// in between can leave a temporary, named ".tavrino-" and six letters or digits, whatever the
// file's name (so every name the system allows can be written); each write sweeps those of the
// same directory whose writer is gone (each writer holds a lock on its own).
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
// makes it where nothing is, with `contents`. Anything else at the path (a directory, a FIFO, a
// device, a link leading nowhere) is refused and never replaced. Throws WriteError.
void ReplaceFile(const std::filesystem::path& path, std::string_view contents, NewFile mode);

}  // namespace tavrino
