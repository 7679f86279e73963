// A list of any sheets the rules allow, with tariffs or not, written into any text the reader
// takes: the reader takes the result and gives the list back. The first bytes make the list, the
// rest is the text.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzzinput.h"
#include "shopcheck.h"

namespace {

using namespace tavrino;

// Captions of blanks, semicolons, an "=" and Japanese among letters: the rules decide.
constexpr std::array<std::string_view, 8> CaptionParts{"A", "判", " ", ";", "=", "\t", "四六", "[Sheet1]"};

std::string TakeCaption(const std::uint8_t*& data, std::size_t& size)
{
    std::string caption;
    const std::size_t parts = 1 + fuzz::Take<std::uint8_t>(data, size) % 4;
    for (std::size_t p = 0; p < parts; ++p)
        caption += CaptionParts[fuzz::Take<std::uint8_t>(data, size) % CaptionParts.size()];
    return caption;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Catalogue sheets = fuzz::TakeSheets(data, size);
    Tariffs prices;
    for (SheetSpec& sheet : sheets) {
        sheet.Caption = TakeCaption(data, size);
        const std::uint8_t source = fuzz::Take<std::uint8_t>(data, size);
        if (source % (ParentSheets.size() + 1) != 0) {
            sheet.Source.Parent = source % (ParentSheets.size() + 1) - 1;
            sheet.Source.Cuts = 1 + fuzz::Take<std::uint8_t>(data, size) % MaxCuts;
        }
        std::optional<Tariff> price;
        if (fuzz::Take<std::uint8_t>(data, size) % 2 != 0)
            price = fuzz::TakeTariff(data, size);
        prices.push_back(price);
    }
    for (const SheetSpec& sheet : sheets)
        if (CheckSheet(sheet))
            return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!ReadShopText(text).Error)
        fuzz::CheckRoundTrip(text, sheets, prices);
    return 0;
}
