#include "engine/columns.h"

#include "engine/format.h"

namespace tavrino {

void AppendHeadRow(std::string& out, char separator) {
    out += CaptionHead;
    for (const ReportColumn& column : ReportColumns) {
        out += separator;
        out += column.Head;
    }
}

void AppendSheetRow(std::string& out, std::string_view caption, const SheetReport& report,
                    char separator) {
    out += caption;
    for (const ReportColumn& column : ReportColumns) {
        out += separator;
        out += report.*column.Text;
    }
}

void AppendJobRow(std::string& out, const JobInput& job, std::string_view decimalSeparator,
                  char separator) {
    const auto cell = [&](std::string_view name, const std::string& value, bool first = false) {
        if (!first) out += separator;
        out += name;
        out += separator;
        out += value;
    };
    cell(HeightLabel, SizeText(job.PieceHeight, decimalSeparator), true);
    cell(WidthLabel, SizeText(job.PieceWidth, decimalSeparator));
    for (const Setting& setting : JobSettings) cell(setting.Title, std::to_string(job.*setting.Member));
}

}  // namespace tavrino
