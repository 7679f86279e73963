#include "engine/sheetrules.h"

#include <string>

namespace tavrino {

bool PlainCaption(std::string_view caption)
{
    if (caption.empty())
        return false;
    for (const char c : caption)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

bool SideAllowed(std::int64_t side)
{
    return side >= 1 && side <= MaxSheetSide;
}

bool GripperAllowed(std::int64_t gripper)
{
    return gripper >= 0 && gripper <= MaxGripper;
}

bool CutsAllowed(std::int64_t cuts)
{
    return cuts >= 1 && cuts <= std::int64_t{MaxCuts};
}

std::optional<SheetFault> CheckSheet(const SheetSpec& sheet)
{
    if (!PlainCaption(sheet.Caption))
        return SheetFault::Caption;
    if (!SideAllowed(sheet.LongSide) || !SideAllowed(sheet.ShortSide))
        return SheetFault::Sides;
    if (sheet.ShortSide > sheet.LongSide)
        return SheetFault::ShortLonger;
    if (!GripperAllowed(sheet.Gripper))
        return SheetFault::Gripper;
    if (!sheet.Source.Parent)
        return std::nullopt;
    if (*sheet.Source.Parent >= ParentSheets.size())
        return SheetFault::Parent;
    if (!CutsAllowed(sheet.Source.Cuts))
        return SheetFault::Cuts;
    const ParentSheet& from = ParentSheets[*sheet.Source.Parent];
    if (sheet.LongSide > from.LongSide || sheet.ShortSide > from.ShortSide)
        return SheetFault::LargerThanParent;
    return std::nullopt;
}

Catalogue ReadyMadeSheets()
{
    Catalogue sheets;
    for (std::size_t p = 0; p < ParentSheets.size(); ++p) {
        const ParentSheet& parent = ParentSheets[p];
        const std::string name(parent.Name);
        sheets.push_back({name + "全判", parent.LongSide, parent.ShortSide, {p, 1}});
        sheets.push_back({name + "半裁", parent.ShortSide, parent.LongSide / 2, {p, 2}});
        sheets.push_back({name + "４裁", parent.LongSide / 2, parent.ShortSide / 2, {p, 4}});
    }
    return sheets;
}

std::optional<std::size_t> FindParent(std::string_view name)
{
    for (std::size_t p = 0; p < ParentSheets.size(); ++p)
        if (name == ParentSheets[p].Name || name == ParentSheets[p].Key)
            return p;
    return std::nullopt;
}

}  // namespace tavrino
