// One job on every catalogue sheet: effective sizes, fit, leftover totals and panel texts.
#include <algorithm>
#include <limits>
#include <utility>

#include "engine/imposition.h"

namespace tavrino {

namespace {

// Saturates rather than wraps, so an effective side beyond the int32 range becomes its nearest
// limit.
std::int32_t ClampToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

bool IsPlausible(const JobInput& job) {
    // The area is multiplied in long double; a NaN side fails these comparisons and is rejected.
    return job.PieceHeight > 15 && job.PieceWidth > 15 &&
           static_cast<long double>(job.PieceHeight) * job.PieceWidth > 1200;
}

SheetFigures EvaluateSheet(const JobInput& job, const SheetSpec& sheet) {
    // Sides are widened to 64 bits so the trim, margin and bite sums below cannot overflow.
    const std::int64_t s = sheet.ShortSide;
    const std::int64_t l = sheet.LongSide;
    // The bite gives back part of the gripper margin, never more than the sheet has.
    const std::int64_t es =
        std::min(s, s - (std::int64_t{job.TrimAllowance} + GripperMargin) + job.GripperBite);
    // The trim allowance comes off both ends of the long side: 939 with a trim of 3 gives 933.
    const std::int64_t el = l - 2 * std::int64_t{job.TrimAllowance};

    SheetFigures f;
    f.EffectiveShort = ClampToInt32(es);
    f.EffectiveLong = ClampToInt32(el);
    f.Fit = CalcImposition(job.PieceHeight, job.PieceWidth, f.EffectiveShort, f.EffectiveLong,
                           sheet.ShortSide, sheet.LongSide, job.HeightGutter, job.WidthGutter);
    // The totals add back to the rests what the margins took off the full sides.
    f.TopBottom = RoundHundredths(static_cast<float>(
        static_cast<long double>(s - f.EffectiveShort) + f.Fit.RestShort));
    // Long-side leftover is both trims plus the fit's rest along the long side.
    f.LeftRight = RoundHundredths(static_cast<float>(
        static_cast<long double>(2 * std::int64_t{job.TrimAllowance}) + f.Fit.RestLong));
    return f;
}

SheetReport ReportSheet(const JobInput& job, const SheetFigures& f, std::string_view sep) {
    // A turned fit lays the piece height along the long side, so the two sides swap.
    const float alongLong = f.Fit.Turned ? job.PieceHeight : job.PieceWidth;
    const float alongShort = f.Fit.Turned ? job.PieceWidth : job.PieceHeight;
    return {
        IntegerText(std::uint64_t{f.Fit.CountShort} * f.Fit.CountLong),
        FormatGeneral4(f.TopBottom, sep),
        FormatGeneral4(f.LeftRight, sep),
        FormatGeneral4(f.Fit.UsageRate, sep),
        FormatGeneral4(f.EffectiveLong, sep),
        FormatGeneral4(f.EffectiveShort, sep),
        IntegerText(f.Fit.CountLong),
        IntegerText(f.Fit.CountShort),
        FormatGeneral4(alongLong, sep),
        FormatGeneral4(alongShort, sep),
    };
}

namespace {

template <std::size_t... Sheet>
JobReport ReportAll(const JobInput& job, std::string_view sep, std::index_sequence<Sheet...>) {
    // One report per catalogue sheet, in catalogue order, expanded from the index pack.
    return {{ReportSheet(job, EvaluateSheet(job, SheetCatalogue[Sheet]), sep)...}};
}

}  // namespace

std::optional<JobReport> EvaluateJob(const JobInput& job, std::string_view decimalSeparator) {
    if (!IsPlausible(job)) return std::nullopt;
    // Built in place: the fifty texts are written once, not moved into the result.
    struct InPlace {
        const JobInput& Job;
        std::string_view Sep;
        // Converting in emplace makes ReportAll's result directly inside the optional.
        operator JobReport() const {
            return ReportAll(Job, Sep, std::make_index_sequence<SheetCatalogue.size()>{});
        }
    };
    std::optional<JobReport> report;
    report.emplace(InPlace{job, decimalSeparator});
    return report;
}

std::optional<std::size_t> BestSheet(const JobInput& job) {
    if (!IsPlausible(job)) return std::nullopt;
    std::optional<std::size_t> best;
    float bestRate = 0;
    std::uint64_t bestCount = 0;
    for (std::size_t i = 0; i < SheetCatalogue.size(); ++i) {
        const FitResult fit = EvaluateSheet(job, SheetCatalogue[i]).Fit;
        const std::uint64_t count = std::uint64_t{fit.CountShort} * fit.CountLong;
        if (count == 0) continue;
        // The highest usage rate wins, and equal rates go to more pieces. A full tie keeps the
        // earlier sheet, sheets holding nothing are skipped, and none is returned if no sheet
        // holds a piece.
        if (!best || fit.UsageRate > bestRate || (fit.UsageRate == bestRate && count > bestCount)) {
            best = i;
            bestRate = fit.UsageRate;
            bestCount = count;
        }
    }
    return best;
}

}  // namespace tavrino
