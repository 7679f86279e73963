/*
 * Checks the two-block layout, which splits the effective area with one cut and fills each part in
 * its own orientation. Worked jobs on the first catalogue sheet pin its counts and cut. A sweep
 * over many jobs and every sheet requires it to hold at least as many pieces as a brute force over
 * cuts every half millimetre, with every block and strip inside its area and no two pieces
 * overlapping. A layout is returned only when it holds strictly more than the grid.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "detail/fitsteps.h"
#include "engine/imposition.h"

namespace tavrino {
namespace {

// Ａ判半裁: effective 618 × 426 with the defaults.
std::optional<MixedLayout> MixedOnAHalf(const JobInput& job)
{
    return PlaceSheet(job, SheetCatalogue[0], EvaluateSheet(job, SheetCatalogue[0]), Layouts::Mixed).Mixed;
}

// Upright, 120 × 90 gives 3 × 6 = 18 on 426 × 618, so the grid turns. The rows use 240 + 186 = 426
// along the short side, and the gain 22 − 20 is shown with its sign.
TEST(BestMixedLayoutTest, TurningPartOfThePiecesFitsMore)
{
    // Grid: 120 × 90 turned, 5 × 4 = 20. Two rows upright (6 each, 240 mm) and two turned
    // rows (5 each) in the 186 mm left make 22.
    const auto m = MixedOnAHalf({120, 90, 0, 0, 2, 0});
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->GridCount, 20u);
    EXPECT_EQ(m->Count, 22u);
    EXPECT_EQ(m->Direction, CutDirection::AcrossShort);
    EXPECT_EQ(m->CutAt, 10 + 240);  // from the gripper edge
    EXPECT_FALSE(m->First.Turned);
    EXPECT_EQ(m->First.CountLong, 6u);
    EXPECT_EQ(m->First.CountShort, 2u);
    EXPECT_TRUE(m->Second.Turned);
    EXPECT_EQ(m->Second.CountLong, 5u);
    EXPECT_EQ(m->Second.CountShort, 2u);
    EXPECT_EQ(GainText(m->Gain()), "+2");
}

// Upright 4 × 11 = 44 beats turned 7 × 6 = 42, so the grid stays upright, and the split still adds
// six.
TEST(BestMixedLayoutTest, WinsByAClearMargin)
{
    // Business cards without gutters: 44 in a grid, 50 mixed.
    const auto m = MixedOnAHalf({91, 55, 0, 0, 2, 0});
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->GridCount, 44u);
    EXPECT_EQ(m->Count, 50u);
}

// A square gains nothing by turning. For 297 × 210 the grid already holds 4, and the area allows
// at most 4 (618 × 426 / 62 370 ≈ 4.2). The 700 × 700 piece fits nowhere.
TEST(BestMixedLayoutTest, NoneWhereTheGridIsAlreadyBest)
{
    EXPECT_FALSE(MixedOnAHalf({100, 100, 0, 0, 2, 0}).has_value());
    EXPECT_FALSE(MixedOnAHalf({297, 210, 0, 0, 2, 0}).has_value());
    EXPECT_FALSE(MixedOnAHalf({700, 700, 0, 0, 2, 0}).has_value());
}

// Every cut at 0.5 mm steps, each part filled with its better orientation.
unsigned BruteForce(const JobInput& job, const GridGeometry& grid)
{
    // The effective sides are truncated to whole millimetres, so no cut tried passes the real
    // area; the test needs this count only as a lower bound.
    const auto effLong = static_cast<std::int32_t>(grid.Effective().Width);
    const auto effShort = static_cast<std::int32_t>(grid.Effective().Height);
    const float a = job.PieceHeight, b = job.PieceWidth;
    const int g = job.HeightGutter, h = job.WidthGutter;
    const Micrometres stepA = StepMicrometres(a, g), stepB = StepMicrometres(b, h);
    // Each part takes the better of its two orientations: steps along the part's cut length times
    // CountAlong across the full other side.
    auto fillLong = [&](Micrometres length) {  // a part cut across the long side
        return std::max(CountSteps(length, stepB) * CountAlong(effShort, a, g),
                        CountSteps(length, stepA) * CountAlong(effShort, b, h));
    };
    auto fillShort = [&](Micrometres length) {  // a part cut across the short side
        return std::max(CountSteps(length, stepA) * CountAlong(effLong, b, h),
                        CountSteps(length, stepB) * CountAlong(effLong, a, g));
    };
    constexpr Micrometres Half = MicrometresPerMm / 2;
    unsigned best = 0;
    // k half millimetres give the first part and the rest the second, so each split is tried from
    // both ends.
    for (int k = 0; k <= 2 * effLong; ++k) {
        best = std::max(best, fillLong(k * Half) + fillLong(effLong * MicrometresPerMm - k * Half));
    }
    for (int k = 0; k <= 2 * effShort; ++k) {
        best = std::max(best, fillShort(k * Half) + fillShort(effShort * MicrometresPerMm - k * Half));
    }
    return best;
}

// Strict comparisons, so pieces that only share an edge do not overlap.
bool Overlap(const Rect& p, const Rect& q)
{
    return p.X < q.X + q.Width && q.X < p.X + p.Width && p.Y < q.Y + q.Height && q.Y < p.Y + p.Height;
}

// The tolerance lets edges that meet only after floating-point sums still count as inside.
bool Inside(const Rect& inner, const Rect& outer)
{
    const double eps = 1e-9;
    return inner.X >= outer.X - eps && inner.Y >= outer.Y - eps &&
           inner.X + inner.Width <= outer.X + outer.Width + eps &&
           inner.Y + inner.Height <= outer.Y + outer.Height + eps;
}

void ExpectSoundBlocks(const MixedLayout& m, const GridGeometry& grid)
{
    std::vector<Rect> all;
    for (const OrientedBlock* block : {&m.First, &m.Second}) {
        ASSERT_TRUE(Inside(block->Block.Area, grid.Effective()));
        ASSERT_EQ(block->Block.Pieces.size(), std::size_t{block->CountLong} * block->CountShort);
        for (const Rect& p : block->Block.Pieces) {
            ASSERT_TRUE(Inside(p, block->Block.Area));
            all.push_back(p);
        }
        // The hatched strips stay inside the block and off its pieces.
        for (const Rect& strip : {block->Block.LeftoverLong, block->Block.LeftoverShort}) {
            ASSERT_TRUE(Inside(strip, block->Block.Area));
            for (const Rect& p : block->Block.Pieces)
                ASSERT_FALSE(Overlap(strip, p));
        }
    }
    ASSERT_EQ(all.size(), m.Count);
    // A mixed layout exists only when it beats the grid strictly.
    ASSERT_GT(m.Count, m.GridCount);
    ASSERT_EQ(m.GridCount, grid.Block.Pieces.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j)
            ASSERT_FALSE(Overlap(all[i], all[j])) << i << " " << j;
    }
}

TEST(BestMixedLayoutTest, NeverFindsFewerThanEveryCutTried)
{
    int mixedWins = 0;
    for (int h = 40; h <= 300; h += 23) {
        for (int w = 30; w <= h; w += 19) {
            for (int gutter : {0, 3}) {
                // Heights 40 to 293 in steps of 23, widths up to each height plus half a
                // millimetre. Trim and bite follow the sizes: 40 × 30.5 gets trim 2 and bite 7.
                const JobInput job{static_cast<float>(h), w + 0.5f, gutter, gutter, 2 + w % 3, h % 11};
                for (const SheetSpec& sheet : SheetCatalogue) {
                    const GridGeometry grid = PlaceGrid(job, sheet, EvaluateSheet(job, sheet));
                    const auto m = BestMixedLayout(job, grid);
                    // With no mixed layout the grid is what gets laid, so the grid's count is
                    // compared instead.
                    const unsigned found = m ? m->Count : static_cast<unsigned>(grid.Block.Pieces.size());
                    ASSERT_GE(found, BruteForce(job, grid)) << h << " x " << w << " on " << sheet.Caption;
                    if (m) {
                        ++mixedWins;
                        ExpectSoundBlocks(*m, grid);
                    }
                }
            }
        }
    }
    EXPECT_GT(mixedWins, 0);
}

}  // namespace
}  // namespace tavrino
