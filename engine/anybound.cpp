#include "detail/anybound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <ClpSimplex.hpp>
#include <ClpSolve.hpp>

namespace tavrino {

namespace {

// The relaxation's work in the budget's steps, at the rate the search beside it takes them (over
// the benchmarks' models, the 90th percentile of the time of each): setting a model up and
// solving it at all, a step an entry to build it, and for each iteration of the dual simplex
// some for each row and column.
constexpr std::uint64_t LpStepsToStart = 30'000;
constexpr std::uint64_t LpStepsPerRowOrColumn = 10;

// Upright pieces lie with their width along x, turned ones with their height.
constexpr std::size_t Upright = 0, Turned = 1;

// One side of the area as the raster sees it: where pieces of each orientation can stand along
// it, and the points whose lines the rows are made of.
struct RasterSide {
    std::array<Micrometres, 2> Lengths;  // a piece's length along the side, by orientation
    std::array<std::vector<Micrometres>, 2> Starts;
    // The points a layout's pieces can overlap at: starts, dropping each whose pieces all also
    // cover the next start (none of them ends in between), as that one's row holds them all.
    std::vector<Micrometres> Points;

    // How many points the piece of orientation `o` standing at `start` covers.
    std::size_t Covered(std::size_t o, Micrometres start) const
    {
        const auto first = std::lower_bound(Points.begin(), Points.end(), start);
        return static_cast<std::size_t>(std::lower_bound(first, Points.end(), start + Lengths[o]) - first);
    }
};

RasterSide Raster(Micrometres length, Footprint piece, std::array<Micrometres, 2> lengths)
{
    RasterSide side{lengths, {}, {}};
    // No layout reaches beyond the longest normal length; pieces stand left of the middle or
    // right of it, pushed towards the nearer end.
    const Micrometres reach = LongestNormalLength(length, piece);
    const Micrometres middle = reach / 2;
    const std::vector<Micrometres> normal = NormalLengths(reach, piece);
    std::vector<Micrometres> all;
    for (std::size_t o : {Upright, Turned}) {
        std::vector<Micrometres>& starts = side.Starts[o];
        for (const Micrometres s : normal) {
            if (s < middle && s + lengths[o] <= reach)
                starts.push_back(s);
            if (reach - lengths[o] - s >= middle)
                starts.push_back(reach - lengths[o] - s);
        }
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        all.insert(all.end(), starts.begin(), starts.end());
    }
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    std::vector<Micrometres> ends;
    for (std::size_t o : {Upright, Turned}) {
        for (const Micrometres s : side.Starts[o])
            ends.push_back(s + lengths[o]);
    }
    std::sort(ends.begin(), ends.end());
    for (std::size_t k = 0; k < all.size(); ++k) {
        const auto end = std::upper_bound(ends.begin(), ends.end(), all[k]);
        if (k + 1 == all.size() || (end != ends.end() && *end <= all[k + 1]))
            side.Points.push_back(all[k]);
    }
    return side;
}

struct Raster2 {
    RasterSide X, Y;
};

Raster2 RasterOf(Micrometres x, Micrometres y, Footprint piece)
{
    return {Raster(x, piece, {piece.Width, piece.Height}), Raster(y, piece, {piece.Height, piece.Width})};
}

bool Counts(Micrometres x, Micrometres y, Footprint piece)
{
    return x > 0 && y > 0 && piece.Height > 0 && piece.Width > 0;
}

bool WithinRaster(Micrometres x, Micrometres y, Footprint piece)
{
    return std::max(x, y) / std::min(piece.Height, piece.Width) <= MostPiecesAlongASide;
}

PackingModelSize SizeOf(const Raster2& r)
{
    PackingModelSize size{r.X.Points.size() * r.Y.Points.size(), 0, 0};
    for (std::size_t o : {Upright, Turned}) {
        std::size_t alongX = 0, alongY = 0;
        for (const Micrometres s : r.X.Starts[o])
            alongX += r.X.Covered(o, s);
        for (const Micrometres s : r.Y.Starts[o])
            alongY += r.Y.Covered(o, s);
        size.Columns += r.X.Starts[o].size() * r.Y.Starts[o].size();
        size.Entries += alongX * alongY;
    }
    return size;
}

// Vertical lines at the points along x, against what fits along y.
unsigned LinesAcross(const RasterSide& across, Micrometres along, Footprint piece,
                     std::array<Micrometres, 2> lengthsAlong)
{
    const Micrometres reach = LongestNormalLength(along, piece);
    // The fewest points a piece of each orientation covers wherever it stands; none where it
    // stands nowhere.
    std::array<std::size_t, 2> least{0, 0};
    for (std::size_t o : {Upright, Turned}) {
        for (const Micrometres s : across.Starts[o]) {
            const std::size_t c = across.Covered(o, s);
            least[o] = least[o] == 0 ? c : std::min(least[o], c);
        }
    }
    // A line holds a upright and b turned pieces with a·length + b·length within the reach; its
    // share of the count is a / least + b / least, summed over the lines in units of
    // 1 / (leastU·leastT).
    unsigned long long total = 0;
    for (std::size_t k = 0; k < across.Points.size(); ++k) {
        const Micrometres p = across.Points[k];
        std::array<bool, 2> crossed{false, false};
        for (std::size_t o : {Upright, Turned}) {
            const auto& starts = across.Starts[o];
            const auto after = std::upper_bound(starts.begin(), starts.end(), p);
            crossed[o] = after != starts.begin() && *(after - 1) + across.Lengths[o] > p;
        }
        const unsigned long long weightU = least[Turned] == 0 ? 1 : least[Turned];
        const unsigned long long weightT = least[Upright] == 0 ? 1 : least[Upright];
        unsigned long long best = 0;
        const Micrometres mostU = crossed[Upright] ? reach / lengthsAlong[Upright] : 0;
        for (Micrometres a = 0; a <= mostU; ++a) {
            const Micrometres b = crossed[Turned] ? (reach - a * lengthsAlong[Upright]) / lengthsAlong[Turned] : 0;
            best = std::max(
                best, static_cast<unsigned long long>(a) * weightU + static_cast<unsigned long long>(b) * weightT);
        }
        total += best;
    }
    const unsigned long long unit =
        (least[Upright] == 0 ? 1 : least[Upright]) * (least[Turned] == 0 ? 1 : least[Turned]);
    return static_cast<unsigned>(std::min<unsigned long long>(total / unit, std::numeric_limits<unsigned>::max()));
}

}  // namespace

unsigned LineBound(Micrometres x, Micrometres y, Footprint piece)
{
    if (!Counts(x, y, piece))
        return 0;
    if (!WithinRaster(x, y, piece))
        return PieceBound(x, y, piece);
    const Raster2 r = RasterOf(x, y, piece);
    return std::min(LinesAcross(r.X, y, piece, {piece.Height, piece.Width}),
                    LinesAcross(r.Y, x, piece, {piece.Width, piece.Height}));
}

PackingModelSize PackingLpSize(Micrometres x, Micrometres y, Footprint piece)
{
    if (!Counts(x, y, piece))
        return {};
    if (!WithinRaster(x, y, piece))
        return {0, 0, std::numeric_limits<std::size_t>::max()};
    return SizeOf(RasterOf(x, y, piece));
}

LpOutcome PackingLpBound(Micrometres x, Micrometres y, Footprint piece, unsigned target, WorkBudget& budget)
{
    if (!Counts(x, y, piece))
        return {0, true};
    const unsigned barnes = PieceBound(x, y, piece);
    if (barnes <= target)
        return {barnes, true};
    if (!WithinRaster(x, y, piece))
        return {barnes, false};
    const Raster2 r = RasterOf(x, y, piece);
    const PackingModelSize size = SizeOf(r);
    if (size.Columns == 0)
        return {0, true};
    if (size.Entries > MostPackingLpEntries || size.Rows > MostPackingLpEntries)
        return {barnes, false};
    const std::uint64_t perIteration = (size.Rows + size.Columns) * LpStepsPerRowOrColumn;
    if (!budget.Spend(LpStepsToStart + size.Entries))
        return {barnes, false};

    // Column by column: a placement covers the rows of the points within it along both sides.
    const std::size_t rowsY = r.Y.Points.size();
    std::vector<CoinBigIndex> starts{0};
    std::vector<int> rows;
    starts.reserve(size.Columns + 1);
    rows.reserve(size.Entries);
    for (std::size_t o : {Upright, Turned}) {
        for (const Micrometres sx : r.X.Starts[o]) {
            const auto x0 = std::lower_bound(r.X.Points.begin(), r.X.Points.end(), sx) - r.X.Points.begin();
            const auto x1 = x0 + static_cast<std::ptrdiff_t>(r.X.Covered(o, sx));
            for (const Micrometres sy : r.Y.Starts[o]) {
                const auto y0 = std::lower_bound(r.Y.Points.begin(), r.Y.Points.end(), sy) - r.Y.Points.begin();
                const auto y1 = y0 + static_cast<std::ptrdiff_t>(r.Y.Covered(o, sy));
                for (auto i = x0; i < x1; ++i) {
                    for (auto j = y0; j < y1; ++j)
                        rows.push_back(
                            static_cast<int>(static_cast<std::size_t>(i) * rowsY + static_cast<std::size_t>(j)));
                }
                starts.push_back(static_cast<CoinBigIndex>(rows.size()));
            }
        }
    }
    const std::vector<double> ones(rows.size(), 1.0);
    const int columnCount = static_cast<int>(size.Columns);
    const int rowCount = static_cast<int>(size.Rows);
    const std::vector<double> lower(size.Columns, 0.0), upper(size.Columns, 1.0), cost(size.Columns, -1.0);
    const std::vector<double> rowLower(size.Rows, -COIN_DBL_MAX), rowUpper(size.Rows, 1.0);

    // Minimising minus the count.
    ClpSimplex model;
    model.setLogLevel(0);
    model.loadProblem(columnCount, rowCount, starts.data(), rows.data(), ones.data(), lower.data(), upper.data(),
                      cost.data(), rowLower.data(), rowUpper.data());
    if (budget.Limited()) {
        // The dual simplex starts from every placement at 1 and keeps its duals feasible, so its
        // objective falls towards the optimum from above all along: it stops at its last
        // iteration with a bound, and at the dual objective limit once the bound is below
        // target + 1.
        const std::uint64_t iterations = *budget.Left() / perIteration;
        if (iterations == 0)
            return {barnes, false};
        model.setMaximumIterations(static_cast<int>(std::min<std::uint64_t>(iterations, std::numeric_limits<int>::max())));
        model.setDualObjectiveLimit(-(static_cast<double>(target) + 1.0) + 0.01);
        // Perturbed from the start: the models are so degenerate that the dual simplex stalls
        // for thousands of iterations without it. Over the slowest sheet cases a third of the
        // time in all, though a few models of a thousand rows take up to half as long again.
        model.setPerturbation(50);
        model.dual();
        budget.Spend(static_cast<std::uint64_t>(std::max(model.numberIterations(), 0)) * perIteration);
    } else {
        // With time to the end, the interior point method without a basis at the end: on models
        // of thousands of rows two to five times as fast as the dual simplex even where that
        // stops at target, but it cannot stop part way with a bound.
        ClpSolve interior;
        interior.setSolveType(ClpSolve::useBarrierNoCross);
        model.initialSolve(interior);
    }

    // The bound is worked out from the duals, whatever state the solver stopped in: for any
    // y ≥ 0 on the rows, Σx = Σ_rows y·(Ax) + Σ_columns (1 − yA)·x ≤ Σy + Σ max(0, 1 − yA), as
    // Ax ≤ 1 and 0 ≤ x ≤ 1. Summed in long double over at most a few hundred thousand terms of
    // at most a few thousand, it is off by far less than 1e-6, which is added before rounding
    // down so that a bound of exactly n worked out as n − 1e-12 still gives n.
    const double* duals = model.dualRowSolution();
    long double bound = 0;
    std::vector<long double> prices(size.Rows);
    for (std::size_t i = 0; i < size.Rows; ++i) {
        prices[i] = std::max(0.0L, -static_cast<long double>(duals[i]));
        bound += prices[i];
    }
    for (std::size_t c = 0; c < size.Columns; ++c) {
        long double reduced = 1;
        for (auto k = starts[c]; k < starts[c + 1]; ++k)
            reduced -= prices[static_cast<std::size_t>(rows[static_cast<std::size_t>(k)])];
        bound += std::max(0.0L, reduced);
    }
    if (!std::isfinite(static_cast<double>(bound)) || bound + 1e-6L >= static_cast<long double>(barnes))
        return {barnes, model.isProvenOptimal() || barnes <= target};
    const auto lp = static_cast<unsigned>(std::floor(bound + 1e-6L));
    return {lp, model.isProvenOptimal() || lp <= target};
}

}  // namespace tavrino
