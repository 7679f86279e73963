/*
 * Two paths name one file when the file system finds them equivalent, or else when their weakly
 * canonical forms are equal.
 */
#include "files/samefile.h"

#include <filesystem>
#include <system_error>

namespace tavrino {

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec))
        return true;
    return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec) && !ec;
}

}  // namespace tavrino
