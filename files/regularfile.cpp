#include "files/regularfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "files/error.h"

namespace tavrino {
namespace {

std::string_view KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a file";
}

// Anything but a regular file is not opened at all (opening a device may act on it); the open
// never waits (O_NONBLOCK: a FIFO without a writer opens at once), and what was opened is looked
// at again, so that nothing put at the path between the look and the open slips through. The
// descriptor, or -1 with `cause` and `error` set.
int OpenRegular(const std::filesystem::path& path, std::string& cause, int& error)
{
    struct stat status {};
    if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        error = EINVAL;
        cause = "not a regular file (" + std::string(KindOf(status.st_mode)) + ")";
        return -1;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        cause = std::strerror(errno);
        return -1;
    }
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = EINVAL;
        cause = "not a regular file (" + std::string(KindOf(status.st_mode)) + ")";
        close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

int OpenRegularFile(const std::filesystem::path& path)
{
    std::string cause;
    int error = 0;
    const int fd = OpenRegular(path, cause, error);
    if (fd < 0)
        throw Error(path.string() + ": " + cause);
    return fd;
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, int& error)
{
    error = 0;
    std::string cause;
    const int fd = OpenRegular(path, cause, error);
    if (fd < 0) {
        if (error == ENOENT || error == ENOTDIR)
            error = 0;
        return std::nullopt;
    }
    std::string contents;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            contents.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            error = errno;
            close(fd);
            return std::nullopt;
        }
    }
    close(fd);
    return contents;
}

}  // namespace tavrino
