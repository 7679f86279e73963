// The per-user directories of the XDG base directory rules, and making a directory path.
#pragma once

#include <filesystem>

namespace tavrino {

// $XDG_CONFIG_HOME, else ~/.config. A relative value of the variable is ignored.
std::filesystem::path ConfigDirectory();

// $XDG_RUNTIME_DIR, else ~/.cache. A relative value of the variable is ignored.
std::filesystem::path RuntimeDirectory();

// Makes the directory and its missing parents (mode 0700, as the XDG rules ask); true when the
// directory exists afterwards.
bool MakeDirectories(const std::filesystem::path& directory);

}  // namespace tavrino
