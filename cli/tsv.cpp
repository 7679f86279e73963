// TSV: a line per sheet, the caption and the ten texts, then the pieces of each layout the options
// add, then the paper, then the cost.
#include "cli/formats.h"

namespace tavrino {

void WriteTsv(std::string& out, const JobOutput& job)
{
    if (!job.Report) {
        out += "implausible\n";
        return;
    }
    for (std::size_t s = 0; s < job.Report->size(); ++s) {
        AppendSheetRow(out, job.Options.Sheets[s].Caption, (*job.Report)[s], '\t');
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
        }
        out += '\n';
    }
}

}  // namespace tavrino
