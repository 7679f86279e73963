// The recursive partitioning over parts x × y whose sides are normal lengths.
//
// Why normal lengths lose no layout: any packing can be pushed towards the area's corner, each
// piece left and then down as far as it goes, until every piece touches the area's edge or
// another piece on its left and below. Then each piece's position along a side is 0 or the far
// edge of the piece it touches, by induction a sum of footprint sides: a normal length. So every
// cut of the search stands at a normal length, and a part's layout never reaches past the
// longest normal length within each of its sides: a part is known by those two lengths.
//
// The moves. A part at level 0 is its best guillotine layout (GuillotineSearch, proven). At level
// d it is the best of that, of one cut into two parts at level d − 1, and of a pinwheel: five
// blocks at level d − 1, four around a centre one, with the cuts x1 < x2 and y1 < y2 at normal
// lengths (on a large part only where strips of whole pieces end: DenseCuts), in either of its
// two mirror images:
//
//   ┌────────┬─────┐        ┌──┬───────────┐
//   │   B4   │     │        │  │    C4     │
//   ├──┬─────┤ B3  │ y2     │C1├─────┬─────┤ y2
//   │  │ B5  │     │        │  │ C5  │     │
//   │B1├─────┴─────┤ y1     ├──┴─────┤ C3  │ y1
//   │  │    B2     │        │   C2   │     │
//   └──┴───────────┘        └────────┴─────┘
//      x1    x2                  x1    x2
//
// A pinwheel's value splits as A(y2) + B(y1) + C(y2 − y1): the blocks standing on y2 (B1, B4),
// those on y1 (B2, B3) and the centre. For each x1, x2 the bounds of A and B over every height
// show at once whether any y1, y2 can beat the best, and most pairs stop there.
//
// Pruning. Barnes' bound caps every part; a part whose guillotine layout reaches it is that
// layout, and the search of a part stops on reaching it. Each part is asked only for what would
// make its combination win (a floor); an answer at or below the floor is remembered as a ceiling.
#include "detail/nonguillotine.h"
#include "detail/zeroedtable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace tavrino {

namespace {

// A normal length by its place among them, ascending from 0.
using Place = std::uint32_t;

// Levels of parts within parts past the guillotine layouts: a cut or a pinwheel takes one.
constexpr unsigned Depth = 3;
// The steps of working out a part's guillotine count and bound on its first look-up, or of
// finding or making its entry at a level.
constexpr std::uint64_t StepsToKnow = 4;
// The work after which a search gives what it has even with no budget: a few seconds.
constexpr std::uint64_t WorkLimit = 2'000'000'000;

enum class Move : std::uint8_t { Guillotine, CutX, CutY, Pinwheel, Mirrored };

// What a part at one level holds, as far as it has been searched.
struct Entry {
    unsigned Count = 0;                                       // what the move lays; none below the guillotine's
    unsigned Ceiling = std::numeric_limits<unsigned>::max();  // nothing of this level holds more
    bool Exact = false;                                       // Count is the level's best
    Move How = Move::Guillotine;
    std::array<Place, 4> At{};  // a cut's first part; a pinwheel's x1, x2, y1, y2
};

// A side of more normal lengths than this is cut by pinwheels only where whole strips of one
// orientation end (multiples of either side of the footprint): the blocks of large pinwheels are
// mostly plain grids, and all normal lengths would make pinwheels of the fourth power of them.
constexpr Place DenseCuts = 40;

// A part asked with no cap of its own stops at its bound.
constexpr unsigned NoCap = std::numeric_limits<unsigned>::max();

unsigned Less(unsigned best, unsigned other)
{
    return best > other ? best - other : 0;
}

}  // namespace

class NonGuillotineSearch::Table {
public:
    // `guillotine` knows every part within the areas.
    Table(GuillotineSearch& guillotine, const std::vector<PlanSides>& areas)
        : piece_(guillotine.Piece()),
          lengths_(NormalLengths(Longest(areas), piece_)),
          columns_(PlaceOf(Widest(areas, &PlanSides::Width)) + 1),
          rows_(PlaceOf(Widest(areas, &PlanSides::Height)) + 1),
          guillotine_(guillotine),
          known_(Parts())
    {
    }

    AnySearchResult Best(PlanSides area, unsigned known, unsigned enough, WorkBudget& budget);

private:
    static Micrometres Longest(const std::vector<PlanSides>& areas)
    {
        return std::max(Widest(areas, &PlanSides::Width), Widest(areas, &PlanSides::Height));
    }
    static Micrometres Widest(const std::vector<PlanSides>& areas, Micrometres PlanSides::*side)
    {
        Micrometres widest = 0;
        for (const PlanSides& a : areas)
            widest = std::max(widest, a.*side);
        return widest;
    }

