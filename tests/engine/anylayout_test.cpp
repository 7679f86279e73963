// The die-cut layout of whole sheets: valid, never fewer pieces than the guillotine optimum, its
// bound never below what it lays, and within a budget still a layout.
#include <gtest/gtest.h>

#include <vector>

#include "engine/imposition.h"
#include "tests/engine/laidpieces.h"

namespace tavrino {
namespace {

// Jobs of many sizes, gutters, trims and bites on every standard sheet.
std::vector<JobInput> VariedJobs()
{
    std::vector<JobInput> jobs;
    const float sizes[] = {17, 23.5f, 31, 40, 55, 62, 91, 105, 128, 148, 182, 210, 257, 297};
    const std::int32_t gutters[] = {0, 3};
    for (float h : sizes)
        for (float w : sizes)
            for (std::int32_t g : gutters)
                if (h * w > MinPieceArea)
                    jobs.push_back({h, w, g, g == 0 ? 0 : 2, g == 0 ? 2 : 3, g == 0 ? 0 : 5});
    return jobs;
}

TEST(AnyLayoutTest, ProvenOrSaysSoAndNeverBelowTheGuillotineOptimum)
{
    unsigned proven = 0, gained = 0, sheets = 0;
    for (const JobInput& job : VariedJobs()) {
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
    // Both outcomes occur in the set: layouts beyond the guillotine, and counts proven the most.
    EXPECT_GT(gained, 0u);
    EXPECT_GT(proven, sheets / 2);
}

TEST(AnyLayoutTest, ABudgetSpentStillGivesTheGuillotineLayoutAndAValidBound)
{
    const JobInput job{40, 31, 0, 0, 2, 0};
    const JobFigures figures = EvaluateSheets(job);
    const JobGeometry spent = PlaceSheets(job, figures, Layouts::Any, SheetCatalogue, std::chrono::milliseconds{0});
    const JobGeometry decided = PlaceSheets(job, figures, Layouts::Any, SheetCatalogue, std::nullopt);
    for (std::size_t s = 0; s < spent.size(); ++s) {
        ASSERT_TRUE(spent[s].Any);
        EXPECT_GE(spent[s].Any->Count, spent[s].Optimal->Count);
        EXPECT_LE(spent[s].Any->Count, decided[s].Any->Count);
        EXPECT_GE(spent[s].Any->Bound, decided[s].Any->Count);
        EXPECT_EQ(test::LayoutFault(job, spent[s].Grid, spent[s].Any->Blocks, spent[s].Any->Count), "");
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
