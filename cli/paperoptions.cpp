#include "cli/paperoptions.h"

#include "engine/format.h"
#include "platform/texttofixed.h"

namespace tavrino {

namespace {

// A limit in hundredths or tenths as the user writes it: 1000 tenths is "100".
std::string Whole(std::uint64_t units, std::uint64_t per)
{
    return IntegerText(units / per);
}

template <typename T>
bool Fixed(std::string_view text, int decimals, std::uint64_t min, std::uint64_t max, T& into)
{
    const std::optional<std::uint64_t> n = TextToFixed(text, decimals, max);
    if (!n || *n < min)
        return false;
    into = T(*n);
    return true;
}

// "KG" or "KG@SIZE", SIZE a parent's name or key; 四六判 by default.
bool ReadReamWeight(std::string_view text, PaperRequest& request)
{
    PaperWeight weight{PaperWeight::Kind::Ream, 0, 0};
    const std::size_t at = text.find('@');
    if (at != std::string_view::npos) {
        const std::string_view size = text.substr(at + 1);
        text = text.substr(0, at);
        weight.ReamSize = ParentSheets.size();
        for (std::size_t p = 0; p < ParentSheets.size(); ++p)
            if (size == ParentSheets[p].Name || size == ParentSheets[p].Key)
                weight.ReamSize = p;
        if (weight.ReamSize == ParentSheets.size())
            return false;
    }
    if (!Fixed(text, 1, 1, MaxWeightTenths, weight.Tenths))
        return false;
    request.Order.Weight = weight;
    return true;
}

std::string ParentKeys()
{
    std::string keys;
    for (const ParentSheet& parent : ParentSheets) {
        keys += keys.empty() ? "" : ", ";
        keys += parent.Key;
    }
    return keys;
}

}  // namespace

std::optional<std::uint64_t> ReadQuantity(std::string_view text)
{
    std::uint64_t quantity = 0;
    return Fixed(text, 0, 1, MaxQuantity, quantity) ? std::optional(quantity) : std::nullopt;
}

const std::array<PaperOption, 8> PaperOptions{{
    {"--quantity", "N", "finished pieces to make: the paper each sheet needs (see below)",
     [](std::string_view text, PaperRequest& r) { return Fixed(text, 0, 1, MaxQuantity, r.Order.Quantity); },
     [] { return "a whole number of pieces from 1 to " + IntegerText(MaxQuantity); }},
    {"--spare", "N", "spare press sheets on top",
     [](std::string_view text, PaperRequest& r) { return Fixed(text, 0, 0, MaxSpareSheets, r.Order.SpareSheets); },
     [] { return "a whole number of sheets from 0 to " + IntegerText(MaxSpareSheets); }},
    {"--spare-percent", "P", "spare press sheets as a percentage of the net ones",
     [](std::string_view text, PaperRequest& r) {
         return Fixed(text, 1, 0, MaxSpareTenthsOfPercent, r.Order.SpareTenthsOfPercent);
     },
     [] { return "a percentage from 0 to " + Whole(MaxSpareTenthsOfPercent, 10) + " with at most one decimal"; }},
    {"--ream-weight", "KG[@SIZE]", "連量: kg per 1000 parent sheets of SIZE (default shiroku)", &ReadReamWeight,
     [] { return "kg over 0 with at most one decimal, then optionally @SIZE (" + ParentKeys() + ")"; }},
    {"--basis-weight", "G", "米坪: g/m²",
     [](std::string_view text, PaperRequest& r) {
         PaperWeight weight{PaperWeight::Kind::Basis, 0, 0};
         if (!Fixed(text, 1, 1, MaxWeightTenths, weight.Tenths))
             return false;
         r.Order.Weight = weight;
         return true;
     },
     [] { return std::string("g/m² over 0 with at most one decimal"); }},
    {"--price-per-kg", "YEN", "the paper's price per kg, for the cost",
     [](std::string_view text, PaperRequest& r) {
         std::uint32_t sen = 0;
         if (!Fixed(text, 2, 0, MaxPriceSen, sen))
             return false;
         r.Order.PriceSen = sen;
         return true;
     },
     [] { return "yen from 0 to " + Whole(MaxPriceSen, 100) + " with at most two decimals"; }},
    {"--grain", "T|Y", "the grain of the paper ordered (default T)",
     [](std::string_view text, PaperRequest& r) {
         if (text != "T" && text != "Y")
             return false;
         r.Order.Of = text == "T" ? Grain::T : Grain::Y;
         return true;
     },
     [] { return std::string("T or Y"); }},
    {"--count", "LAYOUT", "the layout whose count the paper is for: grid (default), mixed or optimal",
     [](std::string_view text, PaperRequest& r) {
         for (const LayoutName& layout : LayoutNames) {
             if (text == layout.Key) {
                 r.Count = layout.Kind;
                 return true;
             }
         }
         return false;
     },
     [] {
         std::string keys;
         for (const LayoutName& layout : LayoutNames) {
             keys += keys.empty() ? "" : " or ";
             keys += layout.Key;
         }
         return keys;
     }},
}};

}  // namespace tavrino
