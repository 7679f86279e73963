// Whether two paths given by the user name one file, so that an output never replaces an input
// nor another output of the same run.
#pragma once

#include <string>

namespace tavrino {

// True where both paths name one file: the same device and inode where both exist (by a link, a
// symlink or the same name), else the same path once made absolute and its links followed.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace tavrino
