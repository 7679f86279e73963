/*
 * Builds single-sheet layouts of rectangular pieces as strips that run the sheet's full width
 * (rows) or full height (columns), stacked one after another. Each strip holds side-by-side
 * stacks, and each stack holds pieces of one orientation. The constructor fixes a grid step that
 * divides every footprint and lists each shape's orientations, and all knapsack lengths are
 * counted in that step. Best finds the layout of greatest value for per-shape values by a knapsack
 * along each strip nested in one across the sheet, while Fill greedily places an exact wanted
 * count. Both lay out through LayStrip and draw on one WorkBudget.
 */
#include "detail/gangtemplates.h"

#include <algorithm>
#include <numeric>

namespace tavrino {

namespace {

// The best fill of a length of `capacity` steps by any number of each kind (weight in steps,
// value), as the kinds it takes, in their order; its value.
struct Filling {
    double Value = 0;
    std::vector<std::size_t> Kinds;
};

// Weight counts grid steps, so a capacity is a length divided by the unit.
struct Kind {
    std::size_t Weight = 0;
    double Value = 0;
};

// The unbounded knapsack; `wantKinds` false gives the value alone. Ties keep the first kind.
Filling BestFill(const std::vector<Kind>& kinds, std::size_t capacity, bool wantKinds)
{
    // best[c] is the most value within c steps. last[c] is the kind that last raised best[c], or
    // -1 when best[c] was only carried over from c - 1, and last stays empty when kinds aren't
    // wanted.
    std::vector<double> best(capacity + 1, 0.0);
    std::vector<std::int32_t> last(wantKinds ? capacity + 1 : 0, -1);
    for (std::size_t c = 1; c <= capacity; ++c) {
        // Carrying best[c - 1] forward allows length to be left unused, so a capacity that no kind
        // fills exactly still gets a value.
        best[c] = best[c - 1];
        if (wantKinds)
            last[c] = -1;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            if (kinds[k].Weight > c)
                continue;
            const double v = best[c - kinds[k].Weight] + kinds[k].Value;
            if (v > best[c]) {
                best[c] = v;
                if (wantKinds)
                    last[c] = static_cast<std::int32_t>(k);
            }
        }
    }
    // Kinds (2 steps, 3) and (3 steps, 5) in 5 steps give best = 0,0,3,5,6,8. Walking back,
    // last[5] is kind 0, leaving 3 steps, where last[3] is kind 1, so the pushes are [0, 1],
    // reversed to [1, 0], with Value 8. A -1 entry skips one unused step.
    Filling fill{best[capacity], {}};
    if (wantKinds) {
        for (std::size_t c = capacity; c > 0;) {
            if (last[c] < 0) {
                --c;
                continue;
            }
            fill.Kinds.push_back(static_cast<std::size_t>(last[c]));
            c -= kinds[static_cast<std::size_t>(last[c])].Weight;
        }
        std::reverse(fill.Kinds.begin(), fill.Kinds.end());
    }
    return fill;
}

Micrometres RoundUp(Micrometres length, Micrometres unit)
{
    // Rounds up to the next multiple, so 1050 with unit 100 becomes 1100.
    return (length + unit - 1) / unit * unit;
}

}  // namespace

AreaTemplate Trimmed(AreaTemplate layout, const std::vector<std::uint32_t>& caps)
{
    // Keeps the first caps[s] pieces of each shape in layout order and drops the later ones,
    // leaving cuts as they were. With caps[2] = 1 and three pieces of shape 2, kept reads 0, 1, 2,
    // so the second and third are erased. Each piece's Shape must be below caps.size().
    std::vector<std::uint32_t> kept(caps.size(), 0);
    std::erase_if(layout.Pieces, [&](const TemplatePiece& p) { return kept[p.Shape]++ >= caps[p.Shape]; });
    for (std::size_t s = 0; s < caps.size(); ++s)
        layout.Counts[s] = std::min(layout.Counts[s], caps[s]);
    return layout;
}

