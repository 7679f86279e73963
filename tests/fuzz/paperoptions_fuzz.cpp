// Any text as the value of each paper option, of --sheet, and as a batch line with its own
// quantity: read within the limits or refused with a reason, never anything else.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cli/jobline.h"
#include "cli/paperoptions.h"
#include "engine/sheettext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tavrino;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const PaperOption& option : PaperOptions) {
        PaperRequest request;
        if (!option.Read(text, request))
            continue;
        const PaperOrder& o = request.Order;
        if (o.Quantity < 1 || o.Quantity > MaxQuantity || o.SpareSheets > MaxSpareSheets ||
            o.SpareTenthsOfPercent > MaxSpareTenthsOfPercent || o.Weight.Tenths > MaxWeightTenths ||
            o.Weight.ReamSize >= ParentSheets.size() || (o.PriceSen && *o.PriceSen > MaxPriceSen)) {
            std::abort();
        }
    }
    if (const SheetOption sheet = ReadSheetOption(text); sheet.Sheet) {
        const SheetSpec& c = *sheet.Sheet;
        if (c.Caption.empty() || c.ShortSide < 1 || c.ShortSide > c.LongSide || c.LongSide > MaxSheetSide ||
            c.Source.Cuts < 1 || c.Source.Cuts > MaxCuts ||
            (c.Source.Parent && *c.Source.Parent >= ParentSheets.size()))
            std::abort();
    } else if (sheet.Problem.empty()) {
        std::abort();
    }
    const JobLine line = ParseJobLine(text, JobInput{}, true);
    if (line.Quantity && (*line.Quantity < 1 || *line.Quantity > MaxQuantity))
        std::abort();
    return 0;
}
