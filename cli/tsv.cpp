// TSV: a line per sheet, the caption and the ten texts, with --mixed the better layout's count,
// with --quantity the paper.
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
        if (job.Options.Mixed) {
            out += '\t';
            out += IntegerText(MostPieces((*job.Geometry)[s]));
        }
        if (job.Paper) {
            for (const std::string& cell : PaperCells((*job.Paper)[s])) {
                out += '\t';
                out += cell;
            }
        }
        out += '\n';
    }
}

}  // namespace tavrino
