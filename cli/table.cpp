// The table: a heading line with the job, then the sheets' texts aligned under their heads.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "rows.h"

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

// Cells row by row, the heads first, of every headed column the options ask for; the captions
// are aligned left, the figures right.
void AppendTable(std::string& out, const JobOutput& job)
{
    const std::vector<const OutputPart*> parts = AskedParts(job.Options);
    std::vector<std::vector<std::string>> rows(1 + job.Report->size());
    for (const OutputPart* part : parts)
        for (const Column& column : part->Part.Columns)
            if (!column.Head.empty())
                rows[0].emplace_back(column.Head);
    for (std::size_t s = 0; s < job.Report->size(); ++s) {
        const SheetRow row = RowOf(job, s);
        for (const OutputPart* part : parts)
            for (const Column& column : part->Part.Columns)
                if (!column.Head.empty()) {
                    Cell cell = CellOf(part->Part, column, row);
                    cell.Text += cell.Note;
                    rows[s + 1].push_back(std::move(cell.Text));
                }
    }

    AppendAligned(out, rows);
}

}  // namespace

void AppendAligned(std::string& out, const std::vector<std::vector<std::string>>& rows)
{
    std::vector<std::size_t> widths;
    for (const std::vector<std::string>& row : rows) {
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], DisplayWidth(row[c]));
    }
    for (const std::vector<std::string>& row : rows) {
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

void WriteTable(std::string& out, const JobOutput& job)
{
    AppendJobHeading(out, job.Job, ".");
    out += '\n';
    if (job.Report)
        AppendTable(out, job);
    else {
        out += ImplausibleJobText();
        out += '\n';
    }
}

}  // namespace tavrino
