/*
 * Reads job lines from `source`, reports each through a ReportWriter into one string buffer, and
 * counts the malformed ones. The buffer is written when it passes OutputBlock, before each refill
 * of the reader, before each message on `err`, and at the end.
 */
#include "cli/batch.h"

#include <string>

#include "cli/jobline.h"
#include "cli/output.h"

namespace tavrino {
namespace {

constexpr std::size_t OutputBlock = 64 * 1024;

void WriteOut(std::string& text, std::FILE* out)
{
    WriteOutput(out, text);
    text.clear();
}

}  // namespace

unsigned long long RunBatch(const LineReader::Source& source, const JobInput& defaults, const OutputFormat& format,
                            OutputOptions options, std::FILE* out, std::FILE* err)
{
    std::string text;
    text.reserve(OutputBlock + 4096);
    // Each refill first writes and flushes what is buffered, so the reports of lines already read
    // are out before the reader waits for more input.
    LineReader input([&](char* into, std::size_t room) {
        WriteOut(text, out);
        FlushOutput(out);
        return source(into, room);
    });
    ReportWriter writer(format, text, options);
    unsigned long long malformed = 0;
    LineReader::Line line;
    while (input.Next(line)) {
        JobLine parsed;
        if (line.Overlong) {
            parsed.What = JobLine::Kind::Malformed;
            parsed.Problem = "longer than " + std::to_string(LineReader::MaxLineLength) + " bytes";
        } else {
            parsed = ParseJobLine(line.Text, defaults, options.Paper.has_value());
        }
        switch (parsed.What) {
            case JobLine::Kind::Skip:
                break;
            case JobLine::Kind::Job:
                writer.Job(parsed.Job, parsed.Quantity);
                break;
            case JobLine::Kind::Malformed:
                ++malformed;
                writer.Malformed();
                // The buffer is written and flushed before the message, so on a shared terminal
                // the "error" line comes before its explanation.
                WriteOut(text, out);
                FlushOutput(out);
                std::fprintf(err, "tavrino-calc: line %llu: %s\n", line.Number, parsed.Problem.c_str());
                break;
        }
        if (text.size() >= OutputBlock)
            WriteOut(text, out);
    }
    WriteOut(text, out);
    FlushOutput(out);
    return malformed;
}

}  // namespace tavrino
