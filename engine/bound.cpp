#include "detail/bound.h"
#include "detail/fitsteps.h"

#include <algorithm>

namespace tavrino {

Footprint FootprintOf(const JobInput& job)
{
    return {StepMicrometres(job.PieceHeight, job.HeightGutter), StepMicrometres(job.PieceWidth, job.WidthGutter)};
}

std::vector<Micrometres> NormalLengths(Micrometres length, Footprint piece)
{
    std::vector<Micrometres> lengths;
    if (length < 0)
        return lengths;
    for (Micrometres i = 0; i <= length; i += piece.Height) {
        for (Micrometres filled = i; filled <= length; filled += piece.Width) {
            lengths.push_back(filled);
            if (piece.Width == 0)
                break;
        }
        if (piece.Height == 0)
            break;
    }
    std::sort(lengths.begin(), lengths.end());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    return lengths;
}

Micrometres LongestNormalLength(Micrometres length, Footprint piece)
{
    if (length < 0)
        return 0;
    if (piece.Height == 0 || piece.Width == 0) {
        const Micrometres side = std::max(piece.Height, piece.Width);
        return side == 0 ? 0 : length - length % side;
    }
    Micrometres longest = 0;
    for (Micrometres i = 0; i <= length && longest < length; i += piece.Height) {
        longest = std::max(longest, i + (length - i) / piece.Width * piece.Width);
    }
    return longest;
}

BarredSide BarSide(Micrometres length, Footprint piece)
{
    return {length, piece.Height > 0 ? length % piece.Height : 0, piece.Width > 0 ? length % piece.Width : 0};
}

namespace {

// Area that bars of length n leave empty at the least in an area whose sides leave r and s
// past whole bars.
Micrometres BarWaste(Micrometres r, Micrometres s, Micrometres n)
{
    return std::min(r * s, (n - r) * (n - s));
}

}  // namespace

unsigned BarnesBound(const BarredSide& x, const BarredSide& y, Footprint piece)
{
    if (x.Length <= 0 || y.Length <= 0 || piece.Height <= 0 || piece.Width <= 0)
        return 0;
    // A piece longer than both sides fits nowhere.
    const Micrometres side = std::max(x.Length, y.Length);
    if (piece.Height > side || piece.Width > side)
        return 0;
    const Micrometres waste = std::max(BarWaste(x.PastHeights, y.PastHeights, piece.Height),
                                       BarWaste(x.PastWidths, y.PastWidths, piece.Width));
    return static_cast<unsigned>((x.Length * y.Length - waste) / (piece.Height * piece.Width));
}

unsigned BarnesBound(Micrometres x, Micrometres y, Footprint piece)
{
    return BarnesBound(BarSide(x, piece), BarSide(y, piece), piece);
}

unsigned PieceBound(Micrometres x, Micrometres y, Footprint piece)
{
    return BarnesBound(LongestNormalLength(x, piece), LongestNormalLength(y, piece), piece);
}

}  // namespace tavrino
