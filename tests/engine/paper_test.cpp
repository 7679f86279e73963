#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "engine/imposition.h"

namespace tavrino {
namespace {

constexpr std::size_t Shiroku = 0, Kiku = 1, A = 2, B = 3;

PaperWeight Ream(std::uint32_t tenths, std::size_t size)
{
    return {PaperWeight::Kind::Ream, tenths, size};
}
PaperWeight Basis(std::uint32_t tenths)
{
    return {PaperWeight::Kind::Basis, tenths, 0};
}

// The textbook case: an A判 sheet gives eight A4, so 10,000 A4 need 1,250 A判 sheets.
TEST(PaperTest, WorkedExample)
{
    const JobInput job{.PieceHeight = 297, .PieceWidth = 210};
    const SheetFigures f = EvaluateSheet(job, SheetCatalogue[0]);
    const PaperOrder order{.Quantity = 10'000, .Weight = Ream(420, A), .PriceSen = 20'000};
    const auto paper = EvaluatePaper(order, SheetCatalogue[0], std::uint64_t{f.Fit.CountShort} * f.Fit.CountLong,
                                     f.Fit.Turned ? PieceLie::Turned : PieceLie::Upright);
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->Pieces, 4u);
    EXPECT_EQ(paper->Net, 2500u);
    EXPECT_EQ(paper->Spare, 0u);
    EXPECT_EQ(paper->PressSheets, 2500u);
    EXPECT_EQ(paper->ParentCount, 1250u);
    EXPECT_EQ(TenthsText(paper->ReamTenths), "42");
    EXPECT_EQ(ReamsText(paper->ParentCount), "1.250");
    EXPECT_EQ(TenthsText(paper->KgTenths), "52.5");
    EXPECT_EQ(paper->Yen, 10'500u);
}

TEST(PaperTest, ReamWeightConvertedByAreaAndRoundedToHalfKilograms)
{
    struct Case {
        PaperWeight Weight;
        std::size_t Sheet;  // of the catalogue, for its parent
        std::uint32_t Tenths;
    };
    const Case cases[] = {
        {Ream(700, Shiroku), 4, 700},  // the size it is stated for: as it stands
        {Ream(700, Shiroku), 1, 485},  // 菊判 48.63 → 48.5
        {Ream(700, Shiroku), 0, 445},  // A判 44.78 → 44.5
        {Ream(445, A), 4, 695},        // 四六判 69.55 → 69.5
        {Ream(623, A), 0, 623},        // as stated, even off the half kilogram
        {Basis(814), 4, 700},          // 81.4 g/m² on 四六判: 69.98 → 70
        {Basis(1047), 0, 575},         // 104.7 g/m² on A判: 57.58 → 57.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SheetCatalogue[c.Sheet].Caption);
        EXPECT_EQ(ReamWeightTenths(c.Weight, SheetCatalogue[c.Sheet]), c.Tenths);
    }
    // B判 from 四六判 by area: 67.58 → 67.5.
    EXPECT_EQ(ReamWeightTenths(Ream(700, Shiroku), {"B判全紙", 1085, 765, {B, 1}}), 675u);
}

// A weight typed one way stated the other: 連量 of 1,000 parent sheets over their m² to the
// nearest tenth of a g/m², and back by the rule a 米坪 is converted by.
TEST(PaperTest, WeightStatedTheOtherWay)
{
    struct Case {
        std::uint32_t ReamTenths;
        std::size_t Size;
        std::uint32_t BasisTenths;  // of ReamTenths
        std::uint32_t BackTenths;   // the 連量 of BasisTenths
    };
    const Case cases[] = {
        {900, Shiroku, 1047, 900},  // 90 kg over 1.091 × 0.788 m²: 104.687; 104.7 × 0.8597 = 90.01
        {700, Shiroku, 814, 700},   // 81.423; 81.4 × 0.8597 = 69.98 → 70
        {485, Kiku, 812, 485},      // 菊判 0.939 × 0.636 m²: 81.212; 81.2 × 0.5972 = 48.49 → 48.5
        {445, A, 809, 445},         // A判 0.55 m²: 80.909; 80.9 × 0.55 = 44.495 → 44.5
        {1, B, 1, 0},               // 0.1 kg over 0.83 m²: 0.120; 0.1 × 0.83 = 0.083 → 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ParentSheets[c.Size].Name);
        EXPECT_EQ(BasisWeightTenths(c.ReamTenths, c.Size), c.BasisTenths);
        EXPECT_EQ(ReamWeightOfBasis(c.BasisTenths, c.Size), c.BackTenths);
    }
}

// On a square metre the tenths of a g/m² are the tenths of the kilogram: the first decimal alone
// decides (二捨三入七捨八入).
TEST(PaperTest, FirstDecimalDecidesTheHalfKilogram)
{
    const SheetSpec metre{"1 m²", 1000, 1000};
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {620, 620}, {622, 620}, {623, 625}, {625, 625}, {627, 625}, {628, 630}, {629, 630}, {5, 5}, {2, 0},
    };
    for (const auto& [basis, ream] : cases)
        EXPECT_EQ(ReamWeightTenths(Basis(basis), metre), ream) << basis;
}

TEST(PaperTest, SpareFixedAndShareOfTheNet)
{
    const PaperOrder order{.Quantity = 10'000, .SpareSheets = 100, .SpareTenthsOfPercent = 35, .Weight = Ream(420, A)};
    const auto paper = EvaluatePaper(order, SheetCatalogue[0], 4, PieceLie::Turned);
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->Spare, 100u + 88u);  // 3.5 % of 2,500 is 87.5, a whole sheet more
    EXPECT_EQ(paper->PressSheets, 2688u);
    EXPECT_EQ(paper->ParentCount, 1344u);
    EXPECT_EQ(paper->Yen, std::nullopt);
    // An odd count of press sheets takes a whole parent more.
    const auto odd = EvaluatePaper({.Quantity = 9, .Weight = Ream(420, A)}, SheetCatalogue[0], 4, PieceLie::Turned);
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->PressSheets, 3u);
    EXPECT_EQ(odd->ParentCount, 2u);
}

