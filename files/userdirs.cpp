#include "files/userdirs.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrino {
namespace {

// An absolute path from the environment, or empty.
std::filesystem::path AbsoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/')
        return {};
    return value;
}

// $HOME, else the home directory of the password database; empty when neither is known
// (the files then go relative to the working directory).
std::filesystem::path HomeDirectory()
{
    std::filesystem::path home = AbsoluteFromEnvironment("HOME");
    if (!home.empty())
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return {};
}

std::filesystem::path FromEnvironmentOrHome(const char* name, const char* underHome)
{
    std::filesystem::path directory = AbsoluteFromEnvironment(name);
    if (!directory.empty())
        return directory;
    return HomeDirectory() / underHome;
}

}  // namespace

std::filesystem::path ConfigDirectory()
{
    return FromEnvironmentOrHome("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path RuntimeDirectory()
{
    return FromEnvironmentOrHome("XDG_RUNTIME_DIR", ".cache");
}

bool MakeDirectories(const std::filesystem::path& directory)
{
    struct stat status {};
    if (directory.empty() || stat(directory.c_str(), &status) == 0)
        return directory.empty() || S_ISDIR(status.st_mode);
    const std::filesystem::path parent = directory.parent_path();
    if (parent != directory && !MakeDirectories(parent))
        return false;
    return mkdir(directory.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace tavrino
