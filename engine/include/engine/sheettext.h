// A press sheet of the shop's own written as text, CAPTION=LONGxSHORT[@PARENT/CUTS][:GRIPPER], as
// the command's --sheet takes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/catalogue.h"
#include "engine/sheetrules.h"

namespace tavrino {

// The sheet, its gripper margin the standard one where none is written, or what is wrong with
// the text.
struct SheetOption {
    std::optional<SheetSpec> Sheet;
    std::string Problem;
};

SheetOption ReadSheetOption(std::string_view text);

// What is wrong with a sheet, in the command's words.
std::string SheetFaultText(SheetFault fault, const SheetSpec& sheet);

}  // namespace tavrino
