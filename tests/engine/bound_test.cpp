#include <gtest/gtest.h>

#include <vector>

#include "detail/bound.h"

namespace tavrino {
namespace {

TEST(NormalLengthsTest, EverySumOfWholePiecesUpToTheLength)
{
    const Footprint piece{3000, 5000};
    EXPECT_EQ(NormalLengths(11000, piece), (std::vector<Micrometres>{0, 3000, 5000, 6000, 8000, 9000, 10000, 11000}));
    EXPECT_EQ(NormalLengths(2999, piece), (std::vector<Micrometres>{0}));
    // Lengths that coincide count once.
    EXPECT_EQ(NormalLengths(12000, {2000, 4000}), (std::vector<Micrometres>{0, 2000, 4000, 6000, 8000, 10000, 12000}));
}

TEST(NormalLengthsTest, TheLongestWithinALength)
{
    const struct {
        Micrometres length;
        Footprint piece;
        Micrometres longest;
    } cases[] = {
        {7000, {3000, 5000}, 6000},
        {7999, {3000, 5000}, 6000},
        {12000, {3000, 5000}, 12000},
        {2999, {3000, 5000}, 0},
        // Ａ判４裁 with 91 × 55: 421 = 91 + 6 × 55 and 292 = 2 × 91 + 2 × 55.
        {434000, {91000, 55000}, 421000},
        {299000, {91000, 55000}, 292000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LongestNormalLength(c.length, c.piece), c.longest) << c.length;
        const std::vector<Micrometres> all = NormalLengths(c.length, c.piece);
        EXPECT_EQ(all.back(), c.longest) << c.length;
    }
}

// Six by six holds eight bars of 1 × 4, not the nine its area would allow: bars of 4 leave
// min(2 × 2, 2 × 2) = 4 of it empty.
TEST(BarnesBoundTest, TighterThanTheArea)
{
    EXPECT_EQ(BarnesBound(6, 6, {4, 1}), 8u);
    EXPECT_EQ(BarnesBound(6000, 6000, {1000, 4000}), 8u);
    // Where the rests leave nothing over, the bound is the area's.
    EXPECT_EQ(BarnesBound(8, 12, {4, 2}), 12u);
    EXPECT_EQ(BarnesBound(0, 12, {4, 2}), 0u);
}

// Where a side is shorter than a bar, the bars lie along the other side only, and every row
// leaves what that side has past whole bars: r·s, not the smaller (n − r)(n − s).
TEST(BarnesBoundTest, ASideShorterThanABar)
{
    const struct {
        Micrometres x;
        Micrometres y;
        Footprint piece;
        unsigned bound;
    } cases[] = {
        // 1 × 5 bars on 9 × 3 lie along the 9 only, each of the 3 rows leaving 4: 15 of 27
        // for 3 bars, where min(4 × 3, 1 × 2) would allow 5; on 7 × 3 the two agree.
        {9, 3, {5, 1}, 3u},
        {7, 3, {5, 1}, 3u},
        {3, 9, {1, 5}, 3u},
        // Both sides shorter than the bar: nothing.
        {4, 4, {5, 1}, 0u},
        {12, 12, {13, 2}, 0u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BarnesBound(c.x, c.y, c.piece), c.bound) << c.x << " x " << c.y;
}

// A side of 25 holds two pieces of 10 and no more: the bound counts on 20 × 20, taking out the
// pieces' common divisor, and on the longest normal lengths where the pieces have none (a side
// of 7 holds 3 + 3 of pieces 3 × 5, no more).
TEST(PieceBoundTest, CountsOnTheLongestNormalLengths)
{
    EXPECT_EQ(BarnesBound(25, 25, {10, 10}), 4u);
    EXPECT_EQ(BarnesBound(7, 7, {3, 5}), 3u);
    EXPECT_EQ(PieceBound(7, 7, {3, 5}), 2u);
}

// On ｷｸ判４裁 (effective 464 × 304 with the defaults) a piece longer than the short side lies
// along the long one only: 313.5 × 51 holds 5 and 21 × 341 holds 14, as the layouts lay.
TEST(PieceBoundTest, PiecesLongerThanTheShortSide)
{
    EXPECT_EQ(PieceBound(464000, 304000, {313500, 51000}), 5u);
    EXPECT_EQ(PieceBound(464000, 304000, {21000, 341000}), 14u);
}

// A piece typed kilometres long has a footprint too large for a 64-bit area: none fits, and the
// bound says so without overflowing.
TEST(PieceBoundTest, AFootprintBeyondAnyArea)
{
    EXPECT_EQ(BarnesBound(618000, 426000, {562949953422312, 26623}), 0u);
    EXPECT_EQ(PieceBound(618000, 426000, {std::int64_t{1} << 62, std::int64_t{1} << 62}), 0u);
}

}  // namespace
}  // namespace tavrino
