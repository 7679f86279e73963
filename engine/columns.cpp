#include "engine/columns.h"

#include "engine/format.h"

namespace tavrino {

void AppendHeadRow(std::string& out, char separator)
{
    out += CaptionHead;
    for (const ReportColumn& column : ReportColumns) {
        out += separator;
        out += column.Head;
    }
}

void AppendSheetRow(std::string& out, std::string_view caption, const SheetReport& report, char separator)
{
    out += caption;
    for (const ReportColumn& column : ReportColumns) {
        out += separator;
        out += report.*column.Text;
    }
}

std::string NetUsageText(const SheetFigures& figures, std::string_view decimalSeparator)
{
    return FormatGeneral4(figures.NetUsage, decimalSeparator);
}

void AppendJobHeads(std::string& out, char separator)
{
    out += HeightLabel;
    out += separator;
    out += WidthLabel;
    for (const Setting& setting : JobSettings) {
        out += separator;
        out += setting.Title;
    }
}

void AppendJobCells(std::string& out, const JobInput& job, std::string_view decimalSeparator, char separator)
{
    out += SizeText(job.PieceHeight, decimalSeparator);
    out += separator;
    out += SizeText(job.PieceWidth, decimalSeparator);
    for (const Setting& setting : JobSettings) {
        out += separator;
        out += std::to_string(job.*setting.Member);
    }
}

void AppendJobRow(std::string& out, const JobInput& job, std::string_view decimalSeparator, char separator)
{
    const auto cell = [&](std::string_view name, const std::string& value, bool first = false) {
        if (!first)
            out += separator;
        out += name;
        out += separator;
        out += value;
    };
    cell(HeightLabel, SizeText(job.PieceHeight, decimalSeparator), true);
    cell(WidthLabel, SizeText(job.PieceWidth, decimalSeparator));
    for (const Setting& setting : JobSettings)
        cell(setting.Title, std::to_string(job.*setting.Member));
}

void AppendJobHeading(std::string& out, const JobInput& job, std::string_view decimalSeparator)
{
    const auto append = [&out](const auto&... texts) { (out.append(texts), ...); };
    const auto value = [&job](const Setting& setting) { return std::to_string(job.*setting.Member); };
    const auto& [heightGutter, widthGutter, trim, bite] = JobSettings;
    append(HeightLabel, " ", SizeText(job.PieceHeight, decimalSeparator), " × ", WidthLabel, " ",
           SizeText(job.PieceWidth, decimalSeparator), " mm  ", heightGutter.Label, " ", value(heightGutter), " / ",
           value(widthGutter), " mm");
    for (const Setting* setting : {&trim, &bite})
        append("  ", setting->Label, " ", value(*setting), " mm");
}

}  // namespace tavrino
