#include "files/instancelock.h"

#include "files/userdirs.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tavrino {
namespace {

std::filesystem::path MadeRuntimeDirectory()
{
    std::filesystem::path directory = RuntimeDirectory();
    MakeDirectories(directory);  // a failure shows as an unavailable lock
    return directory;
}

}  // namespace

InstanceLock::InstanceLock() : InstanceLock(MadeRuntimeDirectory()) {}

InstanceLock::InstanceLock(const std::filesystem::path& directory)
{
    // O_NOFOLLOW: a symbolic link planted at the name is refused, not followed to a file of
    // someone else's choosing.
    const std::filesystem::path file = directory / "tavrino.exe";
    const int fd = open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        status_ = Status::Acquired;
        return;
    }
    if (errno == EWOULDBLOCK)
        status_ = Status::AlreadyRunning;
    close(fd);
}

InstanceLock::~InstanceLock()
{
    if (fd_ >= 0)
        close(fd_);  // closing the only descriptor of the open file releases the flock
}

}  // namespace tavrino
