#include "files/profilefile.h"

#include "files/error.h"
#include "files/profiletext.h"
#include "files/replacefile.h"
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
    if (!MakeDirectories(path_.parent_path()))
        throw Error(refusal);
    try {
        ReplaceFile(path_, edit(text), NewFile::Private);
    } catch (const WriteError&) {
        throw Error(refusal);
    }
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
