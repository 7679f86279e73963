#include "detail/bound.h"
#include "detail/fitsteps.h"

#include <algorithm>
#include <numeric>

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

__extension__ typedef unsigned __int128 U128;

// Area that bars of length n leave empty at the least in an x × y area whose sides leave r and
// s past whole bars: min(r·s, (n − r)(n − s)) where bars can lie both ways; where one side is
// shorter than a bar, the bars lie along the other only and each row of it leaves its rest
// (r·s, the shorter side being its own rest); where both are shorter, all of it.
Micrometres BarWaste(Micrometres x, Micrometres r, Micrometres y, Micrometres s, Micrometres n)
{
    if (x < n && y < n)
        return x * y;
    if (x < n || y < n)
        return r * s;
    return std::min(r * s, (n - r) * (n - s));
}

}  // namespace

unsigned BarnesBound(const BarredSide& x, const BarredSide& y, Footprint piece)
{
    if (x.Length <= 0 || y.Length <= 0 || piece.Height <= 0 || piece.Width <= 0)
        return 0;
    const Micrometres waste = std::max(BarWaste(x.Length, x.PastHeights, y.Length, y.PastHeights, piece.Height),
                                       BarWaste(x.Length, x.PastWidths, y.Length, y.PastWidths, piece.Width));
    // A piece larger than the area has a footprint whose area a 64-bit product cannot hold.
    const U128 pieceArea = U128(piece.Height) * U128(piece.Width);
    return static_cast<unsigned>(U128(x.Length * y.Length - waste) / pieceArea);
}

unsigned BarnesBound(Micrometres x, Micrometres y, Footprint piece)
{
    // Pieces pushed towards one corner stand on multiples of the sides' common divisor: the
    // bound is counted on that grid, the sides cut down to whole steps of it.
    const Micrometres step = std::gcd(piece.Height, piece.Width);
    if (step > 1 && x > 0 && y > 0) {
        x /= step;
        y /= step;
        piece = {piece.Height / step, piece.Width / step};
    }
    return BarnesBound(BarSide(x, piece), BarSide(y, piece), piece);
}

unsigned PieceBound(Micrometres x, Micrometres y, Footprint piece)
{
    return BarnesBound(LongestNormalLength(x, piece), LongestNormalLength(y, piece), piece);
}

}  // namespace tavrino
