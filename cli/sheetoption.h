// --sheet CAPTION=LONGxSHORT[@PARENT/CUTS]: a press sheet of the shop's own, in place of the
// catalogue for the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/paper.h"

namespace tavrino {

struct CustomSheet {
    std::string Caption;
    std::int32_t LongSide = 0;
    std::int32_t ShortSide = 0;
    PaperSource Source;  // no parent: the press sheets are bought as they are
};

inline constexpr std::int32_t MaxCustomSide = 2000;
inline constexpr std::uint32_t MaxCuts = 64;

// The sheet, or what is wrong with the text.
struct SheetOption {
    std::optional<CustomSheet> Sheet;
    std::string Problem;
};

SheetOption ReadSheetOption(std::string_view text);

}  // namespace tavrino
