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
    if (options_.Mixed || options_.Layout)
        geometry = PlaceSheets(job, figures, options_.Mixed ? Layouts::Mixed : Layouts::Grid);
    format_.WriteJob(out_, {job, &figures, &report, geometry ? &*geometry : nullptr, options_});
    return true;
}

void ReportWriter::Malformed()
{
    StartBlock();
    out_ += MalformedLine;
}

}  // namespace tavrino
