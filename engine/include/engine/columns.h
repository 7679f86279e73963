// The row model of a job's report: each column a head, a JSON name and a cell writer, in lists
// from which the command's table, TSV and JSON, the work window's copy and the paper window's
// cost table are written. The job itself is also stated in one line.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/catalogue.h"
#include "engine/cost.h"
#include "engine/format.h"
#include "engine/job.h"
#include "engine/layouts.h"
#include "engine/paper.h"
#include "engine/report.h"

namespace tavrino {

// How JSON gives a cell: its text as a number, a string of its own, or null.
enum class CellJson : std::uint8_t { Number, String, Null };

struct Cell {
    std::string Text;                  // in the table, the TSV and the copy
    CellJson Json = CellJson::Number;  // in JSON
    std::string JsonString{};          // JSON's string, where Json is String
    std::string Note{};                // after the text in the table alone: " (+2)"
};

inline Cell NumberCell(std::string text)
{
    return {std::move(text)};
}
inline Cell IntegerCell(std::uint64_t value)
{
    return {IntegerText(value)};
}
// A text that JSON writes as the string `json`: a name shown as itself, or by its key.
inline Cell StringCell(std::string text, std::string_view json)
{
    return {std::move(text), CellJson::String, std::string(json)};
}
// A figure that cannot be had: NoPaperText, and null in JSON.
inline Cell MissingCell()
{
    return {std::string(NoPaperText), CellJson::Null};
}

// One sheet's figures as far as they were evaluated, for the columns that read them.
struct SheetRow {
    const JobInput* Job = nullptr;
    const SheetSpec* Sheet = nullptr;
    const SheetReport* Report = nullptr;
    const SheetFigures* Figures = nullptr;
    const SheetGeometry* Geometry = nullptr;
    const PaperFigures* Paper = nullptr;  // none where the sheet holds no piece
    const CostFigures* Cost = nullptr;    // none where the sheet holds no piece
    bool Cheapest = false;                // the sheet to print on, the cheapest
    std::string_view DecimalSeparator = ".";
};

struct Column {
    std::string_view Head;  // none: in JSON alone
    std::string_view Key;   // the JSON name; none: not in JSON
    Cell (*Write)(const SheetRow& row);
};

// Columns that come and go together. Where the row lacks what `Holds` asks for, each of its
// cells is MissingCell, and JSON gives the part, under its own name, as null.
struct ColumnPart {
    std::span<const Column> Columns;
    std::string_view Key{};                        // JSON: the cells as one object under this name; none: the row's own
    bool (*Holds)(const SheetRow& row) = nullptr;  // none: every row
};

Cell CellOf(const ColumnPart& part, const Column& column, const SheetRow& row);

template <std::string SheetReport::*Text>
Cell ReportCell(const SheetRow& row)
{
    return NumberCell(row.Report->*Text);
}
Cell CaptionCell(const SheetRow& row);

// The sheet's caption and the panel's ten texts, in the panel's order.
inline constexpr std::array<Column, 11> SheetColumns{{
    {"用紙", "caption", &CaptionCell},
    {"面付", "count", &ReportCell<&SheetReport::Count>},
    {"天地が計", "top_bottom", &ReportCell<&SheetReport::TopBottom>},
    {"左右が計", "left_right", &ReportCell<&SheetReport::LeftRight>},
    {"使用率", "usage", &ReportCell<&SheetReport::UsageRate>},
    {"有効長辺", "effective_long", &ReportCell<&SheetReport::EffectiveLong>},
    {"有効短辺", "effective_short", &ReportCell<&SheetReport::EffectiveShort>},
    {"長辺列", "count_long", &ReportCell<&SheetReport::CountLong>},
    {"短辺列", "count_short", &ReportCell<&SheetReport::CountShort>},
    {"長辺寸法", "length_long", &ReportCell<&SheetReport::LengthLong>},
    {"短辺寸法", "length_short", &ReportCell<&SheetReport::LengthShort>},
}};
inline constexpr ColumnPart SheetPart{SheetColumns};

// The pieces' own share of the sheet, gutters left out, with the row's decimal separator.
inline constexpr std::string_view NetUsageHead = "正味使用率";
Cell NetUsageCell(const SheetRow& row);
inline constexpr std::array<Column, 1> NetUsageColumns{{{NetUsageHead, "net_usage", &NetUsageCell}}};
inline constexpr ColumnPart NetUsagePart{NetUsageColumns};

// The cost of printing the sheet, after the paper's: MissingCell for the printing where the sheet
// has no tariff, and for the totals without them or the paper's price.
Cell MethodCell(const SheetRow& row);
template <auto CostFigures::*Figure>
Cell CostCell(const SheetRow& row)
{
    const auto& figure = row.Cost->*Figure;
    if constexpr (requires { figure.has_value(); })
        return figure ? IntegerCell(*figure) : MissingCell();
    else
        return IntegerCell(figure);
}
template <std::uint64_t PrintCost::*Part>
Cell PrintCell(const SheetRow& row)
{
    return row.Cost->Print ? IntegerCell((*row.Cost->Print).*Part) : MissingCell();
}
Cell PerPieceCell(const SheetRow& row);
inline constexpr std::array<Column, 12> CostColumns{{
    {"方式", "method", &MethodCell},
    {"面数", "pieces", &CostCell<&CostFigures::Pieces>},
    {"通し", "press_sheets", &CostCell<&CostFigures::PressSheets>},
    {"版数", "plates", &CostCell<&CostFigures::Plates>},
    {"印刷数", "impressions", &CostCell<&CostFigures::Impressions>},
    {"用紙代", "paper_yen", &CostCell<&CostFigures::PaperYen>},
    {"版代", "plates_yen", &PrintCell<&PrintCost::PlatesYen>},
    {"印刷代", "printing_yen", &PrintCell<&PrintCost::PrintingYen>},
    {"面付代", "imposition_yen", &PrintCell<&PrintCost::FeesYen>},
    {"断裁代", "cutting_yen", &PrintCell<&PrintCost::CuttingYen>},
    {"合計", "total_yen", &CostCell<&CostFigures::TotalYen>},
    {"単価", "per_piece_yen", &PerPieceCell},
}};
bool HasCost(const SheetRow& row);
inline constexpr ColumnPart CostPart{CostColumns, "cost", &HasCost};

// The column after the cost that names the sheet to print on: CheapestText on the cheapest
// sheet's row, the others' empty.
Cell CheapestCell(const SheetRow& row);
inline constexpr std::array<Column, 1> CheapestColumns{{{CheapestText, "", &CheapestCell}}};
inline constexpr ColumnPart CheapestPart{CheapestColumns};

// The job's own fields, for rows that start with their job and for the job as name and value:
// the two sizes as their shortest exact decimal text with the row's separator, then each
// setting of JobSettings under its title as an integer.
template <float JobInput::*Size>
Cell SizeCell(const SheetRow& row)
{
    return NumberCell(SizeText(row.Job->*Size, row.DecimalSeparator));
}
template <std::size_t Index>
Cell SettingCell(const SheetRow& row)
{
    return NumberCell(std::to_string(row.Job->*JobSettings[Index].Member));
}
template <std::size_t... Index>
constexpr std::array<Column, 2 + sizeof...(Index)> MakeJobColumns(std::index_sequence<Index...>)
{
    return {{{"たて", "height", &SizeCell<&JobInput::PieceHeight>},
             {"よこ", "width", &SizeCell<&JobInput::PieceWidth>},
             {JobSettings[Index].Title, JobSettings[Index].Key, &SettingCell<Index>}...}};
}
inline constexpr auto JobColumns = MakeJobColumns(std::make_index_sequence<JobSettings.size()>());
inline constexpr ColumnPart JobPart{JobColumns};

// The rows below are appended to `out` with `separator` between cells and no line end, so that
// many can go into one buffer; a column without a head is left out.

// The heads of the parts' columns, in their order.
void AppendHeads(std::string& out, std::span<const ColumnPart* const> parts, char separator);

// The texts of one row's cells, in the same order.
void AppendCells(std::string& out, std::span<const ColumnPart* const> parts, const SheetRow& row, char separator);

// Each head followed by its text: "たて\t297\tよこ\t210\t…".
void AppendNamedCells(std::string& out, const ColumnPart& part, const SheetRow& row, char separator);

// The piece's orientation on a sheet or in a block, by the name scripts know it by.
constexpr std::string_view OrientationKey(bool turned)
{
    return turned ? "turned" : "upright";
}

// The job in one line, as the command's table heads it and the drawing states it: "たて 297 ×
// よこ 210 mm  ドブ 0 / 0 mm  裁ち代 2 mm  身咥 0 mm"; the gutters share a label.
void AppendJobHeading(std::string& out, const JobInput& job, std::string_view decimalSeparator);

}  // namespace tavrino
