/*
 * Builds one XJDF document, as a string, for a gang plan. An input SheetOptimizingParams set lists
 * each distinct sheet the forms use and each item as a GangElement. A Layout output set has one
 * resource per form, with its press sheet count, work style and every piece's box. A
 * SheetOptimizingReport summarises area and volume use. ElementIds runs first so that elements and
 * positions name items by the same IDs. Items, plan.Items and the group item lists share one item
 * index.
 */
#include "engine/gangxjdf.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>

#include "detail/xmltext.h"
#include "engine/cutsheet.h"
#include "engine/imposedsheet.h"

namespace tavrino {

namespace {

// Whether the name is an NMTOKEN of ASCII alone, which every XML reader takes alike.
bool AsciiToken(std::string_view name)
{
    // An empty name fails here, so an unnamed item always gets a generated ID.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == '_' || c == ':';
    });
}

// Each item's GangElementID, each unique.
std::vector<std::string> ElementIds(const std::vector<GangItem>& items)
{
    std::vector<std::string> ids;
    // Valid names are reserved before any ID is generated, so a generated ID cannot clash with a
    // name that comes later in the list. For example, items "Item2" and "bad name": index 1 first
    // tries "Item2", finds it taken, and becomes "Item2_".
    std::set<std::string, std::less<>> taken;
    for (const GangItem& item : items)
        if (AsciiToken(item.Name))
            taken.insert(item.Name);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (AsciiToken(items[i].Name)) {
            ids.push_back(items[i].Name);
            continue;
        }
        std::string id = std::string("Item").append(std::to_string(i + 1));
        // Underscores are appended until the insert succeeds, which also reserves the new ID
        // against later generated ones.
        while (!taken.insert(id).second)
            id += "_";
        ids.push_back(id);
    }
    return ids;
}

// A ratio as the schema's Use, 0 to 1, to four decimals.
std::string UseText(double part, double whole)
{
    // A whole of zero or less gives 0. For example, part 3 of whole 4 gives 0.75, written
    // "0.7500".
    const double use = whole > 0 ? std::clamp(part / whole, 0.0, 1.0) : 0.0;
    std::array<char, 32> digits{};
    const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), use, std::chars_format::fixed, 4);
    // If to_chars fails, the result is an empty string.
    return std::string(digits.data(), ec == std::errc() ? end : digits.data());
}

// The separations of `count` colours: the process inks first, then spot colours.
std::string SeparationNames(std::uint32_t count)
{
    constexpr std::array<std::string_view, 4> Process{"Cyan", "Magenta", "Yellow", "Black"};
    std::string names;
    for (std::uint32_t k = 0; k < count; ++k)
        names.append(k ? " " : "").append(k < Process.size() ? std::string(Process[k]) : std::string("Spot").append(std::to_string(k - 3)));
    return names;
}

// Passes each value through PointsOf and joins them as the space-separated list that box and
// dimension attributes take.
std::string PointsText(std::initializer_list<double> mm)
{
    std::vector<double> points;
    for (const double v : mm)
        points.push_back(PointsOf(v));
    return DecimalsText(points);
}

// "S1" for the first template. Built by appending: GCC 12 warns falsely (-Wrestrict) on "S" +
// std::string.
std::string SheetName(std::size_t form)
{
    return std::string("S").append(std::to_string(form + 1));
}

// Indexed by form.Of's numeric value, so the order of that enum's values must match this list.
constexpr std::array<std::string_view, 4> WorkStyles{"Simplex", "WorkAndBack", "WorkAndTurn", "WorkAndTumble"};

}  // namespace