// Only the number of shapes is kept in shapes_, and negative sheet sizes clamp to 0.
StripTemplates::StripTemplates(std::vector<GangShape> shapes, Micrometres width, Micrometres height)
    : shapes_(shapes.size()), width_(std::max<Micrometres>(0, width)), height_(std::max<Micrometres>(0, height))
{
    // gcd with 0 returns the other value, so starting at 0 folds in every side. Sides 300×450 and
    // 600×900 give 150.
    Micrometres divisor = 0;
    for (const GangShape& s : shapes)
        divisor = std::gcd(divisor, std::gcd(s.X, s.Y));
    // A gcd of at least MinUnit becomes the grid and footprints stay exact. Otherwise the grid is
    // MinUnit and each footprint is rounded up to it, so pieces are spaced by their rounded size.
    unit_ = divisor >= MinUnit ? divisor : MinUnit;
    const auto step = [this, divisor](Micrometres length) {
        return divisor >= MinUnit ? length : RoundUp(length, unit_);
    };
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const GangShape& s = shapes[i];
        // A turnable shape that isn't square also gets a turned orientation with its sides
        // swapped; a square gets one orientation, since turning changes nothing.
        lying_.push_back({i, false, step(s.X), step(s.Y)});
        if (s.MayTurn && s.X != s.Y)
            lying_.push_back({i, true, step(s.Y), step(s.X)});
    }
    if (divisor < MinUnit) {
        // The rounded footprints may share a coarser step still.
        Micrometres rounded = 0;
        for (const Oriented& o : lying_)
            rounded = std::gcd(rounded, std::gcd(o.X, o.Y));
        // Each rounded side is a multiple of MinUnit, so their gcd is one too, and max takes it
        // unless lying_ is empty (gcd 0). After this unit_ divides every footprint side, so
        // lengths and depths convert to whole steps.
        unit_ = std::max(unit_, rounded);
    }
}

std::optional<AreaTemplate> StripTemplates::BestStrips(const std::vector<double>& values, bool rows,
                                                       WorkBudget& budget, double& value) const
{
    const Micrometres along = rows ? width_ : height_;   // a strip's length
    const Micrometres across = rows ? height_ : width_;  // the strips stack this way
    const auto length = [rows](const Oriented& o) { return rows ? o.X : o.Y; };
    const auto depth = [rows](const Oriented& o) { return rows ? o.Y : o.X; };
    // Only orientations whose shape has positive value and that fit the sheet both ways can add
    // value.
    std::vector<const Oriented*> usable;
    for (const Oriented& o : lying_)
        if (values[o.Shape] > 0 && length(o) <= along && depth(o) <= across)
            usable.push_back(&o);
    if (usable.empty())
        return std::nullopt;

    // A strip's depth is a whole number of some stack's pieces; deeper ones between hold no more.
    std::vector<Micrometres> depths;
    // Depths 300 and 450 across 1000 give 300, 600, 900, 450, 900, which sort and deduplicate to
    // 300, 450, 600, 900.
    for (const Oriented* o : usable)
        for (Micrometres d = depth(*o); d <= across; d += depth(*o))
            depths.push_back(d);
    std::sort(depths.begin(), depths.end());
    depths.erase(std::unique(depths.begin(), depths.end()), depths.end());

    // In a strip of depth d, each orientation no deeper than d becomes a kind: a stack of floor(d
    // / depth) pieces that weighs its length in steps and is worth that many times its shape's
    // value. which holds each kind's orientation at the same index.
    const auto stacks = [&](Micrometres d, std::vector<const Oriented*>& which) {
        std::vector<Kind> kinds;
        which.clear();
        for (const Oriented* o : usable) {
            if (depth(*o) > d)
                continue;
            const auto n = static_cast<double>(d / depth(*o));
            kinds.push_back({static_cast<std::size_t>(length(*o) / unit_), n * values[o->Shape]});
            which.push_back(o);
        }
        return kinds;
    };
    // Footprints divide unit_ exactly, but the sheet's size is floored to whole steps, so any
    // remainder under one step stays unused.
    const auto alongSteps = static_cast<std::size_t>(along / unit_);
    std::vector<Kind> strips;
    std::vector<const Oriented*> which;
    for (const Micrometres d : depths) {
        const std::vector<Kind> kinds = stacks(d, which);
        // The knapsack's cells are charged before it runs, and a refusal abandons the whole
        // layout.
        if (!budget.Spend(std::uint64_t{alongSteps} * std::max<std::size_t>(1, kinds.size())))
            return std::nullopt;
        // Each depth becomes one strip kind that weighs d / unit_ steps across and is worth its
        // best fill along.
        strips.push_back({static_cast<std::size_t>(d / unit_), BestFill(kinds, alongSteps, false).Value});
    }
    // value is set even when the layout is then dropped because no strip gives positive value.
    const Filling sheet = BestFill(strips, static_cast<std::size_t>(across / unit_), true);
    value = sheet.Value;
    if (sheet.Kinds.empty())
        return std::nullopt;

    AreaTemplate layout;
    layout.Counts.assign(shapes_, 0);
    Micrometres at = 0;
    std::vector<TemplateCut> stackCuts;
    for (const std::size_t s : sheet.Kinds) {
        const Micrometres d = depths[s];
        // Only values were kept in the first pass, so each chosen strip is solved again with
        // kinds, which also rebuilds which for this depth.
        const Filling row = BestFill(stacks(d, which), alongSteps, true);
        std::vector<Stack> laid;
        for (const std::size_t k : row.Kinds)
            laid.push_back({which[k], static_cast<std::uint32_t>(d / depth(*which[k]))});
        LayStrip(layout, stackCuts, laid, rows, at, d);
        at += d;
    }
    // Stack cuts follow every strip cut, so the strip separations come first in Cuts.
    layout.Cuts.insert(layout.Cuts.end(), stackCuts.begin(), stackCuts.end());
    return layout;
}

