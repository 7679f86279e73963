// Any text as the value of each paper option and as a batch line with its own quantity: read
// within the limits or refused, never anything else.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cli/jobline.h"
#include "cli/paperoptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrino;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const PaperOption& option : PaperOptions) {
        PaperRequest request;
        if (!option.Read(text, request)) continue;
        const PaperOrder& o = request.Order;
        if (o.Quantity < 1 || o.Quantity > MaxQuantity || o.SpareSheets > MaxSpareSheets ||
            o.SpareTenthsOfPercent > MaxSpareTenthsOfPercent || o.Weight.Tenths > MaxWeightTenths ||
            o.Weight.ReamSize >= ParentSheets.size() || (o.PriceSen && *o.PriceSen > MaxPriceSen)) {
            std::abort();
        }
    }
    const JobLine line = ParseJobLine(text, JobInput{}, true);
    if (line.Quantity && (*line.Quantity < 1 || *line.Quantity > MaxQuantity)) std::abort();
    return 0;
}
