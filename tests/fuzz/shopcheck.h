// The shop's file's round trip, shared by its fuzz targets: whatever list the writer writes into
// a text the reader takes, the reader takes again and gives that list back, and writing it once
// more changes nothing.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include "files/shopfile.h"

namespace tavrino::fuzz {

inline void CheckRoundTrip(std::string_view text, const Catalogue& sheets, const Tariffs& prices)
{
    const std::string written = WriteShopText(text, sheets, prices);
    const ShopList read = ReadShopText(written);
    if (read.Error || read.Sheets != sheets || read.Prices != prices)
        std::abort();
    if (WriteShopText(written, sheets, prices) != written)
        std::abort();
}

}  // namespace tavrino::fuzz
