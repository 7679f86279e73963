// Geometry of blocks of pieces, and of the plain grid that EvaluateSheet counts.
#include "engine/geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/fit.h"

namespace tavrino {

PieceBlock LayBlock(const Rect& area, const BlockAxis& alongLong, const BlockAxis& alongShort,
                    PieceOrder order) {
    PieceBlock block;
    block.Area = area;
    if (alongLong.Count == 0 || alongShort.Count == 0) {
        block.LeftoverLong = area;
        block.LeftoverShort = {area.X, area.Y + area.Height, 0, 0};
        return block;
    }
    const auto piece = [&](unsigned col, unsigned row) {
        block.Pieces.push_back({area.X + col * alongLong.Step, area.Y + row * alongShort.Step,
                                alongLong.Piece, alongShort.Piece});
    };
    block.Pieces.reserve(std::size_t{alongLong.Count} * alongShort.Count);
    if (order == PieceOrder::RowByRow) {
        for (unsigned row = 0; row < alongShort.Count; ++row)
            for (unsigned col = 0; col < alongLong.Count; ++col) piece(col, row);
    } else {
        for (unsigned col = 0; col < alongLong.Count; ++col)
            for (unsigned row = 0; row < alongShort.Count; ++row) piece(col, row);
    }
    const double usedLong = area.Width - alongLong.Rest;
    const double usedShort = area.Height - alongShort.Rest;
    block.LeftoverLong = {area.X + usedLong, area.Y, alongLong.Rest, area.Height};
    block.LeftoverShort = {area.X, area.Y + usedShort, usedLong, alongShort.Rest};
    return block;
}

std::optional<std::int32_t> ShortfallForOneMore(std::int32_t axisLength, float piece, std::int32_t gutter) {
    const long double step = static_cast<long double>(piece) + gutter;
    if (!(piece > 0) || !(step > 0)) return std::nullopt;
    const unsigned n = CountAlong(axisLength, piece, gutter);
    // n + 1 pieces need (n + 1) × (piece + gutter); float steps may ask a millimetre more.
    const long double need = std::ceil((n + 1) * step - axisLength);
    if (!(need < 0x7fff0000)) return std::nullopt;
    auto fitsMore = [&](std::int64_t extra) {
        return extra + axisLength <= 0x7fffffff &&
               CountAlong(static_cast<std::int32_t>(axisLength + extra), piece, gutter) > n;
    };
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
    return std::nullopt;
}

GridGeometry PlaceGrid(const JobInput& job, const SheetSpec& sheet, const SheetFigures& f) {
    GridGeometry out;
    out.SheetLong = sheet.LongSide;
    out.SheetShort = sheet.ShortSide;
    out.Turned = f.Fit.Turned;

    // The short side loses the gripper margin (less the bite) and the trim at the tail.
    const double shortMargins = static_cast<double>(sheet.ShortSide) - f.EffectiveShort;
    out.GripperMargin = std::clamp<double>(GripperMargin - job.GripperBite, 0, std::max(0.0, shortMargins));
    out.TailMargin = shortMargins - out.GripperMargin;
    out.SideMargin = (static_cast<double>(sheet.LongSide) - f.EffectiveLong) / 2;
    const Rect effective{out.SideMargin, out.GripperMargin, static_cast<double>(f.EffectiveLong),
                         static_cast<double>(f.EffectiveShort)};

    const float pieceLong = f.Fit.Turned ? job.PieceHeight : job.PieceWidth;
    const float pieceShort = f.Fit.Turned ? job.PieceWidth : job.PieceHeight;
    const std::int32_t gutterLong = f.Fit.Turned ? job.HeightGutter : job.WidthGutter;
    const std::int32_t gutterShort = f.Fit.Turned ? job.WidthGutter : job.HeightGutter;
    out.Long = {pieceLong, static_cast<double>(gutterLong), f.Fit.CountLong, f.Fit.RestLong,
                ShortfallForOneMore(f.EffectiveLong, pieceLong, gutterLong)};
    out.Short = {pieceShort, static_cast<double>(gutterShort), f.Fit.CountShort, f.Fit.RestShort,
                 ShortfallForOneMore(f.EffectiveShort, pieceShort, gutterShort)};

    const auto blockAxis = [](const GridAxis& a) {
        return BlockAxis{a.Piece, a.Piece + a.Gutter, a.Count, a.Rest};
    };
    out.Block = LayBlock(effective, blockAxis(out.Long), blockAxis(out.Short), PieceOrder::RowByRow);
    return out;
}

}  // namespace tavrino
