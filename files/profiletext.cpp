#include "files/profiletext.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

namespace tavrino {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, LowerAscii, LowerAscii);
}

// One line of the text: its own text [begin, end) without the line ending, which runs to next.
struct Line {
    std::size_t begin;
    std::size_t end;
    std::size_t next;
};

// The line that starts at `begin`, before the end of the text.
Line LineAt(std::string_view text, std::size_t begin)
{
    const std::size_t newline = text.find('\n', begin);
    const std::size_t next = newline == std::string_view::npos ? text.size() : newline + 1;
    std::size_t end = newline == std::string_view::npos ? text.size() : newline;
    if (end > begin && text[end - 1] == '\r')
        --end;
    return {begin, end, next};
}

std::vector<Line> SplitLines(std::string_view text)
{
    std::vector<Line> lines;
    for (std::size_t begin = 0; begin < text.size(); begin = lines.back().next)
        lines.push_back(LineAt(text, begin));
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
    bool bare = false;      // a key without "="
    bool unclosed = false;  // nothing: a header without "]"
};

Entry ParseLine(std::string_view line)
{
    line = Trim(line);
    if (line.empty() || line.front() == ';')
        return {};
    if (line.front() == '[') {
        const std::size_t close = line.rfind(']');
        if (close == std::string_view::npos)
            return {Entry::Kind::None, {}, {}, false, true};
        return {Entry::Kind::Section, Trim(line.substr(1, close - 1)), {}};
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return {Entry::Kind::Key, line, {}, true};
    return {Entry::Kind::Key, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

// Where a key stands in the text. Only the first section of the name is searched, line by line
// as far as it needs, holding nothing: a lookup allocates no memory.
struct Location {
    std::optional<Line> section;  // header line
    std::optional<Line> key;      // the key's line
    Line lastOfSection{};         // the section's last key line, else its header
};

Location Find(std::string_view text, std::string_view section, std::string_view key)
{
    Location found;
    for (std::size_t begin = 0; begin < text.size();) {
        const Line line = LineAt(text, begin);
        begin = line.next;
        const Entry entry = ParseLine(TextOf(text, line));
        if (entry.kind == Entry::Kind::Section) {
            if (found.section)
                break;
            if (SameName(entry.name, section))
                found.section = found.lastOfSection = line;
        } else if (entry.kind == Entry::Kind::Key && found.section) {
            found.lastOfSection = line;
            if (SameName(entry.name, key)) {
                found.key = line;
                break;
            }
        }
    }
    return found;
}

// The line ending the text already uses; a text without one gets "\n".
std::string_view LineEnding(std::string_view text)
{
    const std::size_t newline = text.find('\n');
    const bool crlf = newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r';
    return crlf ? "\r\n" : "\n";
}

}  // namespace

std::vector<ProfileLine> ProfileLines(std::string_view text)
{
    std::vector<ProfileLine> read;
    const std::vector<Line> lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Entry entry = ParseLine(TextOf(text, lines[i]));
        const auto kind = entry.kind == Entry::Kind::Section ? ProfileLine::Kind::Section
                          : entry.kind == Entry::Kind::Key   ? (entry.bare ? ProfileLine::Kind::Bare : ProfileLine::Kind::Key)
                          : entry.unclosed                   ? ProfileLine::Kind::Unclosed
                                                             : ProfileLine::Kind::None;
        read.push_back({kind, i + 1, entry.name, entry.value});
    }
    return read;
}

bool SameProfileName(std::string_view a, std::string_view b)
{
    return SameName(a, b);
}

std::string RemoveProfileKey(std::string_view text, std::string_view section, std::string_view key)
{
    const Location found = Find(text, section, key);
    if (!found.key)
        return std::string(text);
    const Line& line = *found.key;
    return std::string(text.substr(0, line.begin)).append(text.substr(line.next));
}

std::string RemoveProfileSection(std::string_view text, std::string_view section)
{
    const std::vector<Line> lines = SplitLines(text);
    std::optional<std::size_t> begin;
    std::size_t end = text.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Entry entry = ParseLine(TextOf(text, lines[i]));
        if (entry.kind != Entry::Kind::Section)
            continue;
        if (begin) {
            end = lines[i].begin;
            break;
        }
        if (SameName(entry.name, section))
            begin = lines[i].begin;
    }
    if (!begin)
        return std::string(text);
    return std::string(text.substr(0, *begin)).append(text.substr(end));
}

std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section, std::string_view key)
{
    const Location found = Find(text, section, key);
    if (!found.key)
        return std::nullopt;
    return ParseLine(TextOf(text, *found.key)).value;
}

std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value)
{
    const Location found = Find(text, section, key);
    const std::string_view eol = LineEnding(text);
    std::string updated;
    updated.reserve(text.size() + section.size() + key.size() + value.size() + 3 * eol.size() + 3);
    if (found.key) {
        // The key keeps its spelling; blanks and the old value go.
        const Line& line = *found.key;
        const std::string_view name = ParseLine(TextOf(text, line)).name;
        updated.append(text, 0, line.begin).append(name).append("=").append(value);
        updated.append(text, line.end);
    } else {
        const std::size_t at = found.section ? found.lastOfSection.next : text.size();
        updated.append(text, 0, at);
        // A last line without its LF gets one; a CR it ends with is half of a CRLF already.
        if (!updated.empty() && updated.back() != '\n')
            updated.append(updated.back() == '\r' ? "\n" : eol);
        if (!found.section)
            updated.append("[").append(section).append("]").append(eol);
        updated.append(key).append("=").append(value).append(eol);
        updated.append(text, at);
    }
    return updated;
}

std::optional<int> ParseProfileInteger(std::string_view text)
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

}  // namespace tavrino
