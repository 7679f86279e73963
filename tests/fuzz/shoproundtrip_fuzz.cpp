// Any bytes as the shop's file: what the reader takes, the writer writes back with the list the
// reader gave, to a text the reader takes with that list.
#include <cstdint>
#include <string_view>

#include "shopcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tavrino;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ShopList read = ReadShopText(text);
    if (!read.Error)
        fuzz::CheckRoundTrip(text, read.Sheets, read.Prices);
    return 0;
}
