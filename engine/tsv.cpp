/*
 * Builds the tab-separated text of a job: a header, one row for each sheet, and a line of the
 * job's settings. Float sizes print in their shortest round-trip form with the caller's decimal
 * separator.
 */
#include "engine/tsv.h"

#include <array>
#include <charconv>

namespace tavrino {

std::string SizeText(float value, std::string_view decimalSeparator)
{
    char text[32];
    // std::to_chars with no format writes the shortest text that reads back as the same float;
    // each '.' in it is swapped for the separator, which may be more than one byte.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    std::string out;
    for (const char* c = text; c != end; ++c) {
        if (*c == '.')
            out += decimalSeparator;
        else
            out += *c;
    }
    return out;
}

std::string TsvHeader()
{
    std::string out(CaptionHead);
    for (const ReportColumn& column : ReportColumns) {
        out += '\t';
        out += column.Head;
    }
    return out;
}

void AppendTsvRow(std::string& out, std::string_view caption, const SheetReport& report)
{
    out += caption;
    for (const ReportColumn& column : ReportColumns) {
        out += '\t';
        // The member pointers in ReportColumns pick each cell, so a row keeps the header's order.
        out += report.*column.Text;
    }
}

std::string TsvJobLine(const JobInput& job, std::string_view decimalSeparator)
{
    return "たて\t" + SizeText(job.PieceHeight, decimalSeparator) + "\tよこ\t" +
           SizeText(job.PieceWidth, decimalSeparator) + "\tドブ（たて）\t" +
           std::to_string(job.HeightGutter) + "\tドブ（よこ）\t" +
           std::to_string(job.WidthGutter) + "\t裁ち代\t" + std::to_string(job.TrimAllowance) +
           "\t身咥\t" + std::to_string(job.GripperBite);
}

}  // namespace tavrino
