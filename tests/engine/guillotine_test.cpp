// The guillotine search against a brute force that cuts at every 0.5 mm of small areas, with
// pieces and gutters in half millimetres, so that every layout lies on that raster.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "detail/bestlayout.h"
#include "detail/fitsteps.h"
#include "engine/imposition.h"

namespace tavrino {
namespace {

constexpr Micrometres Half = MicrometresPerMm / 2;

struct Rank {
    unsigned Count = 0, Blocks = 0, Turned = 0;

    // More pieces, then fewer blocks, then fewer turned pieces.
    bool operator<(const Rank& o) const
    {
        return std::tuple(Count, o.Blocks, o.Turned) < std::tuple(o.Count, Blocks, Turned);
    }
    Rank operator+(const Rank& o) const { return {Count + o.Count, Blocks + o.Blocks, Turned + o.Turned}; }
    bool operator==(const Rank&) const = default;
};

// Every part of the area in half millimetres: its own grid (upright, the width along x, unless
// turned holds strictly more), or the better of its two parts at every cut across either side.
Rank BruteForce(Footprint piece, Micrometres width, Micrometres height)
{
    const std::size_t columns = static_cast<std::size_t>(width / Half) + 1;
    const std::size_t rows = static_cast<std::size_t>(height / Half) + 1;
    std::vector<Rank> best(columns * rows);
    const auto at = [&](std::size_t i, std::size_t j) -> Rank& { return best[i * rows + j]; };
    for (std::size_t i = 0; i < columns; ++i) {
        for (std::size_t j = 0; j < rows; ++j) {
            const Micrometres x = static_cast<Micrometres>(i) * Half;
            const Micrometres y = static_cast<Micrometres>(j) * Half;
            const unsigned upright = static_cast<unsigned>((x / piece.Width) * (y / piece.Height));
            const unsigned turned = static_cast<unsigned>((x / piece.Height) * (y / piece.Width));
            Rank r = turned > upright ? Rank{turned, 1, turned} : Rank{upright, upright > 0 ? 1u : 0u, 0};
            for (std::size_t c = 1; c < i; ++c)
                r = std::max(r, at(c, j) + at(i - c, j));
            for (std::size_t c = 1; c < j; ++c)
                r = std::max(r, at(i, c) + at(i, j - c));
            at(i, j) = r;
        }
    }
    return best.back();
}

struct AreaCase {
    Footprint Piece;
    PlanSides Area;
};

// Small pieces and areas where one block, two and up to five each win somewhere.
const AreaCase Cases[] = {
    {{13500, 8000}, {91000, 79500}}, {{11500, 8000}, {62000, 68000}},   {{15500, 11000}, {60000, 70000}},
    {{12500, 9000}, {68000, 48500}}, {{11500, 17000}, {100000, 77000}}, {{13000, 21000}, {98000, 64500}},
    {{9500, 14000}, {80000, 62000}}, {{12000, 9000}, {63500, 48000}},   {{10000, 10000}, {55000, 45000}},
    {{7500, 20500}, {90000, 41000}}, {{16000, 11000}, {71500, 59000}},  {{14500, 8000}, {60000, 60000}},
};

Rank RankOfPlan(const GuillotinePlan& plan)
{
    Rank r;
    for (const PlanBlock& b : plan.Blocks) {
        const unsigned pieces = b.CountLong * b.CountShort;
        r = r + Rank{pieces, 1, b.Turned ? pieces : 0};
    }
    return r;
}

TEST(GuillotineSearchTest, AgreesWithCutsAtEveryHalfMillimetre)
{
    for (const AreaCase& c : Cases) {
        SCOPED_TRACE(testing::Message() << c.Piece.Height << " x " << c.Piece.Width << " in " << c.Area.Width << " x "
                                        << c.Area.Height);
        const Rank expected = BruteForce(c.Piece, c.Area.Width, c.Area.Height);
        GuillotineSearch search(c.Piece, {c.Area});
        const std::optional<GuillotinePlan> plan = search.Best(c.Area, 0);
        ASSERT_TRUE(plan.has_value());
        EXPECT_EQ((Rank{plan->Rank.Count, plan->Rank.Blocks, plan->Rank.Turned}), expected);
        // The plan's blocks hold what its rank says, one cut fewer than blocks.
        EXPECT_EQ(RankOfPlan(*plan), expected);
        EXPECT_EQ(plan->Cuts.size() + 1, plan->Blocks.size());
        EXPECT_LE(plan->Rank.Count, PieceBound(c.Area.Width, c.Area.Height, c.Piece));
    }
}

// Where the grid or the best two blocks hold as many pieces, they are the answer.
TEST(GuillotineSearchTest, AnswersOnlyWhereThereAreMorePiecesThanKnown)
{
    const AreaCase& c = Cases[0];
    const Rank best = BruteForce(c.Piece, c.Area.Width, c.Area.Height);
    GuillotineSearch search(c.Piece, {c.Area});
    EXPECT_FALSE(search.Best(c.Area, best.Count).has_value());
    EXPECT_FALSE(search.Best(c.Area, best.Count + 1).has_value());
    const std::optional<GuillotinePlan> plan = search.Best(c.Area, best.Count - 1);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->Rank.Count, best.Count);
}

// An area with a side below 0 among those of a search holds nothing and changes no other's plan.
TEST(GuillotineSearchTest, AnAreaWithASideBelowZeroHoldsNothing)
{
    const AreaCase& c = Cases[1];
    const PlanSides none{-10000, c.Area.Height};
    GuillotineSearch search(c.Piece, {none, c.Area});
    const std::optional<GuillotinePlan> plan = search.Best(c.Area, 0);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(RankOfPlan(*plan), BruteForce(c.Piece, c.Area.Width, c.Area.Height));
    EXPECT_FALSE(search.Best(none, 0).has_value());
}

// What one search learns of the parts of several areas gives each the plan a search of its own
// gives it.
TEST(GuillotineSearchTest, SharedPartsChangeNoAnswer)
{
    const Footprint piece{11500, 17000};
    const std::vector<PlanSides> areas{{100000, 77000}, {64000, 51000}, {90500, 70000}};
    GuillotineSearch shared(piece, areas);
    for (auto area = areas.rbegin(); area != areas.rend(); ++area) {
        GuillotineSearch alone(piece, {*area});
        const std::optional<GuillotinePlan> a = shared.Best(*area, 0);
        const std::optional<GuillotinePlan> b = alone.Best(*area, 0);
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->Blocks.size(), b->Blocks.size());
        for (std::size_t i = 0; i < a->Blocks.size(); ++i) {
            EXPECT_EQ(a->Blocks[i].Area.X, b->Blocks[i].Area.X);
            EXPECT_EQ(a->Blocks[i].Area.Y, b->Blocks[i].Area.Y);
            EXPECT_EQ(a->Blocks[i].CountLong, b->Blocks[i].CountLong);
            EXPECT_EQ(a->Blocks[i].CountShort, b->Blocks[i].CountShort);
            EXPECT_EQ(a->Blocks[i].Turned, b->Blocks[i].Turned);
        }
    }
}

}  // namespace
}  // namespace tavrino