void StripTemplates::LayStrip(AreaTemplate& layout, std::vector<TemplateCut>& stackCuts,
                              const std::vector<Stack>& stacks, bool rows, Micrometres at, Micrometres depth) const
{
    // q runs along the strip as stacks are laid side by side. A stack's pieces sit one depth apart
    // from at, so 3 pieces 200 deep at 600 start at 600, 800 and 1000.
    const Micrometres along = rows ? width_ : height_;
    const Micrometres across = rows ? height_ : width_;
    Micrometres q = 0;
    for (const Stack& s : stacks) {
        const Micrometres step = rows ? s.Of->Y : s.Of->X;
        for (std::uint32_t k = 0; k < s.Pieces; ++k) {
            const Micrometres a = q, b = at + k * step;
            // In rows mode a is x and b is y; in columns mode they swap.
            layout.Pieces.push_back({s.Of->Shape, s.Of->Turned, rows ? a : b, rows ? b : a});
        }
        layout.Counts[s.Of->Shape] += s.Pieces;
        q += rows ? s.Of->X : s.Of->Y;
        // A cut follows each stack that ends short of the strip's end, spanning the strip's depth.
        // These are gathered separately so that callers append them after the strip cuts.
        if (q < along)
            stackCuts.push_back({rows, q, at, at + depth});
    }
    // A full-length cut separates this strip from the rest unless it reaches the sheet's far edge.
    if (at + depth < across)
        layout.Cuts.push_back({!rows, at + depth, 0, along});
}