    // The place of the longest normal length within `length`, 0 or more.
    Place PlaceOf(Micrometres length) const
    {
        const auto after = std::upper_bound(lengths_.begin(), lengths_.end(), length);
        return after == lengths_.begin() ? 0 : static_cast<Place>(after - lengths_.begin() - 1);
    }

    std::size_t Parts() const { return std::size_t{columns_} * rows_; }
    std::size_t State(Place x, Place y) const { return std::size_t{x} * rows_ + y; }

    struct Known {
        unsigned Guillotine = 0;
        unsigned Bound = 0;
        bool Counted = false;
    };
    const Known& KnownOf(Place x, Place y)
    {
        Known& k = known_[State(x, y)];
        if (!k.Counted) {
            // A guillotine look-up and Barnes' bound: as much as a few steps. Where the budget is
            // spent, the next step stops the search.
            budget_->Spend(StepsToKnow);
            k.Guillotine = guillotine_.Count({lengths_[x], lengths_[y]});
            k.Bound = std::max(k.Guillotine, BarnesBound(lengths_[x], lengths_[y], piece_));
            k.Counted = true;
        }
        return k;
    }

    // The most a part at `level` can hold, as far as is known.
    unsigned Upper(unsigned level, Place x, Place y)
    {
        const Known& k = KnownOf(x, y);
        if (level == 0 || k.Guillotine >= k.Bound)
            return k.Guillotine;
        ZeroedTable<unsigned>& uppers = uppers_[level - 1];
        if (uppers.Empty())
            uppers = ZeroedTable<unsigned>(Parts());
        unsigned& upper = uppers[State(x, y)];
        if (upper == 0) {
            const auto& entries = entries_[level - 1];
            const auto e = entries.find(State(x, y));
            upper = 1 + (e == entries.end() ? k.Bound
                         : e->second.Exact  ? std::max(k.Guillotine, e->second.Count)
                                            : std::min(k.Bound, e->second.Ceiling));
        }
        return upper - 1;
    }

    // What the part x × y holds at `level`: its best where that is above `floor`, else what it is
    // known to hold (at or below the floor). The search stops at `cap`.
    unsigned Solve(unsigned level, Place x, Place y, unsigned floor, unsigned cap);

    // The part's best of one cut and of pinwheels, its parts at `level` − 1, above `best`; the
    // move found is put in `entry`.
    void SearchCuts(unsigned level, Place x, Place y, unsigned& best, unsigned cap, Entry& entry);
    void SearchPinwheels(unsigned level, Place x, Place y, unsigned& best, unsigned cap, Entry& entry);
    // The places a pinwheel cuts a side of place `side` at.
    void CutsOf(Place side, std::vector<Place>& cuts) const;

    // `steps` steps of the search; false once it has to stop.
    bool Step(std::uint64_t steps)
    {
        steps_ += steps;
        stopped_ = stopped_ || steps_ > WorkLimit || !budget_->Spend(steps);
        return !stopped_;
    }

    // The blocks of the part x × y at `level` at (left, bottom).
    void Lay(unsigned level, Place x, Place y, Micrometres left, Micrometres bottom, AnyPlan& plan);

    Footprint piece_;
    std::vector<Micrometres> lengths_;  // the normal lengths up to the longest side
    Place columns_, rows_;              // how many lie within the widest and the tallest area
    GuillotineSearch& guillotine_;
    ZeroedTable<Known> known_;                                           // [x × rows + y]
    std::array<std::unordered_map<std::size_t, Entry>, Depth> entries_;  // by level from 1, by state
    // By level from 1, as known_: 1 + Upper as far as entries_ tell it, 0 where not yet looked up
    // since the part's last search.
    std::array<ZeroedTable<unsigned>, Depth> uppers_;

    // Per level, a pinwheel's cuts and its blocks' bounds at each pair of cuts x1, x2.
    struct Cuts {
        std::vector<Place> Xs, Ys;         // the cuts across each side
        std::vector<Place> RestX, RestY;   // the rest of the part past each
        std::vector<unsigned> On2, On1;    // by y cut: bounds of the blocks standing on y2 and on y1
        std::vector<unsigned> On2Onwards;  // the most of On2 from a y cut on
    };
    std::array<Cuts, Depth> cuts_;

    WorkBudget* budget_ = nullptr;  // the one Best was given
    std::uint64_t steps_ = 0;
    bool stopped_ = false;
};

