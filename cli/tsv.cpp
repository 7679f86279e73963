// TSV: a line per sheet, the caption and the ten texts, then the net usage, the pieces of each
// layout the options add, then the paper, then the cost and 最安 on the cheapest sheet's; with --job-fields each line
// starts with its job's fields, under a line of heads.
#include "cli/formats.h"

namespace tavrino {

namespace {

void AppendHeads(std::string& out, const OutputOptions& options)
{
    AppendJobHeads(out, '\t');
    out += '\t';
    AppendHeadRow(out, '\t');
    if (options.NetUsage) {
        out += '\t';
        out += NetUsageHead;
    }
    for (const LayoutColumn& column : LayoutColumns) {
        if (!(options.*column.Asked))
            continue;
        out += '\t';
        out += NameOf(column.Kind).Short;
    }
    if (options.Paper) {
        for (std::string_view head : PaperHeads) {
            out += '\t';
            out += head;
        }
    }
    if (options.Cost) {
        for (std::string_view head : CostHeads) {
            out += '\t';
            out += head;
        }
        out += '\t';
        out += CheapestText;
    }
    out += '\n';
}

}  // namespace

void WriteTsv(std::string& out, const JobOutput& job)
{
    const bool jobFields = job.Options.JobFields;
    if (jobFields && job.First)
        AppendHeads(out, job.Options);
    const auto startRow = [&] {
        if (!jobFields)
            return;
        AppendJobCells(out, job.Job, ".", '\t');
        out += '\t';
    };
    if (!job.Report) {
        startRow();
        out += "implausible\n";
        return;
    }
    for (std::size_t s = 0; s < job.Report->size(); ++s) {
        startRow();
        AppendSheetRow(out, job.Options.Sheets[s].Caption, (*job.Report)[s], '\t');
        if (job.Options.NetUsage) {
            out += '\t';
            out += NetUsageText((*job.Figures)[s], ".");
        }
        for (const LayoutColumn& column : LayoutColumns) {
            if (!(job.Options.*column.Asked))
                continue;
            out += '\t';
            out += IntegerText(column.Of((*job.Geometry)[s]).Pieces);
        }
        if (job.Paper) {
            for (const std::string& cell : PaperCells((*job.Paper)[s])) {
                out += '\t';
                out += cell;
            }
        }
        if (job.Cost) {
            for (const std::string& cell : CostCells((*job.Cost)[s])) {
                out += '\t';
                out += cell;
            }
            out += '\t';
            if (job.CheapestCost == s)
                out += CheapestText;
        }
        out += '\n';
    }
}

}  // namespace tavrino
