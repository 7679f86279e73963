// The halves turn and tumble lay: as many pieces as the cost counts, the fronts in their half of
// the press sheet, the backs their mirror across the sheet's middle.
#include <gtest/gtest.h>

#include "engine/cost.h"
#include "engine/halves.h"

namespace tavrino {
namespace {

constexpr std::size_t AHalf = 0;  // Ａ判半裁 622 × 438, of SheetCatalogue
const JobInput A6{.PieceHeight = 148, .PieceWidth = 105};

std::size_t Count(const std::vector<OrientedBlock>& blocks)
{
    std::size_t n = 0;
    for (const OrientedBlock& block : blocks)
        n += block.Block.Pieces.size();
    return n;
}

void ExpectRect(const Rect& r, const Rect& want)
{
    EXPECT_EQ(r.X, want.X);
    EXPECT_EQ(r.Y, want.Y);
    EXPECT_EQ(r.Width, want.Width);
    EXPECT_EQ(r.Height, want.Height);
}

// A6 on Ａ判半裁, its effective area 618 × 426 from (2, 10). Turn: the half 309 × 426 from
// (2, 10), 2 × 4 turned; the first front at (2, 10), its back at 622 − 2 − 148 = 472. Tumble: the
// half 618 × 209 from (2, 10), 5 × 1 upright; the first back at 438 − 10 − 148 = 280.
TEST(HalvesTest, HandCountedHalvesAndTheirMirrors)
{
    const struct {
        Method Of;
        Rect FrontHalf;
        std::size_t Fronts;
        Rect First, Behind;
        Cut Mirror;
    } cases[] = {
        {Method::Turn, {2, 10, 309, 426}, 8, {2, 10, 148, 105}, {472, 10, 148, 105}, {311, 0, 311, 438}},
        {Method::Tumble, {2, 10, 618, 209}, 5, {2, 10, 105, 148}, {2, 280, 105, 148}, {0, 219, 622, 219}},
    };
    const SheetSpec& sheet = SheetCatalogue[AHalf];
    const SheetFigures figures = EvaluateSheet(A6, sheet);
    for (const auto& c : cases) {
        SCOPED_TRACE(NameOf(c.Of).Key);
        const std::optional<HalvedSheet> laid = LayHalves(A6, sheet, figures, c.Of, Layouts::Grid);
        ASSERT_TRUE(laid);
        ExpectRect(laid->FrontHalf, c.FrontHalf);
        ASSERT_EQ(Count(laid->Fronts), c.Fronts);
        ASSERT_EQ(Count(laid->Backs), c.Fronts);
        ExpectRect(laid->Fronts.front().Block.Pieces.front(), c.First);
        ExpectRect(laid->Backs.front().Block.Pieces.front(), c.Behind);
        const Cut mirror = MirrorLineOf(sheet, c.Of);
        EXPECT_EQ(mirror.X1, c.Mirror.X1);
        EXPECT_EQ(mirror.Y1, c.Mirror.Y1);
        EXPECT_EQ(mirror.X2, c.Mirror.X2);
        EXPECT_EQ(mirror.Y2, c.Mirror.Y2);
    }
    // A4's 210 needs a millimetre more than tumble's 209: no half to lay.
    const JobInput a4{.PieceHeight = 297, .PieceWidth = 210};
    EXPECT_FALSE(LayHalves(a4, sheet, EvaluateSheet(a4, sheet), Method::Tumble, Layouts::Grid));
}

// On every sheet and kind of layout the halves hold what the cost counts; every front lies in its
// half and every back on the other side of the mirror line, the front's mirror.
TEST(HalvesTest, AsTheCostCountsEachOnItsSideOfTheMirror)
{
    const JobInput jobs[] = {
        A6,
        {.PieceHeight = 91, .PieceWidth = 55, .HeightGutter = 3, .WidthGutter = 3},
        {.PieceHeight = 182, .PieceWidth = 128, .TrimAllowance = 5, .GripperBite = 3},
    };
    for (const JobInput& job : jobs) {
        const JobFigures figures = EvaluateSheets(job);
        for (const Layouts kind : {Layouts::Grid, Layouts::Mixed, Layouts::Optimal}) {
            const std::vector<MethodPieces> counted =
                PiecesByMethod(job, figures, PlaceSheets(job, figures, kind), kind);
            for (std::size_t s = 0; s < SheetCatalogue.size(); ++s) {
                const SheetSpec& sheet = SheetCatalogue[s];
                for (const Method method : {Method::Turn, Method::Tumble}) {
                    SCOPED_TRACE(std::to_string(job.PieceHeight) + " on " + sheet.Caption + ", " +
                                 std::string(NameOf(kind).Key) + ", " + std::string(NameOf(method).Key));
                    const std::uint64_t cost = counted[s][static_cast<std::size_t>(method)].Count;
                    const std::optional<HalvedSheet> laid = LayHalves(job, sheet, figures[s], method, kind);
                    if (!laid) {
                        EXPECT_EQ(cost, 0u);
                        continue;
                    }
                    EXPECT_EQ(Count(laid->Fronts) + Count(laid->Backs), cost);
                    const bool across = method == Method::Turn;
                    const double middle = across ? sheet.LongSide / 2.0 : sheet.ShortSide / 2.0;
                    for (std::size_t b = 0; b < laid->Fronts.size(); ++b) {
                        const std::vector<Rect>& fronts = laid->Fronts[b].Block.Pieces;
                        const std::vector<Rect>& backs = laid->Backs[b].Block.Pieces;
                        ASSERT_EQ(fronts.size(), backs.size());
                        for (std::size_t i = 0; i < fronts.size(); ++i) {
                            const Rect& f = fronts[i];
                            const Rect& k = backs[i];
                            EXPECT_LE(across ? f.X + f.Width : f.Y + f.Height, middle);
                            EXPECT_GE(across ? k.X : k.Y, middle);
                            ExpectRect(k, BehindOf(f, sheet, method));
                            EXPECT_EQ(across ? k.X + k.Width : k.Y + k.Height,
                                      across ? sheet.LongSide - f.X : sheet.ShortSide - f.Y);
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace tavrino
