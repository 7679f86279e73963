// A press sheet of the shop's own written as text, CAPTION=LONGxSHORT[@PARENT/CUTS], as the
// command's --sheet takes it, and the limits of such a sheet.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/catalogue.h"

namespace tavrino {

// A shop's own sheet has sides from 1 to MaxSheetSide mm and is cut 1 to MaxCuts from its parent.
inline constexpr std::int32_t MaxSheetSide = 2000;
inline constexpr std::uint32_t MaxCuts = 64;

// The sheet, with the standard gripper margin, or what is wrong with the text.
struct SheetOption {
    std::optional<SheetSpec> Sheet;
    std::string Problem;
};

SheetOption ReadSheetOption(std::string_view text);

}  // namespace tavrino
