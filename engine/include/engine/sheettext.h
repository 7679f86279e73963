// A press sheet of the shop's own written as text, CAPTION=LONGxSHORT[@PARENT/CUTS][:GRIPPER], as
// the command's --sheet takes it: the grammar split into the record's fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/catalogue.h"
#include "engine/sheetrecord.h"

namespace tavrino {

// The sheet, its gripper margin the standard one where none is written; or what is wrong with
// the text, in the command's words, and, where a field is wrong, which.
struct SheetOption {
    std::optional<SheetSpec> Sheet;
    std::string Problem;
    std::optional<SheetError> Error;
};

SheetOption ReadSheetOption(std::string_view text);

}  // namespace tavrino
