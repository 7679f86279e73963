#include "engine/sheettext.h"

#include <algorithm>
#include <charconv>
#include <limits>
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

// Out of range stays out of range.
std::int32_t Narrow(std::int64_t value)
{
    return std::int32_t(std::clamp<std::int64_t>(value, -1, std::numeric_limits<std::int32_t>::max()));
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

SheetOption Problem(SheetFault fault, const SheetSpec& sheet)
{
    return Problem(SheetFaultText(fault, sheet));
}

}  // namespace

std::string SheetFaultText(SheetFault fault, const SheetSpec& sheet)
{
    switch (fault) {
        case SheetFault::Caption:
            return "the caption must be printable text on one line";
        case SheetFault::Sides:
            return "the sides must be LONGxSHORT in whole mm from 1 to " + IntegerText(MaxSheetSide);
        case SheetFault::ShortLonger:
            return "the short side comes second and is not longer than the long side";
        case SheetFault::Gripper:
            return "the gripper margin after ':' must be whole mm from 0 to " + IntegerText(MaxGripper);
        case SheetFault::Parent:
            return "no such parent sheet";
        case SheetFault::Cuts:
            return "the parent needs /CUTS, a whole number from 1 to " + IntegerText(MaxCuts);
        case SheetFault::LargerThanParent:
            break;
    }
    return "the sheet is larger than its parent " + std::string(ParentSheets[*sheet.Source.Parent].Name);
}

SheetOption ReadSheetOption(std::string_view text)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return Problem("not CAPTION=LONGxSHORT[@PARENT/CUTS][:GRIPPER]");
    SheetSpec sheet;
    sheet.Caption = std::string(text.substr(0, equals));
    if (!PlainCaption(sheet.Caption))
        return Problem(SheetFault::Caption, sheet);

    std::string_view sides = text.substr(equals + 1);
    std::optional<std::string_view> gripper;
    if (const std::size_t colon = sides.rfind(':'); colon != std::string_view::npos) {
        gripper = sides.substr(colon + 1);
        sides = sides.substr(0, colon);
    }
    std::optional<std::string_view> parent;
    if (const std::size_t at = sides.find('@'); at != std::string_view::npos) {
        parent = sides.substr(at + 1);
        sides = sides.substr(0, at);
    }
    const auto size = Sides(sides);
    if (!size)
        return Problem(SheetFault::Sides, sheet);
    sheet.LongSide = Narrow(size->first);
    sheet.ShortSide = Narrow(size->second);
    if (gripper) {
        const std::optional<std::int64_t> margin = Whole(*gripper);
        if (!margin)
            return Problem(SheetFault::Gripper, sheet);
        sheet.Gripper = Narrow(*margin);
    }
    if (const std::optional<SheetFault> fault = CheckSheet(sheet))
        return Problem(*fault, sheet);
    if (parent) {
        const std::size_t slash = parent->find('/');
        const std::string_view name = parent->substr(0, slash);
        sheet.Source.Parent = FindParent(name);
        if (!sheet.Source.Parent)
            return Problem("no parent sheet " + std::string(name));
        const std::optional<std::int64_t> cuts =
            slash == std::string_view::npos ? std::nullopt : Whole(parent->substr(slash + 1));
        if (!cuts)
            return Problem(SheetFault::Cuts, sheet);
        sheet.Source.Cuts = std::uint32_t(std::clamp<std::int64_t>(*cuts, 0, std::int64_t{MaxCuts} + 1));
    }
    if (const std::optional<SheetFault> fault = CheckSheet(sheet))
        return Problem(*fault, sheet);
    return {sheet, {}};
}

}  // namespace tavrino
