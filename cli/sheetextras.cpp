/*
 * Works out each catalogue sheet's grid and, when asked, its best mixed layout, then gives the
 * mixed column's texts from that result.
 */
#include "cli/sheetextras.h"

namespace tavrino {

JobExtras ComputeExtras(const JobInput& job, ExtraOptions options)
{
    JobExtras extras;
    for (std::size_t s = 0; s < SheetCatalogue.size(); ++s) {
        extras[s].Grid = LayoutSheet(job, SheetCatalogue[s]);
        if (options.Mixed)
            extras[s].Mixed = BestMixedLayout(job, extras[s].Grid);
    }
    return extras;
}

std::string MixedCountText(const SheetExtras& extras)
{
    return IntegerText(extras.Mixed ? extras.Mixed->Count : extras.Grid.Pieces.size());
}

std::string MixedTableText(const SheetExtras& extras)
{
    if (!extras.Mixed)
        return IntegerText(extras.Grid.Pieces.size());
    // A Count of 22 over a GridCount of 20 gives "22 (+2)".
    return IntegerText(extras.Mixed->Count) + " (+" +
           IntegerText(extras.Mixed->Count - extras.Mixed->GridCount) + ")";
}

}  // namespace tavrino