unsigned NonGuillotineSearch::Table::Solve(unsigned level, Place x, Place y, unsigned floor, unsigned cap)
{
    const Known& k = KnownOf(x, y);
    if (level == 0 || k.Guillotine >= k.Bound)
        return k.Guillotine;
    Entry& entry = entries_[level - 1][State(x, y)];
    // The part's entry looked up, or made.
    Step(StepsToKnow);
    const unsigned have = std::max(k.Guillotine, entry.Count);
    if (entry.Exact || entry.Ceiling <= floor || have >= std::min(cap, k.Bound) || stopped_)
        return have;
    unsigned best = std::max(have, floor);
    const unsigned start = best;
    cap = std::min(cap, k.Bound);
    SearchCuts(level, x, y, best, cap, entry);
    if (best < cap && !stopped_)
        SearchPinwheels(level, x, y, best, cap, entry);
    if (best > start)
        entry.Count = best;
    // Run to its end or to the bound, what it found is the level's best, or else nothing beats the
    // floor; stopped at a cap below the bound, only what it holds is known.
    if (!stopped_ && (best < cap || cap == k.Bound)) {
        if (best > start || floor <= have)
            entry.Exact = true;
        else
            entry.Ceiling = std::min(entry.Ceiling, floor);
    }
    if (!uppers_[level - 1].Empty())
        uppers_[level - 1][State(x, y)] = 0;
    return std::max(have, entry.Count);
}

void NonGuillotineSearch::Table::SearchCuts(unsigned level, Place x, Place y, unsigned& best, unsigned cap,
                                            Entry& entry)
{
    const unsigned sub = level - 1;
    const auto tryPair = [&](Place ax, Place ay, Place bx, Place by, Move how, Place at) {
        const unsigned upperB = Upper(sub, bx, by);
        if (Upper(sub, ax, ay) + upperB <= best)
            return;
        const unsigned a = Solve(sub, ax, ay, Less(best, upperB), NoCap);
        if (a + upperB <= best)
            return;
        const unsigned b = Solve(sub, bx, by, Less(best, a), NoCap);
        if (a + b > best) {
            best = a + b;
            entry.How = how;
            entry.At = {at, 0, 0, 0};
        }
    };
    const Micrometres width = lengths_[x];
    const Micrometres height = lengths_[y];
    for (Place c = 1; 2 * lengths_[c] <= width && best < cap && Step(1); ++c)
        tryPair(c, y, PlaceOf(width - lengths_[c]), y, Move::CutX, c);
    for (Place c = 1; 2 * lengths_[c] <= height && best < cap && Step(1); ++c)
        tryPair(x, c, x, PlaceOf(height - lengths_[c]), Move::CutY, c);
}

void NonGuillotineSearch::Table::CutsOf(Place side, std::vector<Place>& cuts) const
{
    cuts.clear();
    if (side <= DenseCuts) {
        for (Place p = 1; p < side; ++p)
            cuts.push_back(p);
        return;
    }
    const Micrometres length = lengths_[side];
    for (const Micrometres step : {piece_.Height, piece_.Width})
        for (Micrometres at = step; at < length; at += step)
            cuts.push_back(PlaceOf(at));
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
}