std::optional<AreaTemplate> StripTemplates::FillStrips(const std::vector<std::uint32_t>& want, bool rows,
                                                       WorkBudget& budget) const
{
    const Micrometres along = rows ? width_ : height_;
    const Micrometres across = rows ? height_ : width_;
    const auto length = [rows](const Oriented& o) { return rows ? o.X : o.Y; };
    const auto depth = [rows](const Oriented& o) { return rows ? o.Y : o.X; };
    // left holds the pieces still to place, and a layout is returned only once every count reaches
    // zero.
    std::vector<std::uint32_t> left = want;
    AreaTemplate layout;
    layout.Counts.assign(shapes_, 0);
    std::vector<TemplateCut> stackCuts;
    // A strip of depth d: its stacks, one orientation each, as many pieces as still wanted.
    const auto strip = [&](Micrometres d, std::vector<Stack>& stacks) {
        // Trials work on a copy, so trying a depth changes neither left nor layout, only stacks.
        std::vector<std::uint32_t> still = left;
        stacks.clear();
        Micrometres used = 0;
        for (;;) {
            const Stack* best = nullptr;
            Stack candidate{}, chosen{};
            double bestDensity = 0;
            for (const Oriented& o : lying_) {
                // Each pass adds the stack covering the most area per unit of strip length (pieces
                // × area / length), and ties keep the earlier orientation. The pass ends when no
                // wanted orientation fits the depth and the length still free.
                if (still[o.Shape] == 0 || depth(o) > d || used + length(o) > along)
                    continue;
                const auto fits = static_cast<std::uint32_t>(d / depth(o));
                // A stack takes as many pieces as the depth holds, but no more than are still
                // wanted.
                candidate = {&o, std::min(fits, still[o.Shape])};
                const double density = static_cast<double>(candidate.Pieces) * static_cast<double>(o.X * o.Y) /
                                       static_cast<double>(length(o));
                if (density > bestDensity) {
                    bestDensity = density;
                    chosen = candidate;
                    best = &chosen;
                }
            }
            if (!best)
                break;
            stacks.push_back(chosen);
            still[chosen.Of->Shape] -= chosen.Pieces;
            used += length(*chosen.Of);
        }
        // Area is measured with the grid-sized footprints.
        double filled = 0;
        for (const Stack& s : stacks)
            filled += static_cast<double>(s.Pieces) * static_cast<double>(s.Of->X * s.Of->Y);
        return filled;
    };
    Micrometres at = 0;
    std::vector<Stack> stacks;
    // Each round lays one strip. A strip is chosen only with positive rate, so it places at least
    // one piece and the loop ends.
    while (std::any_of(left.begin(), left.end(), [](std::uint32_t c) { return c > 0; })) {
        // The depth whose strip fills the most area for the depth it takes.
        Micrometres bestDepth = 0;
        double bestRate = 0;
        // Candidate depths are the multiples of each still-wanted orientation's depth that fit
        // below the strips already laid. Each trial is charged lying_.size().
        for (const Oriented& o : lying_) {
            if (left[o.Shape] == 0)
                continue;
            for (Micrometres d = depth(o); at + d <= across; d += depth(o)) {
                if (!budget.Spend(lying_.size()))
                    return std::nullopt;
                const double rate = strip(d, stacks) / static_cast<double>(d);
                if (rate > bestRate) {
                    bestRate = rate;
                    bestDepth = d;
                }
                // Deeper than what is still wanted of it fills no more.
                if (d / depth(o) >= left[o.Shape])
                    break;
            }
        }
        // When no candidate depth is left, the wanted pieces can't all go on this sheet.
        if (bestDepth == 0)
            return std::nullopt;
        // stacks holds the last trial rather than the best, so the chosen depth is filled again
        // before it is laid.
        strip(bestDepth, stacks);
        for (const Stack& s : stacks)
            left[s.Of->Shape] -= s.Pieces;
        LayStrip(layout, stackCuts, stacks, rows, at, bestDepth);
        at += bestDepth;
    }
    layout.Cuts.insert(layout.Cuts.end(), stackCuts.begin(), stackCuts.end());
    return layout;
}

std::optional<AreaTemplate> StripTemplates::Fill(const std::vector<std::uint32_t>& want, WorkBudget& budget) const
{
    // Row strips are tried first, and column strips only when that fails, both drawing on the same
    // budget.
    if (std::optional<AreaTemplate> rows = FillStrips(want, true, budget))
        return rows;
    return FillStrips(want, false, budget);
}

std::optional<AreaTemplate> StripTemplates::Best(const std::vector<double>& values, WorkBudget& budget) const
{
    // Both directions are solved, and columns win only with strictly greater value, so ties go to
    // rows. The result is empty only when both are.
    double rowsValue = 0, columnsValue = 0;
    std::optional<AreaTemplate> rows = BestStrips(values, true, budget, rowsValue);
    std::optional<AreaTemplate> columns = BestStrips(values, false, budget, columnsValue);
    if (columns && (!rows || columnsValue > rowsValue))
        return columns;
    return rows;
}

}  // namespace tavrino
