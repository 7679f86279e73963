// Geometry of the plain grid that EvaluateSheet counts.
#include "engine/layout.h"

#include <algorithm>
#include <cmath>

namespace tavrino {

// The first guess is the ceiling of what n + 1 steps need beyond the axis. It is then moved by one
// millimetre at a time, at most eight times, until it is the smallest extra that CountAlong
// accepts. For example, if CountAlong gives n = 3 for axis 100, piece 30 and gutter 3, the first
// guess is ceil(4 × 33 − 100) = 32.
std::optional<std::int32_t> ExtraForOneMore(std::int32_t axisLength, float piece, std::int32_t gutter) {
    const long double step = static_cast<long double>(piece) + gutter;
    // The negated tests also turn away NaN, along with zero or negative pieces and steps.
    if (!(piece > 0) || !(step > 0)) return std::nullopt;
    const unsigned n = CountAlong(axisLength, piece, gutter);
    // n + 1 pieces need (n + 1) × (piece + gutter); float steps may ask a millimetre more.
    const long double need = std::ceil((n + 1) * step - axisLength);
    // Keeps the guess well inside int32 range, and a NaN need also fails here.
    if (!(need < 0x7fff0000)) return std::nullopt;
    auto fitsMore = [&](std::int64_t extra) {
        // The lengthened axis must still fit in an int32 before it can be counted.
        return extra + axisLength <= 0x7fffffff &&
               CountAlong(static_cast<std::int32_t>(axisLength + extra), piece, gutter) > n;
    };
    // Adding nothing cannot add a piece, so the search starts at 1 or more.
    std::int64_t extra = std::max<std::int64_t>(1, static_cast<std::int64_t>(need));
    for (int tries = 0; tries < 8; ++tries) {
        if (!fitsMore(extra)) {
            ++extra;
        } else if (extra > 1 && fitsMore(extra - 1)) {
            --extra;
        } else {
            return static_cast<std::int32_t>(extra);
        }
    }
    // No settled answer after eight moves gives none.
    return std::nullopt;
}

SheetLayout LayoutSheet(const JobInput& job, const SheetSpec& sheet) {
    // Works out the sheet's figures itself, then lays them out.
    return LayoutSheet(job, sheet, EvaluateSheet(job, sheet));
}

SheetLayout LayoutSheet(const JobInput& job, const SheetSpec& sheet, const SheetFigures& f) {
    SheetLayout out;
    out.SheetLong = sheet.LongSide;
    out.SheetShort = sheet.ShortSide;
    out.Turned = f.Fit.Turned;

    // The short side loses the gripper margin (less the bite) and the trim at the tail.
    const double shortMargins = static_cast<double>(sheet.ShortSide) - f.EffectiveShort;
    // The clamp keeps the gripper margin between 0 and all the short side's margins. For example,
    // ShortSide 700 with EffectiveShort 680 leaves 20; with GripperMargin 12 and bite 2, the
    // gripper margin is 10 and the tail is 10.
    out.GripperMargin = std::clamp<double>(GripperMargin - job.GripperBite, 0, std::max(0.0, shortMargins));
    out.TailMargin = shortMargins - out.GripperMargin;
    // The long side's margin is split evenly between the left and right edges.
    out.SideMargin = (static_cast<double>(sheet.LongSide) - f.EffectiveLong) / 2;
    out.Effective = {out.SideMargin, out.GripperMargin, static_cast<double>(f.EffectiveLong),
                     static_cast<double>(f.EffectiveShort)};

    // A turned fit swaps which piece side, and which gutter, lies along the long side.
    const float pieceLong = f.Fit.Turned ? job.PieceHeight : job.PieceWidth;
    const float pieceShort = f.Fit.Turned ? job.PieceWidth : job.PieceHeight;
    const std::int32_t gutterLong = f.Fit.Turned ? job.HeightGutter : job.WidthGutter;
    const std::int32_t gutterShort = f.Fit.Turned ? job.WidthGutter : job.HeightGutter;
    out.Long = {pieceLong, static_cast<double>(gutterLong), f.Fit.CountLong, f.Fit.RestLong,
                ExtraForOneMore(f.EffectiveLong, pieceLong, gutterLong)};
    out.Short = {pieceShort, static_cast<double>(gutterShort), f.Fit.CountShort, f.Fit.RestShort,
                 ExtraForOneMore(f.EffectiveShort, pieceShort, gutterShort)};

    const Rect& e = out.Effective;
    // With no row or no column there are no pieces. The whole effective area is the long leftover,
    // and the short leftover is an empty rectangle at its far edge.
    if (out.Long.Count == 0 || out.Short.Count == 0) {
        out.LeftoverLong = e;
        out.LeftoverShort = {e.X, e.Y + e.Height, 0, 0};
        return out;
    }
    out.Pieces.reserve(std::size_t{out.Long.Count} * out.Short.Count);
    for (unsigned row = 0; row < out.Short.Count; ++row) {
        for (unsigned col = 0; col < out.Long.Count; ++col) {
            // Each piece is offset one piece plus gutter per step: column 2 with piece 50 and
            // gutter 3 starts at X + 106.
            out.Pieces.push_back({e.X + col * (out.Long.Piece + out.Long.Gutter),
                                  e.Y + row * (out.Short.Piece + out.Short.Gutter), out.Long.Piece,
                                  out.Short.Piece});
        }
    }
    // The block's extent, gutters included, is the effective side less what is left over along it.
    const double blockLong = e.Width - out.Long.Rest;
    const double blockShort = e.Height - out.Short.Rest;
    out.LeftoverLong = {e.X + blockLong, e.Y, out.Long.Rest, e.Height};
    // The short leftover is only as wide as the block, so the corner beyond it belongs to the long
    // leftover alone.
    out.LeftoverShort = {e.X, e.Y + blockShort, blockLong, out.Short.Rest};
    return out;
}

}  // namespace tavrino
