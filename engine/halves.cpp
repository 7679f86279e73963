/*
 * Lays a job on one half of a sheet and mirrors it onto the other half, so both sides print from
 * one plate. HalfSheetOf makes the laid area into a sheet of its own, and PlaceSheet fills it with
 * gutters after each piece. LayHalves then moves each block to the front half's origin from
 * FrontHalfOf and reflects it with BehindOf. When no piece is placed, LayHalves returns nothing.
 */
#include "engine/halves.h"

#include <algorithm>

#include "engine/fit.h"

namespace tavrino {

namespace {

Rect Moved(Rect r, double x, double y)
{
    r.X += x;
    r.Y += y;
    return r;
}

// Every rectangle of a block, moved by `move`.
template <typename Move>
OrientedBlock Transformed(OrientedBlock block, Move move)
{
    // The area, the pieces and both leftover strips move together, so the block stays consistent;
    // the block is taken by value, so the caller's copy is untouched.
    PieceBlock& b = block.Block;
    b.Area = move(b.Area);
    for (Rect& piece : b.Pieces)
        piece = move(piece);
    b.LeftoverLong = move(b.LeftoverLong);
    b.LeftoverShort = move(b.LeftoverShort);
    return block;
}

}  // namespace

JobInput HalvesJob(JobInput job)
{
    // Only the gutter rule changes; every other job setting passes through as given.
    job.Gutters = GutterRule::AfterEach;
    return job;
}

HalfSheet HalfSheetOf(const JobInput& job, const SheetSpec& sheet, const SheetFigures& figures, Method method)
{
    const LaidArea area = AreaOf(job, sheet, figures, method);
    HalfSheet half{{sheet.Caption, area.Long, area.Short, {}, BiteOn(sheet, job.GripperBite)}, {}};
    half.Figures.EffectiveLong = area.Long;
    half.Figures.EffectiveShort = area.Short;
    // The fit is measured against both the half's area and the full sheet's sides.
    half.Figures.Fit = CalcImposition(job.PieceHeight, job.PieceWidth, area.Short, area.Long, sheet.ShortSide,
                                      sheet.LongSide, job.HeightGutter, job.WidthGutter);
    return half;
}

Rect FrontHalfOf(const JobInput& job, const SheetSpec& sheet, const SheetFigures& figures, Method method)
{
    const LaidArea area = AreaOf(job, sheet, figures, method);
    // The half is centred along the long side: a LongSide of 1000 with EffectiveLong 960 gives 20
    // on each side.
    const double sideMargin = (static_cast<double>(sheet.LongSide) - figures.EffectiveLong) / 2;
    double y = 0;
    if (GripsTail(method)) {
        // Gripped at both long edges: the margin less the bite from the gripper edge, as AreaOf takes it.
        y = std::clamp<double>(sheet.Gripper - job.GripperBite, 0, static_cast<double>(sheet.ShortSide) / 2);
    } else {
        // As the grid lies: the gripper margin less the bite, within what the margins leave.
        const double shortMargins = static_cast<double>(sheet.ShortSide) - figures.EffectiveShort;
        y = std::clamp<double>(sheet.Gripper - job.GripperBite, 0, std::max(0.0, shortMargins));
    }
    return {sideMargin, y, static_cast<double>(area.Long), static_cast<double>(area.Short)};
}

Rect BehindOf(const Rect& r, const SheetSpec& sheet, Method method)
{
    Rect behind = r;
    // The rectangle is reflected across the sheet's middle: with ShortSide 700, Y 20 and Height
    // 330, the back's Y is 700 − 20 − 330 = 350, the other half.
    if (NameOf(method).Back == Turnover::HeadFoot)
        behind.Y = sheet.ShortSide - r.Y - r.Height;
    else
        behind.X = sheet.LongSide - r.X - r.Width;
    return behind;
}

Cut MirrorLineOf(const SheetSpec& sheet, Method method)
{
    const double l = sheet.LongSide;
    const double s = sheet.ShortSide;
    if (NameOf(method).Back == Turnover::HeadFoot)
        return {0, s / 2, l, s / 2};
    return {l / 2, 0, l / 2, s};
}

std::optional<HalvedSheet> LayHalves(const JobInput& job, const SheetSpec& sheet, const SheetFigures& figures,
                                     Method method, Layouts kind)
{
    const HalfSheet half = HalfSheetOf(job, sheet, figures, method);
    HalvedSheet laid{PlaceSheet(HalvesJob(job), half.Sheet, half.Figures, kind), FrontHalfOf(job, sheet, figures, method), {}, {}};
    const std::optional<std::vector<OrientedBlock>> blocks = BlocksOf(laid.Half, kind);
    // A missing layout counts as zero pieces, so `*blocks` below is only reached when it has a
    // value.
    std::size_t pieces = 0;
    for (const OrientedBlock& block : blocks.value_or(std::vector<OrientedBlock>{}))
        pieces += block.Block.Pieces.size();
    if (pieces == 0)
        return std::nullopt;
    for (const OrientedBlock& block : *blocks) {
        laid.Fronts.push_back(
            Transformed(block, [&](const Rect& r) { return Moved(r, laid.FrontHalf.X, laid.FrontHalf.Y); }));
        // The back is built from the front just moved, so each front must be pushed first.
        laid.Backs.push_back(
            Transformed(laid.Fronts.back(), [&](const Rect& r) { return BehindOf(r, sheet, method); }));
    }
    return laid;
}

}  // namespace tavrino
