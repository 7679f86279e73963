/*
 * Tests the one-size imposition geometry: PlaceGrid lays a grid of pieces in the sheet's effective
 * area from EvaluateSheet's figures. ExpectAgreesWithPanel checks each grid against ReportSheet's
 * panel texts, and ExpectSoundGrid checks its pieces stay in the area with the gutters between
 * them. Other tests cover LayBlock's two orders and leftover strips, how SidesOnSheet puts height
 * and width on the sheet, and the margins of the gripper, tail and sides. They also check
 * ShortfallForOneMore against CountAlong. JobInput is written as height, width, height gutter,
 * width gutter, trim allowance and gripper bite.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "detail/fitsteps.h"
#include "engine/imposition.h"
#include "detail/orientation.h"

namespace tavrino {
namespace {

GridGeometry Grid(const JobInput& job, const SheetSpec& sheet)
{
    return PlaceGrid(job, sheet, EvaluateSheet(job, sheet));
}

// The geometry tells the same story as the panel texts.
void ExpectAgreesWithPanel(const JobInput& job, std::size_t sheetIndex)
{
    const SheetSpec& sheet = SheetCatalogue[sheetIndex];
    const GridGeometry l = Grid(job, sheet);
    // The panel gives its numbers as texts, so the geometry is formatted the same way, with "." as
    // separator, before it is compared.
    const SheetReport panel = ReportSheet(job, EvaluateSheet(job, sheet), ".");
    SCOPED_TRACE(testing::Message() << sheet.Caption << " " << job.PieceHeight << " x " << job.PieceWidth);
    EXPECT_EQ(std::to_string(l.Block.Pieces.size()), panel.Count);
    EXPECT_EQ(FormatGeneral4(l.Effective().Width), panel.EffectiveLong);
    EXPECT_EQ(FormatGeneral4(l.Effective().Height), panel.EffectiveShort);
    EXPECT_EQ(std::to_string(l.Long.Count), panel.CountLong);
    EXPECT_EQ(std::to_string(l.Short.Count), panel.CountShort);
    EXPECT_EQ(FormatGeneral4(l.Long.Piece), panel.LengthLong);
    EXPECT_EQ(FormatGeneral4(l.Short.Piece), panel.LengthShort);
    if (!l.Block.Pieces.empty()) {
        // The panel's left-and-right figure is both side margins plus the unused strip beyond the
        // last column. Top-and-bottom is the gripper and tail margins plus the strip above the
        // last row.
        EXPECT_EQ(FormatGeneral4(2 * l.SideMargin + l.Block.LeftoverLong.Width), panel.LeftRight);
        EXPECT_EQ(FormatGeneral4(l.GripperMargin + l.TailMargin + l.Block.LeftoverShort.Height), panel.TopBottom);
    }
    EXPECT_EQ(l.SheetLong, sheet.LongSide);
    EXPECT_EQ(l.SheetShort, sheet.ShortSide);
    // The effective area ends exactly one side margin before the long edge and one tail margin
    // before the short edge.
    EXPECT_EQ(l.Effective().X + l.Effective().Width + l.SideMargin, sheet.LongSide);
    EXPECT_EQ(l.Effective().Y + l.Effective().Height + l.TailMargin, sheet.ShortSide);
}

// Inside the effective area, in a grid from the gripper-edge corner, gutters between.
void ExpectSoundGrid(const GridGeometry& l)
{
    const Rect& e = l.Effective();
    // Pieces come row by row, Long.Count to a row. The neighbour to the left is then i − 1, and
    // the piece below is one row back.
    ASSERT_EQ(l.Block.Pieces.size(), std::size_t{l.Long.Count} * l.Short.Count);
    if (l.Block.Pieces.empty())
        return;
    EXPECT_EQ(l.Block.Pieces.front().X, e.X);
    EXPECT_EQ(l.Block.Pieces.front().Y, e.Y);
    for (std::size_t i = 0; i < l.Block.Pieces.size(); ++i) {
        const Rect& p = l.Block.Pieces[i];
        ASSERT_GE(p.X, e.X);
        ASSERT_GE(p.Y, e.Y);
        // Positions are sums of floating-point steps, so the far edges may overshoot by rounding.
        ASSERT_LE(p.X + p.Width, e.X + e.Width + 1e-9);
        ASSERT_LE(p.Y + p.Height, e.Y + e.Height + 1e-9);
        if (i % l.Long.Count != 0) {
            ASSERT_GE(p.X - (l.Block.Pieces[i - 1].X + l.Block.Pieces[i - 1].Width), l.Long.Gutter - 1e-9);
        }
        if (i >= l.Long.Count) {
            const Rect& below = l.Block.Pieces[i - l.Long.Count];
            ASSERT_GE(p.Y - (below.Y + below.Height), l.Short.Gutter - 1e-9);
        }
    }
    const Rect& last = l.Block.Pieces.back();
    EXPECT_GE(l.Block.LeftoverLong.X, last.X + last.Width - 1e-9);
    EXPECT_GE(l.Block.LeftoverShort.Y, last.Y + last.Height - 1e-9);
    EXPECT_GE(l.Block.LeftoverLong.Width, 0);
    EXPECT_GE(l.Block.LeftoverShort.Height, 0);
}

// Both orders lay the same pieces; the strips lie beyond the last column and above the last row.
TEST(LayBlockTest, OrdersAndStrips)
{
    const Rect area{10, 5, 100, 50};
    // Piece 30 on a step of 32, three pieces: 30 + 32 + 32 = 94 of 100, so 6 are left. Along the
    // short side, 20 + 21 = 41 of 50, so 9 are left.
    const BlockAxis alongLong{30, 32, 3, 100 - 94};
    const BlockAxis alongShort{20, 21, 2, 50 - 41};
    const PieceBlock rows = LayBlock(area, alongLong, alongShort, PieceOrder::RowByRow);
    const PieceBlock columns = LayBlock(area, alongLong, alongShort, PieceOrder::ColumnByColumn);
    const auto xy = [](const PieceBlock& b) {
        std::vector<std::pair<double, double>> out;
        for (const Rect& p : b.Pieces) {
            EXPECT_EQ(p.Width, 30);
            EXPECT_EQ(p.Height, 20);
            out.emplace_back(p.X, p.Y);
        }
        return out;
    };
    using XY = std::vector<std::pair<double, double>>;
    EXPECT_EQ(xy(rows), (XY{{10, 5}, {42, 5}, {74, 5}, {10, 26}, {42, 26}, {74, 26}}));
    EXPECT_EQ(xy(columns), (XY{{10, 5}, {10, 26}, {42, 5}, {42, 26}, {74, 5}, {74, 26}}));
    for (const PieceBlock* b : {&rows, &columns}) {
        // The long strip begins at 10 + 94 and runs the area's full 50 height. The short strip
        // begins at 5 + 41 and spans only the 94 the columns use.
        EXPECT_EQ(b->LeftoverLong.X, 104);
        EXPECT_EQ(b->LeftoverLong.Y, 5);
        EXPECT_EQ(b->LeftoverLong.Width, 6);
        EXPECT_EQ(b->LeftoverLong.Height, 50);
        EXPECT_EQ(b->LeftoverShort.X, 10);
        EXPECT_EQ(b->LeftoverShort.Y, 46);
        EXPECT_EQ(b->LeftoverShort.Width, 94);
        EXPECT_EQ(b->LeftoverShort.Height, 9);
    }
    // No piece: the whole area is left over.
    const PieceBlock none = LayBlock(area, {30, 32, 0, 100}, alongShort, PieceOrder::RowByRow);
    EXPECT_TRUE(none.Pieces.empty());
    EXPECT_EQ(none.LeftoverLong.Width, 100);
    EXPECT_EQ(none.LeftoverLong.Height, 50);
    EXPECT_EQ(none.LeftoverShort.Height, 0);
}

// Upright the height and its gutter lie along the short side, turned along the long side; the
// grid, the report and the blocks take their sides from this.
TEST(SidesOnSheetTest, HeightAlongTheShortSideUnlessTurned)
{
    // A 91 × 55 piece, height gutter 3, width gutter 4, trim 2 and no bite.
    const JobInput job{91, 55, 3, 4, 2, 0};
    const PieceSides upright = SidesOnSheet(job, false);
    const PieceSides turned = SidesOnSheet(job, true);
    const auto side = [](const PieceSide& s) { return std::pair{s.Length, s.Gutter}; };
    EXPECT_EQ(side(upright.AlongLong), (std::pair{55.0f, 4}));
    EXPECT_EQ(side(upright.AlongShort), (std::pair{91.0f, 3}));
    EXPECT_EQ(side(turned.AlongLong), (std::pair{91.0f, 3}));
    EXPECT_EQ(side(turned.AlongShort), (std::pair{55.0f, 4}));
    // Turned, the steps are 91 + 3 = 94 along x and 55 + 4 = 59 along y. The last piece of 2 × 3
    // is in the second column and the third row.
    const OrientedBlock block = LayOriented(job, {0, 0, 200, 200}, true, 2, 3, PieceOrder::RowByRow);
    EXPECT_EQ(block.Block.Pieces.back().X, 94);
    EXPECT_EQ(block.Block.Pieces.back().Width, 91);
    EXPECT_EQ(block.Block.Pieces.back().Y, 2 * 59);
    EXPECT_EQ(block.Block.Pieces.back().Height, 55);
}

TEST(PlaceGridTest, WorkedExamplesAgreeWithThePanels)
{
    const JobInput jobs[] = {
        {297, 210, 0, 0, 2, 0}, {210, 297, 0, 0, 2, 0},  {91, 55, 3, 3, 3, 5},    {100, 100, 3, 3, 2, 0},
        {400, 400, 0, 0, 2, 0}, {110, 100, 0, 0, 0, 12}, {30, 40.5f, 0, 0, 2, 0}, {16, 80, 0, 0, 2, 0},
    };
    for (const JobInput& job : jobs) {
        for (std::size_t s = 0; s < SheetCatalogue.size(); ++s) {
            ExpectAgreesWithPanel(job, s);
            ExpectSoundGrid(Grid(job, SheetCatalogue[s]));
        }
    }
}

TEST(PlaceGridTest, SweepOfJobsStaysSound)
{
    for (int h = 16; h <= 460; h += 37) {
        for (int w = 17; w <= 640; w += 41) {
            for (int g : {0, 4}) {
                // Gutters swap between 0/7 and 4/3, the trim runs 1 to 8 and the bite is w mod 13.
                // Jobs IsPlausible rejects are skipped.
                const JobInput job{h + 0.5f, static_cast<float>(w), g, 7 - g, 1 + (h + w) % 8, w % 13};
                if (!IsPlausible(job))
                    continue;
                for (std::size_t s = 0; s < SheetCatalogue.size(); ++s) {
                    ExpectAgreesWithPanel(job, s);
                    ExpectSoundGrid(Grid(job, SheetCatalogue[s]));
                    // The sweep stops at the first failure rather than repeat it over every later
                    // job.
                    if (HasFailure())
                        return;
                }
            }
        }
    }
}

TEST(PlaceGridTest, MarginsSitOnTheirEdges)
{
    // On this sheet the gripper margin is 10 less the bite, never below 0. The tail and side
    // margins are the trim allowance.
    const SheetSpec& aHalf = SheetCatalogue[0];
    const struct {
        int trim, bite;
        double gripper, tail, side;
    } cases[] = {
        {2, 0, 10, 2, 2},  // the defaults
        {3, 5, 5, 3, 3},   // the bite gives back part of the gripper margin
        {4, 12, 0, 4, 4},  // more bite than margin takes the margin, the tail trim stays
        {0, 12, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const GridGeometry l = Grid({297, 210, 0, 0, c.trim, c.bite}, aHalf);
        EXPECT_EQ(l.GripperMargin, c.gripper) << c.trim << "/" << c.bite;
        EXPECT_EQ(l.TailMargin, c.tail) << c.trim << "/" << c.bite;
        EXPECT_EQ(l.SideMargin, c.side) << c.trim << "/" << c.bite;
    }
}

// Where the margins use up a side, the effective area is an empty strip on the sheet, the margins
// taking the whole side and no more.
TEST(PlaceGridTest, ASideTheMarginsUseUpLeavesAnEmptyAreaOnTheSheet)
{
    const struct {
        SheetSpec sheet;
        JobInput job;
        double gripper, tail, side;
        Rect effective;
    } cases[] = {
        {{"T", 3, 3}, {297, 210, 0, 0, 2, 0}, 3, 0, 1.5, {1.5, 3, 0, 0}},
        {{"Small", 90, 60}, {70, 40, 0, 0, 50, 0}, 10, 50, 45, {45, 10, 0, 0}},
        {{"L", 90, 80}, {70, 40, 0, 0, 50, 0}, 10, 50, 45, {45, 10, 0, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet.Caption);
        const GridGeometry l = Grid(c.job, c.sheet);
        EXPECT_EQ(l.GripperMargin, c.gripper);
        EXPECT_EQ(l.TailMargin, c.tail);
        EXPECT_EQ(l.SideMargin, c.side);
        const Rect& e = l.Effective();
        EXPECT_EQ(std::vector<double>({e.X, e.Y, e.Width, e.Height}),
                  std::vector<double>({c.effective.X, c.effective.Y, c.effective.Width, c.effective.Height}));
        // An area with no width holds no piece, and its long strip is all of its zero width.
        EXPECT_TRUE(l.Block.Pieces.empty());
        EXPECT_EQ(l.Block.LeftoverLong.Width, e.Width);
    }
}

TEST(ShortfallForOneMoreTest, TheTrailingGutterCounts)
{
    EXPECT_EQ(ShortfallForOneMore(409, 100, 3), 3);  // 3 fit; the fourth needs 412
    // Four pieces need 4 × 103 = 412, which fits in 426. A fifth needs 515, which is 89 more.
    EXPECT_EQ(ShortfallForOneMore(426, 100, 3), 89);
    // Four fit exactly in 400, and a fifth needs a whole further piece.
    EXPECT_EQ(ShortfallForOneMore(400, 100, 0), 100);
    EXPECT_EQ(ShortfallForOneMore(10, 16, 0), 6);
    EXPECT_EQ(ShortfallForOneMore(618, 40.5f, 0), 30);  // 15 fit in 607.5; 16 need 648
    EXPECT_EQ(ShortfallForOneMore(614, 123.6f, 0), 4);  // five of 123.6 need exactly 618
    // A zero piece or a negative step has no shortfall to give.
    EXPECT_EQ(ShortfallForOneMore(400, 0, 3), std::nullopt);
    EXPECT_EQ(ShortfallForOneMore(400, 10, -10), std::nullopt);
}

TEST(ShortfallForOneMoreTest, IsTheSmallestWholeMillimetreThatAddsAPiece)
{
    for (int axis = 0; axis <= 640; axis += 7) {
        for (float piece : {15.5f, 16.0f, 33.3f, 91.0f, 210.0f}) {
            for (int gutter : {0, 1, 3, 30}) {
                // The shortfall must be the least whole millimetre that adds a piece: one more
                // piece fits at axis + miss, and at one millimetre less the count is unchanged.
                const unsigned n = CountAlong(axis, piece, gutter);
                const auto miss = ShortfallForOneMore(axis, piece, gutter);
                ASSERT_TRUE(miss.has_value());
                ASSERT_GT(CountAlong(axis + *miss, piece, gutter), n) << axis << " " << piece;
                ASSERT_EQ(CountAlong(axis + *miss - 1, piece, gutter), n) << axis << " " << piece;
            }
        }
    }
}

TEST(PlaceGridTest, MissesAreGivenPerDirection)
{
    // Ａ判半裁, 297 × 210 turned: 618 − 2 × 297 = 24 left, a third column needs 891.
    const GridGeometry l = Grid({297, 210, 0, 0, 2, 0}, SheetCatalogue[0]);
    EXPECT_EQ(l.Long.Shortfall, 891 - 618);
    // Along the short side, two uprights of 210 fit in 426. A third needs 630, which is 204 more.
    EXPECT_EQ(l.Short.Shortfall, 630 - 426);
}

}  // namespace
}  // namespace tavrino
