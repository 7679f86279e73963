// Templates of a gang on one area: pieces of several items in strips, each strip a row of stacks
// of one item and one orientation, so that a guillotine cutter frees them strip by strip, stack
// by stack. The template of the most value for given values a piece is found by dynamic
// programming over the strips' heights and the stacks' widths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "detail/fitsteps.h"
#include "detail/workbudget.h"

namespace tavrino {

// An item as a template lays it: its footprint (the piece and the gutters after it) upright,
// along the area's long side (X) and its short side (Y), and whether it may lie turned.
struct GangShape {
    Micrometres X = 0;
    Micrometres Y = 0;
    bool MayTurn = true;
};

// A piece of a template, its corner in micrometres from the area's.
struct TemplatePiece {
    std::size_t Shape = 0;
    bool Turned = false;
    Micrometres X = 0, Y = 0;
};

// A cut from edge to edge of the part it divides: at x = At from y = From to To (AcrossLong), or
// at y = At from x = From to To.
struct TemplateCut {
    bool AcrossLong = false;
    Micrometres At = 0, From = 0, To = 0;
};

struct AreaTemplate {
    std::vector<std::uint32_t> Counts;  // per shape
    std::vector<TemplatePiece> Pieces;
    std::vector<TemplateCut> Cuts;  // in the order a cutter makes them
};

// At most caps[s] pieces of each shape: those laid last are left blank.
AreaTemplate Trimmed(AreaTemplate layout, const std::vector<std::uint32_t>& caps);

class StripTemplates {
public:
    // Shapes whose footprint has no side of 0; an area of width × height µm.
    StripTemplates(std::vector<GangShape> shapes, Micrometres width, Micrometres height);

    // The template of the greatest value, a shape's pieces each worth values[s] (a shape of no
    // positive value is not laid); strips across the long side or along it. None where nothing
    // of value fits, or the budget ran out (one step a knapsack cell).
    std::optional<AreaTemplate> Best(const std::vector<double>& values, WorkBudget& budget) const;

    // A template holding at least want[s] pieces of each shape, strip by strip: each strip the one
    // of the depth that fills the most area for its depth with the pieces still wanted, its stacks
    // taken greedily by the area they fill for their width; strips across the long side or along
    // it. None where the pieces do not all go in, or the budget ran out.
    std::optional<AreaTemplate> Fill(const std::vector<std::uint32_t>& want, WorkBudget& budget) const;

    // Lengths are laid on steps of this: the footprints' common divisor, or, where that is finer
    // than MinUnit, the footprints rounded up to MinUnit (a piece never runs past the area).
    static constexpr Micrometres MinUnit = 100;

private:
    struct Oriented {
        std::size_t Shape = 0;
        bool Turned = false;
        Micrometres X = 0, Y = 0;  // the rounded footprint as it lies
    };
    // A stack of one orientation in a strip, and the pieces it holds.
    struct Stack {
        const Oriented* Of = nullptr;
        std::uint32_t Pieces = 0;
    };
    // The strip of depth `depth` at `at` across, its stacks side by side from the area's edge: its
    // pieces into `layout`, the cut after it, and the cuts between its stacks into `stackCuts`.
    void LayStrip(AreaTemplate& layout, std::vector<TemplateCut>& stackCuts, const std::vector<Stack>& stacks,
                  bool rows, Micrometres at, Micrometres depth) const;
    std::optional<AreaTemplate> FillStrips(const std::vector<std::uint32_t>& want, bool rows,
                                           WorkBudget& budget) const;
    std::optional<AreaTemplate> BestStrips(const std::vector<double>& values, bool acrossLong,
                                           WorkBudget& budget, double& value) const;

    std::size_t shapes_ = 0;
    std::vector<Oriented> lying_;
    Micrometres unit_ = 1;
    Micrometres width_ = 0, height_ = 0;
};

}  // namespace tavrino