std::string GangXjdfText(const std::vector<GangItem>& items, const Catalogue& sheets, const GangPlan& plan)
{
    const std::vector<std::string> ids = ElementIds(items);
    // Each item's own colours, else its group's.
    std::vector<Colours> inks(items.size());
    // Group colours go in first and an item's own Inks then override them. An item in several
    // groups keeps the last group's colours, and one in none keeps default Colours.
    for (const InkGroup& group : plan.Groups)
        for (const std::size_t i : group.Items)
            inks[i] = group.Inks;
    for (std::size_t i = 0; i < items.size(); ++i)
        inks[i] = items[i].Inks.value_or(inks[i]);

    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<XJDF xmlns=\"" + std::string(XjdfNamespace) + "\"" + XmlPair("JobID", "Gang") +
           XmlPair("Types", "SheetOptimizing") + XmlPair("Version", "2.2") + ">\n";
    out += "  <ResourceSet" + XmlPair("Name", "SheetOptimizingParams") + XmlPair("Usage", "Input") +
           ">\n    <Resource>\n      <SheetOptimizingParams>\n";
    // Each sheet index appears once, in order of first use. Its ConvertingConfig pins min and max
    // to one size, with width along the long side.
    std::vector<std::size_t> used;
    for (const GangForm& form : plan.Forms)
        if (std::find(used.begin(), used.end(), form.Sheet) == used.end())
            used.push_back(form.Sheet);
    for (const std::size_t s : used) {
        const std::string width = DecimalText(PointsOf(sheets[s].LongSide));
        const std::string height = DecimalText(PointsOf(sheets[s].ShortSide));
        out += "        <ConvertingConfig" + XmlPair("SheetHeightMax", height) + XmlPair("SheetHeightMin", height) +
               XmlPair("SheetWidthMax", width) + XmlPair("SheetWidthMin", width) + "/>\n";
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const GangItem& item = items[i];
        const std::optional<DeliveryRange> range = RangeOf(item);
        out += "        <GangElement" + XmlPair("GangElementID", ids[i]);
        // MaxQuantity is written only when the range's Most tests true, and MinQuantity whenever
        // the item has a range at all.
        if (range && range->Most)
            out += XmlPair("MaxQuantity", std::to_string(*range->Most));
        if (range)
            out += XmlPair("MinQuantity", std::to_string(range->Least));
        out += XmlPair("OrderQuantity", std::to_string(item.Quantity)) +
               XmlPair("PageDimension", PointsText({item.Width, item.Height})) +
               XmlPair("RotationPolicy", item.MayTurn ? "Free" : "Exact");
        // Back separations appear only for items printed on the back.
        if (inks[i].Back > 0)
            out += XmlPair("SeparationListBack", SeparationNames(inks[i].Back));
        out += XmlPair("SeparationListFront", SeparationNames(inks[i].Front));
        // When the ID is not the name itself, the name is kept as a GeneralID child so the item
        // can still be matched.
        if (ids[i] == item.Name)
            out += "/>\n";
        else
            out += ">\n          <GeneralID" + XmlPair("IDUsage", ItemNameUsage) + XmlPair("IDValue", item.Name) +
                   "/>\n        </GangElement>\n";
    }
    out += "      </SheetOptimizingParams>\n    </Resource>\n  </ResourceSet>\n";

    out += "  <ResourceSet" + XmlPair("Name", "Layout") + XmlPair("Usage", "Output") + ">\n";
    double pieceArea = 0, sheetArea = 0;
    std::uint64_t positions = 0;
    for (std::size_t f = 0; f < plan.Forms.size(); ++f) {
        const GangForm& form = plan.Forms[f];
        const SheetSpec& sheet = sheets[form.Sheet];
        // Sheets are named S1, S2, … by form index, and each form's Amount is its press sheet
        // count.
        out += "    <Resource" + XmlPair("DescriptiveName", sheet.Caption + " " + std::string(NameOf(form.Of).Text)) +
               ">\n      <AmountPool>\n        <PartAmount" + XmlPair("Amount", std::to_string(form.PressSheets)) +
               "/>\n      </AmountPool>\n      <Part" + XmlPair("SheetName", SheetName(f)) +
               "/>\n      <Layout" + XmlPair("SurfaceContentsBox", PointsText({0, 0, double(sheet.LongSide), double(sheet.ShortSide)})) +
               XmlPair("WorkStyle", WorkStyles[static_cast<std::size_t>(form.Of)]) + ">\n";
        double area = 0;
        for (const GangPiece& piece : form.Pieces) {
            const Rect& r = piece.Place;
            out += "        <Position" + XmlPair("AbsoluteBox", PointsText({r.X, r.Y, r.X + r.Width, r.Y + r.Height})) +
                   XmlPair("GangElementID", ids[piece.Item]) + XmlPair("Orientation", piece.Turned ? "Rotate90" : "Rotate0") +
                   "/>\n";
            // Uses the item's own size whatever the turn, giving the printed area on one press
            // sheet.
            area += double(items[piece.Item].Height) * double(items[piece.Item].Width);
        }
        out += "      </Layout>\n    </Resource>\n";
        // Both areas are weighted by press sheets, so AreaUse covers every sheet printed rather
        // than each form equally.
        pieceArea += area * double(form.PressSheets);
        sheetArea += double(sheet.LongSide) * double(sheet.ShortSide) * double(form.PressSheets);
        positions += form.Pieces.size();
    }
    out += "  </ResourceSet>\n";

    std::uint64_t ordered = 0, made = 0, toOrder = 0, beyond = 0;
    // Stops at the shorter of the two lists.
    for (std::size_t i = 0; i < items.size() && i < plan.Items.size(); ++i) {
        ordered += items[i].Quantity;
        made += plan.Items[i].Produced;
        // Produced counts toward the order only up to the ordered quantity, and any rest is
        // overrun. For example, 100 ordered and 130 produced gives toOrder 100 and beyond 30,
        // hence VolumeUse "0.7692" and PrintedWaste "0.2308".
        toOrder += std::min<std::uint64_t>(items[i].Quantity, plan.Items[i].Produced);
        beyond += plan.Items[i].Produced - std::min<std::uint64_t>(items[i].Quantity, plan.Items[i].Produced);
    }
    out += "  <ResourceSet" + XmlPair("Name", "SheetOptimizingReport") + XmlPair("Usage", "Output") +
           ">\n    <Resource>\n      <SheetOptimizingReport" + XmlPair("AreaUse", UseText(pieceArea, sheetArea)) +
           XmlPair("OrderQuantity", std::to_string(ordered)) + XmlPair("Positions", std::to_string(positions)) +
           XmlPair("PrintedWaste", UseText(double(beyond), double(made))) +
           XmlPair("UniquePositions", std::to_string(items.size())) +
           XmlPair("VolumeUse", UseText(double(toOrder), double(made))) +
           XmlPair("WasteQuantity", std::to_string(beyond)) + "/>\n    </Resource>\n  </ResourceSet>\n</XJDF>\n";
    return out;
}

}  // namespace tavrino
