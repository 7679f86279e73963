/*
 * Builds the parts a sheet's row can hold and picks the ones the options ask for. Each OutputPart
 * pairs an optional test on OutputOptions with a ColumnPart, whose headed columns feed the table
 * and the TSV and whose keyed columns feed JSON, and can add a JSON function that gives one value
 * in place of the part's cells. AskedParts walks FirstParts, one generated part per LayoutColumns
 * entry, then LastParts, so the column order is fixed at compile time. RowOf gathers one sheet's
 * pointers out of a JobOutput for the cell functions to read.
 */
#include "rows.h"

namespace tavrino {
namespace {

using Json = nlohmann::ordered_json;

// Turns a bool member of OutputOptions into a plain function pointer, so an OutputPart's Asked can
// test one flag without a capture.
template <bool OutputOptions::*Flag>
bool AskedBy(const OutputOptions& options)
{
    return options.*Flag;
}

Cell OrientationCell(const SheetRow& row)
{
    const std::string_view key = OrientationKey(row.Figures->Fit.Turned);
    return StringCell(std::string(key), key);
}
// With an empty head the table leaves this column out, while JSON writes it under orientation.
constexpr std::array<Column, 1> OrientationColumns{{{"", "orientation", &OrientationCell}}};

Json GridJson(const SheetRow& row, const OutputOptions&)
{
    // Geometry is only set by RowOf where the job carries geometry, and this part is only taken
    // when options.Layout is set.
    return LayoutJson(row.Geometry->Grid);
}

// The pieces of the layout, and in the table how many more than the grid's: "22 (+2)".
template <std::size_t Index>
Cell LayoutCell(const SheetRow& row)
{
    // Gives the layout's pieces and notes its gain over the grid only when positive: Pieces 22 and
    // Gain 2 give "22" with a note the table appends, as in "22 (+2)"; Gain 0 leaves no note.
    const LayoutCount count = LayoutColumns[Index].Of(*row.Geometry);
    Cell cell = IntegerCell(count.Pieces);
    if (count.Gain > 0)
        cell.Note = " (" + GainText(count.Gain) + ")";
    return cell;
}
// One column headed by the kind's short name with no key; in JSON the part's own value from
// LayoutObject stands under the kind's key instead.
template <std::size_t Index>
constexpr std::array<Column, 1> LayoutCells{{{NameOf(LayoutColumns[Index].Kind).Short, "", &LayoutCell<Index>}}};
template <std::size_t Index>
Json LayoutObject(const SheetRow& row, const OutputOptions& options)
{
    // options.Layout decides whether the blocks' pieces go into the layout's JSON.
    return LayoutColumns[Index].Json(*row.Geometry, options.Layout);
}
// Each layout part is taken only when its column's own flag in OutputOptions is set.
template <std::size_t Index>
constexpr OutputPart LayoutPart{&AskedBy<LayoutColumns[Index].Asked>,
                                {LayoutCells<Index>, NameOf(LayoutColumns[Index].Kind).Key},
                                &LayoutObject<Index>};

// The paper each sheet needs; the table and the TSV give the press sheets, the parent sheets,
// the weight and the price.
template <std::uint64_t PaperFigures::*Figure>
Cell PaperCell(const SheetRow& row)
{
    return IntegerCell(row.Paper->*Figure);
}
Cell ParentCell(const SheetRow& row)
{
    const std::optional<std::size_t>& parent = row.Sheet->Source.Parent;
    // A sheet without a parent is bought as the press sheets themselves, so the parent cell stays
    // missing.
    if (!parent)
        return MissingCell();
    // The parent is an index into ParentSheets, and its name serves as the text.
    const std::string_view name = ParentSheets[*parent].Name;
    return StringCell(std::string(name), name);
}
Cell PerParentCell(const SheetRow& row)
{
    return IntegerCell(row.Sheet->Source.Cuts);
}
Cell ReamWeightCell(const SheetRow& row)
{
    return NumberCell(TenthsText(row.Paper->ReamTenths));
}
Cell ReamsCell(const SheetRow& row)
{
    return NumberCell(ReamsText(row.Paper->ParentCount));
}
Cell KgCell(const SheetRow& row)
{
    return NumberCell(TenthsText(row.Paper->KgTenths));
}
Cell YenCell(const SheetRow& row)
{
    // Yen is optional, so a sheet without a price gives a missing cell rather than zero.
    return row.Paper->Yen ? IntegerCell(*row.Paper->Yen) : MissingCell();
}
Cell GrainCell(const SheetRow& row)
{
    const PieceGrainName& name = NameOf(row.Paper->GrainOfPiece);
    return StringCell(std::string(name.Text), name.Key);
}
// Only press sheets, parent sheets, kg and yen have heads, so the table and the TSV show those
// four, while JSON names all twelve.
constexpr std::array<Column, 12> PaperColumns{{
    {"", "pieces", &PaperCell<&PaperFigures::Pieces>},
    {"", "net", &PaperCell<&PaperFigures::Net>},
    {"", "spare", &PaperCell<&PaperFigures::Spare>},
    {"通し枚数", "press_sheets", &PaperCell<&PaperFigures::PressSheets>},
    {"", "parent", &ParentCell},
    {"", "per_parent", &PerParentCell},
    {"全紙枚数", "parent_sheets", &PaperCell<&PaperFigures::ParentCount>},
    {"", "ream_weight", &ReamWeightCell},
    {"", "reams", &ReamsCell},
    {"kg", "kg", &KgCell},
    {"円", "yen", &YenCell},
    {"", "grain", &GrainCell},
}};
bool HasPaper(const SheetRow& row)
{
    return row.Paper != nullptr;
}

// Paper is asked whenever options.Paper holds a value, whatever that value is.
bool AskedPaper(const OutputOptions& options)
{
    return options.Paper.has_value();
}
bool AskedCost(const OutputOptions& options)
{
    return options.Cost.has_value();
}

// JSON: the cost's estimate, a line each: its item, label, quantity, unit, unit price and amount.
Json EstimateJson(const SheetRow& row, const OutputOptions&)
{
    // A sheet without a cost gives JSON null under estimate.
    if (!row.Cost)
        return nullptr;
    Json lines = Json::array();
    for (const EstimateLine& line : row.Cost->Lines) {
        const LineName& name = NameOf(line.Of);
        // The quantity takes as many decimals as the line's kind sets, and the unit price, kept in
        // sen, is written with two.
        lines.push_back({{"item", name.Key},
                         {"label", LineLabel(line)},
                         {"quantity", JsonNumber(FixedText(line.Quantity, name.QuantityDecimals))},
                         {"unit", name.Unit},
                         {"unit_price", JsonNumber(FixedText(line.UnitSen, 2))},
                         {"amount", line.Yen}});
    }
    return lines;
}

// Expands the index pack into one LayoutPart per LayoutColumns entry, so the array stays a
// compile-time constant.
template <std::size_t... Index>
constexpr std::array<OutputPart, sizeof...(Index)> MakeLayoutParts(std::index_sequence<Index...>)
{
    return {LayoutPart<Index>...};
}

// Every part of a sheet's row, in the order of the columns: these, a part for each of
// LayoutColumns, then the paper's and the cost's.
constexpr std::array<OutputPart, 4> FirstParts{{
    {nullptr, SheetPart},
    {&AskedBy<&OutputOptions::NetUsage>, NetUsagePart},
    {nullptr, {OrientationColumns}},
    {&AskedBy<&OutputOptions::Layout>, {{}, "layout"}, &GridJson},
}};
// Sized by LayoutColumns, which the static_assert in rows.h ties to every layout kind after the
// grid.
constexpr auto LayoutParts = MakeLayoutParts(std::make_index_sequence<LayoutColumns.size()>());
// The three cost parts share AskedCost; estimate has no columns and shows only in JSON.
constexpr std::array<OutputPart, 4> LastParts{{
    {&AskedPaper, {PaperColumns, "paper", &HasPaper}},
    {&AskedCost, CostPart},
    {&AskedCost, {{}, "estimate"}, &EstimateJson},
    {&AskedCost, CheapestPart},
}};

}  // namespace

std::vector<const OutputPart*> AskedParts(const OutputOptions& options)
{
    std::vector<const OutputPart*> parts;
    using Parts = std::span<const OutputPart>;
    // A part with no Asked is always taken: with every flag false and neither paper nor cost, only
    // SheetPart and the orientation part remain.
    for (const Parts some : {Parts(FirstParts), Parts(LayoutParts), Parts(LastParts)})
        for (const OutputPart& part : some)
            if (!part.Asked || part.Asked(options))
                parts.push_back(&part);
    return parts;
}

std::vector<const ColumnPart*> ColumnParts(std::span<const OutputPart* const> parts)
{
    std::vector<const ColumnPart*> columns;
    for (const OutputPart* part : parts)
        columns.push_back(&part->Part);
    return columns;
}

SheetRow RowOf(const JobOutput& job, std::size_t sheet)
{
    // Report and Figures are dereferenced unconditionally, so callers call this only for a job
    // whose Report is set.
    SheetRow row{.Job = &job.Job,
                 .Sheet = &job.Options.Sheets[sheet],
                 .Report = &(*job.Report)[sheet],
                 .Figures = &(*job.Figures)[sheet]};
    if (job.Geometry)
        row.Geometry = &(*job.Geometry)[sheet];
    // Geometry, Paper and Cost stay null where the job or this sheet has none, and the cell
    // functions check for that.
    if (job.Paper && (*job.Paper)[sheet])
        row.Paper = &*(*job.Paper)[sheet];
    if (job.Cost && (*job.Cost)[sheet])
        row.Cost = &*(*job.Cost)[sheet];
    // Only the sheet whose index equals CheapestCost is marked.
    row.Cheapest = job.CheapestCost == sheet;
    return row;
}

}  // namespace tavrino
