#include "cli/linereader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tavrino {
namespace {

constexpr std::size_t Max = LineReader::MaxLineLength;

// What the reader handed out: the text, or "<overlong>", with the line number.
struct Seen {
    std::string Text;
    unsigned long long Number;
    bool operator==(const Seen&) const = default;
};

// Reads all of `input`, handing the reader at most `chunk` bytes per read, with the limit `max`.
std::vector<Seen> ReadAll(const std::string& input, std::size_t chunk, std::size_t max = Max)
{
    std::size_t offset = 0;
    LineReader reader(
        [&](char* into, std::size_t room) {
            const std::size_t n = std::min({room, chunk, input.size() - offset});
            std::memcpy(into, input.data() + offset, n);
            offset += n;
            return n;
        },
        max);
    std::vector<Seen> seen;
    LineReader::Line line;
    while (reader.Next(line))
        seen.push_back({line.Overlong ? "<overlong>" : std::string(line.Text), line.Number});
    return seen;
}

struct ReaderCase {
    const char* Name;
    std::string Input;
    std::vector<Seen> Lines;
};

// However the bytes arrive, from one at a time to all at once, the lines are the same.
TEST(LineReader, LinesDoNotDependOnHowTheInputArrives)
{
    using namespace std::string_literals;
    const std::string longest(Max, 'x');
    const ReaderCase cases[] = {
        {"nothing", "", {}},
        {"one line", "297 210\n", {{"297 210", 1}}},
        {"last line without end", "a\nb", {{"a", 1}, {"b", 2}}},
        {"empty lines", "\n\n", {{"", 1}, {"", 2}}},
        {"CRLF", "a\r\nb\r\n\r\n", {{"a", 1}, {"b", 2}, {"", 3}}},
        {"one CR dropped", "a\r\r\nb\r", {{"a\r", 1}, {"b", 2}}},
        {"CR inside kept", "a\rb\n", {{"a\rb", 1}}},
        {"raw bytes", "\0\xFF\xC3(\n\0"s, {{"\0\xFF\xC3("s, 1}, {"\0"s, 2}}},
        {"longest line", longest + "\n" + longest, {{longest, 1}, {longest, 2}}},
        {"longest line with CRLF", longest + "\r\nz", {{longest, 1}, {"z", 2}}},
        {"overlong line", "a\n" + longest + "y\nz\n", {{"a", 1}, {"<overlong>", 2}, {"z", 3}}},
        {"overlong with CR", longest + "y\r\nz", {{"<overlong>", 1}, {"z", 2}}},
        {"overlong at the end", "a\n" + std::string(5 * Max, 'x'), {{"a", 1}, {"<overlong>", 2}}},
        {"overlong runs",
         std::string(5 * Max, '\xFF') + "\n" + std::string(3 * Max, 'x') + "\n\n",
         {{"<overlong>", 1}, {"<overlong>", 2}, {"", 3}}},
    };
    for (const ReaderCase& c : cases) {
        for (const std::size_t chunk : {std::size_t(1), std::size_t(7), Max - 1, Max + 1, std::size_t(10) * Max}) {
            SCOPED_TRACE(std::string(c.Name) + ", read " + std::to_string(chunk) + " at a time");
            EXPECT_EQ(ReadAll(c.Input, chunk), c.Lines);
        }
    }
}

// A reader of a smaller limit keeps the same rules around it, in a buffer of its own size.
TEST(LineReader, ASmallLimitKeepsTheRules)
{
    const ReaderCase cases[] = {
        {"up to the limit and over it", "a\nabc\nabcd\nz", {{"a", 1}, {"abc", 2}, {"<overlong>", 3}, {"z", 4}}},
        {"the line end not counted", "abc\r\nabcd\r\n", {{"abc", 1}, {"<overlong>", 2}}},
        {"a CR at the very end", "abc\r", {{"abc", 1}}},
        {"over it with a CR at the end", "abcd\r", {{"<overlong>", 1}}},
        {"many times the buffer", std::string(40, 'x') + "\nq", {{"<overlong>", 1}, {"q", 2}}},
        {"empty lines", "\r\n\n", {{"", 1}, {"", 2}}},
    };
    for (const ReaderCase& c : cases) {
        for (const std::size_t chunk : {1, 2, 5, 100}) {
            SCOPED_TRACE(std::string(c.Name) + ", read " + std::to_string(chunk) + " at a time");
            EXPECT_EQ(ReadAll(c.Input, chunk, 3), c.Lines);
        }
    }
}

}  // namespace
}  // namespace tavrino
