// Any bytes as batch input: lines are read in bounded memory, each parsed or reported. The first
// byte sets the reader's line limit (1 to 64) and how many bytes a read gives (1 to 13), so that
// lines straddle refills and overlong lines are common; every line is checked against the input
// split at its line feeds, and every job read has its settings in their ranges.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "cli/jobline.h"
#include "cli/linereader.h"
#include "engine/imposition.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tavrino;
    if (size == 0)
        return 0;
    const std::size_t limit = 1 + (data[0] & 0x3F);
    const std::size_t chunk = 1 + 4 * (data[0] >> 6);
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

    std::size_t offset = 0;
    LineReader reader(
        [&](char* into, std::size_t room) {
            const std::size_t n = std::min({room, input.size() - offset, chunk});
            std::memcpy(into, input.data() + offset, n);
            offset += n;
            return n;
        },
        limit);
    const JobInput defaults{};
    LineReader::Line line;
    unsigned long long last = 0;
    std::size_t from = 0;  // where the line expected next starts in the input
    while (reader.Next(line)) {
        if (line.Number != last + 1 || from >= input.size())
            std::abort();
        last = line.Number;
        const std::size_t feed = input.find('\n', from);
        std::string_view expected =
            input.substr(from, feed == std::string_view::npos ? std::string_view::npos : feed - from);
        if (expected.ends_with('\r'))
            expected.remove_suffix(1);
        from = feed == std::string_view::npos ? input.size() : feed + 1;
        if (line.Overlong != (expected.size() > limit))
            std::abort();
        if (line.Overlong)
            continue;
        if (line.Text != expected)
            std::abort();
        const JobLine parsed = ParseJobLine(line.Text, defaults);
        if (parsed.What == JobLine::Kind::Malformed && parsed.Problem.empty())
            std::abort();
        // A job read is one the engine takes: every setting in its range (the engine's own
        // target, evaluate, takes it from there).
        if (parsed.What == JobLine::Kind::Job && !WithinSettings(parsed.Job))
            std::abort();
    }
    if (from != input.size())
        std::abort();
    return 0;
}
