// Geometry of blocks of pieces, and of the plain grid that EvaluateSheet counts.
#include "engine/geometry.h"

#include "detail/fitsteps.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <tuple>

#include "engine/fit.h"
#include "detail/orientation.h"

namespace tavrino {

// Lays the grid from the area's corner at each axis step and splits what is left into two strips
// that do not overlap. LeftoverLong takes the full height beyond the used length, and
// LeftoverShort only the part above the used length.
PieceBlock LayBlock(const Rect& area, const BlockAxis& alongLong, const BlockAxis& alongShort, PieceOrder order)
{
    PieceBlock block;
    block.Area = area;
    // With no pieces, the whole area is the long leftover, and the short leftover is empty at the
    // area's top edge.
    if (alongLong.Count == 0 || alongShort.Count == 0) {
        block.LeftoverLong = area;
        block.LeftoverShort = {area.X, area.Y + area.Height, 0, 0};
        return block;
    }
    const auto piece = [&](unsigned col, unsigned row) {
        block.Pieces.push_back(
            {area.X + col * alongLong.Step, area.Y + row * alongShort.Step, alongLong.Piece, alongShort.Piece});
    };
    block.Pieces.reserve(std::size_t{alongLong.Count} * alongShort.Count);
    // The order changes only the sequence of Pieces, not where they lie.
    if (order == PieceOrder::RowByRow) {
        for (unsigned row = 0; row < alongShort.Count; ++row)
            for (unsigned col = 0; col < alongLong.Count; ++col)
                piece(col, row);
    } else {
        for (unsigned col = 0; col < alongLong.Count; ++col)
            for (unsigned row = 0; row < alongShort.Count; ++row)
                piece(col, row);
    }
    // A float piece a hair over its typed size leaves an exact fit a few micrometres below zero:
    // no strip at all.
    const double restLong = std::max(0.0, alongLong.Rest);
    const double restShort = std::max(0.0, alongShort.Rest);
    // Used length ends at the last piece's far edge, without a trailing gutter.
    const double usedLong = area.Width - restLong;
    const double usedShort = area.Height - restShort;
    block.LeftoverLong = {area.X + usedLong, area.Y, restLong, area.Height};
    block.LeftoverShort = {area.X, area.Y + usedShort, usedLong, restShort};
    return block;
}

// Numbers pieces last + 1, last + 2, … by Y and then X, and the stable sort keeps input order for
// equal corners. For example, pieces at (0,10) and (0,0) with last 0 get 2 and 1.
std::vector<int> NumberRows(const std::vector<Rect>& pieces, int last)
{
    std::vector<std::size_t> rows(pieces.size());
    std::iota(rows.begin(), rows.end(), std::size_t{0});
    std::stable_sort(rows.begin(), rows.end(), [&pieces](std::size_t a, std::size_t c) {
        return std::tie(pieces[a].Y, pieces[a].X) < std::tie(pieces[c].Y, pieces[c].X);
    });
    std::vector<int> numbers(pieces.size());
    for (const std::size_t i : rows)
        numbers[i] = ++last;
    return numbers;
}

OrientedBlock LayOriented(const JobInput& job, const Rect& area, bool turned, unsigned countLong, unsigned countShort,
                          PieceOrder order)
{
    const auto axis = [](const PieceSide& side, unsigned count, double length) {
        const double step = static_cast<double>(side.Length) + side.Gutter;
        // Rest is the length beyond count steps less one gutter. For example, length 100, piece
        // 30, gutter 5 and count 3 give step 35 and rest 100 − (105 − 5) = 0.
        return BlockAxis{side.Length, step, count, length - (count * step - side.Gutter)};
    };
    const PieceSides sides = SidesOnSheet(job, turned);
    const BlockAxis alongLong = axis(sides.AlongLong, countLong, area.Width);
    const BlockAxis alongShort = axis(sides.AlongShort, countShort, area.Height);
    return {LayBlock(area, alongLong, alongShort, order), turned, countLong, countShort};
}

// Returns how many whole mm the axis must grow to fit one more piece, or nothing.
std::optional<std::int32_t> ShortfallForOneMore(std::int32_t axisLength, float piece, std::int32_t gutter,
                                                GutterRule rule)
{
    const Micrometres step = StepMicrometres(piece, gutter);
    // A zero step cannot be counted, so no answer is given.
    if (step == 0)
        return std::nullopt;
    const Micrometres axis = CountingLength(axisLength, gutter, rule);
    // One more piece needs (n + 1) steps; what the axis lacks of them, rounded up to whole mm.
    const Micrometres lack = (Micrometres{CountSteps(axis, step)} + 1) * step - axis;
    // Rounds the lack up to whole mm, so a lack of 2.5 mm asks for 3.
    const Micrometres extra = (lack + MicrometresPerMm - 1) / MicrometresPerMm;
    // A count held at its limit asks nothing; an axis near the int32 limit cannot grow.
    if (extra < 1 || extra > std::numeric_limits<std::int32_t>::max() - Micrometres{axisLength})
        return std::nullopt;
    return static_cast<std::int32_t>(extra);
}

GridGeometry PlaceGrid(const JobInput& job, const SheetSpec& sheet, const SheetFigures& f)
{
    GridGeometry out;
    out.SheetLong = sheet.LongSide;
    out.SheetShort = sheet.ShortSide;
    out.Turned = f.Fit.Turned;

    // The short side loses the gripper margin (less the bite) and the trim at the tail.
    const double shortMargins = static_cast<double>(sheet.ShortSide) - f.EffectiveShort;
    // The gripper margin is the gripper less the bite, held between zero and the short side's
    // total margins, and the tail takes the rest. For example, short side 700, effective 680,
    // gripper 12 and bite 2 give margin 10 and tail 10.
    out.GripperMargin = std::clamp<double>(sheet.Gripper - job.GripperBite, 0, std::max(0.0, shortMargins));
    out.Grippers = std::clamp<double>(sheet.Gripper, 0, sheet.ShortSide);
    out.TailMargin = shortMargins - out.GripperMargin;
    // The long side's spare length is split equally between the two sides.
    out.SideMargin = (static_cast<double>(sheet.LongSide) - f.EffectiveLong) / 2;
    const Rect effective{out.SideMargin, out.GripperMargin, static_cast<double>(f.EffectiveLong),
                         static_cast<double>(f.EffectiveShort)};

    const auto gridAxis = [&job](const PieceSide& side, unsigned count, float rest, std::int32_t effective) {
        return GridAxis{side.Length, static_cast<double>(side.Gutter), count, rest,
                        ShortfallForOneMore(effective, side.Length, side.Gutter, job.Gutters)};
    };
    const PieceSides sides = SidesOnSheet(job, f.Fit.Turned);
    out.Long = gridAxis(sides.AlongLong, f.Fit.CountLong, f.Fit.RestLong, f.EffectiveLong);
    out.Short = gridAxis(sides.AlongShort, f.Fit.CountShort, f.Fit.RestShort, f.EffectiveShort);

    // The block is rebuilt from the counted grid axes, with a step of piece plus gutter, so the
    // laid pieces match the counts reported.
    const auto blockAxis = [](const GridAxis& a) { return BlockAxis{a.Piece, a.Piece + a.Gutter, a.Count, a.Rest}; };
    out.Block = LayBlock(effective, blockAxis(out.Long), blockAxis(out.Short), PieceOrder::RowByRow);
    return out;
}

}  // namespace tavrino
