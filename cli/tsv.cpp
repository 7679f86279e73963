// TSV: a line per sheet of every headed column the options ask for, the layouts' as their
// pieces alone; with --job-fields each line starts with its job's fields, under a line of heads.
#include "rows.h"

namespace tavrino {

void WriteTsv(std::string& out, const JobOutput& job)
{
    std::vector<const ColumnPart*> parts;
    if (job.Options.JobFields)
        parts.push_back(&JobPart);
    const std::vector<const OutputPart*> asked = AskedParts(job.Options);
    const std::vector<const ColumnPart*> sheet = ColumnParts(asked);
    parts.insert(parts.end(), sheet.begin(), sheet.end());
    if (job.Options.JobFields && job.First) {
        AppendHeads(out, parts, '\t');
        out += '\n';
    }
    if (!job.Report) {
        if (job.Options.JobFields) {
            AppendCells(out, std::span(parts).first(1), {.Job = &job.Job}, '\t');
            out += '\t';
        }
        out += "implausible\n";
        return;
    }
    for (std::size_t s = 0; s < job.Report->size(); ++s) {
        AppendCells(out, parts, RowOf(job, s), '\t');
        out += '\n';
    }
}

}  // namespace tavrino
