// The dynamic program over parts x × y whose sides are normal lengths (a part's layout never needs
// more than the longest normal length within each side), in two passes.
//
// Counts. F(x, y), the most pieces, is the best of the part's own grid, of a row of strips side
// by side along x and of a stack of strips along y. A row's best is that of its narrowest strip
// beside the best of the rest, F(x − w, y): the narrowest is at most half of x. Only a strip that
// holds more than everything narrower can ever be worth laying ("essential"), and these are few,
// so each part tries only those.
//
// Ties. Among the layouts with F(x, y) pieces, the one of fewest blocks, then fewest turned pieces:
// a grid that reaches F is that, else the best pair of parts that together reach F, each at its
// own best. This pass goes from the area asked about down through such pairs only, the most
// promising first; it skips a pair whose ceiling (two blocks for a part its grid does not fill,
// and every piece turned that upright pieces alone cannot hold) cannot beat what it has, and asks
// each part only whether it reaches what would make its pair win.
//
// Only the lengths a layout of the areas asked about can reach are worked out at all: their sides,
// and the two parts of every cut of a length reached, a cut at c and one at x − c making the same
// two parts.
#include "detail/guillotine.h"
#include "detail/fitsteps.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace tavrino {

namespace {

// A rank as one integer that orders as the rank does and adds as ranks add: blocks and turned
// pieces each stay below 2^16 on any area the program lays out.
using Value = std::int64_t;

constexpr Value Pack(unsigned count, unsigned blocks, unsigned turned)
{
    return (Value{count} << 32) - (Value{blocks} << 16) - Value{turned};
}

PlanRank Unpack(Value v)
{
    const auto count = static_cast<unsigned>((v + (Value{1} << 32) - 1) >> 32);
    const Value rest = (Value{count} << 32) - v;
    return {count, static_cast<unsigned>(rest >> 16), static_cast<unsigned>(rest & 0xffff)};
}

constexpr Value Unknown = std::numeric_limits<Value>::min();

// A cut of a side: the places, among the side's lengths reached, of its two parts' lengths.
struct SideCut {
    std::uint32_t First;  // at the origin, the cut's own normal length
    std::uint32_t Rest;   // the rest of the side, reduced to a normal length
};

// How many pieces lie along a length each way round.
struct Measure {
    unsigned Heights;  // pieces whose height lies along it
    unsigned Widths;   // pieces whose width lies along it
};

// The normal lengths of one side that layouts of the areas reach, and the cuts of each. The cuts
// of a length are those at the normal lengths 1, 2, … up to half of it, in that order, so the
// cut at normal length n is the (n − 1)th.
class Side {
public:
    Side(const std::vector<Micrometres>& lengths, const std::vector<std::size_t>& sides, GuillotineParts parts,
         Footprint piece)
    {
        std::vector<char> reached(lengths.size());
        for (const std::size_t side : sides) {
            if (parts == GuillotineParts::Every)
                std::fill(reached.begin(), reached.begin() + static_cast<std::ptrdiff_t>(side) + 1, 1);
            reached[side] = 1;
        }
        // A length's parts are shorter than it: the longest first.
        for (std::size_t i = lengths.size(); i-- > 1;) {
            if (reached[i])
                ForEachCut(lengths, i,
                           [&](std::size_t first, std::size_t rest) { reached[first] = reached[rest] = 1; });
        }
        place_.assign(lengths.size(), 0);
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            if (!reached[i])
                continue;
            place_[i] = static_cast<std::uint32_t>(lengths_.size());
            lengths_.push_back(i);
            measures_.push_back({CountSteps(lengths[i], piece.Height), CountSteps(lengths[i], piece.Width)});
        }
        starts_.push_back(0);
        for (const std::size_t i : lengths_) {
            ForEachCut(lengths, i, [&](std::size_t first, std::size_t rest) {
                cuts_.push_back({place_[first], place_[rest]});
            });
            starts_.push_back(static_cast<std::uint32_t>(cuts_.size()));
        }
    }

    std::size_t Size() const { return lengths_.size(); }
    // The normal length (its index) at place `p`.
    std::size_t Length(std::size_t p) const { return lengths_[p]; }
    const Measure& MeasureAt(std::size_t p) const { return measures_[p]; }
    // The place of a normal length reached.
    std::size_t PlaceOf(std::size_t length) const { return place_[length]; }
    const SideCut* CutsBegin(std::size_t p) const { return cuts_.data() + starts_[p]; }
    const SideCut* CutsEnd(std::size_t p) const { return cuts_.data() + starts_[p + 1]; }

private:
    // Every cut of normal length i at a normal length up to half of it, with the rest reduced.
    template <typename Visit>
    static void ForEachCut(const std::vector<Micrometres>& lengths, std::size_t i, Visit visit)
    {
        const Micrometres length = lengths[i];
        std::size_t rest = i;
        for (std::size_t k = 1; k < i && 2 * lengths[k] <= length; ++k) {
            while (lengths[rest] > length - lengths[k])
                --rest;
            visit(k, rest);
        }
    }

