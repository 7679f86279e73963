// The press sheets a job is laid on: each a value with its caption, its size, the margin the
// press grips and where its paper comes from; a catalogue is a list of them, the standard five
// one constant of it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrino {

// A parent sheet (全紙) as the mill sells it.
struct ParentSheet {
    std::string_view Name;  // "四六判"
    std::string_view Key;   // "shiroku", for the command line
    std::int32_t LongSide;
    std::int32_t ShortSide;
};

inline constexpr std::array<ParentSheet, 4> ParentSheets{{
    {"四六判", "shiroku", 1091, 788},
    {"菊判", "kiku", 939, 636},
    {"A判", "a", 880, 625},
    {"B判", "b", 1085, 765},
}};

// Where a press sheet comes from: the parent (an index of ParentSheets) and how many it cuts
// into; without a parent the press sheets are bought as they are.
struct PaperSource {
    std::optional<std::size_t> Parent;
    std::uint32_t Cuts = 1;

    friend bool operator==(const PaperSource&, const PaperSource&) = default;
};

// Taken off the short side of each standard sheet for the press gripper; the bite gives part
// of it back.
inline constexpr std::int32_t GripperMargin = 10;

// One press sheet. Sides and margin in whole millimetres.
struct SheetSpec {
    std::string Caption;
    std::int32_t LongSide = 0;
    std::int32_t ShortSide = 0;
    PaperSource Source{};
    std::int32_t Gripper = GripperMargin;  // 咥え代

    friend bool operator==(const SheetSpec&, const SheetSpec&) = default;
};

// The part of the sheet's gripper margin the pieces may take (身咥): the bite typed, never more
// than the margin, so the effective short side never reaches into the tail trim.
constexpr std::int32_t BiteOn(const SheetSpec& sheet, std::int32_t bite)
{
    return std::min(bite, sheet.Gripper);
}

// The press sheets of a run, in the order they are evaluated and shown: 1 to MaxSheets.
using Catalogue = std::vector<SheetSpec>;
inline constexpr std::size_t MaxSheets = 12;

// The standard five: Ａ判半裁 and Ａ判４裁 from A判, ｷｸ判 from 菊判, 4/6判４裁 from 四六判.
inline const Catalogue SheetCatalogue{
    {"Ａ判半裁", 622, 438, {2, 2}}, {"ｷｸ判半裁", 633, 468, {1, 2}},  {"Ａ判４裁", 438, 311, {2, 4}},
    {"ｷｸ判４裁", 468, 316, {1, 4}}, {"4/6判４裁", 544, 392, {0, 4}},
};

}  // namespace tavrino
