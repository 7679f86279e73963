#include "engine/sheettext.h"

#include <charconv>
#include <utility>

#include "engine/format.h"

namespace tavrino {

namespace {

std::optional<std::int64_t> Whole(std::string_view text)
{
    std::int64_t value = 0;
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "LONGxSHORT".
std::optional<std::pair<std::int64_t, std::int64_t>> Sides(std::string_view text)
{
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    const std::optional<std::int64_t> longSide = Whole(text.substr(0, x));
    const std::optional<std::int64_t> shortSide = Whole(text.substr(x + 1));
    if (!longSide || !shortSide)
        return std::nullopt;
    return std::pair{*longSide, *shortSide};
}

SheetOption Problem(std::string problem)
{
    return {std::nullopt, std::move(problem)};
}

// A caption stands in a TSV cell and a table column: printable, one line, no tab.
bool PlainCaption(std::string_view caption)
{
    if (caption.empty())
        return false;
    for (const char c : caption)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

}  // namespace

SheetOption ReadSheetOption(std::string_view text)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return Problem("not CAPTION=LONGxSHORT[@PARENT/CUTS]");
    SheetSpec sheet;
    sheet.Caption = std::string(text.substr(0, equals));
    if (!PlainCaption(sheet.Caption))
        return Problem("the caption must be printable text on one line");

    std::string_view sides = text.substr(equals + 1);
    std::string_view parent;
    if (const std::size_t at = sides.find('@'); at != std::string_view::npos) {
        parent = sides.substr(at + 1);
        sides = sides.substr(0, at);
    }
    const auto size = Sides(sides);
    const auto inRange = [](std::int64_t side) { return side >= 1 && side <= MaxSheetSide; };
    if (!size || !inRange(size->first) || !inRange(size->second))
        return Problem("the sides must be LONGxSHORT in whole mm from 1 to " + IntegerText(MaxSheetSide));
    if (size->second > size->first)
        return Problem("the short side comes second and is not longer than the long side");
    sheet.LongSide = std::int32_t(size->first);
    sheet.ShortSide = std::int32_t(size->second);
    if (parent.empty() && text.find('@') == std::string_view::npos)
        return {sheet, {}};

    const std::size_t slash = parent.find('/');
    const std::string_view name = parent.substr(0, slash);
    for (std::size_t p = 0; p < ParentSheets.size(); ++p)
        if (name == ParentSheets[p].Name || name == ParentSheets[p].Key)
            sheet.Source.Parent = p;
    if (!sheet.Source.Parent)
        return Problem("no parent sheet " + std::string(name));
    const std::optional<std::int64_t> cuts =
        slash == std::string_view::npos ? std::nullopt : Whole(parent.substr(slash + 1));
    if (!cuts || *cuts < 1 || *cuts > MaxCuts)
        return Problem("the parent needs /CUTS, a whole number from 1 to " + IntegerText(MaxCuts));
    sheet.Source.Cuts = std::uint32_t(*cuts);
    const ParentSheet& from = ParentSheets[*sheet.Source.Parent];
    if (sheet.LongSide > from.LongSide || sheet.ShortSide > from.ShortSide)
        return Problem("the sheet is larger than its parent " + std::string(from.Name));
    return {sheet, {}};
}

}  // namespace tavrino
