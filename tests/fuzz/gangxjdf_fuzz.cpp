// Any bytes as a gang's XJDF: read or refused, never both; every item read is a job with a range
// and a name of its own, every sheet a press sheet of the rules; and what is read, written back as
// a plan's XJDF, reads again as the same items.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "cli/gangxjdf.h"
#include "engine/gangxjdf.h"
#include "engine/job.h"
#include "engine/sheetrules.h"

namespace {

using namespace tavrino;

// Says which property failed before the finding is written.
void Check(bool holds, int line = __builtin_LINE())
{
    if (!holds) {
        std::fprintf(stderr, "gangxjdf_fuzz.cpp:%d: property does not hold\n", line);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const GangXjdf read = ReadGangXjdf(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.Problem.empty()) {
        Check(read.Items.empty() && read.Sheets.empty());
        return 0;
    }
    Check(!read.Items.empty() && read.Items.size() <= MaxGangItems && read.Sheets.size() <= MaxSheets);
    std::set<std::string> names;
    GangPlan plan;
    for (std::size_t i = 0; i < read.Items.size(); ++i) {
        const GangItem& item = read.Items[i];
        Check(names.insert(item.Name).second && !item.Name.empty());
        Check(IsPlausible(JobInput{.PieceHeight = item.Height, .PieceWidth = item.Width}));
        Check(RangeOf(item).has_value() && item.Quantity >= 1);
        Check(!item.Inks || ColoursAllowed(*item.Inks));
        plan.Groups.push_back({Colours{4, 0}, {i}});
    }
    for (const SheetSpec& sheet : read.Sheets)
        Check(sheet.ShortSide >= 1 && sheet.ShortSide <= sheet.LongSide && sheet.LongSide <= MaxSheetSide);

    const GangXjdf again = ReadGangXjdf(GangXjdfText(read.Items, read.Sheets, plan));
    Check(again.Problem.empty() && again.Items.size() == read.Items.size());
    for (std::size_t i = 0; i < read.Items.size(); ++i) {
        const GangItem& a = read.Items[i];
        const GangItem& b = again.Items[i];
        Check(a.Name == b.Name && a.Height == b.Height && a.Width == b.Width && a.Quantity == b.Quantity &&
              a.MayTurn == b.MayTurn);
        Check(RangeOf(a)->Least == RangeOf(b)->Least && (!RangeOf(a)->Most || RangeOf(a)->Most == RangeOf(b)->Most));
        const Colours inks = a.Inks.value_or(Colours{4, 0});
        Check(b.Inks && b.Inks->Front == inks.Front && b.Inks->Back == inks.Back);
    }
    return 0;
}
