/*
 * Screens a job's input. IsPlausible rejects pieces at or below the minimum side or area.
 * ImplausibleJobText fills the message naming both limits. WithinSettings checks each entry of
 * JobSettings against the job field it points to.
 */
#include "engine/job.h"

#include "detail/extended.h"
#include "engine/format.h"

namespace tavrino {

bool IsPlausible(const JobInput& job)
{
    // The area in extended precision; all three comparisons strict.
    return job.PieceHeight > MinPieceSide && job.PieceWidth > MinPieceSide &&
           static_cast<long double>(job.PieceHeight) * job.PieceWidth > MinPieceArea;
}

std::string ImplausibleJobText()
{
    return FillText(ImplausibleJobPattern,
                    {HeightLabel, WidthLabel, IntegerText(MinPieceSide), IntegerText(MinPieceArea)});
}

bool WithinSettings(const JobInput& job)
{
    for (const Setting& setting : JobSettings)
        if (!setting.Allows(job.*setting.Member))
            return false;
    return true;
}

}  // namespace tavrino
