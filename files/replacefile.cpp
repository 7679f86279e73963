#include "files/replacefile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tavrino {
namespace {

constexpr std::string_view TemporaryPrefix = ".tavrino-";
constexpr std::size_t UniqueLength = 6;
constexpr std::string_view UniqueLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// A descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        return *this;
    }
    ~Descriptor() { Close(); }
    int Get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now, with close's answer: a write may fail only here (NFS).
    bool Close()
    {
        const bool closed = fd_ < 0 || close(fd_) == 0;
        fd_ = -1;
        return closed;
    }

private:
    int fd_;
};

[[noreturn]] void Fail(const std::filesystem::path& path, std::string_view cause)
{
    throw WriteError("cannot write " + path.string() + ": " + std::string(cause));
}

[[noreturn]] void FailErrno(const std::filesystem::path& path)
{
    Fail(path, std::strerror(errno));
}

bool IsTemporaryName(std::string_view name)
{
    return name.size() == TemporaryPrefix.size() + UniqueLength && name.starts_with(TemporaryPrefix) &&
           name.substr(TemporaryPrefix.size()).find_first_not_of(UniqueLetters) == std::string_view::npos;
}

std::string NewTemporaryName()
{
    std::array<unsigned char, UniqueLength> random{};
    if (getrandom(random.data(), random.size(), 0) != static_cast<ssize_t>(random.size()))
        random.fill(static_cast<unsigned char>(getpid()));
    std::string name(TemporaryPrefix);
    for (unsigned char r : random)
        name += UniqueLetters[r % UniqueLetters.size()];
    return name;
}

// Removes the temporaries of writers that are gone: a plain file of this user under such a
// name, whose lock can be taken (a writer holds its own until it is done), and still the file
// of that name once locked.
void SweepLeftovers(int dirFd)
{
    const int listFd = openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const dir = listFd < 0 ? nullptr : fdopendir(listFd);
    if (!dir) {
        if (listFd >= 0)
            close(listFd);
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        if (!IsTemporaryName(entry->d_name))
            continue;
        const Descriptor fd(openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        struct stat opened {}, named {};
        if (!fd || fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != geteuid() ||
            flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        if (fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino)
            unlinkat(dirFd, entry->d_name, 0);
    }
    closedir(dir);
}

// The file a write replaces, and whether it exists: the path's own regular file, or a new one;
// through a symbolic link only a regular file it leads to. None for anything else.
std::optional<std::filesystem::path> WriteTarget(const std::filesystem::path& path, std::string& cause)
{
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return path;
        cause = std::strerror(errno);
        return std::nullopt;
    }
    if (S_ISREG(status.st_mode))
        return path;
    cause = "not a regular file";
    if (!S_ISLNK(status.st_mode))
        return std::nullopt;
    std::error_code ec;
    const std::filesystem::path resolved = std::filesystem::canonical(path, ec);
    if (ec || lstat(resolved.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return resolved;
}

// The new contents' file in the directory, locked: nameless where the file system allows, else
// under a temporary name that no sweep takes from under it.
struct Temporary {
    Descriptor Fd;
    std::string Name;  // empty while it has none
};

Temporary MakeTemporary(int dirFd, mode_t mode)
{
    Temporary made;
    made.Fd = Descriptor(openat(dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (made.Fd) {
        flock(made.Fd.Get(), LOCK_EX);
        return made;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        made.Name = NewTemporaryName();
        const int fd = openat(dirFd, made.Name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            break;
        made.Fd = Descriptor(fd);
        // A sweep may have opened it before the lock was taken: then it is gone, and another
        // name is tried.
        struct stat opened {}, named {};
        if (flock(fd, LOCK_EX) == 0 && fstat(fd, &opened) == 0 &&
            fstatat(dirFd, made.Name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == opened.st_ino &&
            named.st_dev == opened.st_dev)
            return made;
        made.Fd.Close();
    }
    made.Name.clear();
    return made;
}

// Gives the nameless file a temporary name for the rename: through /proc, as any user may;
// without /proc by the descriptor itself, which needs the capability to.
bool Name(Temporary& temporary, int dirFd)
{
    if (!temporary.Name.empty())
        return true;
    const std::string self = "/proc/self/fd/" + std::to_string(temporary.Fd.Get());
    const auto link = [&](const std::string& name) {
        return linkat(AT_FDCWD, self.c_str(), dirFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
               (errno == ENOENT && linkat(temporary.Fd.Get(), "", dirFd, name.c_str(), AT_EMPTY_PATH) == 0);
    };
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = NewTemporaryName();
        if (link(name)) {
            temporary.Name = std::move(name);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

void ReplaceFile(const std::filesystem::path& path, std::string_view contents, NewFile mode)
{
    std::string cause;
    const std::optional<std::filesystem::path> found = WriteTarget(path, cause);
    if (!found)
        Fail(path, cause);
    const std::filesystem::path& target = *found;
    const std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
    const std::string name = target.filename().string();

    const Descriptor dirFd(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dirFd)
        FailErrno(path);
    SweepLeftovers(dirFd.Get());

    struct stat existing {};
    const bool exists = fstatat(dirFd.Get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    Temporary temporary = MakeTemporary(dirFd.Get(), mode == NewFile::Private ? 0600 : 0666);
    if (!temporary.Fd)
        FailErrno(path);
    const auto fail = [&](std::string_view why) {
        if (!temporary.Name.empty())
            unlinkat(dirFd.Get(), temporary.Name.c_str(), 0);
        Fail(path, why);
    };
    if ((exists && fchmod(temporary.Fd.Get(), existing.st_mode & 07777) != 0) ||
        !WriteAll(temporary.Fd.Get(), contents) || fsync(temporary.Fd.Get()) != 0 || !Name(temporary, dirFd.Get()))
        fail(std::strerror(errno));
    // What the path holds now, in case it changed while the file was written.
    struct stat now {};
    if (fstatat(dirFd.Get(), name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(now.st_mode))
        fail("not a regular file");
    if (renameat(dirFd.Get(), temporary.Name.c_str(), dirFd.Get(), name.c_str()) != 0)
        fail(std::strerror(errno));
    temporary.Name.clear();
    // Makes the rename itself durable. The new file is in place whatever this answers, so its
    // answer changes nothing.
    fsync(dirFd.Get());
    temporary.Fd.Close();
}

}  // namespace tavrino
