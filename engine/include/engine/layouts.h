// A sheet's layouts for drawing and for scripts: the grid the panel counts and, on request, the
// best two-block layout, the best guillotine one and the best die-cut one, each found once; and
// the names of the kinds, the one table the windows and the command name them from.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/anylayout.h"
#include "engine/catalogue.h"
#include "engine/geometry.h"
#include "engine/mixed.h"
#include "engine/optimal.h"
#include "engine/report.h"

namespace tavrino {

// The kinds of layout, in the order of the searches: asking for a kind lays every kind before it
// too. The drawing shows one kind, the paper is counted on one.
enum class Layouts {
    Grid,     // the plain grid the panel counts
    Mixed,    // the best two-block layout
    Optimal,  // the best guillotine layout
    Any,      // the best layout of any kind, cut with a die
};

struct LayoutName {
    Layouts Kind;
    // For scripts: the value of --count, the flag that asks for the kind (--mixed) and its JSON
    // member.
    std::string_view Key;
    // In the windows: the drawing's choice, heading and offer ("混合配置なら"), the paper window's
    // count.
    std::string_view Title;
    // Where room is short: the command's table head and the drawing's file name.
    std::string_view Short;
};

// In the order of Layouts.
inline constexpr std::array<LayoutName, 4> LayoutNames{{
    {Layouts::Grid, "grid", "格子配置", "格子"},
    {Layouts::Mixed, "mixed", "混合配置", "混合"},
    {Layouts::Optimal, "optimal", "最大面付け", "最大"},
    {Layouts::Any, "any", "抜き型配置", "抜型"},
}};
static_assert(
    [] {
        for (std::size_t i = 0; i < LayoutNames.size(); ++i)
            if (LayoutNames[i].Kind != static_cast<Layouts>(i))
                return false;
        return true;
    }(),
    "LayoutNames in the order of Layouts");

constexpr const LayoutName& NameOf(Layouts kind)
{
    return LayoutNames[static_cast<std::size_t>(kind)];
}

struct SheetGeometry {
    GridGeometry Grid;
    std::optional<MixedLayout> Mixed;      // none where no cut beats the grid, or not asked for
    std::optional<OptimalLayout> Optimal;  // none where not asked for, or not laid (BestLayout)
    std::optional<AnyLayout> Any;          // none where not asked for, or where Optimal is none
};

// The pieces of the two-block layout where it beats the grid, else the grid's.
std::size_t MixedCount(const SheetGeometry& sheet);

using JobGeometry = std::vector<SheetGeometry>;

// The layouts of a sheet from its figures; the die-cut search, where asked for, within `budget`.
SheetGeometry PlaceSheet(const JobInput& job, const SheetSpec& sheet, const SheetFigures& figures, Layouts layouts,
                         SearchBudget budget = WindowBudget);

// The same for every sheet of the list, whose figures these are; the budget is for them all.
JobGeometry PlaceSheets(const JobInput& job, const JobFigures& figures, Layouts layouts,
                        const Catalogue& sheets = SheetCatalogue, SearchBudget budget = WindowBudget);

}  // namespace tavrino
