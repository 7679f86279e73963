// The search beyond guillotine cuts: every layout checked piece by piece, against the guillotine
// optimum and against a brute force over every packing of small areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bruteforce.h"
#include "detail/nonguillotine.h"

namespace tavrino {
namespace {

struct AreaCase {
    Footprint Piece;
    PlanSides Area;
};

std::ostream& operator<<(std::ostream& out, const AreaCase& c)
{
    return out << c.Piece.Height << " x " << c.Piece.Width << " in " << c.Area.Width << " x " << c.Area.Height;
}

struct Piece {
    Micrometres X, Y, Width, Height;
};

// Every piece of the plan's grids.
std::vector<Piece> PiecesOf(const AnyPlan& plan, Footprint piece)
{
    std::vector<Piece> pieces;
    for (const PlanBlock& b : plan.Blocks) {
        const Micrometres along = b.Turned ? piece.Height : piece.Width;
        const Micrometres across = b.Turned ? piece.Width : piece.Height;
        for (unsigned i = 0; i < b.CountLong; ++i)
            for (unsigned j = 0; j < b.CountShort; ++j)
                pieces.push_back({b.Area.X + i * along, b.Area.Y + j * across, along, across});
    }
    return pieces;
}

// The plan holds what it says, every piece inside the area and no two overlapping.
void ExpectValid(const AnyPlan& plan, const AreaCase& c)
{
    std::vector<Piece> pieces = PiecesOf(plan, c.Piece);
    EXPECT_EQ(pieces.size(), plan.Count);
    for (const Piece& p : pieces) {
        EXPECT_GE(p.X, 0);
        EXPECT_GE(p.Y, 0);
        EXPECT_LE(p.X + p.Width, c.Area.Width);
        EXPECT_LE(p.Y + p.Height, c.Area.Height);
    }
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.X < b.X; });
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (std::size_t j = i + 1; j < pieces.size() && pieces[j].X < pieces[i].X + pieces[i].Width; ++j) {
            const bool apart =
                pieces[j].Y >= pieces[i].Y + pieces[i].Height || pieces[i].Y >= pieces[j].Y + pieces[j].Height;
            EXPECT_TRUE(apart) << "pieces at " << pieces[i].X << ", " << pieces[i].Y << " and " << pieces[j].X << ", "
                               << pieces[j].Y;
        }
    }
}

unsigned GuillotineCount(const AreaCase& c)
{
    GuillotineSearch search(c.Piece, {c.Area});
    return search.Count(c.Area);
}

unsigned Bound(const AreaCase& c)
{
    return PieceBound(c.Area.Width, c.Area.Height, c.Piece);
}

// The search run to its end (no limit of work, stopping only at the bound).
AnyPlan Search(const AreaCase& c)
{
    NonGuillotineSearch search(c.Piece, {c.Area});
    WorkBudget unlimited;
    const AnySearchResult result = search.Best(c.Area, 0, Bound(c), unlimited);
    return result.Plan.value_or(AnyPlan{});
}

constexpr Micrometres Unit = 1000;

// Pallet-loading instances (L, W, l, w) in millimetres, and pieces in micrometres with gutters
// as the program makes them, where interlocking pieces hold more than any guillotine layout.
const AreaCase PinwheelCases[] = {
    {{3 * Unit, 4 * Unit}, {14 * Unit, 10 * Unit}},
    {{3 * Unit, 4 * Unit}, {17 * Unit, 14 * Unit}},
    {{3 * Unit, 5 * Unit}, {22 * Unit, 16 * Unit}},
    {{3 * Unit, 5 * Unit}, {26 * Unit, 17 * Unit}},
    {{3 * Unit, 7 * Unit}, {40 * Unit, 25 * Unit}},
    {{4 * Unit, 9 * Unit}, {52 * Unit, 33 * Unit}},
    // 66.6 x 53.8 mm with 1 mm gutters; 17 x 266.1; 29.7 x 92.4 with a 3 mm width gutter; 246.2 x
    // 16.2 with gutters of 5 and 1 mm, on the effective areas of catalogue sheets.
    {{67600, 54800}, {426000, 302000}},
    {{17000, 266100}, {530000, 387000}},
    {{29700, 95400}, {614000, 430000}},
    {{251200, 17200}, {623000, 463000}},
    // 18.1 x 68.7 with a 2 mm height gutter: a pinwheel that turns the other way.
    {{20100, 68700}, {537000, 422000}},
};

