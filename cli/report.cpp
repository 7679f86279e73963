/*
 * Formats the evaluation of each job as a block of text appended to the writer's buffer out_, in
 * one of three formats: an aligned table under a heading line, tab-separated lines, or one JSON
 * object per line. Job evaluates the job, computes the extra layout and mixed data only when the
 * job is plausible and some extra is requested, then hands both to the format's appender. Every
 * block, Malformed's included, begins with StartBlock, which uses first_ to put a blank line
 * between table blocks. Implausible jobs still produce a line or an object, and Job reports
 * whether the job was plausible.
 */
#include "cli/report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/layoutjson.h"
#include "engine/tsv.h"

namespace tavrino {
namespace {

using Json = nlohmann::ordered_json;

// An engine text as a JSON number: integral texts as integers, the others as doubles, so the
// number prints as the text did ("91.57", "618", "1.235E4" as 12350.0).
Json JsonNumber(std::string_view text)
{
    const char* const first = text.data();
    const char* const last = first + text.size();
    std::int64_t integer = 0;
    // Integer parsing comes first, so "618" stays an integer; from_chars accepts no leading '+' or
    // spaces, so such text fails both tries.
    if (const auto r = std::from_chars(first, last, integer); r.ec == std::errc() && r.ptr == last)
        return integer;
    double real = 0;
    if (const auto r = std::from_chars(first, last, real); r.ec == std::errc() && r.ptr == last)
        return real;
    // Reaching this point means the engine produced a non-number, which is treated as a program
    // error rather than bad input.
    throw std::logic_error("engine text is not a number: " + std::string(text));
}

Json JobJson(const JobInput& job)
{
    // Sizes pass through SizeText, so the JSON shows the same digits as the table heading.
    return {
        {"height", JsonNumber(SizeText(job.PieceHeight))},
        {"width", JsonNumber(SizeText(job.PieceWidth))},
        {"gutter_height", job.HeightGutter},
        {"gutter_width", job.WidthGutter},
        {"trim", job.TrimAllowance},
        {"bite", job.GripperBite},
    };
}

// Columns a text takes in a terminal: half-width katakana (U+FF61..U+FF9F) and everything
// below U+1100 take one, other characters (kana, kanji, full-width forms) two. The texts
// measured are the command's own heads, captions and figures.
std::size_t DisplayWidth(std::string_view utf8)
{
    std::size_t columns = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The length comes from the lead byte alone, and only three-byte sequences are decoded:
        // two-byte characters count one column, four-byte ones two. For "あ" (E3 81 82) the code is
        // U+3042, so two columns; half-width "ｱ" is U+FF71, so one.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = 0;
        // A three-byte sequence cut off at the end keeps code 0 and counts one column; i then
        // passes the end and the loop stops.
        if (length == 3 && i + 2 < utf8.size())
            code = (char32_t(lead & 0x0F) << 12) | (char32_t(utf8[i + 1] & 0x3F) << 6) |
                   char32_t(utf8[i + 2] & 0x3F);
        const bool wide = length == 4 || (length == 3 && code >= 0x1100 &&
                                          !(code >= 0xFF61 && code <= 0xFF9F));
        columns += wide ? 2 : 1;
        i += length;
    }
    return columns;
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width, bool right)
{
    // Text wider than the column gets no padding rather than an underflowing count.
    const std::size_t pad = width - std::min(width, DisplayWidth(text));
    if (right)
        out.append(pad, ' ');
    out += text;
    if (!right)
        out.append(pad, ' ');
}

void AppendTableHeading(std::string& out, const JobInput& job)
{
    out += "たて " + SizeText(job.PieceHeight) + " × よこ " + SizeText(job.PieceWidth) +
           " mm  ドブ " + std::to_string(job.HeightGutter) + " / " +
           std::to_string(job.WidthGutter) + " mm  裁ち代 " +
           std::to_string(job.TrimAllowance) + " mm  身咥 " + std::to_string(job.GripperBite) +
           " mm\n";
}

// Cells row by row, the heads first; the captions are aligned left, the figures right. With
// `mixed` one more column at the end.
void AppendTable(std::string& out, const JobReport& report, const JobExtras* mixed)
{
    // The mixed texts are built here and live until the function returns, because rows keeps only
    // string_views to them. The report must not have more rows than SheetCatalogue has sheets.
    std::array<std::string, SheetCatalogue.size()> mixedTexts;
    std::vector<std::vector<std::string_view>> rows(1 + report.size());
    rows[0].push_back(CaptionHead);
    for (const ReportColumn& field : ReportColumns)
        rows[0].push_back(field.Head);
    if (mixed)
        rows[0].push_back(MixedHead);
    for (std::size_t s = 0; s < report.size(); ++s) {
        std::vector<std::string_view>& row = rows[s + 1];
        row.push_back(SheetCatalogue[s].Caption);
        for (const ReportColumn& field : ReportColumns)
            row.push_back(report[s].*field.Text);
        if (mixed) {
            mixedTexts[s] = MixedTableText((*mixed)[s]);
            row.push_back(mixedTexts[s]);
        }
    }

    // Each column is as wide as its widest cell, heads included.
    std::vector<std::size_t> widths(rows[0].size());
    for (const std::vector<std::string_view>& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], DisplayWidth(row[c]));
    for (const std::vector<std::string_view>& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += "  ";
            // c > 0 right-aligns every column but the captions, with two spaces between columns.
            AppendPadded(out, row[c], widths[c], c > 0);
        }
        out += '\n';
    }
}