    std::vector<std::size_t> lengths_;   // ascending
    std::vector<Measure> measures_;      // by place
    std::vector<std::uint32_t> place_;   // by normal length
    std::vector<std::uint32_t> starts_;  // of each place's cuts
    std::vector<SideCut> cuts_;
};

// A strip worth laying: its length, its cut of a side, and the most pieces it holds without
// being divided along the row it stands in.
struct Strip {
    Micrometres Length;
    std::uint32_t Cut;
    unsigned Count;
};

// How a part's layout is made: its own grid, or the cut `At` (among its side's cuts) across x or
// across y.
enum class Move : std::uint8_t { Grid, CutX, CutY };

struct Choice {
    Move How = Move::Grid;
    std::uint32_t At = 0;
};

}  // namespace

class GuillotineSearch::Table {
public:
    Table(Footprint piece, const std::vector<PlanSides>& areas, GuillotineParts parts)
        : lengths_(NormalLengths(Longest(areas), piece)),
          x_(lengths_, Sides(areas, &PlanSides::Width), parts, piece),
          y_(lengths_, Sides(areas, &PlanSides::Height), parts, piece),
          columns_(x_.Size() * y_.Size()),
          rows_(columns_.size()),
          ceilings_(columns_.size()),
          ranks_(columns_.size(), Unknown),
          choices_(columns_.size())
    {
        std::vector<std::vector<Strip>> rowStrips(y_.Size());  // along x, for each height
        std::vector<Strip> stackStrips;                        // along y, for the width at hand
        for (std::size_t px = 0; px < x_.Size(); ++px) {
            stackStrips.clear();
            for (std::size_t py = 0; py < y_.Size(); ++py)
                Count(px, py, rowStrips[py], stackStrips);
        }
    }

    // The most pieces `area` holds.
    unsigned CountOf(PlanSides area) const
    {
        return columns_[State(x_.PlaceOf(Index(area.Width)), y_.PlaceOf(Index(area.Height)))];
    }

    // The best rank of `area`'s layouts.
    Value RankOf(PlanSides area)
    {
        return Rank(State(x_.PlaceOf(Index(area.Width)), y_.PlaceOf(Index(area.Height))), Unknown);
    }

    // The blocks and cuts of the part `area`, ranked, in cutting order.
    void Lay(const PlanArea& area, GuillotinePlan& plan) const;

private:
    static Micrometres Longest(const std::vector<PlanSides>& areas)
    {
        Micrometres longest = 0;
        for (const PlanSides& a : areas)
            longest = std::max({longest, a.Width, a.Height});
        return longest;
    }

    std::vector<std::size_t> Sides(const std::vector<PlanSides>& areas, Micrometres PlanSides::*side) const
    {
        std::vector<std::size_t> sides;
        for (const PlanSides& a : areas)
            sides.push_back(Index(a.*side));
        return sides;
    }

    // The index of the longest normal length within `length`.
    std::size_t Index(Micrometres length) const
    {
        return static_cast<std::size_t>(std::upper_bound(lengths_.begin(), lengths_.end(), length) - lengths_.begin()) -
               1;
    }

    std::size_t State(std::size_t px, std::size_t py) const { return px * y_.Size() + py; }
    unsigned CountAt(std::size_t px, std::size_t py) const { return columns_[State(px, py)]; }

    struct Grid {
        unsigned Count;
        bool Turned;
        unsigned Upright;  // what the upright grid alone holds
    };
    // The part's own grid: upright (the width along x) unless turned holds strictly more.
    Grid GridOf(std::size_t px, std::size_t py) const
    {
        const Measure& x = x_.MeasureAt(px);
        const Measure& y = y_.MeasureAt(py);
        const unsigned upright = x.Widths * y.Heights;
        const unsigned turned = x.Heights * y.Widths;
        return turned > upright ? Grid{turned, true, upright} : Grid{upright, false, upright};
    }
    static Value RankOf(const Grid& grid)
    {
        return grid.Count == 0 ? 0 : Pack(grid.Count, 1, grid.Turned ? grid.Count : 0);
    }

    // The first pass at places (px, py), whose smaller parts are counted; `row` holds the strips
    // worth laying along x at this height, `stack` those along y at this width.
    void Count(std::size_t px, std::size_t py, std::vector<Strip>& row, std::vector<Strip>& stack);

