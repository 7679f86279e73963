// TSV: a line per sheet, the caption and the ten texts, then the pieces of each layout the options
// add.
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
        for (const LayoutColumn& column : LayoutColumns) {
            if (!(job.Options.*column.Asked))
                continue;
            out += '\t';
            out += IntegerText(column.Of((*job.Geometry)[s]).Pieces);
        }
        out += '\n';
    }
}

}  // namespace tavrino
