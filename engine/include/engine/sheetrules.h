// What a press sheet of the shop's own may be: the limits of its sides, gripper margin and cuts,
// and the first thing wrong with one, for the command, the shop's file and the window to word.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/catalogue.h"

namespace tavrino {

// Sides from 1 to MaxSheetSide mm, the short not longer; a gripper margin from 0 to MaxGripper
// mm; cut 1 to MaxCuts from a parent it fits in.
inline constexpr std::int32_t MaxSheetSide = 2000;
inline constexpr std::int32_t MaxGripper = 50;
inline constexpr std::uint32_t MaxCuts = 64;

enum class SheetFault {
    Caption,           // empty, or not printable text on one line
    Sides,             // a side outside 1 to MaxSheetSide
    ShortLonger,       // the short side longer than the long one
    Gripper,           // outside 0 to MaxGripper
    Parent,            // no parent sheet of that name
    Cuts,              // outside 1 to MaxCuts
    LargerThanParent,  // does not fit in its parent
};

// A caption stands in a TSV cell and a table column: printable, one line, no tab.
bool PlainCaption(std::string_view caption);

bool SideAllowed(std::int64_t side);
bool GripperAllowed(std::int64_t gripper);
bool CutsAllowed(std::int64_t cuts);

// The first fault of the sheet in the order of SheetFault, or none.
std::optional<SheetFault> CheckSheet(const SheetSpec& sheet);

// Each parent's full sheet (全判), half (半裁) and quarter (４裁), at the parent's size halved
// (rounded down), with the standard gripper margin: for a shop to start its own from.
Catalogue ReadyMadeSheets();

// The parent sheet of that name (四六判) or key (shiroku): an index of ParentSheets.
std::optional<std::size_t> FindParent(std::string_view name);

}  // namespace tavrino
