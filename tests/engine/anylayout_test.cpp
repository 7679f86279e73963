// The die-cut layout of whole sheets: valid, never fewer pieces than the guillotine optimum, its
// bound never below what it lays, and within a budget still a layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <future>
#include <thread>
#include <vector>

#include "detail/bestlayout.h"
#include "engine/imposition.h"
#include "tests/engine/bruteforce.h"
#include "tests/engine/laidpieces.h"

namespace tavrino {
namespace {

// The sizes of the varied jobs, each one the height of its own case so that the cases run side by
// side; each holds both outcomes: layouts beyond the guillotine, and counts proven the most.
constexpr float Sizes[] = {23.5f, 40, 55, 62, 91, 148, 210, 297};

// Jobs of one height and many widths, gutters, trims and bites.
std::vector<JobInput> VariedJobs(float h)
{
    std::vector<JobInput> jobs;
    const std::int32_t gutters[] = {0, 3};
    for (float w : Sizes)
        for (std::int32_t g : gutters)
            if (h * w > MinPieceArea)
                jobs.push_back({h, w, g, g == 0 ? 0 : 2, g == 0 ? 2 : 3, g == 0 ? 0 : 5});
    return jobs;
}

// Every piece of the blocks in order, its corners in micrometres.
std::vector<std::array<std::int64_t, 4>> PieceCorners(const std::vector<OrientedBlock>& blocks)
{
    std::vector<std::array<std::int64_t, 4>> corners;
    for (const OrientedBlock& block : blocks)
        for (const Rect& p : block.Block.Pieces)
            corners.push_back({test::Micrometres(p.X), test::Micrometres(p.Y), test::Micrometres(p.X + p.Width),
                               test::Micrometres(p.Y + p.Height)});
    return corners;
}

class AnyLayoutOfHeight : public testing::TestWithParam<float> {};

TEST_P(AnyLayoutOfHeight, ProvenOrSaysSoAndNeverBelowTheGuillotineOptimum)
{
    unsigned proven = 0, gained = 0, sheets = 0;
    for (const JobInput& job : VariedJobs(GetParam())) {
        const JobFigures figures = EvaluateSheets(job);
        const JobGeometry geometry = PlaceSheets(job, figures, Layouts::Any, SheetCatalogue, std::nullopt);
        for (const SheetGeometry& g : geometry) {
            ASSERT_TRUE(g.Optimal && g.Any) << job.PieceHeight << " x " << job.PieceWidth;
            const AnyLayout& any = *g.Any;
            SCOPED_TRACE(testing::Message() << job.PieceHeight << " x " << job.PieceWidth << " gutter "
                                            << job.HeightGutter << " on " << g.Grid.SheetLong);
            EXPECT_EQ(any.GuillotineCount, g.Optimal->Count);
            EXPECT_GE(any.Count, g.Optimal->Count);
            EXPECT_GE(any.Bound, any.Count);
            EXPECT_LE(any.Bound, g.Optimal->Bound);
            EXPECT_EQ(test::LayoutFault(job, g.Grid, any.Blocks, any.Count), "");
            proven += any.Proven();
            gained += any.Gain() > 0;
            ++sheets;
        }
    }
    EXPECT_GT(gained, 0u);
    EXPECT_GT(proven, sheets / 2);
}

INSTANTIATE_TEST_SUITE_P(VariedJobs, AnyLayoutOfHeight, testing::ValuesIn(Sizes));

// Small shop sheets, where trying every packing is quick: the count is the most any layout holds,
// and proven wherever the bounds reach it.
TEST(AnyLayoutTest, AgreesWithTryingEveryPackingOnSmallSheets)
{
    struct SmallCase {
        std::int32_t Long, Short;
        JobInput Job;
    };
    // Interlocked pieces beat the cuts on 180 x 150 (19 against 18), 230 x 170 and 220 x 160 (23
    // against 22); the cuts are the best on the others.
    const SmallCase cases[] = {
        {150, 110, {30, 41, 0, 0, 0, 0}}, {180, 150, {31, 41, 0, 0, 0, 0}}, {230, 170, {31, 52, 0, 0, 0, 0}},
        {200, 140, {21, 62, 0, 0, 0, 0}}, {260, 180, {41, 62, 2, 2, 0, 0}}, {210, 150, {40, 45, 3, 3, 0, 0}},
        {140, 100, {30, 41, 0, 0, 0, 0}}, {170, 140, {30, 41, 0, 0, 0, 0}}, {220, 160, {30, 50, 0, 0, 0, 0}},
        {190, 130, {21, 70, 0, 0, 0, 0}}, {240, 170, {40, 45, 2, 2, 1, 2}},
    };
    for (const SmallCase& c : cases) {
        const SheetSpec sheet{"小", c.Long, c.Short, {}, 0};
        const SheetGeometry g = PlaceSheet(c.Job, sheet, EvaluateSheet(c.Job, sheet), Layouts::Any, std::nullopt);
        SCOPED_TRACE(testing::Message() << c.Job.PieceHeight << " x " << c.Job.PieceWidth << " on " << c.Long << " x "
                                        << c.Short);
        ASSERT_TRUE(g.Any);
        const unsigned most = test::BruteForceMostPieces(CountingArea(c.Job, g.Grid), FootprintOf(c.Job));
        EXPECT_EQ(g.Any->Count, most);
        EXPECT_TRUE(g.Any->Proven());
        EXPECT_EQ(test::LayoutFault(c.Job, g.Grid, g.Any->Blocks, g.Any->Count), "");
    }
}

TEST(AnyLayoutTest, ABudgetSpentStillGivesTheGuillotineLayoutAndAValidBound)
{
    const JobInput job{40, 31, 0, 0, 2, 0};
    const JobFigures figures = EvaluateSheets(job);
    const JobGeometry spent = PlaceSheets(job, figures, Layouts::Any, SheetCatalogue, 0);
    const JobGeometry decided = PlaceSheets(job, figures, Layouts::Any, SheetCatalogue, std::nullopt);
    for (std::size_t s = 0; s < spent.size(); ++s) {
        ASSERT_TRUE(spent[s].Any);
        EXPECT_GE(spent[s].Any->Count, spent[s].Optimal->Count);
        EXPECT_LE(spent[s].Any->Count, decided[s].Any->Count);
        EXPECT_GE(spent[s].Any->Bound, decided[s].Any->Count);
        EXPECT_EQ(test::LayoutFault(job, spent[s].Grid, spent[s].Any->Blocks, spent[s].Any->Count), "");
    }
}

// The budget is counted in work, not time: a job gives the same layouts with the machine idle
// and with three searches at once for each of its processors.
TEST(AnyLayoutTest, OneAnswerHoweverBusyTheMachine)
{
    const JobInput jobs[] = {{24, 58, 0, 0, 2, 0}, {31, 57, 0, 0, 0, 12}, {65.4f, 48.7f, 0, 0, 0, 12}};
    for (const JobInput& job : jobs) {
        SCOPED_TRACE(testing::Message() << job.PieceHeight << " x " << job.PieceWidth);
        const JobFigures figures = EvaluateSheets(job);
        const auto laid = [&] { return PlaceSheets(job, figures, Layouts::Any, SheetCatalogue, WindowBudget); };
        const JobGeometry alone = laid();
        std::vector<std::future<JobGeometry>> busy;
        for (unsigned t = 0; t < 3 * std::max(1u, std::thread::hardware_concurrency()); ++t)
            busy.push_back(std::async(std::launch::async, laid));
        for (std::future<JobGeometry>& other : busy) {
            const JobGeometry g = other.get();
            for (std::size_t s = 0; s < alone.size(); ++s) {
                ASSERT_TRUE(alone[s].Any && g[s].Any);
                EXPECT_EQ(g[s].Any->Count, alone[s].Any->Count) << SheetCatalogue[s].Caption;
                EXPECT_EQ(g[s].Any->Bound, alone[s].Any->Bound) << SheetCatalogue[s].Caption;
                EXPECT_EQ(PieceCorners(g[s].Any->Blocks), PieceCorners(alone[s].Any->Blocks));
            }
        }
    }
}

TEST(AnyLayoutTest, PaperAndCostCountTheDieCutLayout)
{
    const JobInput job{91, 55, 3, 3, 3, 0};
    const JobFigures figures = EvaluateSheets(job);
    const JobGeometry geometry = PlaceSheets(job, figures, Layouts::Any, SheetCatalogue, std::nullopt);
    for (const SheetGeometry& g : geometry)
        EXPECT_EQ(PiecesOf(g, Layouts::Any).Count, g.Any->Count);
}

TEST(AnyLayoutTest, NoneForAJobOutOfRange)
{
    const JobInput job{91, 55, 31, 0, 2, 0};
    const JobGeometry geometry = PlaceSheets(job, EvaluateSheets(job), Layouts::Any);
    for (const SheetGeometry& g : geometry)
        EXPECT_FALSE(g.Any);
}

}  // namespace
}  // namespace tavrino