void NonGuillotineSearch::Table::SearchPinwheels(unsigned level, Place x, Place y, unsigned& best, unsigned cap,
                                                 Entry& entry)
{
    const unsigned sub = level - 1;
    Cuts& c = cuts_[sub];
    CutsOf(x, c.Xs);
    CutsOf(y, c.Ys);
    const std::size_t columns = c.Xs.size();
    const std::size_t rows = c.Ys.size();
    if (columns < 2 || rows < 2)
        return;
    c.RestX.resize(columns);
    for (std::size_t i = 0; i < columns; ++i)
        c.RestX[i] = PlaceOf(lengths_[x] - lengths_[c.Xs[i]]);
    c.RestY.resize(rows);
    for (std::size_t j = 0; j < rows; ++j)
        c.RestY[j] = PlaceOf(lengths_[y] - lengths_[c.Ys[j]]);
    c.On2.resize(rows);
    c.On1.resize(rows);
    c.On2Onwards.assign(rows + 1, 0);
    const Micrometres pieceArea = piece_.Height * piece_.Width;
    for (const bool mirrored : {false, true}) {
        for (std::size_t i1 = 0; i1 < columns; ++i1) {
            const Place x1 = c.Xs[i1];
            const Place r1 = c.RestX[i1];
            Place centreWidth = 0;
            for (std::size_t i2 = i1 + 1; i2 < columns; ++i2) {
                const Place x2 = c.Xs[i2];
                while (lengths_[centreWidth + 1] <= lengths_[x2] - lengths_[x1])
                    ++centreWidth;
                const Place r2 = c.RestX[i2];
                // The widths of the blocks standing on y2 and on y1, each with the one above it.
                const Place w2 = mirrored ? r2 : x1;
                const Place w2Above = mirrored ? r1 : x2;
                const Place w1 = mirrored ? x2 : r1;
                const Place w1Above = mirrored ? x1 : r2;
                unsigned most1 = 0;
                for (std::size_t j = 0; j < rows; ++j) {
                    c.On2[j] = Upper(sub, w2, c.Ys[j]) + Upper(sub, w2Above, c.RestY[j]);
                    c.On1[j] = Upper(sub, w1, c.Ys[j]) + Upper(sub, w1Above, c.RestY[j]);
                    most1 = std::max(most1, c.On1[j]);
                }
                for (std::size_t j = rows; j-- > 0;)
                    c.On2Onwards[j] = std::max(c.On2[j], c.On2Onwards[j + 1]);
                // The centre is lower than the part: its guillotine count at the part's height, or
                // its area where the level's bounds need not grow with the height.
                const unsigned mostCentre =
                    sub == 0 ? Upper(0, centreWidth, y)
                             : static_cast<unsigned>(lengths_[centreWidth] * lengths_[y] / pieceArea);
                // Four bounds looked up a row.
                if (!Step(4 * rows))
                    return;
                if (c.On2Onwards[1] + most1 + mostCentre <= best)
                    continue;
                for (std::size_t j1 = 0; j1 + 1 < rows; ++j1) {
                    if (c.On1[j1] + c.On2Onwards[j1 + 1] + mostCentre <= best)
                        continue;
                    const Place y1 = c.Ys[j1];
                    Place centreHeight = 0;
                    for (std::size_t j2 = j1 + 1; j2 < rows; ++j2) {
                        const Place y2 = c.Ys[j2];
                        while (lengths_[centreHeight + 1] <= lengths_[y2] - lengths_[y1])
                            ++centreHeight;
                        const unsigned centre = Upper(sub, centreWidth, centreHeight);
                        if (c.On2[j2] + c.On1[j1] + centre <= best)
                            continue;
                        unsigned total = c.On2[j2] + c.On1[j1] + centre;
                        if (sub > 0) {
                            // Each block asked for what would make the pinwheel win, given the others.
                            const std::array<std::array<Place, 2>, 5> blocks{{{w2, y2},
                                                                              {w2Above, c.RestY[j2]},
                                                                              {w1, y1},
                                                                              {w1Above, c.RestY[j1]},
                                                                              {centreWidth, centreHeight}}};
                            // Bounds as they stand now, taken before any block is solved: two
                            // blocks may be the same part.
                            std::array<unsigned, 5> uppers{};
                            total = 0;
                            for (std::size_t i = 0; i < blocks.size(); ++i)
                                total += uppers[i] = Upper(sub, blocks[i][0], blocks[i][1]);
                            for (std::size_t i = 0; i < blocks.size() && total > best; ++i) {
                                const unsigned others = total - uppers[i];
                                total = others + Solve(sub, blocks[i][0], blocks[i][1], Less(best, others), NoCap);
                            }
                            if (total <= best)
                                continue;
                        }
                        best = total;
                        entry.How = mirrored ? Move::Mirrored : Move::Pinwheel;
                        entry.At = {x1, x2, y1, y2};
                        if (best >= cap)
                            return;
                    }
                    if (!Step(rows - j1))
                        return;
                }
            }
        }
    }
}

