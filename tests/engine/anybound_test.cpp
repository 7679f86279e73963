// The bounds on layouts of any kind against a brute force over every layout of small areas, and
// against the guillotine optimum on sheet-sized ones where Barnes' bound leaves a gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "detail/anybound.h"
#include "detail/guillotine.h"
#include "tests/engine/bruteforce.h"

namespace tavrino {
namespace {

struct SmallCase {
    PlanSides Area;
    Footprint Piece;
    unsigned Most;  // what the brute force finds
};

// Small areas in millimetres, footprints of pieces with 2 or 3 mm gutters: where the guillotine
// layout is the best and where interlocked pieces hold more, where Barnes is exact and where it is not,
// sides off the grid.
const SmallCase smallCases[] = {
    {{80000, 80000}, {20000, 50000}, 5},  // Barnes 6
    {{90000, 80000}, {20000, 50000}, 6},  // Barnes 7
    {{90000, 90000}, {20000, 50000}, 8},  // pieces interlocked; edge-to-edge cuts give 6
    {{190000, 90000}, {20000, 50000}, 17},
    {{120000, 100000}, {20000, 70000}, 7},
    {{130000, 110000}, {20000, 70000}, 10},
    {{70000, 70000}, {20000, 30000}, 8},  // interlocked round a hole; cuts give 7
    {{80000, 80000}, {30000, 40000}, 4},
    {{110000, 80000}, {30000, 40000}, 6},
    {{130000, 130000}, {30000, 40000}, 13},
    {{140000, 80000}, {30000, 40000}, 8},
    {{80000, 80000}, {30000, 50000}, 4},  // a pinwheel of four round a 20 × 20 hole
    {{80999, 80500}, {20000, 50000}, 5},
    {{91500, 90700}, {20000, 50000}, 8},
    {{96000, 96000}, {24000, 60000}, 5},
};

// Budgets for the two ways of solving: none, to the end by the interior point method; and a
// limit far beyond any of these models, by the dual simplex as far as the target.
std::vector<WorkBudget> BothWays()
{
    return {WorkBudget{}, WorkBudget{std::uint64_t{1} << 40}};
}

TEST(AnyBoundTest, NeverBelowTheMostAnyLayoutHolds)
{
    for (const SmallCase& c : smallCases) {
        const unsigned most = test::BruteForceMostPieces(c.Area, c.Piece);
        EXPECT_EQ(most, c.Most) << c.Area.Width << " x " << c.Area.Height;
        EXPECT_GE(LineBound(c.Area.Width, c.Area.Height, c.Piece), most) << c.Area.Width << " x " << c.Area.Height;
        // Solved to its end, and against a deadline stopped once it proves the most.
        for (const unsigned target : {0u, most}) {
            for (WorkBudget budget : BothWays()) {
                const LpOutcome lp = PackingLpBound(c.Area.Width, c.Area.Height, c.Piece, target, budget);
                EXPECT_GE(lp.Bound, most) << c.Area.Width << " x " << c.Area.Height << " for " << target;
                EXPECT_TRUE(lp.Complete) << c.Area.Width << " x " << c.Area.Height << " for " << target;
            }
        }
    }
}

TEST(AnyBoundTest, TheRelaxationMeetsTheBruteForce)
{
    WorkBudget unlimited;
    for (const SmallCase& c : smallCases) {
        EXPECT_EQ(PackingLpBound(c.Area.Width, c.Area.Height, c.Piece, 0, unlimited).Bound, c.Most)
            << c.Area.Width << " x " << c.Area.Height;
    }
}

struct GapCase {
    PlanSides Area;
    Footprint Piece;
    unsigned Guillotine;
    unsigned Barnes;
    unsigned Closed;  // the bound that meets the guillotine layout
};

unsigned GuillotineCount(PlanSides area, Footprint piece)
{
    GuillotineSearch search(piece, {area});
    const std::optional<GuillotinePlan> plan = search.Best(area, 0);
    return plan ? plan->Rank.Count : 0;
}

// Sheets' effective areas where Barnes allows more than edge-to-edge cuts lay, and a bound shows
// that no layout at all holds more. Lines: tickets of 35 × 103 and 38 × 204 on halves of
// Ａ判 and ｷｸ判. The relaxation: cards of 40 × 30 with 2 mm gutters on Ａ４, 81 × 55 with 3 mm on
// ｷｸ判４裁, 124 × 89 with 3 mm on the whole sheet.
TEST(AnyBoundTest, ProvesTheGuillotineLayoutWhereBarnesDoesNot)
{
    const GapCase lines[] = {
        {{287000, 200000}, {38000, 106000}, 11, 12, 11},
        {{410000, 287000}, {41000, 207000}, 11, 13, 11},
        {{287000, 200000}, {95000, 107000}, 4, 5, 4},
    };
    for (const GapCase& c : lines) {
        EXPECT_EQ(GuillotineCount(c.Area, c.Piece), c.Guillotine) << c.Area.Width << " x " << c.Area.Height;
        EXPECT_EQ(PieceBound(c.Area.Width, c.Area.Height, c.Piece), c.Barnes) << c.Area.Width << " x " << c.Area.Height;
        EXPECT_EQ(LineBound(c.Area.Width, c.Area.Height, c.Piece), c.Closed) << c.Area.Width << " x " << c.Area.Height;
    }
    const GapCase relaxations[] = {
        {{287000, 200000}, {42000, 32000}, 41, 42, 41},
        {{464000, 304000}, {84000, 58000}, 26, 27, 26},
        {{1070000, 770000}, {127000, 92000}, 68, 69, 68},
    };
    for (const GapCase& c : relaxations) {
        EXPECT_EQ(GuillotineCount(c.Area, c.Piece), c.Guillotine) << c.Area.Width << " x " << c.Area.Height;
        EXPECT_EQ(PieceBound(c.Area.Width, c.Area.Height, c.Piece), c.Barnes) << c.Area.Width << " x " << c.Area.Height;
        EXPECT_GT(LineBound(c.Area.Width, c.Area.Height, c.Piece), c.Closed) << c.Area.Width << " x " << c.Area.Height;
        // To its end, and within a budget as far as proving the guillotine layout.
        for (WorkBudget budget : BothWays()) {
            const LpOutcome lp = PackingLpBound(c.Area.Width, c.Area.Height, c.Piece, c.Guillotine, budget);
            EXPECT_EQ(lp.Bound, c.Closed) << c.Area.Width << " x " << c.Area.Height;
            EXPECT_TRUE(lp.Complete) << c.Area.Width << " x " << c.Area.Height;
        }
    }
}

// No budget left before it starts, or a model too large to build: Barnes' bound, not complete.
TEST(AnyBoundTest, CutOffWithBarnesBound)
{
    WorkBudget spent(0), unlimited;
    const LpOutcome late = PackingLpBound(464000, 304000, {84000, 58000}, 26, spent);
    EXPECT_EQ(late.Bound, 27u);
    EXPECT_FALSE(late.Complete);
    // 40 × 30 cards on the whole sheet: some 4.5 million entries.
    EXPECT_GT(PackingLpSize(1070000, 770000, {42000, 32000}).Entries, MostPackingLpEntries);
    const LpOutcome large = PackingLpBound(1070000, 770000, {42000, 32000}, 610, unlimited);
    EXPECT_EQ(large.Bound, 612u);
    EXPECT_FALSE(large.Complete);
    // Pieces of 1 × 2 mm, over a thousand along a side: too fine a raster even for the lines.
    EXPECT_EQ(LineBound(1070000, 770000, {1000, 2000}), 411950u);
    EXPECT_EQ(PackingLpBound(1070000, 770000, {1000, 2000}, 0, unlimited).Bound, 411950u);
    EXPECT_FALSE(PackingLpBound(1070000, 770000, {1000, 2000}, 0, unlimited).Complete);
    // Where Barnes' bound proves the target already, nothing is built.
    EXPECT_EQ(PackingLpBound(1070000, 770000, {42000, 32000}, 612, unlimited).Bound, 612u);
    EXPECT_TRUE(PackingLpBound(1070000, 770000, {42000, 32000}, 612, unlimited).Complete);
}

TEST(AnyBoundTest, NothingFits)
{
    WorkBudget unlimited;
    const struct {
        PlanSides Area;
        Footprint Piece;
    } cases[] = {
        {{140000, 95000}, {151000, 103000}},
        {{140000, 95000}, {0, 55000}},
        {{0, 95000}, {91000, 55000}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineBound(c.Area.Width, c.Area.Height, c.Piece), 0u) << c.Piece.Height << " x " << c.Piece.Width;
        const LpOutcome lp = PackingLpBound(c.Area.Width, c.Area.Height, c.Piece, 0, unlimited);
        EXPECT_EQ(lp.Bound, 0u) << c.Piece.Height << " x " << c.Piece.Width;
        EXPECT_TRUE(lp.Complete) << c.Piece.Height << " x " << c.Piece.Width;
    }
}

}  // namespace
}  // namespace tavrino
