#include "cli/formats.h"

#include <optional>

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
    return "each side must be over " + IntegerText(MinPieceSide) + " mm and the area over " +
           IntegerText(MinPieceArea) + " mm²";
}

std::string ImplausibleTableText()
{
    return "面付けしない寸法です（" + std::string(HeightLabel) + "・" + std::string(WidthLabel) +
           "は " + IntegerText(MinPieceSide) + " mm 超、面積は " + IntegerText(MinPieceArea) +
           " mm² 超が必要）";
}

LayoutCount MixedLayoutCount(const SheetGeometry& sheet)
{
    return {MixedCount(sheet), sheet.Mixed ? sheet.Mixed->Gain() : 0};
}

LayoutCount OptimalLayoutCount(const SheetGeometry& sheet)
{
    return {sheet.Optimal->Count, sheet.Optimal->Gain()};
}

Layouts OutputOptions::Asked() const
{
    return Optimal ? Layouts::Optimal : Mixed ? Layouts::Mixed : Layouts::Grid;
}

void ReportWriter::StartBlock()
{
    if (!first_)
        out_ += format_.BlockGap;
    first_ = false;
}

bool ReportWriter::Job(const JobInput& job)
{
    StartBlock();
    if (!IsPlausible(job)) {
        format_.WriteJob(out_, {job, nullptr, nullptr, nullptr, options_});
        return false;
    }
    const JobFigures figures = EvaluateSheets(job);
    const JobReport report = ReportSheets(job, figures, ".");
    std::optional<JobGeometry> geometry;
    if (options_.Mixed || options_.Optimal || options_.Layout)
        geometry = PlaceSheets(job, figures, options_.Asked());
    format_.WriteJob(out_, {job, &figures, &report, geometry ? &*geometry : nullptr, options_});
    return true;
}

void ReportWriter::Malformed()
{
    StartBlock();
    out_ += MalformedLine;
}

}  // namespace tavrino
