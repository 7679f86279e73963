// JSON: one object a line per job, each sheet's named cells under their names (its texts as
// numbers), and on request its layouts.
#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "rows.h"

namespace tavrino {
namespace {

using Json = nlohmann::ordered_json;

Json JsonOf(const Cell& cell)
{
    // A cell states its own JSON form: text that JsonNumber parses, a ready string, or null. A
    // kind the switch does not list also falls through to null.
    switch (cell.Json) {
        case CellJson::Number:
            return JsonNumber(cell.Text);
        case CellJson::String:
            return cell.JsonString;
        case CellJson::Null:
            break;
    }
    return nullptr;
}

// The part's named cells into `object`.
void AddCells(Json& object, const ColumnPart& part, const SheetRow& row)
{
    // Only columns with a non-empty Key are written; keyless columns never reach the JSON object.
    for (const Column& column : part.Columns)
        if (!column.Key.empty())
            object[std::string(column.Key)] = JsonOf(CellOf(part, column, row));
}

// Called only when job.Report is set, as WriteJson checks. It builds one object per sheet index of
// the report, with the parts in AskedParts order: a part with its own Json writer writes itself
// under its key, a keyless part spreads its cells into the sheet object, a part whose Holds
// rejects the row becomes null under its key, and any other part becomes a nested object of its
// cells.
Json SheetsJson(const JobOutput& job)
{
    const std::vector<const OutputPart*> parts = AskedParts(job.Options);
    Json sheets = Json::array();
    for (std::size_t s = 0; s < job.Report->size(); ++s) {
        const SheetRow row = RowOf(job, s);
        Json sheet = Json::object();
        for (const OutputPart* part : parts) {
            const ColumnPart& cells = part->Part;
            if (part->Json)
                sheet[std::string(cells.Key)] = part->Json(row, job.Options);
            else if (cells.Key.empty())
                AddCells(sheet, cells, row);
            else if (cells.Holds && !cells.Holds(row))
                sheet[std::string(cells.Key)] = nullptr;
            else
                AddCells(sheet[std::string(cells.Key)] = Json::object(), cells, row);
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

}  // namespace

// Tries unsigned, then signed, then double, and each must use up the whole text: "12" becomes an
// unsigned integer, "-3" an int64 and "12.5" a double. Text that is none of these throws
// logic_error, so every number cell must hold numeric text.
nlohmann::ordered_json JsonNumber(std::string_view text)
{
    const char* const first = text.data();
    const char* const last = first + text.size();
    std::uint64_t count = 0;
    if (const auto r = std::from_chars(first, last, count); r.ec == std::errc() && r.ptr == last)
        return count;
    std::int64_t integer = 0;
    if (const auto r = std::from_chars(first, last, integer); r.ec == std::errc() && r.ptr == last)
        return integer;
    double real = 0;
    if (const auto r = std::from_chars(first, last, real); r.ec == std::errc() && r.ptr == last)
        return real;
    throw std::logic_error("engine text is not a number: " + std::string(text));
}

Json PartJson(const ColumnPart& part, const SheetRow& row)
{
    Json object = Json::object();
    AddCells(object, part, row);
    return object;
}

void WriteJson(std::string& out, const JobOutput& job)
{
    Json jobObject = Json::object();
    // The row holds only the job, so the cells of JobPart must read nothing else from it.
    AddCells(jobObject, JobPart, {.Job = &job.Job});
    // "plausible" is true exactly when there is a report, and "sheets" is written only then.
    Json object{{"job", std::move(jobObject)}, {"plausible", job.Report != nullptr}};
    if (job.Report)
        object["sheets"] = SheetsJson(job);
    // "cheapest" and "cheapest_cost" appear only when paper or cost was asked for, and are null
    // where nothing was found.
    if (job.Paper)
        object["cheapest"] = job.Cheapest ? Json(*job.Cheapest) : Json(nullptr);
    if (job.Cost)
        object["cheapest_cost"] = job.CheapestCost ? Json(*job.CheapestCost) : Json(nullptr);
    // Every text is checked as UTF-8 where it enters; were one not, it would be replaced, not thrown.
    out += object.dump(-1, ' ', false, Json::error_handler_t::replace);
    out += '\n';
}

}  // namespace tavrino