TEST(NonGuillotineSearchTest, InterlockedPiecesBeatTheGuillotineOptimum)
{
    for (const AreaCase& c : PinwheelCases) {
        SCOPED_TRACE(testing::Message() << c);
        const AnyPlan plan = Search(c);
        ExpectValid(plan, c);
        EXPECT_GT(plan.Count, GuillotineCount(c));
        EXPECT_LE(plan.Count, Bound(c));
    }
}

// Areas and pieces of every kind: square pieces, pieces much longer than wide, areas a few
// pieces across and a few dozen, gutters that make the raster uneven.
const AreaCase VariedCases[] = {
    {{2 * Unit, 3 * Unit}, {13 * Unit, 11 * Unit}},
    {{7 * Unit, 3 * Unit}, {43 * Unit, 26 * Unit}},
    {{8 * Unit, 3 * Unit}, {49 * Unit, 28 * Unit}},
    {{7 * Unit, 4 * Unit}, {57 * Unit, 34 * Unit}},
    {{10000, 10000}, {55000, 45000}},
    {{13500, 8000}, {91000, 79500}},
    {{55000 + 3000, 91000 + 3000}, {636000, 465000}},
    {{21300, 17800}, {300000, 210000}},
    {{7500, 20500}, {90000, 41000}},
    {{100000, 148000}, {1081000, 778000}},
    {{31700, 52300}, {500000, 350000}},
    {{148000, 210000}, {297000, 210000}},
};

TEST(NonGuillotineSearchTest, NeverBelowTheGuillotineOptimumAndAlwaysValid)
{
    for (const AreaCase& c : VariedCases) {
        SCOPED_TRACE(testing::Message() << c);
        const AnyPlan plan = Search(c);
        ExpectValid(plan, c);
        EXPECT_GE(plan.Count, GuillotineCount(c));
        EXPECT_LE(plan.Count, Bound(c));
    }
}

// Small areas where the brute force tries every packing: pinwheels and plain grids, and pieces
// whose sides have no common step.
const AreaCase SmallCases[] = {
    {{3 * Unit, 4 * Unit}, {14 * Unit, 10 * Unit}},
    {{3 * Unit, 4 * Unit}, {17 * Unit, 14 * Unit}},
    {{3 * Unit, 5 * Unit}, {22 * Unit, 16 * Unit}},
    {{2 * Unit, 3 * Unit}, {13 * Unit, 11 * Unit}},
    {{3 * Unit, 4 * Unit}, {19 * Unit, 13 * Unit}},
    {{3 * Unit, 5 * Unit}, {21 * Unit, 17 * Unit}},
    {{4 * Unit, 6 * Unit}, {25 * Unit, 14 * Unit}},
    {{4 * Unit, 6 * Unit}, {27 * Unit, 19 * Unit}},
    {{4 * Unit, 7 * Unit}, {31 * Unit, 21 * Unit}},
    {{2 * Unit, 3 * Unit}, {9 * Unit, 7 * Unit}},
    {{12300, 7100}, {40000, 31000}},
    {{9100, 5500}, {30000, 27000}},
};

TEST(NonGuillotineSearchTest, AgreesWithTryingEveryPacking)
{
    for (const AreaCase& c : SmallCases) {
        SCOPED_TRACE(testing::Message() << c);
        const AnyPlan plan = Search(c);
        ExpectValid(plan, c);
        EXPECT_EQ(plan.Count, test::BruteForceMostPieces(c.Area, c.Piece));
    }
}

