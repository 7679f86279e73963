/*
 * Defines the command-line options that fill a PaperRequest, each a PaperOption holding its name,
 * a type placeholder, help text, a reader and a function that describes the accepted values.
 * Numeric options share one path: the text is parsed as a fixed-point value with the field's
 * decimals and maximum, checked by the field's Allows, and only then stored into the order, so a
 * rejected value leaves the request untouched. The ream weight, grain and layout-count options
 * have their own readers, and each reader returns false on text it does not accept.
 */
#include "cli/paperoptions.h"

#include "engine/format.h"
#include "engine/order.h"
#include "files/texttofixed.h"

namespace tavrino {

namespace {

// The value of a text for the field, in its units; none where it is not one.
std::optional<std::uint64_t> ReadField(std::string_view text, const OrderField& field)
{
    // A value that parses but that Allows rejects is reported the same way as unparsable text, as
    // no value.
    const std::optional<std::uint64_t> value = TextToFixed(text, field.Decimals, field.Max);
    return value && field.Allows(*value) ? value : std::nullopt;
}

template <OrderNumber N>
bool ReadNumber(std::string_view text, PaperRequest& request)
{
    // Storing only after a successful read keeps the order's existing value when the text is
    // rejected.
    const std::optional<std::uint64_t> value = ReadField(text, FieldOf(N));
    if (value)
        FieldOf(N).Store(request.Order, *value);
    return value.has_value();
}

template <OrderNumber N>
std::string Wanted()
{
    return WantedText(FieldOf(N));
}

// The option that sets the number N of the order.
template <OrderNumber N>
constexpr PaperOption NumberOption(std::string_view type, std::string_view help)
{
    return {FieldOf(N).Option, type, help, &ReadNumber<N>, &Wanted<N>};
}

// "KG" or "KG@SIZE", SIZE a parent's name or key; 四六判 by default.
bool ReadReamWeight(std::string_view text, PaperRequest& request)
{
    std::size_t size = 0;
    // Only the first '@' splits, so in "70@A@B" the size name is "A@B".
    const std::size_t at = text.find('@');
    if (at != std::string_view::npos) {
        const std::string_view name = text.substr(at + 1);
        text = text.substr(0, at);
        // ParentSheets.size() marks "not found"; the loop keeps the last parent whose name or key
        // matches.
        size = ParentSheets.size();
        for (std::size_t p = 0; p < ParentSheets.size(); ++p)
            if (name == ParentSheets[p].Name || name == ParentSheets[p].Key)
                size = p;
        if (size == ParentSheets.size())
            return false;
    }
    // The size is resolved before the weight is read, so an unknown size returns false before
    // anything is stored; when the weight is rejected, the ream size stays unchanged too.
    if (!ReadNumber<OrderNumber::ReamWeight>(text, request))
        return false;
    request.Order.Weight.ReamSize = size;
    return true;
}

std::string ParentKeys()
{
    std::string keys;
    for (const ParentSheet& parent : ParentSheets) {
        // Adds ", " from the second key on: keys a and b give "a, b", and no parents give an empty
        // text.
        keys += keys.empty() ? "" : ", ";
        keys += parent.Key;
    }
    return keys;
}

// The key of every kind of layout, in order: "grid, mixed, optimal or any"; `afterFirst` follows
// the first.
std::string LayoutKeys(std::string_view between, std::string_view beforeLast, std::string_view afterFirst = "")
{
    std::string keys;
    for (std::size_t i = 0; i < LayoutNames.size(); ++i) {
        // With four names k0..k3, between ", " and beforeLast " or ", the result is "k0, k1, k2 or
        // k3", with afterFirst right after k0; a single name gets no separator.
        keys += i == 0 ? "" : i + 1 == LayoutNames.size() ? beforeLast : between;
        keys += LayoutNames[i].Key;
        keys += i == 0 ? afterFirst : "";
    }
    return keys;
}

const std::string CountHelp =
    "the layout whose count the paper is for: " + LayoutKeys(", ", " or ", " (default)");

}  // namespace

std::optional<std::uint64_t> ReadQuantity(std::string_view text)
{
    return ReadField(text, FieldOf(OrderNumber::Quantity));
}

const std::array<PaperOption, 8> PaperOptions{{
    NumberOption<OrderNumber::Quantity>("N", "finished pieces to make: the paper each sheet needs (see below)"),
    NumberOption<OrderNumber::SpareSheets>("N", "spare press sheets on top"),
    NumberOption<OrderNumber::SparePercent>("P", "spare press sheets as a percentage of the net ones"),
    {FieldOf(OrderNumber::ReamWeight).Option, "KG[@SIZE]", "連量: kg per 1000 parent sheets of SIZE (default shiroku)",
     &ReadReamWeight,
     [] { return Wanted<OrderNumber::ReamWeight>() + ", then optionally @SIZE (" + ParentKeys() + ")"; }},
    NumberOption<OrderNumber::BasisWeight>("G", "米坪: g/m²"),
    NumberOption<OrderNumber::Price>("YEN", "the paper's price per kg, for the cost"),
    {"--grain", "T|Y", "the grain of the paper ordered (default T)",
     [](std::string_view text, PaperRequest& r) {
         // Only these exact uppercase texts are accepted.
         if (text != "T" && text != "Y")
             return false;
         r.Order.Of = text == "T" ? Grain::T : Grain::Y;
         return true;
     },
     [] { return std::string("T or Y"); }},
    {CountOption, "LAYOUT", CountHelp,
     [](std::string_view text, PaperRequest& r) {
         for (const LayoutName& layout : LayoutNames) {
             // The first layout whose key matches sets the count; unknown text leaves Count
             // unchanged.
             if (text == layout.Key) {
                 r.Count = layout.Kind;
                 return true;
             }
         }
         return false;
     },
     [] { return LayoutKeys(" or ", " or "); }},
}};

}  // namespace tavrino
