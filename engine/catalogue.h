// The standard press sheets the job is laid on, and the margin the press takes off each.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tavrino {

struct SheetSpec {
    std::string_view Caption;
    std::int32_t LongSide;
    std::int32_t ShortSide;
};

inline constexpr std::array<SheetSpec, 5> SheetCatalogue{{
    {"Ａ判半裁", 622, 438},
    {"ｷｸ判半裁", 633, 468},
    {"Ａ判４裁", 438, 311},
    {"ｷｸ判４裁", 468, 316},
    {"4/6判４裁", 544, 392},
}};

// The press sheets of a run: the catalogue, or a shop's own in its place.
using SheetList = std::span<const SheetSpec>;

// The most press sheets a list of the shop's own holds.
inline constexpr std::size_t MaxSheets = 12;

// Taken off every sheet's short side for the press gripper; the bite gives part of it back.
inline constexpr std::int32_t GripperMargin = 10;

}  // namespace tavrino
