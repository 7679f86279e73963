/*
 * Writes a press sheet's row as delimited text, walking its columns part by part. A part's Holds
 * test, where it has one, decides per row whether a column's own writer runs or a missing cell
 * stands in. ForEachHeaded visits only columns with a non-empty head, so heads, cells and named
 * cells stay in step. MethodCell and PerPieceCell dereference row.Cost, so they need the non-null
 * Cost that HasCost tests for.
 */
#include "engine/columns.h"

namespace tavrino {

Cell CellOf(const ColumnPart& part, const Column& column, const SheetRow& row)
{
    // An empty Holds means the part holds for every row.
    return part.Holds && !part.Holds(row) ? MissingCell() : column.Write(row);
}

Cell CaptionCell(const SheetRow& row)
{
    return StringCell(row.Sheet->Caption, row.Sheet->Caption);
}

Cell NetUsageCell(const SheetRow& row)
{
    return NumberCell(FormatGeneral4(row.Figures->NetUsage, row.DecimalSeparator));
}

Cell MethodCell(const SheetRow& row)
{
    const PrintingMethod& name = NameOf(row.Cost->Of);
    return StringCell(std::string(name.Text), name.Key);
}

Cell PerPieceCell(const SheetRow& row)
{
    return row.Cost->PerPieceSen ? NumberCell(SenText(*row.Cost->PerPieceSen)) : MissingCell();
}

bool HasCost(const SheetRow& row)
{
    return row.Cost != nullptr;
}

Cell CheapestCell(const SheetRow& row)
{
    // A row that is not the cheapest gets an empty cell, not a missing one.
    return {row.Cheapest ? std::string(CheapestText) : std::string()};
}

namespace {

// Each headed column of the parts, in their order, with `separator` before all but the first.
template <typename Visit>
void ForEachHeaded(std::span<const ColumnPart* const> parts, std::string& out, char separator, Visit visit)
{
    // The separator goes before every visited column but the first across all the parts, so a part
    // whose columns are all headless adds nothing.
    bool first = true;
    for (const ColumnPart* part : parts)
        for (const Column& column : part->Columns) {
            if (column.Head.empty())
                continue;
            if (!first)
                out += separator;
            first = false;
            visit(*part, column);
        }
}

}  // namespace

void AppendHeads(std::string& out, std::span<const ColumnPart* const> parts, char separator)
{
    ForEachHeaded(parts, out, separator, [&out](const ColumnPart&, const Column& column) { out += column.Head; });
}

void AppendCells(std::string& out, std::span<const ColumnPart* const> parts, const SheetRow& row, char separator)
{
    ForEachHeaded(parts, out, separator,
                  [&](const ColumnPart& part, const Column& column) { out += CellOf(part, column, row).Text; });
}

// Each headed column is written as head, separator, cell, with the separator also between one
// column's cell and the next one's head.
void AppendNamedCells(std::string& out, const ColumnPart& part, const SheetRow& row, char separator)
{
    const ColumnPart* const parts[] = {&part};
    ForEachHeaded(parts, out, separator, [&](const ColumnPart&, const Column& column) {
        out += column.Head;
        out += separator;
        out += CellOf(part, column, row).Text;
    });
}

void AppendJobHeading(std::string& out, const JobInput& job, std::string_view decimalSeparator)
{
    const auto append = [&out](const auto&... texts) { (out.append(texts), ...); };
    // Each setting is read through its member pointer and written as a whole number.
    const auto value = [&job](const Setting& setting) { return std::to_string(job.*setting.Member); };
    // JobSettings must hold exactly these four, in this order; the width gutter's label is not
    // written, its value following the height gutter's after " / ".
    const auto& [heightGutter, widthGutter, trim, bite] = JobSettings;
    append(HeightLabel, " ", SizeText(job.PieceHeight, decimalSeparator), " × ", WidthLabel, " ",
           SizeText(job.PieceWidth, decimalSeparator), " mm  ", heightGutter.Label, " ", value(heightGutter), " / ",
           value(widthGutter), " mm");
    for (const Setting* setting : {&trim, &bite})
        append("  ", setting->Label, " ", value(*setting), " mm");
}

}  // namespace tavrino
