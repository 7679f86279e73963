// A settings file in the profile (INI) format, opened for one read or write at a time.
//
// Reading follows the Windows profile rules: section and key names match without regard to
// (ASCII) case, blanks around names and values are ignored, lines starting with ";" are
// comments and the first match wins. Writing changes the one key and keeps every other line
// byte for byte; the file is replaced atomically, and the temporary files of writers killed
// before their rename (".tavrino.INI.XXXXXX") go with the next write.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tavrino {

// "tavrino.INI" in the user's configuration directory.
std::filesystem::path DefaultProfilePath();

class ProfileFile {
public:
    explicit ProfileFile(std::filesystem::path path);

    // The value of the key, blanks trimmed; the default when the file, the section or the key
    // is missing or the file cannot be read. Only a regular file is read (through a symbolic
    // link too): anything else at the path, a FIFO or a device, reads as unreadable.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;

    // A decimal integer with an optional sign, or "0x"/"0X" and up to eight significant hex
    // digits (taken as a 32-bit pattern: "0xFFFFFFFF" is -1); anything else gives the default.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;

    // Sets the key, adding it at the end of its section, or the section at the end of the file.
    // Names and value hold no line break, the key no "=" and the section no "]".
    // Throws Error "<file name> に書き込めません" when the file cannot be read or replaced, and,
    // changing nothing, where the path holds something other than a regular file or a
    // symbolic link to one.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    void WriteInteger(std::string_view section, std::string_view key, int value);

private:
    std::filesystem::path path_;
};

}  // namespace tavrino
