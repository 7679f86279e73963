#include "files/profilefile.h"

#include "files/error.h"
#include "files/profiletext.h"
#include "files/userdirs.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrino {
namespace {

// The Windows profile functions return a value into the caller's buffer; the program reads
// into 2048 bytes, so a value keeps at most 2047 of them.
constexpr std::size_t ValueBufferSize = 2048;

// The file's contents; nothing when it does not exist; `error` set when it cannot be read or is
// not a regular file. Anything else at the path (a FIFO, a device, a directory) is not opened
// at all, and an open never waits: a FIFO put there between the look and the open is caught
// by the second look.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, int& error)
{
    error = 0;
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        error = (errno == ENOENT || errno == ENOTDIR) ? 0 : errno;
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        error = EINVAL;
        return std::nullopt;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = EINVAL;
        close(fd);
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

// Writes a temporary file beside the target, flushes it to disk and renames it over the
// target, so that a crash leaves either the old file or the new one. A file that exists keeps
// its permissions; a new one is private to the user (0600).
void ReplaceFile(const std::filesystem::path& path, std::string_view contents, const std::string& refusal)
{
    const std::optional<std::filesystem::path> found = WriteTarget(path);
    if (!found)
        throw Error(refusal);
    const std::filesystem::path& target = *found;
    const std::filesystem::path directory = target.parent_path();
    if (!MakeDirectories(directory))
        throw Error(refusal);

    const std::string prefix = TemporaryPrefix(target);
    RemoveLeftovers(directory, prefix);
    std::string temporary = (directory / (prefix + std::string(UniqueLength, 'X'))).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        throw Error(refusal);
    struct stat existing {};
    const bool keepsMode = stat(target.c_str(), &existing) != 0 || fchmod(fd, existing.st_mode & 07777) == 0;
    bool written = keepsMode && WriteAll(fd, contents) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written || rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        throw Error(refusal);
    }
    // Makes the rename itself durable; the new file is in place whatever this answers.
    if (const int dirFd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
}

}  // namespace

std::filesystem::path DefaultProfilePath()
{
    return ConfigDirectory() / "tavrino.INI";
}

ProfileFile::ProfileFile(std::filesystem::path path) : path_(std::move(path)) {}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    int error = 0;
    const std::optional<std::string> text = ReadWholeFile(path_, error);
    const std::string_view value = text ? FindProfileValue(*text, section, key).value_or(defaultValue) : defaultValue;
    return std::string(value.substr(0, ValueBufferSize - 1));
}

int ProfileFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const
{
    return ParseProfileInteger(ReadString(section, key, "")).value_or(defaultValue);
}

std::optional<std::string> ProfileFile::ReadText() const
{
    int error = 0;
    return ReadWholeFile(path_, error);
}

void ProfileFile::Rewrite(const std::function<std::string(std::string_view)>& edit)
{
    const std::string refusal = path_.filename().string() + " に書き込めません";
    int error = 0;
    const std::string text = ReadWholeFile(path_, error).value_or("");
    if (error != 0)
        throw Error(refusal);  // rewriting a file we cannot read would lose its other lines
    ReplaceFile(path_, edit(text), refusal);
}

void ProfileFile::Write(std::span<const ProfileEntry> entries)
{
    Rewrite([entries](std::string_view text) {
        std::string written(text);
        for (const ProfileEntry& entry : entries)
            written = SetProfileValue(written, entry.Section, entry.Key, entry.Value);
        return written;
    });
}

void ProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    const ProfileEntry entry{section, key, std::string(value)};
    Write({&entry, 1});
}

void ProfileFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    const ProfileEntry entry = ProfileEntry::Integer(section, key, value);
    Write({&entry, 1});
}

ProfileEntry ProfileEntry::Integer(std::string_view section, std::string_view key, int value)
{
    return {section, key, std::to_string(value)};
}

}  // namespace tavrino
