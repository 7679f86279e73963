// Any bytes as a gang's items file, read a few bytes at a time (the first byte sets how many, 1
// to 16): either the first bad line is named with what is wrong and no item is kept, or every
// item read is one the planner takes: a job's size, a range that holds something, its own
// colours allowed, its name given once, no more than MaxGangItems of them.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "cli/gangitems.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tavrino;
    if (size == 0)
        return 0;
    const std::size_t chunk = 1 + (data[0] & 0x0F);
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::size_t offset = 0;
    const GangItems read = ReadGangItems([&](char* into, std::size_t room) {
        const std::size_t n = std::min({room, input.size() - offset, chunk});
        std::memcpy(into, input.data() + offset, n);
        offset += n;
        return n;
    });
    if (read.BadLine != 0) {
        if (read.Problem.empty() || !read.Items.empty())
            std::abort();
        return 0;
    }
    if (!read.Problem.empty() || read.Items.size() > MaxGangItems)
        std::abort();
    std::set<std::string> names;
    for (const GangItem& item : read.Items) {
        if (item.Name.empty() || !names.insert(item.Name).second || item.Quantity == 0 || !RangeOf(item) ||
            !IsPlausible(JobInput{.PieceHeight = item.Height, .PieceWidth = item.Width}) ||
            (item.Inks && !ColoursAllowed(*item.Inks)))
            std::abort();
    }
    return 0;
}