void NonGuillotineSearch::Table::Lay(unsigned level, Place x, Place y, Micrometres left, Micrometres bottom,
                                     AnyPlan& plan)
{
    const Entry* entry = nullptr;
    if (level > 0) {
        const auto found = entries_[level - 1].find(State(x, y));
        if (found != entries_[level - 1].end() && found->second.Count > KnownOf(x, y).Guillotine)
            entry = &found->second;
    }
    if (!entry) {
        const std::optional<GuillotinePlan> grids = guillotine_.Best({lengths_[x], lengths_[y]}, 0);
        for (PlanBlock block : grids ? grids->Blocks : std::vector<PlanBlock>{}) {
            block.Area.X += left;
            block.Area.Y += bottom;
            plan.Count += block.CountLong * block.CountShort;
            plan.Blocks.push_back(block);
        }
        return;
    }
    const unsigned sub = level - 1;
    const Micrometres width = lengths_[x];
    const Micrometres height = lengths_[y];
    const auto& [a, b, c, d] = entry->At;
    switch (entry->How) {
        case Move::Guillotine:
            break;
        case Move::CutX:
            Lay(sub, a, y, left, bottom, plan);
            Lay(sub, PlaceOf(width - lengths_[a]), y, left + lengths_[a], bottom, plan);
            break;
        case Move::CutY:
            Lay(sub, x, a, left, bottom, plan);
            Lay(sub, x, PlaceOf(height - lengths_[a]), left, bottom + lengths_[a], plan);
            break;
        case Move::Pinwheel:
        case Move::Mirrored: {
            const Micrometres x1 = lengths_[a], x2 = lengths_[b], y1 = lengths_[c], y2 = lengths_[d];
            const Place centreWidth = PlaceOf(x2 - x1);
            const Place centreHeight = PlaceOf(y2 - y1);
            if (entry->How == Move::Pinwheel) {
                Lay(sub, a, d, left, bottom, plan);
                Lay(sub, PlaceOf(width - x1), c, left + x1, bottom, plan);
                Lay(sub, PlaceOf(width - x2), PlaceOf(height - y1), left + x2, bottom + y1, plan);
                Lay(sub, b, PlaceOf(height - y2), left, bottom + y2, plan);
            } else {
                Lay(sub, a, PlaceOf(height - y1), left, bottom + y1, plan);
                Lay(sub, b, c, left, bottom, plan);
                Lay(sub, PlaceOf(width - x2), d, left + x2, bottom, plan);
                Lay(sub, PlaceOf(width - x1), PlaceOf(height - y2), left + x1, bottom + y2, plan);
            }
            Lay(sub, centreWidth, centreHeight, left + x1, bottom + y1, plan);
            break;
        }
    }
}

AnySearchResult NonGuillotineSearch::Table::Best(PlanSides area, unsigned known, unsigned enough, WorkBudget& budget)
{
    budget_ = &budget;
    stopped_ = false;
    steps_ = 0;
    const Place x = PlaceOf(area.Width);
    const Place y = PlaceOf(area.Height);
    const Known k = KnownOf(x, y);
    const unsigned cap = std::min(enough, k.Bound);
    unsigned best = k.Guillotine;
    unsigned level = 0;
    // Deeper levels only where the shallower leave a gap: each costs far more than the last.
    for (unsigned d = 1; d <= Depth && best < cap && !stopped_; ++d) {
        const unsigned found = Solve(d, x, y, std::max(best, known), cap);
        if (found > best) {
            best = found;
            level = d;
        }
    }
    AnySearchResult result;
    result.Complete = !stopped_ && best < enough;
    if (best > known) {
        AnyPlan plan;
        Lay(level, x, y, 0, 0, plan);
        result.Plan = std::move(plan);
    }
    return result;
}

NonGuillotineSearch::NonGuillotineSearch(Footprint piece, std::vector<PlanSides> areas)
    : piece_(piece), areas_(std::move(areas)), guillotine_(nullptr)
{
}

NonGuillotineSearch::NonGuillotineSearch(GuillotineSearch& guillotine, std::vector<PlanSides> areas)
    : piece_(guillotine.Piece()), areas_(std::move(areas)), guillotine_(&guillotine)
{
}

NonGuillotineSearch::~NonGuillotineSearch() = default;

AnySearchResult NonGuillotineSearch::Best(PlanSides area, unsigned known, unsigned enough, WorkBudget& budget)
{
    if (piece_.Height <= 0 || piece_.Width <= 0 || area.Width <= 0 || area.Height <= 0)
        return {std::nullopt, true};
    // Nothing to look for, or no time to lay out the parts.
    const unsigned bound = PieceBound(area.Width, area.Height, piece_);
    if (known >= std::min(enough, bound))
        return {std::nullopt, known < enough};
    if (!table_ && budget.Spent())
        return {std::nullopt, false};
    // An area beyond those it was made for joins them.
    const auto within = [&](const PlanSides& a) { return a.Width >= area.Width && a.Height >= area.Height; };
    if (std::none_of(areas_.begin(), areas_.end(), within)) {
        areas_.push_back(area);
        table_.reset();
    }
    if (!table_) {
        const auto covered = [&](const PlanSides& a) { return guillotine_ && guillotine_->Covers(a); };
        if (!std::all_of(areas_.begin(), areas_.end(), covered)) {
            ownGuillotine_ = std::make_unique<GuillotineSearch>(piece_, areas_, GuillotineParts::Every);
            guillotine_ = ownGuillotine_.get();
        }
        table_ = std::make_unique<Table>(*guillotine_, areas_);
    }
    return table_->Best(area, known, enough, budget);
}

}  // namespace tavrino