// With `mixed` one more column at the end of each line.
void AppendTsv(std::string& out, const JobReport& report, const JobExtras* mixed)
{
    for (std::size_t s = 0; s < report.size(); ++s) {
        // Row s takes caption s of SheetCatalogue, so the report's rows follow the catalogue's
        // order.
        AppendTsvRow(out, SheetCatalogue[s].Caption, report[s]);
        if (mixed) {
            out += '\t';
            out += MixedCountText((*mixed)[s]);
        }
        out += '\n';
    }
}

void AppendJson(std::string& out, const JobInput& job, const std::optional<JobReport>& report,
                const JobExtras* extras, ExtraOptions options)
{
    // "plausible" is always written, and "sheets" only when there is a report, so an implausible
    // job gives just the job and "plausible": false.
    Json object{{"job", JobJson(job)}, {"plausible", report.has_value()}};
    if (report) {
        Json sheets = Json::array();
        for (std::size_t s = 0; s < report->size(); ++s) {
            Json sheet{{"caption", SheetCatalogue[s].Caption}};
            for (const ReportColumn& field : ReportColumns)
                sheet[std::string(field.Key)] = JsonNumber((*report)[s].*field.Text);
            // The orientation comes from evaluating the sheet again, not from the report.
            sheet["orientation"] =
                EvaluateSheet(job, SheetCatalogue[s]).Fit.Turned ? "turned" : "upright";
            // These lines dereference extras, relying on Job having computed them whenever a
            // report exists and extras_.Any() holds.
            if (options.Layout)
                sheet["layout"] = LayoutJson((*extras)[s].Grid);
            if (options.Mixed)
                sheet["mixed"] = MixedJson((*extras)[s].Mixed, options.Layout);
            sheets.push_back(std::move(sheet));
        }
        object["sheets"] = std::move(sheets);
    }
    // dump without indentation writes the whole object on one line, so each job is one line of
    // output.
    out += object.dump();
    out += '\n';
}

}  // namespace

void ReportWriter::StartBlock()
{
    // Only the table format separates blocks, with a blank line before each block after the first.
    if (format_ == OutputFormat::Table && !first_)
        out_ += '\n';
    first_ = false;
}

bool ReportWriter::Job(const JobInput& job)
{
    StartBlock();
    const std::optional<JobReport> report = EvaluateJob(job, ".");
    std::optional<JobExtras> extras;
    // Extras are computed only for a plausible job and only when some extra is asked for.
    if (report && extras_.Any())
        extras = ComputeExtras(job, extras_);
    // The table and TSV use the extras only for the mixed column; JSON gets them whenever they
    // were computed and picks what to show from extras_.
    const JobExtras* const mixed = extras_.Mixed && extras ? &*extras : nullptr;
    switch (format_) {
    case OutputFormat::Table:
        AppendTableHeading(out_, job);
        if (report)
            AppendTable(out_, *report, mixed);
        else
            out_ += "面付けしない寸法です（たて・よこは 15 mm 超、面積は 1200 mm² 超が必要）\n";
        break;
    case OutputFormat::Tsv:
        if (report)
            AppendTsv(out_, *report, mixed);
        else
            out_ += "implausible\n";
        break;
    case OutputFormat::Json:
        AppendJson(out_, job, report, extras ? &*extras : nullptr, extras_);
        break;
    }
    // The result tells the caller whether the job was plausible, whatever format was written.
    return report.has_value();
}

void ReportWriter::Malformed()
{
    StartBlock();
    // The same "error" line is written in every format, JSON included; in a table, StartBlock sets
    // it apart with a blank line.
    out_ += "error\n";
}

}  // namespace tavrino
