#include "platform/profilefile.h"

#include "platform/error.h"
#include "platform/userdirs.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tavrino {
namespace {

// The Windows profile functions return a value into the caller's buffer; the program reads
// into 2048 bytes, so a value keeps at most 2047 of them.
constexpr std::size_t ValueBufferSize = 2048;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, LowerAscii, LowerAscii);
}

// One line of the file: its text [begin, end) without the line ending, which runs to next.
struct Line {
    std::size_t begin;
    std::size_t end;
    std::size_t next;
};

std::vector<Line> SplitLines(std::string_view text)
{
    std::vector<Line> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t newline = text.find('\n', begin);
        const std::size_t next = newline == std::string_view::npos ? text.size() : newline + 1;
        std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        if (end > begin && text[end - 1] == '\r')
            --end;
        lines.push_back({begin, end, next});
        begin = next;
    }
    return lines;
}

std::string_view TextOf(std::string_view text, const Line& line)
{
    return text.substr(line.begin, line.end - line.begin);
}

// What a line says: a section header, a key (a line without "=" is a key with an empty value)
// or nothing (blank, comment, header without "]").
struct Entry {
    enum class Kind { None, Section, Key } kind = Kind::None;
    std::string_view name;
    std::string_view value;
};

Entry ParseLine(std::string_view line)
{
    line = Trim(line);
    if (line.empty() || line.front() == ';')
        return {};
    if (line.front() == '[') {
        const std::size_t close = line.rfind(']');
        if (close == std::string_view::npos)
            return {};
        return {Entry::Kind::Section, Trim(line.substr(1, close - 1)), {}};
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return {Entry::Kind::Key, line, {}};
    return {Entry::Kind::Key, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

// Where a key stands in the file. Only the first section of the name is searched.
struct Location {
    std::optional<std::size_t> section;  // header line
    std::optional<std::size_t> key;      // the key's line
    std::size_t lastOfSection = 0;       // the section's last key line, else its header
};

Location Find(std::string_view text, const std::vector<Line>& lines, std::string_view section,
              std::string_view key)
{
    Location found;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Entry entry = ParseLine(TextOf(text, lines[i]));
        if (entry.kind == Entry::Kind::Section) {
            if (found.section)
                break;
            if (SameName(entry.name, section))
                found.section = found.lastOfSection = i;
        } else if (entry.kind == Entry::Kind::Key && found.section) {
            found.lastOfSection = i;
            if (SameName(entry.name, key)) {
                found.key = i;
                break;
            }
        }
    }
    return found;
}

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

// The line ending the file already uses; a file without one gets "\n".
std::string_view LineEnding(std::string_view text)
{
    const std::size_t newline = text.find('\n');
    const bool crlf = newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r';
    return crlf ? "\r\n" : "\n";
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
    for (std::filesystem::directory_iterator entry(directory.empty() ? "." : directory, ec), end;
         !ec && entry != end; entry.increment(ec)) {
        const std::string name = entry->path().filename().string();
        if (name.size() != prefix.size() + UniqueLength || !name.starts_with(prefix) ||
            !std::ranges::all_of(std::string_view(name).substr(prefix.size()), IsLetterOrDigit))
            continue;
        struct stat leftover {};
        if (lstat(entry->path().c_str(), &leftover) == 0 && S_ISREG(leftover.st_mode) &&
            leftover.st_uid == geteuid())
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
    std::filesystem::path resolved = std::filesystem::canonical(path, ec);
    if (ec || stat(resolved.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return resolved;
}

// Writes a temporary file beside the target, flushes it to disk and renames it over the
// target, so that a crash leaves either the old file or the new one. A file that exists keeps
// its permissions; a new one is private to the user (0600).
void ReplaceFile(const std::filesystem::path& path, std::string_view contents,
                 const std::string& refusal)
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
    const bool keepsMode =
        stat(target.c_str(), &existing) != 0 || fchmod(fd, existing.st_mode & 07777) == 0;
    bool written = keepsMode && WriteAll(fd, contents) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written || rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        throw Error(refusal);
    }
    // Makes the rename itself durable; the new file is in place whatever this answers.
    if (const int dirFd = open(directory.empty() ? "." : directory.c_str(),
                               O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
}

// A decimal integer with an optional sign, or "0x" and hex digits as a 32-bit pattern.
std::optional<int> ParseInteger(std::string_view text)
{
    const auto whole = [&text](auto& number, int base) {
        const char* const end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, number, base);
        return error == std::errc{} && stop == end;
    };
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        std::uint32_t pattern = 0;
        if (!whole(pattern, 16))
            return std::nullopt;
        return static_cast<std::int32_t>(pattern);
    }
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-'))
            return std::nullopt;
    }
    std::int32_t value = 0;
    if (!whole(value, 10))
        return std::nullopt;
    return value;
}

}  // namespace

std::filesystem::path DefaultProfilePath() { return ConfigDirectory() / "tavrino.INI"; }

ProfileFile::ProfileFile(std::filesystem::path path) : path_(std::move(path)) {}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const
{
    int error = 0;
    const std::optional<std::string> text = ReadWholeFile(path_, error);
    std::string_view value = defaultValue;
    if (text) {
        const std::vector<Line> lines = SplitLines(*text);
        if (const Location found = Find(*text, lines, section, key); found.key) {
            value = ParseLine(TextOf(*text, lines[*found.key])).value;
        }
    }
    return std::string(value.substr(0, ValueBufferSize - 1));
}

int ProfileFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const
{
    return ParseInteger(ReadString(section, key, "")).value_or(defaultValue);
}

void ProfileFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value)
{
    const std::string refusal = path_.filename().string() + " に書き込めません";
    int error = 0;
    const std::string text = ReadWholeFile(path_, error).value_or("");
    if (error != 0)
        throw Error(refusal);  // rewriting a file we cannot read would lose its other lines

    const std::vector<Line> lines = SplitLines(text);
    const Location found = Find(text, lines, section, key);
    const std::string_view eol = LineEnding(text);
    std::string updated;
    if (found.key) {
        // The key keeps its spelling; blanks and the old value go.
        const Line& line = lines[*found.key];
        const std::string_view name = ParseLine(TextOf(text, line)).name;
        updated.append(text, 0, line.begin).append(name).append("=").append(value);
        updated.append(text, line.end);
    } else {
        const std::size_t at = found.section ? lines[found.lastOfSection].next : text.size();
        updated.append(text, 0, at);
        // A last line without its LF gets one; a CR it ends with is half of a CRLF already.
        if (!updated.empty() && updated.back() != '\n')
            updated.append(updated.back() == '\r' ? "\n" : eol);
        if (!found.section)
            updated.append("[").append(section).append("]").append(eol);
        updated.append(key).append("=").append(value).append(eol);
        updated.append(text, at);
    }
    ReplaceFile(path_, updated, refusal);
}

void ProfileFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, std::to_string(value));
}

}  // namespace tavrino
