/*
 * Rules that tie printing methods to colours: the accepted colour counts, whether back colours
 * suit a method's number of sides, how many plates it needs, and the area laid when a method
 * halves the sheet.
 */
#include "engine/methods.h"

#include <algorithm>

namespace tavrino {

bool ColoursAllowed(Colours colours)
{
    return colours.Front >= 1 && colours.Front <= MaxColours && colours.Back <= MaxColours;
}

ColoursFault FaultOf(Method method, Colours colours)
{
    const bool twoSides = NameOf(method).Sides == 2;
    // A two-sided method needs back colours and a one-sided one must have none. A mismatch reports
    // which of the two happened.
    if (twoSides == (colours.Back != 0))
        return ColoursFault::None;
    return twoSides ? ColoursFault::BackMissing : ColoursFault::BackGiven;
}

bool MethodPrints(Method method, Colours colours)
{
    return FaultOf(method, colours) == ColoursFault::None;
}

std::uint32_t PlatesOf(Method method, Colours colours)
{
    const PrintingMethod& m = NameOf(method);
    // For front 4 and back 1, one plate set needs 4 plates, two sides without it need 5, and one
    // side needs 4.
    if (m.OnePlateSet)
        return std::max(colours.Front, colours.Back);
    return m.Sides == 2 ? colours.Front + colours.Back : colours.Front;
}

LaidArea AreaOf(const JobInput& job, const SheetSpec& sheet, const SheetFigures& figures, Method method)
{
    switch (NameOf(method).Halves) {
        case HalvedSide::None:
            break;
        case HalvedSide::Long:
            return {figures.EffectiveLong / 2, figures.EffectiveShort};
        case HalvedSide::Short: {
            // Gripped at both long edges: each loses the margin less the bite, never more than the sheet.
            const std::int64_t s = sheet.ShortSide;
            // For example, ShortSide 700, Gripper 12 and bite 2 give margins of 20, an effective
            // side of 680 and halves of 340.
            const std::int64_t margins = 2 * (std::int64_t{sheet.Gripper} - BiteOn(sheet, job.GripperBite));
            const std::int64_t effective = std::clamp<std::int64_t>(s - margins, 0, s);
            return {figures.EffectiveLong, static_cast<std::int32_t>(effective / 2)};
        }
    }
    return {figures.EffectiveLong, figures.EffectiveShort};
}

}  // namespace tavrino
