// A settings file in the profile (INI) format, opened for one read or write at a time.
//
// Reading and writing follow the rules of files/profiletext.h: a write changes the keys
// written and keeps every other line byte for byte. The file is replaced whole or not at all
// (files/replacefile.h).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavrino {

// "tavrino.INI" in the user's configuration directory.
std::filesystem::path DefaultProfilePath();

// A key and the value to write to it.
struct ProfileEntry {
    std::string_view Section;
    std::string_view Key;
    std::string Value;

    // An integer value, in decimal.
    static ProfileEntry Integer(std::string_view section, std::string_view key, int value);
};

class ProfileFile {
public:
    explicit ProfileFile(std::filesystem::path path);

    // The value of the key, blanks trimmed; the default when the file, the section or the key
    // is missing or the file cannot be read. Only a regular file is read (through a symbolic
    // link too): anything else at the path, a FIFO or a device, reads as unreadable.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;

    // The value as ParseProfileInteger reads it; anything else gives the default.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;

    // Sets every key in turn as SetProfileValue does, in one replacement of the file: a crash
    // leaves all of them written or none. Throws Error "<file name> に書き込めません" when the
    // file cannot be read or replaced, and, changing nothing, where the path holds something
    // other than a regular file or a symbolic link to one.
    void Write(std::span<const ProfileEntry> entries);

    // The whole text of the file; none where it is missing or cannot be read, or is not a
    // regular file.
    std::optional<std::string> ReadText() const;
    // The same, with `error` the errno of a file that is there but cannot be read (EINVAL for
    // one that is not a regular file), 0 for one that is missing or was read.
    std::optional<std::string> ReadText(int& error) const;

    // Replaces the file with `edit` of its text (empty for a missing file), as Write does; what
    // `edit` throws leaves the file as it was.
    void Rewrite(const std::function<std::string(std::string_view)>& edit);

private:
    std::filesystem::path path_;
};

}  // namespace tavrino