    // The second pass: the best rank of a part where it is above `floor`; else a ceiling at or
    // below `floor`.
    Value Rank(std::size_t state, Value floor);
    // The most a part's rank can be, from its count and its grids alone.
    static Value Ceiling(const Grid& grid, unsigned count);

    std::vector<Micrometres> lengths_;
    Side x_;
    Side y_;
    // Every part's count twice, so that the parts of cuts across either side lie side by side.
    std::vector<unsigned> columns_;  // [px × rows + py]
    std::vector<unsigned> rows_;     // [py × columns + px]
    std::vector<Value> ceilings_;    // as columns_
    std::vector<Value> ranks_;       // as columns_, where the second pass went
    std::vector<Choice> choices_;    // as ranks_

    // A pair of parts that make a part, in the second pass.
    struct Pair {
        Value Ceiling;  // the most their ranks can add up to
        Choice Cut;
        std::size_t First, Second;  // their states
    };
    std::vector<Pair> pairs_;
};

void GuillotineSearch::Table::Count(std::size_t px, std::size_t py, std::vector<Strip>& row, std::vector<Strip>& stack)
{
    const std::size_t state = State(px, py);
    const Grid grid = GridOf(px, py);
    const auto best = [](const std::vector<Strip>& strips, Micrometres side, const SideCut* cuts,
                         const unsigned* counts) {
        unsigned most = 0;
        for (const Strip& strip : strips) {
            if (2 * strip.Length > side)
                break;
            most = std::max(most, strip.Count + counts[cuts[strip.Cut].Rest]);
        }
        return most;
    };
    const Micrometres x = lengths_[x_.Length(px)];
    const Micrometres y = lengths_[y_.Length(py)];
    const unsigned alongX = best(row, x, x_.CutsBegin(px), &rows_[py * x_.Size()]);
    const unsigned alongY = best(stack, y, y_.CutsBegin(py), &columns_[px * y_.Size()]);
    const unsigned count = std::max({grid.Count, alongX, alongY});
    columns_[state] = count;
    rows_[py * x_.Size() + px] = count;
    ceilings_[state] = Ceiling(grid, count);
    // A part its own grid fills as far as it goes is that grid.
    if (grid.Count == count)
        ranks_[state] = ceilings_[state];
    // A strip in a row holds what the part holds but by strips along x; the cut at normal
    // length n is the (n − 1)th of a side.
    const unsigned rowStrip = std::max(grid.Count, alongY);
    if (rowStrip > std::max(alongX, px > 0 ? CountAt(px - 1, py) : 0u))
        row.push_back({x, static_cast<std::uint32_t>(x_.Length(px) - 1), rowStrip});
    const unsigned stackStrip = std::max(grid.Count, alongX);
    if (stackStrip > std::max(alongY, py > 0 ? CountAt(px, py - 1) : 0u))
        stack.push_back({y, static_cast<std::uint32_t>(y_.Length(py) - 1), stackStrip});
}

Value GuillotineSearch::Table::Ceiling(const Grid& grid, unsigned count)
{
    if (grid.Count == count)
        return RankOf(grid);
    // More than the grid takes two blocks, and all beyond what upright pieces alone hold turned.
    return Pack(count, 2, count > grid.Upright ? count - grid.Upright : 0);
}