// T目 runs along the parent's long side: a half sheet has it along its short side, a quarter
// along its long side; upright pieces have their height along the short side.
TEST(PaperTest, GrainThroughThePiece)
{
    struct Case {
        std::size_t Sheet;
        Grain Paper;
        PieceLie Lie;
        PieceGrain Expected;
    };
    const Case cases[] = {
        {0, Grain::T, PieceLie::Upright, PieceGrain::Tate}, {0, Grain::T, PieceLie::Turned, PieceGrain::Yoko},
        {0, Grain::Y, PieceLie::Upright, PieceGrain::Yoko}, {1, Grain::T, PieceLie::Upright, PieceGrain::Tate},
        {2, Grain::T, PieceLie::Upright, PieceGrain::Yoko}, {2, Grain::T, PieceLie::Turned, PieceGrain::Tate},
        {3, Grain::Y, PieceLie::Upright, PieceGrain::Tate}, {4, Grain::T, PieceLie::Upright, PieceGrain::Yoko},
        {4, Grain::T, PieceLie::Both, PieceGrain::Mixed},
    };
    for (const Case& c : cases) {
        const PaperOrder order{.Quantity = 1, .Weight = Ream(700, Shiroku), .Of = c.Paper};
        const auto paper = EvaluatePaper(order, SheetCatalogue[c.Sheet], 1, c.Lie);
        ASSERT_TRUE(paper);
        EXPECT_EQ(NameOf(paper->GrainOfPiece).Key, NameOf(c.Expected).Key) << SheetCatalogue[c.Sheet].Caption;
    }
    // Press sheets bought as they are: T目 along their own long side.
    EXPECT_TRUE(GrainAlongLongSide(Grain::T, {"B判半裁", 760, 540}));
    EXPECT_FALSE(GrainAlongLongSide(Grain::T, {"B判半裁", 760, 540, {B, 2}}));
}

// The mixed count where it beats the grid, its blocks lying both ways; the grid's elsewhere.
TEST(PaperTest, JobPaperFromTheLayoutAskedFor)
{
    const JobInput job{.PieceHeight = 120, .PieceWidth = 90};
    const JobGeometry geometry = PlaceSheets(job, EvaluateSheets(job), Layouts::Optimal);
    const PaperOrder order{.Quantity = 220, .Weight = Ream(700, Shiroku)};
    const JobPaper grid = EvaluateJobPaper(order, geometry, Layouts::Grid);
    const JobPaper mixed = EvaluateJobPaper(order, geometry, Layouts::Mixed);
    ASSERT_TRUE(grid[0] && mixed[0]);
    EXPECT_EQ(grid[0]->Pieces, 20u);
    EXPECT_EQ(grid[0]->PressSheets, 11u);
    EXPECT_EQ(NameOf(grid[0]->GrainOfPiece).Key, "yoko");  // turned on a half sheet
    EXPECT_EQ(mixed[0]->Pieces, 22u);
    EXPECT_EQ(mixed[0]->PressSheets, 10u);
    EXPECT_EQ(NameOf(mixed[0]->GrainOfPiece).Key, "mixed");
    for (std::size_t s = 0; s < SheetCatalogue.size(); ++s) {
        if (geometry[s].Mixed)
            continue;
        ASSERT_TRUE(grid[s] && mixed[s]);
        EXPECT_EQ(mixed[s]->Pieces, grid[s]->Pieces);
    }
}

// The best guillotine layout's count: 91 × 55 with gutters 3 and trim 3 gives 49 on ｷｸ判半裁.
TEST(PaperTest, OptimalCount)
{
    const JobInput job{91, 55, 3, 3, 3, 0};
    const JobGeometry geometry = PlaceSheets(job, EvaluateSheets(job), Layouts::Optimal);
    const JobPaper optimal =
        EvaluateJobPaper({.Quantity = 4900, .Weight = Ream(700, Shiroku)}, geometry, Layouts::Optimal);
    ASSERT_TRUE(optimal[1]);
    EXPECT_EQ(optimal[1]->Pieces, 49u);
    EXPECT_EQ(optimal[1]->PressSheets, 100u);
    EXPECT_EQ(NameOf(optimal[1]->GrainOfPiece).Key, "mixed");
}

