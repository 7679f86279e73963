#include "engine/sheettext.h"

#include <utility>

namespace tavrino {

namespace {

// The text before `mark` and, where it stands there, what follows it.
std::pair<std::string_view, std::optional<std::string_view>> Split(std::string_view text, std::size_t mark)
{
    if (mark == std::string_view::npos)
        return {text, std::nullopt};
    return {text.substr(0, mark), text.substr(mark + 1)};
}

}  // namespace

SheetOption ReadSheetOption(std::string_view text)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return {std::nullopt, "not CAPTION=LONGxSHORT[@PARENT/CUTS][:GRIPPER]", std::nullopt};
    SheetTexts fields;
    fields[std::size_t(SheetField::Caption)] = text.substr(0, equals);
    const auto [sized, gripper] = Split(text.substr(equals + 1), text.substr(equals + 1).rfind(':'));
    const auto [sides, source] = Split(sized, sized.find('@'));
    const auto [longSide, shortSide] = Split(sides, sides.find('x'));
    fields[std::size_t(SheetField::Long)] = longSide;
    fields[std::size_t(SheetField::Short)] = shortSide;
    fields[std::size_t(SheetField::Gripper)] = gripper;
    std::optional<SheetError> error;
    if (source) {
        const auto [parent, cuts] = Split(*source, source->find('/'));
        fields[std::size_t(SheetField::Parent)] = parent;
        fields[std::size_t(SheetField::Cuts)] = cuts;
        // "@" asks for a parent: none named is not "bought as it is".
        if (parent.empty())
            error = SheetError{SheetFault::Rule, SheetField::Parent};
    }
    SheetRead read = ReadSheetFields(fields);
    // In the order of the fields' rules: only a field before the parent goes first.
    const bool earlier = read.Error && read.Error->Fault == SheetFault::Rule && read.Error->Field < SheetField::Parent;
    if (error && !earlier)
        read = {std::nullopt, error};
    if (read.Error)
        return {std::nullopt, SheetErrorText(*read.Error, FieldNames::Grammar), read.Error};
    return {read.Sheet, {}, std::nullopt};
}

}  // namespace tavrino