Value GuillotineSearch::Table::Rank(std::size_t state, Value floor)
{
    if (ranks_[state] != Unknown)
        return ranks_[state];
    if (ceilings_[state] <= floor)
        return ceilings_[state];
    const std::size_t px = state / y_.Size();
    const std::size_t py = state % y_.Size();
    const unsigned count = columns_[state];
    // The pairs of parts that reach the count, neither empty. They are kept on the end of
    // `pairs_`, past those of the parts being ranked around this one.
    const std::size_t from = pairs_.size();
    const auto collect = [&](const SideCut* begin, const SideCut* end, Move how) {
        // The counts of the parts lie side by side along the side cut.
        const bool acrossX = how == Move::CutX;
        const unsigned* counts = acrossX ? &rows_[py * x_.Size()] : &columns_[px * y_.Size()];
        for (const SideCut* cut = begin; cut != end; ++cut) {
            const unsigned a = counts[cut->First];
            const unsigned b = counts[cut->Rest];
            if (a + b != count || a == 0 || b == 0)
                continue;
            const std::size_t first = acrossX ? State(cut->First, py) : State(px, cut->First);
            const std::size_t second = acrossX ? State(cut->Rest, py) : State(px, cut->Rest);
            pairs_.push_back(
                {ceilings_[first] + ceilings_[second], {how, static_cast<std::uint32_t>(cut - begin)}, first, second});
        }
    };
    collect(x_.CutsBegin(px), x_.CutsEnd(px), Move::CutX);
    collect(y_.CutsBegin(py), y_.CutsEnd(py), Move::CutY);
    // What a pair needs of one part to beat `best` given the other's rank, or nothing.
    const auto below = [](Value best, Value other) { return best == Unknown ? Unknown : best - other; };
    Value best = floor;
    std::optional<Choice> choice;
    // The pair of the highest ceiling left, the first of equal ones, until none can beat the best.
    for (std::size_t next = from; next < pairs_.size(); ++next) {
        std::size_t top = next;
        for (std::size_t i = next + 1; i < pairs_.size(); ++i)
            if (pairs_[i].Ceiling > pairs_[top].Ceiling)
                top = i;
        if (pairs_[top].Ceiling <= best)
            break;
        std::rotate(pairs_.begin() + static_cast<std::ptrdiff_t>(next),
                    pairs_.begin() + static_cast<std::ptrdiff_t>(top),
                    pairs_.begin() + static_cast<std::ptrdiff_t>(top) + 1);
        const Pair pair = pairs_[next];
        // Each part is asked only for what would make the pair win; an answer at or below that is
        // a ceiling, not its rank.
        const Value first = Rank(pair.First, below(best, ceilings_[pair.Second]));
        if (first + ceilings_[pair.Second] <= best)
            continue;
        const Value second = Rank(pair.Second, below(best, first));
        if (first + second <= best)
            continue;
        best = first + second;
        choice = pair.Cut;
    }
    pairs_.resize(from);
    if (!choice) {
        // Nothing beats the floor: the rank is at most that.
        ceilings_[state] = std::min(ceilings_[state], floor);
        return floor;
    }
    choices_[state] = *choice;
    return ceilings_[state] = ranks_[state] = best;
}

void GuillotineSearch::Table::Lay(const PlanArea& area, GuillotinePlan& plan) const
{
    const std::size_t px = x_.PlaceOf(Index(area.Width));
    const std::size_t py = y_.PlaceOf(Index(area.Height));
    const Choice& choice = choices_[State(px, py)];
    if (choice.How == Move::Grid) {
        const bool turned = GridOf(px, py).Turned;
        const Measure& x = x_.MeasureAt(px);
        const Measure& y = y_.MeasureAt(py);
        plan.Blocks.push_back({area, turned, turned ? x.Heights : x.Widths, turned ? y.Widths : y.Heights});
        return;
    }
    const bool acrossLong = choice.How == Move::CutX;
    const Side& side = acrossLong ? x_ : y_;
    const SideCut& cut = side.CutsBegin(acrossLong ? px : py)[choice.At];
    const Micrometres at = lengths_[side.Length(cut.First)];
    PlanArea first = area;
    PlanArea second = area;
    if (acrossLong) {
        first.Width = at;
        second.X += at;
        second.Width -= at;
    } else {
        first.Height = at;
        second.Y += at;
        second.Height -= at;
    }
    plan.Cuts.push_back({area, acrossLong, acrossLong ? second.X : second.Y});
    Lay(first, plan);
    Lay(second, plan);
}

GuillotineSearch::GuillotineSearch(Footprint piece, std::vector<PlanSides> areas, GuillotineParts parts)
    : piece_(piece), areas_(std::move(areas)), parts_(parts)
{
    for (PlanSides& area : areas_) {
        area.Width = std::max<Micrometres>(area.Width, 0);
        area.Height = std::max<Micrometres>(area.Height, 0);
    }
}

GuillotineSearch::~GuillotineSearch() = default;

unsigned GuillotineSearch::Count(PlanSides area)
{
    if (piece_.Height <= 0 || piece_.Width <= 0 || area.Width <= 0 || area.Height <= 0)
        return 0;
    if (!table_)
        table_ = std::make_unique<Table>(piece_, areas_, parts_);
    return table_->CountOf(area);
}

bool GuillotineSearch::Covers(PlanSides area) const
{
    const auto within = [&](Micrometres PlanSides::*side) {
        return std::any_of(areas_.begin(), areas_.end(), [&](const PlanSides& a) { return a.*side >= area.*side; });
    };
    return parts_ == GuillotineParts::Every && within(&PlanSides::Width) && within(&PlanSides::Height);
}

std::optional<GuillotinePlan> GuillotineSearch::Best(PlanSides area, unsigned known)
{
    // More than a grid holds takes two blocks at least.
    if (Count(area) <= known)
        return std::nullopt;
    GuillotinePlan plan;
    plan.Rank = Unpack(table_->RankOf(area));
    table_->Lay({0, 0, area.Width, area.Height}, plan);
    return plan;
}

}  // namespace tavrino
