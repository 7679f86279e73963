// The profile (INI) format as text: finding a key's value and setting one, in memory. The
// profile file reads and writes its file with these.
//
// The Windows profile rules: section and key names match without regard to (ASCII) case,
// blanks around names and values are ignored, lines starting with ";" are comments and the first
// match wins. Setting a key changes that one line, or adds the key at the end of its section or
// the section at the end of the text, and keeps every other line byte for byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrino {

// The key's value, blanks trimmed; none where the section or the key is missing. Only the first
// section of the name is searched.
std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section, std::string_view key);

// `text` with the key set to `value`. Names and value hold no line break, the key no "=" and
// the section no "]".
std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value);

// What one line of the text says, by the rules above: a section's header (its name), a key (its
// name and value), a line without "=" (Bare: the rules read it as a key with an empty value), a
// header without "]" (Unclosed: the rules read nothing in it) or nothing (a blank line, a
// comment).
struct ProfileLine {
    enum class Kind { None, Section, Key, Bare, Unclosed };
    Kind Of = Kind::None;
    std::size_t Number = 0;  // from 1
    std::string_view Name;
    std::string_view Value;
};

std::vector<ProfileLine> ProfileLines(std::string_view text);

// Whether two section or key names are the same name.
bool SameProfileName(std::string_view a, std::string_view b);

// `text` without the key's line in the first section of the name; the text as it is where the key
// is not there.
std::string RemoveProfileKey(std::string_view text, std::string_view section, std::string_view key);

// `text` without the first section of the name: its header and every line up to the next one.
std::string RemoveProfileSection(std::string_view text, std::string_view section);

// A decimal integer with an optional sign, or "0x"/"0X" and up to eight significant hex digits
// (taken as a 32-bit pattern: "0xFFFFFFFF" is -1); none for anything else.
std::optional<int> ParseProfileInteger(std::string_view text);

}  // namespace tavrino
