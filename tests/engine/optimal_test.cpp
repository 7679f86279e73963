/*
 * Checks the optimal layout search against the grid and two-block layouts it must match or beat.
 * Worked cases pin the counts, the upper bound and whether the optimum is proven. Random jobs over
 * every catalogue sheet check that grid ≤ mixed ≤ optimum ≤ bound, and that the block shapes
 * follow from which layout won. They also check that gutter footprints stay apart in whole
 * micrometres and that the cut list splits the sheet, one cut across one paper at a time, into one
 * paper per block. Searching all of a job's sheets together must match each sheet's own search.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "detail/bestlayout.h"
#include "detail/fitsteps.h"
#include "engine/imposition.h"

namespace tavrino {
namespace {

// Expected counts for one job on the catalogue sheet at that index: the grid, the best two-block
// layout, the optimum found and its upper bound.
struct SheetCase {
    const char* name;
    JobInput job;
    std::size_t sheet;
    unsigned grid, mixed, optimum, bound;
};

class BestLayoutTest : public testing::TestWithParam<SheetCase> {};

TEST_P(BestLayoutTest, CountsAndBound)
{
    const SheetCase& c = GetParam();
    const SheetGeometry g =
        PlaceSheet(c.job, SheetCatalogue[c.sheet], EvaluateSheet(c.job, SheetCatalogue[c.sheet]), Layouts::Optimal);
    ASSERT_TRUE(g.Optimal.has_value());
    EXPECT_EQ(g.Grid.Block.Pieces.size(), c.grid);
    EXPECT_EQ(MixedCount(g), c.mixed);
    EXPECT_EQ(g.Optimal->Count, c.optimum);
    EXPECT_EQ(g.Optimal->GridCount, c.grid);
    EXPECT_EQ(g.Optimal->Gain(), c.optimum - c.grid);
    EXPECT_EQ(g.Optimal->Bound, c.bound);
    // An optimum is proven only where it reaches the bound: 24 of 24 for cards on the quarter
    // sheet, but not 22 of 23 for 120 × 90 on the first sheet.
    EXPECT_EQ(g.Optimal->Proven(), c.optimum == c.bound);
}

// Where no two-block layout wins, as in GridIsTheBest and NothingFits, the expected mixed count
// equals the grid count.
INSTANTIATE_TEST_SUITE_P(
    Worked, BestLayoutTest,
    testing::Values(SheetCase{"CardsOnAQuarter", {91, 55, 0, 0, 2, 0}, 2, 21, 23, 24, 24},
                    SheetCase{"CardsWithGuttersOnKikuHalf", {91, 55, 3, 3, 3, 0}, 1, 42, 46, 49, 50},
                    SheetCase{"TurnedPartOnKikuQuarter", {120, 90, 0, 0, 2, 0}, 3, 10, 11, 12, 12},
                    // The two blocks reach the bound; they are the best, short of it; the grid is the best.
                    SheetCase{"TwoBlocksReachTheBound", {60, 40, 0, 0, 2, 0}, 3, 55, 57, 57, 57},
                    SheetCase{"TwoBlocksAreTheBest", {120, 90, 0, 0, 2, 0}, 0, 20, 22, 22, 23},
                    SheetCase{"GridIsTheBest", {297, 210, 0, 0, 2, 0}, 0, 4, 4, 4, 4},
                    SheetCase{"NothingFits", {700, 700, 0, 0, 2, 0}, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BestLayoutTest, OnlyForAPlausibleJobWithSettingsInRange)
{
    const auto optimal = [](const JobInput& job) {
        return PlaceSheet(job, SheetCatalogue[0], EvaluateSheet(job, SheetCatalogue[0]), Layouts::Optimal)
            .Optimal.has_value();
    };
    // Gutters of 30, trim of 50 and bite of 12 are accepted. One step past any of them, or a 15 ×
    // 100 piece, leaves no optimal layout.
    EXPECT_TRUE(optimal({91, 55, 30, 30, 50, 12}));
    EXPECT_FALSE(optimal({15, 100, 0, 0, 2, 0}));
    EXPECT_FALSE(optimal({91, 55, 31, 0, 2, 0}));
    EXPECT_FALSE(optimal({91, 55, 0, 0, -1, 0}));
    EXPECT_FALSE(optimal({91, 55, 0, 0, 2, 13}));
    // Asking only for the mixed layout runs no optimal search; the omitted job fields take their
    // defaults.
    EXPECT_FALSE(PlaceSheet({91, 55}, SheetCatalogue[0], EvaluateSheet({91, 55}, SheetCatalogue[0]), Layouts::Mixed)
                     .Optimal.has_value());
}

// A sheet its margins use up holds nothing, and the sheet beside it is laid as on its own.
TEST(BestLayoutTest, ASheetTheMarginsUseUpHoldsNothingBesideAnother)
{
    const std::vector<SheetSpec> sheets{{"A", 622, 438}, {"Small", 90, 60}};
    const JobInput job{70, 40, 0, 0, 50, 0};
    // Both sheets share one search, so the empty small sheet must neither fail nor change the
    // large one's result.
    const JobGeometry geometry = PlaceSheets(job, EvaluateSheets(job, sheets), Layouts::Optimal, sheets);
    ASSERT_EQ(geometry.size(), 2u);
    const OptimalLayout& small = *geometry[1].Optimal;
    EXPECT_EQ(small.Count, 0u);
    EXPECT_EQ(small.Bound, 0u);
    // Even with nothing laid, the layout keeps one empty block and no cuts.
    ASSERT_EQ(small.Blocks.size(), 1u);
    EXPECT_TRUE(small.Blocks[0].Block.Pieces.empty());
    EXPECT_TRUE(small.Cuts.empty());
    const SheetGeometry alone = PlaceSheet(job, sheets[0], EvaluateSheet(job, sheets[0]), Layouts::Optimal);
    EXPECT_EQ(geometry[0].Optimal->Count, alone.Optimal->Count);
    EXPECT_EQ(geometry[0].Optimal->Blocks.size(), alone.Optimal->Blocks.size());
}

// Millimetres to whole micrometres, the unit the layouts are counted in.
Micrometres Um(double mm)
{
    // llround rounds halves away from zero, so float sums that differ by a hair land on the same
    // integer.
    return std::llround(mm * MicrometresPerMm);
}

struct Box {
    Micrometres X0, Y0, X1, Y1;
    bool operator==(const Box&) const = default;
};

Box BoxOf(const Rect& r)
{
    return {Um(r.X), Um(r.Y), Um(r.X + r.Width), Um(r.Y + r.Height)};
}

bool Contains(const Box& outer, const Box& inner)
{
    return outer.X0 <= inner.X0 && inner.X1 <= outer.X1 && outer.Y0 <= inner.Y0 && inner.Y1 <= outer.Y1;
}

// Each piece with the gutters after it, as the count rule takes it.
std::vector<Box> Footprints(const JobInput& job, const std::vector<OrientedBlock>& blocks)
{
    // Each side comes with its gutter added; a turned block swaps which one runs along the long
    // side.
    const Footprint piece = FootprintOf(job);
    std::vector<Box> boxes;
    for (const OrientedBlock& block : blocks) {
        const Micrometres alongLong = block.Turned ? piece.Height : piece.Width;
        const Micrometres alongShort = block.Turned ? piece.Width : piece.Height;
        for (const Rect& p : block.Block.Pieces)
            boxes.push_back({Um(p.X), Um(p.Y), Um(p.X) + alongLong, Um(p.Y) + alongShort});
    }
    return boxes;
}

// The pieces inside the effective area, and no two footprints sharing any area. (Centred across
// the sheet, the last gutter along the long side may reach beyond the effective area.)
void ExpectApart(const std::vector<OrientedBlock>& blocks, std::vector<Box> boxes, const Box& effective)
{
    for (const OrientedBlock& block : blocks)
        for (const Rect& p : block.Block.Pieces)
            ASSERT_TRUE(Contains(effective, BoxOf(p)));
    // Sorted by left edge, the inner loop stops at the first footprint starting at or past this
    // one's right edge; none after it can overlap. Strict comparisons let footprints touch, with a
    // gutter exactly spent.
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.X0 < b.X0; });
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Along the short side the whole footprint, gutter included, must stay inside.
        ASSERT_TRUE(effective.Y0 <= boxes[i].Y0 && boxes[i].Y1 <= effective.Y1) << i;
        for (std::size_t j = i + 1; j < boxes.size() && boxes[j].X0 < boxes[i].X1; ++j)
            ASSERT_FALSE(boxes[j].Y0 < boxes[i].Y1 && boxes[i].Y0 < boxes[j].Y1) << i << " and " << j;
    }
}

// The cuts, made in their order on the sheet, each from edge to edge of one piece of paper, leave
// one piece of paper for each block, holding it.
void ExpectCutsPartTheBlocks(const OptimalLayout& layout, const GridGeometry& grid)
{
    // Papers are boxes in micrometres with the long side on x; the list starts as the whole sheet,
    // and each cut splits one entry in two.
    std::vector<Box> paper{{0, 0, Um(grid.SheetLong), Um(grid.SheetShort)}};
    for (const Cut& cut : layout.Cuts) {
        const Box line{Um(cut.X1), Um(cut.Y1), Um(cut.X2), Um(cut.Y2)};
        const bool acrossLong = line.X0 == line.X1;
        ASSERT_TRUE(acrossLong || line.Y0 == line.Y1);
        const auto divided = std::find_if(paper.begin(), paper.end(), [&](const Box& p) {
            // The line must cross the paper's interior and run exactly from one of its edges to
            // the other. A cut along an edge, or one stopping short, matches nothing.
            return acrossLong ? p.X0 < line.X0 && line.X0 < p.X1 && p.Y0 == line.Y0 && p.Y1 == line.Y1
                              : p.Y0 < line.Y0 && line.Y0 < p.Y1 && p.X0 == line.X0 && p.X1 == line.X1;
        });
        ASSERT_NE(divided, paper.end()) << "a cut across no whole piece of paper";
        Box other = *divided;
        // The found paper keeps the part before the line and the other part is appended, so n cuts
        // leave n + 1 papers.
        if (acrossLong) {
            divided->X1 = line.X0;
            other.X0 = line.X0;
        } else {
            divided->Y1 = line.Y0;
            other.Y0 = line.Y0;
        }
        paper.push_back(other);
    }
    // So there is one cut fewer than there are blocks, and each paper holds exactly one block's
    // area.
    ASSERT_EQ(paper.size(), layout.Blocks.size());
    for (const Box& p : paper) {
        const auto held = std::count_if(layout.Blocks.begin(), layout.Blocks.end(),
                                        [&](const OrientedBlock& b) { return Contains(p, BoxOf(b.Block.Area)); });
        ASSERT_EQ(held, 1);
    }
}

// Pieces in turned blocks only, used to compare the orientation mix of two layouts with the same
// number of blocks.
std::size_t TurnedPieces(const std::vector<OrientedBlock>& blocks)
{
    std::size_t turned = 0;
    for (const OrientedBlock& b : blocks)
        turned += b.Turned ? b.Block.Pieces.size() : 0;
    return turned;
}

void ExpectSound(const JobInput& job, const SheetGeometry& g)
{
    ASSERT_TRUE(g.Optimal.has_value());
    const OptimalLayout& o = *g.Optimal;
    const std::size_t grid = g.Grid.Block.Pieces.size();
    // MixedCount equals the grid count where no mixed layout exists, so the chain holds in every
    // case.
    ASSERT_GE(MixedCount(g), grid);
    ASSERT_GE(o.Count, MixedCount(g));
    ASSERT_LE(o.Count, o.Bound);
    ASSERT_EQ(o.GridCount, grid);
    std::size_t pieces = 0;
    for (const OrientedBlock& b : o.Blocks) {
        ASSERT_EQ(b.Block.Pieces.size(), std::size_t{b.CountLong} * b.CountShort);
        pieces += b.Block.Pieces.size();
    }
    ASSERT_EQ(pieces, o.Count);
    // The grid case comes first. The next branch runs only when the optimum differs from the grid
    // but equals MixedCount, so a mixed layout exists there to dereference.
    if (o.Count == grid) {
        // The grid's one block, its pieces where the grid's are.
        ASSERT_EQ(o.Blocks.size(), 1u);
        const std::vector<Rect>& pieces = o.Blocks[0].Block.Pieces;
        ASSERT_EQ(pieces.size(), g.Grid.Block.Pieces.size());
        for (std::size_t i = 0; i < pieces.size(); ++i)
            ASSERT_EQ(BoxOf(pieces[i]), BoxOf(g.Grid.Block.Pieces[i]));
        ASSERT_EQ(o.Blocks[0].Turned, g.Grid.Turned);
    } else if (o.Count == MixedCount(g)) {
        // The two blocks, with their cut.
        ASSERT_EQ(o.Blocks.size(), 2u);
        ASSERT_EQ(TurnedPieces(o.Blocks), TurnedPieces({g.Mixed->First, g.Mixed->Second}));
    } else {
        ASSERT_GE(o.Blocks.size(), 3u);
    }
    // Every layout's footprints lie apart inside the effective area.
    const Box effective = BoxOf(g.Grid.Effective());
    const std::vector<OrientedBlock> gridBlock{{g.Grid.Block, g.Grid.Turned, g.Grid.Long.Count, g.Grid.Short.Count}};
    ExpectApart(gridBlock, Footprints(job, gridBlock), effective);
    // The grid and mixed layouts are checked too, since the optimum may be either of them.
    if (g.Mixed)
        ExpectApart({g.Mixed->First, g.Mixed->Second}, Footprints(job, {g.Mixed->First, g.Mixed->Second}), effective);
    ExpectApart(o.Blocks, Footprints(job, o.Blocks), effective);
    ExpectCutsPartTheBlocks(o, g.Grid);
}

// Small pieces, where the search has the most to do, and any size, in tenths.
std::vector<JobInput> Jobs(int count)
{
    std::mt19937 random(1212);
    std::uniform_int_distribution<int> gutter(0, 3), trim(0, 50), bite(0, 12), small(151, 400), any(151, 4500);
    std::vector<JobInput> jobs;
    while (jobs.size() < static_cast<std::size_t>(count)) {
        // Even-numbered jobs get a height of 15.1 to 40 mm and trim of 0 to 2 mm; odd ones any
        // height up to 450 mm. Implausible draws are skipped, and the fixed seed gives the same
        // jobs every run.
        const bool few = jobs.size() % 2 == 0;
        JobInput job{(few ? small(random) : any(random)) / 10.0f, any(random) / 10.0f, gutter(random), gutter(random),
                     few ? trim(random) % 3 : trim(random),       bite(random)};
        if (IsPlausible(job))
            jobs.push_back(job);
    }
    return jobs;
}

TEST(BestLayoutTest, SoundOverManyJobs)
{
    int beyondTwoBlocks = 0;
    for (const JobInput& job : Jobs(600)) {
        const JobGeometry geometry = PlaceSheets(job, EvaluateSheets(job), Layouts::Optimal);
        for (std::size_t s = 0; s < geometry.size(); ++s) {
            SCOPED_TRACE(testing::Message() << job.PieceHeight << " x " << job.PieceWidth << " g " << job.HeightGutter
                                            << "/" << job.WidthGutter << " trim " << job.TrimAllowance << " bite "
                                            << job.GripperBite << " on " << SheetCatalogue[s].Caption);
            ExpectSound(job, geometry[s]);
            // An ASSERT in a helper returns only from that helper, so the loop stops here rather
            // than dereference an Optimal that may be missing.
            if (HasFatalFailure())
                return;
            beyondTwoBlocks += geometry[s].Optimal->Count > MixedCount(geometry[s]);
        }
    }
    // Requires the branch of three or more blocks to have run often.
    EXPECT_GT(beyondTwoBlocks, 50);
}

// One search for the five sheets lays each as a search of its own does.
TEST(BestLayoutTest, TheSheetsOfAJobAsEachOnItsOwn)
{
    for (const JobInput& job : Jobs(40)) {
        const JobFigures figures = EvaluateSheets(job);
        const JobGeometry together = PlaceSheets(job, figures, Layouts::Optimal);
        for (std::size_t s = 0; s < together.size(); ++s) {
            // Compared by count and by block areas in micrometres, in the same block order.
            const SheetGeometry alone = PlaceSheet(job, SheetCatalogue[s], figures[s], Layouts::Optimal);
            const OptimalLayout& a = *alone.Optimal;
            const OptimalLayout& b = *together[s].Optimal;
            ASSERT_EQ(a.Count, b.Count);
            ASSERT_EQ(a.Blocks.size(), b.Blocks.size());
            for (std::size_t i = 0; i < a.Blocks.size(); ++i)
                ASSERT_EQ(BoxOf(a.Blocks[i].Block.Area), BoxOf(b.Blocks[i].Block.Area));
        }
    }
}

// The first cut goes across the whole sheet; each later one across the piece that an earlier
// cut made.
TEST(BestLayoutTest, CutsInTheOrderACutterMakesThem)
{
    const JobInput job{91, 55, 0, 0, 2, 0};
    const SheetGeometry g = PlaceSheet(job, SheetCatalogue[2], EvaluateSheet(job, SheetCatalogue[2]), Layouts::Optimal);
    // Three cuts, which the check below requires to leave four blocks.
    ASSERT_EQ(g.Optimal->Cuts.size(), 3u);
    const Cut& first = g.Optimal->Cuts.front();
    // Equal x ends make a line across the long side, so it must run from y = 0 to the short side.
    const bool acrossLong = first.X1 == first.X2;
    EXPECT_EQ(acrossLong ? first.Y1 : first.X1, 0);
    EXPECT_EQ(acrossLong ? first.Y2 : first.X2, acrossLong ? g.Grid.SheetShort : g.Grid.SheetLong);
    ExpectCutsPartTheBlocks(*g.Optimal, g.Grid);
}

}  // namespace
}  // namespace tavrino
