#include "files/replacefile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrino {
namespace {

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The temporary file of a write is "." + the file's name + ".", then the six letters and digits
// that mkstemp puts in place of "XXXXXX".
constexpr std::size_t UniqueLength = 6;

std::string TemporaryPrefix(const std::filesystem::path& target)
{
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "." + std::string.
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += '.';
    return prefix;
}

bool IsLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A writer killed between making its temporary file and the rename leaves that file behind; the
// next write removes it. Only such names are touched, and only plain files of this user (not a
// link, not a directory). None of them is being written now: one copy of the program runs at a
// time (the instance lock), and it writes one file at a time.
void RemoveLeftovers(const std::filesystem::path& directory, const std::string& prefix)
{
    std::error_code ec;
    for (std::filesystem::directory_iterator entry(directory.empty() ? "." : directory, ec), end; !ec && entry != end;
         entry.increment(ec)) {
        const std::string name = entry->path().filename().string();
        if (name.size() != prefix.size() + UniqueLength || !name.starts_with(prefix) ||
            !std::ranges::all_of(std::string_view(name).substr(prefix.size()), IsLetterOrDigit))
            continue;
        struct stat leftover {};
        if (lstat(entry->path().c_str(), &leftover) == 0 && S_ISREG(leftover.st_mode) && leftover.st_uid == geteuid())
            unlink(entry->path().c_str());
    }
}

// The file a write replaces: the path's own regular file, or a new one; through a symbolic link
// only a regular file it leads to. None for anything else: a FIFO, a device or a directory is
// never replaced, nor a link to one, nor a link that leads nowhere.
std::optional<std::filesystem::path> WriteTarget(const std::filesystem::path& path)
{
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
        return errno == ENOENT ? std::optional(path) : std::nullopt;
    if (S_ISREG(status.st_mode))
        return path;
    if (!S_ISLNK(status.st_mode))
        return std::nullopt;
    std::error_code ec;
    const std::filesystem::path resolved = std::filesystem::canonical(path, ec);
    if (ec || stat(resolved.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return resolved;
}

}  // namespace

void ReplaceFile(const std::filesystem::path& path, std::string_view contents, NewFile mode)
{
    const auto failed = [&path](const std::string& cause) {
        return WriteError("cannot write " + path.string() + ": " + cause);
    };
    const std::optional<std::filesystem::path> found = WriteTarget(path);
    if (!found)
        throw failed("not a regular file");
    const std::filesystem::path& target = *found;
    const std::filesystem::path directory = target.parent_path();

    const std::string prefix = TemporaryPrefix(target);
    RemoveLeftovers(directory, prefix);
    std::string temporary = (directory / (prefix + std::string(UniqueLength, 'X'))).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        throw failed(std::strerror(errno));
    struct stat existing {};
    mode_t permissions = 0600;
    if (stat(target.c_str(), &existing) == 0) {
        permissions = existing.st_mode & 07777;
    } else if (mode == NewFile::Shared) {
        const mode_t mask = umask(0);
        umask(mask);
        permissions = 0666 & ~mask;
    }
    bool written = fchmod(fd, permissions) == 0 && WriteAll(fd, contents) && fsync(fd) == 0;
    const int cause = errno;
    written = close(fd) == 0 && written;
    if (!written || rename(temporary.c_str(), target.c_str()) != 0) {
        const int renameCause = errno;
        unlink(temporary.c_str());
        throw failed(std::strerror(written ? renameCause : cause));
    }
    // Makes the rename itself durable; the new file is in place whatever this answers.
    if (const int dirFd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
}

}  // namespace tavrino
