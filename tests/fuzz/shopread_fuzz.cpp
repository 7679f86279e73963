// Any bytes as the shop's file: the reader gives sheets the rules allow, one tariff beside each,
// or an error whose words are UTF-8 text; never both, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/shopfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tavrino;
    const ShopList read = ReadShopText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (read.Error) {
        if (!read.Sheets.empty() || !read.Prices.empty() || !IsUtf8(ShopErrorText(*read.Error)))
            std::abort();
        return 0;
    }
    if (read.Sheets.size() > MaxSheets || read.Prices.size() != read.Sheets.size())
        std::abort();
    for (const SheetSpec& sheet : read.Sheets)
        if (CheckSheet(sheet))
            std::abort();
    return 0;
}
