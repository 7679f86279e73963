/*
 * Finds output formats by name and writes one report block per job line. ReportWriter appends to a
 * shared string, putting the format's gap between blocks. It works out the figures, layouts, paper
 * and cost only as far as the options ask.
 */
#include "cli/formats.h"

#include <algorithm>
#include <optional>

#include "rows.h"

namespace tavrino {

const OutputFormat* FindOutputFormat(std::string_view name)
{
    for (const OutputFormat& format : OutputFormats)
        if (format.Name == name)
            return &format;
    return nullptr;
}

std::string ImplausibleReason()
{
    return FillText("each side must be over %1 mm and the area over %2 mm²",
                    {IntegerText(MinPieceSide), IntegerText(MinPieceArea)});
}

Layouts OutputOptions::Asked() const
{
    // The widest layout kind asked for: the paper's kind or Grid, raised by std::max to the Kind
    // of each asked column, so this relies on the order of Layouts.
    Layouts asked = Paper ? Paper->Count : Layouts::Grid;
    for (const LayoutColumn& column : LayoutColumns)
        if (this->*column.Asked)
            asked = std::max(asked, column.Kind);
    return asked;
}

void ReportWriter::StartBlock()
{
    // The gap goes before every block but the first, so none trails the last.
    if (!first_)
        out_ += format_.BlockGap;
    first_ = false;
}

bool ReportWriter::Job(const JobInput& job, std::optional<std::uint64_t> quantity)
{
    // Read before StartBlock clears it, so the format is told whether this is the first block.
    const bool first = first_;
    StartBlock();
    if (!IsPlausible(job)) {
        // An implausible job is written with every figure absent, and false is returned.
        format_.WriteJob(
            out_, {job, nullptr, nullptr, nullptr, nullptr, std::nullopt, options_, nullptr, std::nullopt, first});
        return false;
    }
    const JobFigures figures = EvaluateSheets(job, options_.Sheets);
    const JobReport report = ReportSheets(job, figures, ".");
    const std::optional<PaperRequest>& paper = options_.Paper;
    std::optional<JobGeometry> geometry;
    // Layouts are placed only when more than the grid, a layout, or paper is asked for. Paper
    // always takes this path, so geometry is set wherever it is read below.
    if (options_.Asked() != Layouts::Grid || options_.Layout || paper)
        geometry = PlaceSheets(job, figures, options_.Asked(), options_.Sheets, options_.Budget);
    std::optional<JobPaper> papers;
    std::optional<std::size_t> cheapest;
    std::optional<JobCost> costs;
    std::optional<std::size_t> cheapestCost;
    if (paper) {
        PaperOrder order = paper->Order;
        if (quantity)
            order.Quantity = *quantity;
        papers = EvaluateJobPaper(order, *geometry, paper->Count, options_.Sheets);
        cheapest = CheapestSheet(*papers);
        if (options_.Cost) {
            const std::vector<MethodPieces> pieces =
                PiecesByMethod(job, figures, *geometry, paper->Count, options_.Sheets, options_.Budget);
            costs =
                EvaluateJobCost(order, pieces, options_.Sheets, options_.Prices, options_.Cost->Of, options_.Cost->Way,
                                options_.Cost->Special);
            cheapestCost = CheapestCost(*costs);
        }
    }
    format_.WriteJob(out_, {job, &figures, &report, geometry ? &*geometry : nullptr, papers ? &*papers : nullptr,
                            cheapest, options_, costs ? &*costs : nullptr, cheapestCost, first});
    return true;
}

void ReportWriter::Malformed()
{
    StartBlock();
    out_ += MalformedLine;
}

}  // namespace tavrino
