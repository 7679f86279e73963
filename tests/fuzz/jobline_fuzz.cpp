// Any bytes as batch input: lines are read in bounded memory, each parsed or reported.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/jobline.h"
#include "engine/imposition.h"
#include "cli/linereader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tavrino;
    std::size_t offset = 0;
    LineReader reader([&](char* into, std::size_t room) {
        // Small reads, so lines straddle the reader's refills.
        const std::size_t n = std::min({room, size - offset, std::size_t{7}});
        std::memcpy(into, data + offset, n);
        offset += n;
        return n;
    });
    const JobInput defaults{};
    LineReader::Line line;
    unsigned long long last = 0;
    while (reader.Next(line)) {
        if (line.Number != last + 1)
            std::abort();
        last = line.Number;
        if (line.Overlong)
            continue;
        const JobLine parsed = ParseJobLine(line.Text, defaults);
        if (parsed.What == JobLine::Kind::Malformed && parsed.Problem.empty())
            std::abort();
        if (parsed.What == JobLine::Kind::Job)
            EvaluateJob(parsed.Job);
    }
    return 0;
}
