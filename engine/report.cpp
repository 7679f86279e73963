// Effective sizes, fit and leftover totals per sheet, and the texts the panels show of them.
#include "engine/report.h"

#include "detail/extended.h"
#include "detail/fitsteps.h"

#include <algorithm>
#include <limits>

#include "engine/format.h"
#include "detail/orientation.h"

namespace tavrino {

namespace {

// What the margins leave of a side: nothing where they take all of it, so that every figure and
// layout of the sheet stays on it.
std::int32_t EffectiveSide(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

SheetFigures EvaluateSheet(const JobInput& job, const SheetSpec& sheet)
{
    const std::int64_t s = sheet.ShortSide;
    const std::int64_t l = sheet.LongSide;
    // The bite gives back part of the gripper margin, never more than the margin nor the sheet.
    const std::int64_t es =
        std::min(s, s - (std::int64_t{job.TrimAllowance} + sheet.Gripper) + BiteOn(sheet, job.GripperBite));
    const std::int64_t el = l - 2 * std::int64_t{job.TrimAllowance};

    SheetFigures f;
    f.EffectiveShort = EffectiveSide(es);
    f.EffectiveLong = EffectiveSide(el);
    f.Fit = CalcImposition(job.PieceHeight, job.PieceWidth, f.EffectiveShort, f.EffectiveLong, sheet.ShortSide,
                           sheet.LongSide, job.HeightGutter, job.WidthGutter, job.Gutters);
    // The totals add back to the rests what the margins took off the full sides.
    f.TopBottom = RoundHundredths(static_cast<float>(static_cast<long double>(s - f.EffectiveShort) + f.Fit.RestShort));
    f.LeftRight = RoundHundredths(static_cast<float>(static_cast<long double>(l - f.EffectiveLong) + f.Fit.RestLong));
    f.NetUsage = NetUsageRate(job.PieceHeight, job.PieceWidth, std::uint64_t{f.Fit.CountShort} * f.Fit.CountLong,
                              sheet.ShortSide, sheet.LongSide);
    return f;
}

SheetReport ReportSheet(const JobInput& job, const SheetFigures& f, std::string_view sep)
{
    const PieceSides sides = SidesOnSheet(job, f.Fit.Turned);
    return {
        IntegerText(std::uint64_t{f.Fit.CountShort} * f.Fit.CountLong),
        FormatGeneral4(f.TopBottom, sep),
        FormatGeneral4(f.LeftRight, sep),
        FormatGeneral4(f.Fit.UsageRate, sep),
        FormatGeneral4(f.EffectiveLong, sep),
        FormatGeneral4(f.EffectiveShort, sep),
        IntegerText(f.Fit.CountLong),
        IntegerText(f.Fit.CountShort),
        FormatGeneral4(sides.AlongLong.Length, sep),
        FormatGeneral4(sides.AlongShort.Length, sep),
    };
}

JobFigures EvaluateSheets(const JobInput& job, const Catalogue& sheets)
{
    JobFigures figures;
    figures.reserve(sheets.size());
    for (const SheetSpec& sheet : sheets)
        figures.push_back(EvaluateSheet(job, sheet));
    return figures;
}

JobReport ReportSheets(const JobInput& job, const JobFigures& figures, std::string_view sep)
{
    JobReport report;
    report.reserve(figures.size());
    for (const SheetFigures& f : figures)
        report.push_back(ReportSheet(job, f, sep));
    return report;
}

std::optional<std::size_t> BestSheet(std::span<const SheetFigures> figures)
{
    std::optional<std::size_t> best;
    float bestRate = 0;
    std::uint64_t bestCount = 0;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const FitResult& fit = figures[i].Fit;
        const std::uint64_t count = std::uint64_t{fit.CountShort} * fit.CountLong;
        if (count == 0)
            continue;
        const float rate = figures[i].NetUsage;
        if (!best || rate > bestRate || (rate == bestRate && count > bestCount)) {
            best = i;
            bestRate = rate;
            bestCount = count;
        }
    }
    return best;
}

}  // namespace tavrino
