// Gutters only between pieces: the counts of every layout kind, each layout still inside the
// effective area with a gutter between neighbours, and every bound still one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "detail/bestlayout.h"
#include "engine/imposition.h"
#include "tests/engine/bruteforce.h"
#include "tests/engine/laidpieces.h"

namespace tavrino {
namespace {

JobInput Between(JobInput job)
{
    job.Gutters = GutterRule::Between;
    return job;
}

// A sheet whose effective area is the whole of it: no gripper margin, and jobs without trim.
const SheetSpec Square{"S", 230, 230, {}, 0};

TEST(GuttersBetween, CountTheLastPieceWithoutItsGutter)
{
    const struct {
        JobInput Job;
        const SheetSpec* Sheet;
        unsigned AfterEach, Between;
        float LeftRight;  // with the gutters between
    } cases[] = {
        // 2 × 110 + 10 = 230: the gutter after the second piece is not needed.
        {{110, 110, 10, 10, 0, 0}, &Square, 1, 4, 0},
        // A4 turned: 2 × 210 + 3 = 423 within the effective 425; 2 × 297 + 3 = 597 within 616.
        {{297, 210, 3, 3, 3, 0}, &SheetCatalogue[0], 2, 4, 25},
        // Nothing changes where the gutters are 0.
        {{297, 210, 0, 0, 2, 0}, &SheetCatalogue[0], 4, 4, 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Job.PieceHeight << " x " << c.Job.PieceWidth << " on " << c.Sheet->Caption);
        const SheetFigures after = EvaluateSheet(c.Job, *c.Sheet);
        const SheetFigures between = EvaluateSheet(Between(c.Job), *c.Sheet);
        EXPECT_EQ(after.Fit.CountShort * after.Fit.CountLong, c.AfterEach);
        EXPECT_EQ(between.Fit.CountShort * between.Fit.CountLong, c.Between);
        EXPECT_EQ(between.LeftRight, c.LeftRight);
        EXPECT_EQ(between.EffectiveShort, after.EffectiveShort);
        EXPECT_EQ(between.EffectiveLong, after.EffectiveLong);
    }
}

TEST(GuttersBetween, TheShortfallCountsTheGutterLeftOut)
{
    // 230 holds 2 × 110 + 10; a third piece needs 3 × 120 − 10 = 350: 120 mm more.
    const GridGeometry grid = PlaceGrid(Between({110, 110, 10, 10, 0, 0}), Square,
                                        EvaluateSheet(Between({110, 110, 10, 10, 0, 0}), Square));
    EXPECT_EQ(grid.Long.Shortfall, std::optional<std::int32_t>(120));
    EXPECT_EQ(grid.Long.Rest, 0);
    EXPECT_EQ(ShortfallForOneMore(230, 110, 10), std::optional<std::int32_t>(10));
}

// Jobs whose last gutter decides a count somewhere, with equal and unequal gutters.
std::vector<JobInput> Jobs()
{
    return {
        {110, 110, 10, 10, 0, 0}, {297, 210, 3, 3, 3, 0},  {91, 55, 3, 3, 3, 5},  {100, 70, 10, 4, 2, 0},
        {148, 105, 5, 2, 2, 0},   {120, 90, 6, 6, 2, 0},   {62, 40, 2, 8, 0, 0},  {210, 148, 30, 0, 2, 10},
    };
}

TEST(GuttersBetween, EveryKindLaysInsideTheAreaAndNoBoundIsPassed)
{
    Catalogue sheets = SheetCatalogue;
    sheets.push_back(Square);
    for (const JobInput& typed : Jobs()) {
        const JobInput job = Between(typed);
        const JobGeometry before = PlaceSheets(typed, EvaluateSheets(typed, sheets), Layouts::Any, sheets);
        const JobGeometry geometry = PlaceSheets(job, EvaluateSheets(job, sheets), Layouts::Any, sheets);
        for (std::size_t s = 0; s < sheets.size(); ++s) {
            SCOPED_TRACE(testing::Message() << job.PieceHeight << " x " << job.PieceWidth << " gutters "
                                            << job.HeightGutter << "/" << job.WidthGutter << " on " << sheets[s].Caption);
            const SheetGeometry& g = geometry[s];
            ASSERT_TRUE(g.Optimal && g.Any);
            const std::vector<OrientedBlock> grid{{g.Grid.Block, g.Grid.Turned, g.Grid.Long.Count, g.Grid.Short.Count}};
            EXPECT_EQ(test::LayoutFault(job, g.Grid, grid, g.Grid.Block.Pieces.size()), "");
            if (g.Mixed) {
                EXPECT_EQ(test::LayoutFault(job, g.Grid, {g.Mixed->First, g.Mixed->Second}, g.Mixed->Count), "");
            }
            EXPECT_EQ(test::LayoutFault(job, g.Grid, g.Optimal->Blocks, g.Optimal->Count), "");
            EXPECT_EQ(test::LayoutFault(job, g.Grid, g.Any->Blocks, g.Any->Count), "");
            EXPECT_GE(g.Optimal->Count, MixedCount(g));
            EXPECT_GE(g.Any->Count, g.Optimal->Count);
            EXPECT_LE(g.Any->Count, g.Any->Bound);
            EXPECT_LE(g.Optimal->Count, g.Optimal->Bound);
            // The rule only ever lets more in.
            EXPECT_GE(g.Grid.Block.Pieces.size(), before[s].Grid.Block.Pieces.size());
            EXPECT_GE(g.Optimal->Count, before[s].Optimal->Count);
            EXPECT_GE(g.Any->Bound, before[s].Any->Count);
            // The leftovers stay on the effective area.
            const Rect& e = g.Grid.Effective();
            for (const OrientedBlock& b : g.Optimal->Blocks)
                for (const Rect& r : {b.Block.Area, b.Block.LeftoverLong, b.Block.LeftoverShort}) {
                    EXPECT_GE(test::Micrometres(r.X), test::Micrometres(e.X));
                    EXPECT_LE(test::Micrometres(r.X + r.Width), test::Micrometres(e.X + e.Width));
                    EXPECT_LE(test::Micrometres(r.Y + r.Height), test::Micrometres(e.Y + e.Height));
                }
        }
    }
}

// With equal gutters the most any layout holds is the most that footprints hold on the area one
// gutter longer a side, which a search of every placement finds.
TEST(GuttersBetween, TheDieCutCountIsTheMostThatFits)
{
    const struct {
        JobInput Job;
        std::int32_t Long, Short;
    } cases[] = {
        {{110, 110, 10, 10, 0, 0}, 230, 230},
        {{50, 30, 4, 4, 0, 0}, 200, 120},
        {{70, 40, 5, 5, 0, 0}, 241, 161},
    };
    for (const auto& c : cases) {
        const JobInput job = Between(c.Job);
        const SheetSpec sheet{"小", c.Long, c.Short, {}, 0};
        const SheetGeometry g = PlaceSheet(job, sheet, EvaluateSheet(job, sheet), Layouts::Any, std::nullopt);
        SCOPED_TRACE(testing::Message() << c.Job.PieceHeight << " x " << c.Job.PieceWidth << " on " << c.Long << " x "
                                        << c.Short);
        ASSERT_TRUE(g.Any);
        const Micrometres gutter = Micrometres{job.HeightGutter} * MicrometresPerMm;
        const PlanSides widened{Micrometres{c.Long} * MicrometresPerMm + gutter,
                                Micrometres{c.Short} * MicrometresPerMm + gutter};
        EXPECT_EQ(g.Any->Count, test::BruteForceMostPieces(widened, FootprintOf(job)));
        EXPECT_TRUE(g.Any->Proven());
        EXPECT_EQ(test::LayoutFault(job, g.Grid, g.Any->Blocks, g.Any->Count), "");
    }
}

// The halves of a sheet printed 打ち返し meet at the mirror line: the rule leaves their count as
// it is, so that a gutter stays between the fronts and the backs.
TEST(GuttersBetween, HalvesKeepTheGutterAtTheMirrorLine)
{
    const JobInput typed{110, 110, 10, 10, 0, 0};
    const SheetSpec sheet{"S", 460, 230, {}, 0};
    const auto fronts = [](const HalvedSheet& laid) {
        std::size_t pieces = 0;
        for (const OrientedBlock& b : laid.Fronts)
            pieces += b.Block.Pieces.size();
        return pieces;
    };
    const std::optional<HalvedSheet> after =
        LayHalves(typed, sheet, EvaluateSheet(typed, sheet), Method::Turn, Layouts::Optimal);
    const std::optional<HalvedSheet> between =
        LayHalves(Between(typed), sheet, EvaluateSheet(Between(typed), sheet), Method::Turn, Layouts::Optimal);
    ASSERT_TRUE(after && between);
    EXPECT_EQ(fronts(*between), fronts(*after));
    double rightmostFront = 0, leftmostBack = sheet.LongSide;
    for (const OrientedBlock& b : between->Fronts)
        for (const Rect& r : b.Block.Pieces)
            rightmostFront = std::max(rightmostFront, r.X + r.Width);
    for (const OrientedBlock& b : between->Backs)
        for (const Rect& r : b.Block.Pieces)
            leftmostBack = std::min(leftmostBack, r.X);
    EXPECT_GE(test::Micrometres(leftmostBack - rightmostFront), Micrometres{10} * MicrometresPerMm);
}

}  // namespace
}  // namespace tavrino