TEST(PaperTest, NoPieceNoPaper)
{
    EXPECT_FALSE(EvaluatePaper({.Weight = Ream(700, Shiroku)}, SheetCatalogue[0], 0, PieceLie::Upright));
}

// A billion pieces one a sheet at the dearest price: the products pass 64 bits on the way.
TEST(PaperTest, LargestOrderStaysExact)
{
    const PaperOrder order{.Quantity = MaxQuantity, .Weight = Ream(4200, A), .PriceSen = MaxPriceSen};
    const auto paper = EvaluatePaper(order, SheetCatalogue[0], 1, PieceLie::Upright);
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->ParentCount, 500'000'000u);
    EXPECT_EQ(paper->KgTenths, 2'100'000'000u);
    EXPECT_EQ(paper->Yen, 21'000'000'000'000u);
}

TEST(PaperTest, KilogramsAndYenHalfUp)
{
    // 42.5 kg × 3 sheets = 0.1275 kg → 0.1; at 1.23 円/kg 0.156825 円 → 0. 7 sheets: 0.2975 → 0.3.
    const PaperWeight weight = Ream(425, A);
    const auto three =
        EvaluatePaper({.Quantity = 6, .Weight = weight, .PriceSen = 123}, SheetCatalogue[0], 1, PieceLie::Upright);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->ParentCount, 3u);
    EXPECT_EQ(three->KgTenths, 1u);
    EXPECT_EQ(three->Yen, 0u);
    const auto seven =
        EvaluatePaper({.Quantity = 14, .Weight = weight, .PriceSen = 200'000}, SheetCatalogue[0], 1, PieceLie::Upright);
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->KgTenths, 3u);
    EXPECT_EQ(seven->Yen, 595u);  // 0.2975 kg × 2,000 円
}

TEST(PaperTest, CheapestSheet)
{
    const auto sheet = [](std::uint64_t parents, std::uint64_t kg, std::optional<std::uint64_t> yen) {
        PaperFigures f;
        f.ParentCount = parents;
        f.Decigrams = kg * 1000;
        f.KgTenths = kg;
        f.Yen = yen;
        return std::optional<PaperFigures>(f);
    };
    using Sheets = std::array<std::optional<PaperFigures>, 4>;
    EXPECT_EQ(CheapestSheet(Sheets{sheet(10, 50, 900), sheet(9, 60, 800), std::nullopt, sheet(8, 55, 800)}), 3u);
    EXPECT_EQ(CheapestSheet(Sheets{sheet(10, 50, 800), sheet(10, 40, 800), std::nullopt, sheet(11, 1, 800)}), 0u);
    // Without a price the least weight.
    EXPECT_EQ(CheapestSheet(Sheets{sheet(10, 50, {}), sheet(9, 49, {}), std::nullopt, sheet(8, 49, {})}), 3u);
    EXPECT_EQ(CheapestSheet(Sheets{}), std::nullopt);
}

// Without a price the exact weights decide, not the tenths of a kg shown: 18 菊判 at 48.5 kg
// weigh 0.873 kg and 13 四六判 at 70 kg 0.910 kg, both shown as 0.9.
TEST(PaperTest, CheapestByTheExactWeight)
{
    const PaperOrder order{.Quantity = 350, .Weight = Ream(700, Shiroku)};
    const std::array<std::optional<PaperFigures>, 2> sheets{
        EvaluatePaper(order, SheetCatalogue[4], 7, PieceLie::Upright),
        EvaluatePaper(order, SheetCatalogue[1], 10, PieceLie::Upright),
    };
    ASSERT_TRUE(sheets[0] && sheets[1]);
    EXPECT_EQ(sheets[0]->ParentCount, 13u);
    EXPECT_EQ(sheets[1]->ParentCount, 18u);
    EXPECT_EQ(sheets[1]->ReamTenths, 485u);
    EXPECT_EQ(sheets[0]->Decigrams, 9100u);
    EXPECT_EQ(sheets[1]->Decigrams, 8730u);
    EXPECT_EQ(TenthsText(sheets[0]->KgTenths), "0.9");
    EXPECT_EQ(TenthsText(sheets[1]->KgTenths), "0.9");
    EXPECT_EQ(CheapestSheet(sheets), 1u);
}

TEST(PaperTest, Texts)
{
    EXPECT_EQ(TenthsText(0), "0");
    EXPECT_EQ(TenthsText(420), "42");
    EXPECT_EQ(TenthsText(485), "48.5");
    EXPECT_EQ(ReamsText(1250), "1.250");
    EXPECT_EQ(ReamsText(5), "0.005");
    EXPECT_EQ(ReamsText(12'345'678), "12345.678");
    EXPECT_EQ(NameOf(PieceGrain::Mixed).Text, "混在");
}

}  // namespace
}  // namespace tavrino