// Nothing is laid where the search finds no more than is known (an area whose best found falls
// short of the bound, so that the search runs), and it stops on reaching enough.
TEST(NonGuillotineSearchTest, AnswersOnlyAboveWhatIsKnownAndStopsAtEnough)
{
    const AreaCase& c = VariedCases[1];
    const unsigned best = Search(c).Count;
    ASSERT_LT(best, Bound(c));
    NonGuillotineSearch search(c.Piece, {c.Area});
    WorkBudget unlimited;
    const AnySearchResult none = search.Best(c.Area, best, Bound(c), unlimited);
    EXPECT_FALSE(none.Plan.has_value());
    EXPECT_TRUE(none.Complete);
    const AnySearchResult below = search.Best(c.Area, best - 1, Bound(c), unlimited);
    ASSERT_TRUE(below.Plan.has_value());
    EXPECT_EQ(below.Plan->Count, best);

    const AreaCase& gain = PinwheelCases[4];
    const unsigned guillotine = GuillotineCount(gain);
    const AnySearchResult enough =
        NonGuillotineSearch(gain.Piece, {gain.Area}).Best(gain.Area, 0, guillotine, unlimited);
    EXPECT_FALSE(enough.Complete);
    ASSERT_TRUE(enough.Plan.has_value());
    EXPECT_EQ(enough.Plan->Count, guillotine);
}

// A budget already spent stops the search at once: before its parts are laid out, nothing;
// after, a valid layout of what it has.
TEST(NonGuillotineSearchTest, StopsWithTheBudgetSpent)
{
    const AreaCase& c = PinwheelCases[8];
    const PlanSides smaller{c.Area.Width / 2, c.Area.Height / 2};
    NonGuillotineSearch search(c.Piece, {c.Area, smaller});
    WorkBudget spent(0);
    const AnySearchResult before = search.Best(c.Area, 0, Bound(c), spent);
    EXPECT_FALSE(before.Complete);
    EXPECT_FALSE(before.Plan.has_value());
    WorkBudget unlimited;
    EXPECT_TRUE(search.Best(smaller, 0, Bound({c.Piece, smaller}), unlimited).Plan.has_value());
    const AnySearchResult after = search.Best(c.Area, 0, Bound(c), spent);
    EXPECT_FALSE(after.Complete);
    ASSERT_TRUE(after.Plan.has_value());
    ExpectValid(*after.Plan, c);
    EXPECT_GE(after.Plan->Count, GuillotineCount(c));
}

// A limited budget is spent step by step and the search stops where it runs out: the same steps
// give the same layout every time, more steps never fewer pieces.
TEST(NonGuillotineSearchTest, ALimitedBudgetGivesOneAnswer)
{
    const AreaCase& c = PinwheelCases[9];
    const unsigned whole = Search(c).Count;
    unsigned last = 0;
    bool stoppedShort = false;
    for (const std::uint64_t steps : {0ull, 1'000ull, 30'000ull, 1'000'000ull, 100'000'000ull}) {
        SCOPED_TRACE(testing::Message() << steps << " steps");
        std::vector<unsigned> counts;
        for (int round = 0; round < 2; ++round) {
            NonGuillotineSearch search(c.Piece, {c.Area});
            WorkBudget budget(steps);
            const AnySearchResult r = search.Best(c.Area, 0, Bound(c), budget);
            counts.push_back(r.Plan ? r.Plan->Count : 0);
            stoppedShort = stoppedShort || !r.Complete;
            if (r.Complete) {
                EXPECT_EQ(counts.back(), whole);
            }
        }
        EXPECT_EQ(counts[0], counts[1]);
        EXPECT_GE(counts[0], last);
        last = counts[0];
    }
    EXPECT_TRUE(stoppedShort);
    EXPECT_EQ(last, whole);
}

// What one search learns of the parts of several areas gives each the count a search of its own
// gives it, asked in any order.
TEST(NonGuillotineSearchTest, SharedPartsChangeNoAnswer)
{
    const Footprint piece{3 * Unit, 7 * Unit};
    const std::vector<PlanSides> areas{{43 * Unit, 26 * Unit}, {40 * Unit, 25 * Unit}, {33 * Unit, 21 * Unit}};
    NonGuillotineSearch shared(piece, areas);
    WorkBudget unlimited;
    for (auto area = areas.rbegin(); area != areas.rend(); ++area) {
        const AreaCase c{piece, *area};
        SCOPED_TRACE(testing::Message() << c);
        const AnySearchResult a = shared.Best(*area, 0, Bound(c), unlimited);
        ASSERT_TRUE(a.Plan.has_value());
        ExpectValid(*a.Plan, c);
        EXPECT_EQ(a.Plan->Count, Search(c).Count);
    }
}

}  // namespace
}  // namespace tavrino
