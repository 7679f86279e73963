// The table: a heading line with the job, then the sheets' texts aligned under their heads.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "cli/formats.h"

namespace tavrino {
namespace {

// Columns a text takes in a terminal: half-width katakana (U+FF61..U+FF9F) and everything
// below U+1100 take one, other characters (kana, kanji, full-width forms) two. The texts
// measured are the command's own heads, captions and figures.
std::size_t DisplayWidth(std::string_view utf8)
{
    std::size_t columns = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = 0;
        if (length == 3 && i + 2 < utf8.size())
            code = (char32_t(lead & 0x0F) << 12) | (char32_t(utf8[i + 1] & 0x3F) << 6) | char32_t(utf8[i + 2] & 0x3F);
        const bool wide = length == 4 || (length == 3 && code >= 0x1100 && !(code >= 0xFF61 && code <= 0xFF9F));
        columns += wide ? 2 : 1;
        i += length;
    }
    return columns;
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width, bool right)
{
    const std::size_t pad = width - std::min(width, DisplayWidth(text));
    if (right)
        out.append(pad, ' ');
    out += text;
    if (!right)
        out.append(pad, ' ');
}

// Appends the pieces in turn (GCC 12 warns falsely on chains of string + string).
template <typename... Texts>
void Append(std::string& out, const Texts&... texts)
{
    (out.append(texts), ...);
}

// "22 (+2)" where the layout holds more than the grid, else the grid's count.
std::string LayoutTableText(const LayoutCount& layout)
{
    std::string text = IntegerText(layout.Pieces);
    if (layout.Gain > 0)
        Append(text, " (", GainText(layout.Gain), ")");
    return text;
}

// Cells row by row, the heads first; the captions are aligned left, the figures right. Then a
// column for each layout the options add, the paper's four, and the cost's with the cheapest marked.
void AppendTable(std::string& out, const JobOutput& job)
{
    const JobReport& report = *job.Report;
    std::vector<const LayoutColumn*> added;
    for (const LayoutColumn& column : LayoutColumns)
        if (job.Options.*column.Asked)
            added.push_back(&column);
    // Held in place, all reserved at once, for the rows' views of them.
    std::vector<std::string> addedTexts;
    addedTexts.reserve(report.size() * (added.size() + 1));
    std::vector<std::array<std::string, PaperHeads.size()>> paperTexts(report.size());
    std::vector<std::array<std::string, CostHeads.size()>> costTexts(report.size());
    std::vector<std::vector<std::string_view>> rows(1 + report.size());
    rows[0].push_back(CaptionHead);
    for (const ReportColumn& field : ReportColumns)
        rows[0].push_back(field.Head);
    if (job.Options.NetUsage)
        rows[0].push_back(NetUsageHead);
    for (const LayoutColumn* column : added)
        rows[0].push_back(NameOf(column->Kind).Short);
    if (job.Paper)
        rows[0].insert(rows[0].end(), PaperHeads.begin(), PaperHeads.end());
    if (job.Cost) {
        rows[0].insert(rows[0].end(), CostHeads.begin(), CostHeads.end());
        rows[0].push_back(CheapestText);
    }
    for (std::size_t s = 0; s < report.size(); ++s) {
        std::vector<std::string_view>& row = rows[s + 1];
        row.push_back(job.Options.Sheets[s].Caption);
        for (const ReportColumn& field : ReportColumns)
            row.push_back(report[s].*field.Text);
        if (job.Options.NetUsage)
            row.push_back(addedTexts.emplace_back(NetUsageText((*job.Figures)[s], ".")));
        for (const LayoutColumn* column : added)
            row.push_back(addedTexts.emplace_back(LayoutTableText(column->Of((*job.Geometry)[s]))));
        if (job.Paper) {
            paperTexts[s] = PaperCells((*job.Paper)[s]);
            row.insert(row.end(), paperTexts[s].begin(), paperTexts[s].end());
        }
        if (job.Cost) {
            costTexts[s] = CostCells((*job.Cost)[s]);
            row.insert(row.end(), costTexts[s].begin(), costTexts[s].end());
            row.push_back(job.CheapestCost == s ? CheapestText : std::string_view());
        }
    }

    std::vector<std::size_t> widths(rows[0].size());
    for (const std::vector<std::string_view>& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], DisplayWidth(row[c]));
    for (const std::vector<std::string_view>& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += "  ";
            AppendPadded(out, row[c], widths[c], c > 0);
        }
        // An empty last cell (最安 on the other sheets) leaves no blanks at the end of the line.
        out.erase(out.find_last_not_of(' ') + 1);
        out += '\n';
    }
}

}  // namespace

void WriteTable(std::string& out, const JobOutput& job)
{
    AppendJobHeading(out, job.Job, ".");
    out += '\n';
    if (job.Report)
        AppendTable(out, job);
    else
        Append(out, ImplausibleJobText(), "\n");
}

}  // namespace tavrino
