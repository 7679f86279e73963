// TSV: a line per sheet, the caption and the ten texts, with --mixed the better layout's count.
#include "cli/formats.h"

namespace tavrino {

void WriteTsv(std::string& out, const JobOutput& job)
{
    if (!job.Report) {
        out += "implausible\n";
        return;
    }
    for (std::size_t s = 0; s < SheetCatalogue.size(); ++s) {
        AppendSheetRow(out, SheetCatalogue[s].Caption, (*job.Report)[s], '\t');
        if (job.Options.Mixed) {
            out += '\t';
            out += IntegerText(MixedCount((*job.Geometry)[s]));
        }
        out += '\n';
    }
}

}  // namespace tavrino
