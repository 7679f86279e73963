/*
 * Reads and writes one profile settings file, keeping nothing but its path, so every read loads
 * the whole file again through ReadRegularFile and looks the key up with FindProfileValue. Every
 * write goes through Rewrite: read the text, apply an edit, replace the file whole. Write folds
 * its entries through SetProfileValue in order, so a second entry for the same key overwrites the
 * first.
 */
#include "files/profilefile.h"

#include "files/error.h"
#include "files/profiletext.h"
#include "files/regularfile.h"
#include "files/replacefile.h"
#include "files/userdirs.h"

#include <optional>

namespace tavrino {
namespace {

// The Windows profile functions return a value into the caller's buffer; the program reads
// into 2048 bytes, so a value keeps at most 2047 of them.
constexpr std::size_t ValueBufferSize = 2048;

}  // namespace

std::filesystem::path DefaultProfilePath()
{
    return ConfigDirectory() / "tavrino.INI";
}

ProfileFile::ProfileFile(std::filesystem::path path) : path_(std::move(path)) {}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    int error = 0;
    const std::optional<std::string> text = ReadRegularFile(path_, error);
    const std::string_view value = text ? FindProfileValue(*text, section, key).value_or(defaultValue) : defaultValue;
    // The default is cut too: a 3000-byte value comes back as its first 2047 bytes.
    return std::string(value.substr(0, ValueBufferSize - 1));
}

int ProfileFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const
{
    // The empty default fails ParseProfileInteger, so a missing key also gives defaultValue.
    return ParseProfileInteger(ReadString(section, key, "")).value_or(defaultValue);
}

std::optional<std::string> ProfileFile::ReadText() const
{
    int error = 0;
    return ReadRegularFile(path_, error);
}

std::optional<std::string> ProfileFile::ReadText(int& error) const
{
    return ReadRegularFile(path_, error);
}

void ProfileFile::Rewrite(const std::function<std::string(std::string_view)>& edit)
{
    const std::string refusal = path_.filename().string() + " に書き込めません";
    int error = 0;
    // A missing file gives empty text with error 0, so the edit starts a new file; a file that is
    // there but unreadable throws before `edit` runs.
    const std::string text = ReadRegularFile(path_, error).value_or("");
    if (error != 0)
        throw Error(refusal);  // rewriting a file we cannot read would lose its other lines
    const std::string edited = edit(text);
    if (!MakeDirectories(path_.parent_path()))
        throw Error(refusal);
    try {
        ReplaceFile(path_, edited, NewFile::Private);
    } catch (const WriteError&) {
        // The WriteError's path and cause are dropped; callers see only the file name message.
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

ProfileEntry ProfileEntry::Integer(std::string_view section, std::string_view key, int value)
{
    return {section, key, std::to_string(value)};
}

}  // namespace tavrino
