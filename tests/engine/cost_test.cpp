#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "engine/imposition.h"

namespace tavrino {
namespace {

constexpr std::size_t A = 2;                    // of ParentSheets
constexpr std::size_t AHalf = 0, AQuarter = 2;  // of SheetCatalogue
const JobInput A4{.PieceHeight = 297, .PieceWidth = 210};

PaperOrder Order(std::uint64_t quantity)
{
    return {.Quantity = quantity, .Weight = {PaperWeight::Kind::Ream, 420, A}, .PriceSen = 20'000};
}

// Each sheet's pieces by method for the job, counted on its grids.
std::vector<MethodPieces> Pieces(const JobInput& job, const Catalogue& sheets = SheetCatalogue)
{
    const JobFigures figures = EvaluateSheets(job, sheets);
    return PiecesByMethod(job, figures, PlaceSheets(job, figures, Layouts::Grid, sheets), Layouts::Grid, sheets);
}

std::uint64_t PiecesOf(const MethodPieces& pieces, Method method)
{
    return pieces[static_cast<std::size_t>(method)].Count;
}

TEST(CostTest, ColoursAndMethods)
{
    struct Case {
        Colours Of;
        bool Allowed;
        std::array<bool, 4> Prints;  // in the order of Method
        std::array<std::uint32_t, 4> Plates;
    };
    const Case cases[] = {
        {{4, 4}, true, {false, true, true, true}, {4, 8, 4, 4}},
        {{4, 0}, true, {true, false, false, false}, {4, 4, 4, 4}},
        {{4, 1}, true, {false, true, true, true}, {4, 5, 4, 4}},
        {{1, 2}, true, {false, true, true, true}, {1, 3, 2, 2}},
        {{8, 8}, true, {false, true, true, true}, {8, 16, 8, 8}},
        {{0, 0}, false, {true, false, false, false}, {0, 0, 0, 0}},
        {{9, 0}, false, {true, false, false, false}, {9, 9, 9, 9}},
        {{1, 9}, false, {false, true, true, true}, {1, 10, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Of.Front) + "/" + std::to_string(c.Of.Back));
        EXPECT_EQ(ColoursAllowed(c.Of), c.Allowed);
        for (const PrintingMethod& method : PrintingMethods) {
            const auto m = static_cast<std::size_t>(method.Of);
            EXPECT_EQ(MethodPrints(method.Of, c.Of), c.Prints[m]) << method.Key;
            EXPECT_EQ(PlatesOf(method.Of, c.Of), c.Plates[m]) << method.Key;
        }
    }
}

// Ａ判半裁 622 × 438, trim 2: the effective area 618 × 426; the tail gripped too leaves 418.
TEST(CostTest, AreaEachSideLays)
{
    struct Case {
        const char* Name;
        SheetSpec Sheet;
        std::int32_t Bite;
        Method Of;
        LaidArea Area;
    };
    SheetSpec noMargin = SheetCatalogue[AHalf];
    noMargin.Gripper = 0;
    SheetSpec narrow = SheetCatalogue[AHalf];
    narrow.Gripper = 3;
    const Case cases[] = {
        {"one-sided", SheetCatalogue[AHalf], 0, Method::OneSided, {618, 426}},
        {"sheetwise", SheetCatalogue[AHalf], 0, Method::Sheetwise, {618, 426}},
        {"turn", SheetCatalogue[AHalf], 0, Method::Turn, {309, 426}},
        {"turn, odd side rounded down", SheetCatalogue[AQuarter], 0, Method::Turn, {217, 299}},
        {"tumble", SheetCatalogue[AHalf], 0, Method::Tumble, {618, 209}},
        {"tumble, the bite back at both edges", SheetCatalogue[AHalf], 5, Method::Tumble, {618, 214}},
        {"tumble, no margin", noMargin, 0, Method::Tumble, {618, 219}},
        {"tumble, a bite over the margin", narrow, 5, Method::Tumble, {618, 219}},
    };
    for (const Case& c : cases) {
        JobInput job = A4;
        job.GripperBite = c.Bite;
        const LaidArea area = AreaOf(job, c.Sheet, EvaluateSheet(job, c.Sheet), c.Of);
        EXPECT_EQ(area.Long, c.Area.Long) << c.Name;
        EXPECT_EQ(area.Short, c.Area.Short) << c.Name;
    }
}

// A4 on Ａ判半裁: four turned on the sheet, two turned on each 309 × 426 half, none on the
// 618 × 209 half of tumble (210 needs a millimetre more). On Ａ判４裁 (434 × 299): two upright,
// one on each 217 × 299 half; tumble's 434 × 145 half holds none.
TEST(CostTest, PiecesByMethod)
{
    const std::vector<MethodPieces> pieces = Pieces(A4);
    ASSERT_EQ(pieces.size(), SheetCatalogue.size());
    EXPECT_EQ(PiecesOf(pieces[AHalf], Method::OneSided), 4u);
    EXPECT_EQ(PiecesOf(pieces[AHalf], Method::Sheetwise), 4u);
    EXPECT_EQ(PiecesOf(pieces[AHalf], Method::Turn), 4u);
    EXPECT_EQ(PiecesOf(pieces[AHalf], Method::Tumble), 0u);
    EXPECT_EQ(pieces[AHalf][static_cast<std::size_t>(Method::Turn)].Lie, PieceLie::Turned);
    EXPECT_EQ(PiecesOf(pieces[AQuarter], Method::OneSided), 2u);
    EXPECT_EQ(PiecesOf(pieces[AQuarter], Method::Turn), 2u);
    EXPECT_EQ(PiecesOf(pieces[AQuarter], Method::Tumble), 0u);

    // A6 (148 × 105) on Ａ判半裁: 4 × 4 turned on the sheet, 2 × 4 turned twice on turn's half,
    // and 5 × 1 upright twice on tumble's (209 holds one 148, 618 five 105; turned 4 × 1).
    const std::vector<MethodPieces> a6 = Pieces({.PieceHeight = 148, .PieceWidth = 105});
    EXPECT_EQ(PiecesOf(a6[AHalf], Method::OneSided), 16u);
    EXPECT_EQ(PiecesOf(a6[AHalf], Method::Turn), 16u);
    EXPECT_EQ(PiecesOf(a6[AHalf], Method::Tumble), 10u);
}

// A tumble half lies within the sheet's effective area with the tail's margin in place of the
// trim, so where that margin is not less than the trim, tumble never holds more than the sheet's
// own best count, nor turn, whose halves tile the effective area.
TEST(CostTest, HalvesNeverHoldMoreThanTheWholeSheet)
{
    const JobInput jobs[] = {
        A4,
        {.PieceHeight = 148, .PieceWidth = 105},
        {.PieceHeight = 91, .PieceWidth = 55, .HeightGutter = 3, .WidthGutter = 3},
        {.PieceHeight = 182, .PieceWidth = 128, .TrimAllowance = 5, .GripperBite = 3},
        {.PieceHeight = 100, .PieceWidth = 100},
    };
    for (const JobInput& job : jobs) {
        const JobFigures figures = EvaluateSheets(job);
        const std::vector<MethodPieces> pieces =
            PiecesByMethod(job, figures, PlaceSheets(job, figures, Layouts::Optimal), Layouts::Optimal);
        for (std::size_t s = 0; s < pieces.size(); ++s) {
            SCOPED_TRACE(std::to_string(job.PieceHeight) + " on " + SheetCatalogue[s].Caption);
            const std::uint64_t whole = PiecesOf(pieces[s], Method::OneSided);
            EXPECT_LE(PiecesOf(pieces[s], Method::Turn), whole);
            EXPECT_LE(PiecesOf(pieces[s], Method::Tumble), whole);
        }
    }
}

// A published worked estimate: two plates at 2,400 円, 0.82 円 an impression and plate for
// 25,000 impressions. As a tariff, 820 円 a colour for the first 1,000 and for each further one.
// 50,000 A4 two to the Ａ判４裁 sheet: 25,000 sheets, 6,250 A判 of 42 kg at 200 円 a kg.
TEST(CostTest, PublishedWorkedEstimate)
{
    const Tariff tariff{.PlateYen = 2400, .BaseYen = 820, .RunYen = 820, .CuttingYen = 0};
    const std::optional<CostFigures> cost =
        EvaluateCost(Order(50'000), SheetCatalogue[AQuarter], tariff, {2, 0}, Method::OneSided, {2, PieceLie::Upright});
    ASSERT_TRUE(cost);
    EXPECT_EQ(cost->Pieces, 2u);
    EXPECT_EQ(cost->PressSheets, 25'000u);
    EXPECT_EQ(cost->Plates, 2u);
    EXPECT_EQ(cost->Impressions, 25'000u);
    EXPECT_EQ(cost->PaperYen, 52'500u);  // 262.5 kg
    ASSERT_TRUE(cost->Print);
    EXPECT_EQ(cost->Print->PlatesYen, 4'800u);
    EXPECT_EQ(cost->Print->PrintingYen, 41'000u);
    EXPECT_EQ(cost->Print->CuttingYen, 0u);
    EXPECT_EQ(cost->TotalYen, 98'300u);
    EXPECT_EQ(cost->PerPieceSen, 197u);  // 1.966
    EXPECT_EQ(SenText(*cost->PerPieceSen), "1.97");
}

// 10,000 A4 in 4/4 on Ａ判半裁, four to the sheet either way: 2,500 sheets. Sheetwise mounts 8
// plates in two make-readies of 2,500; turn 4 plates in one of 5,000.
TEST(CostTest, TurnHalvesThePlatesOfSheetwise)
{
    const Tariff tariff{.PlateYen = 2400, .BaseYen = 6500, .RunYen = 820, .CuttingYen = 2000};
    const std::vector<MethodPieces> pieces = Pieces(A4);
    const auto cost = [&](Method method) {
        return EvaluateCost(Order(10'000), SheetCatalogue[AHalf], tariff, {4, 4}, method,
                            pieces[AHalf][static_cast<std::size_t>(method)]);
    };
    const std::optional<CostFigures> sheetwise = cost(Method::Sheetwise);
    const std::optional<CostFigures> turn = cost(Method::Turn);
    ASSERT_TRUE(sheetwise && turn && sheetwise->Print && turn->Print);
    EXPECT_EQ(sheetwise->PressSheets, 2'500u);
    EXPECT_EQ(turn->PressSheets, 2'500u);
    EXPECT_EQ(sheetwise->Plates, 8u);
    EXPECT_EQ(turn->Plates, 4u);
    EXPECT_EQ(sheetwise->Impressions, 5'000u);
    EXPECT_EQ(turn->Impressions, 5'000u);
    EXPECT_EQ(sheetwise->Print->PlatesYen, 19'200u);
    EXPECT_EQ(turn->Print->PlatesYen, 9'600u);
    EXPECT_EQ(sheetwise->Print->PrintingYen, 65'120u);  // 8 × (6,500 + 2 × 820)
    EXPECT_EQ(turn->Print->PrintingYen, 39'120u);       // 4 × (6,500 + 4 × 820)
    EXPECT_EQ(sheetwise->PaperYen, 10'500u);
    EXPECT_EQ(sheetwise->TotalYen, 10'500u + 19'200 + 65'120 + 2'000);
    EXPECT_EQ(turn->TotalYen, 10'500u + 9'600 + 39'120 + 2'000);
    EXPECT_FALSE(cost(Method::Tumble));  // no piece on its half
}

// One colour, a piece to the sheet: the base covers 1,000 impressions, each 1,000 begun after
// it adds the run; turn prints each sheet twice in its one make-ready.
TEST(CostTest, RunChargedByThousandsBegun)
{
    const Tariff tariff{.PlateYen = 0, .BaseYen = 100, .RunYen = 10, .CuttingYen = 0};
    struct Case {
        std::uint64_t Quantity;
        Method Of;
        std::uint64_t Pieces;
        std::uint64_t Impressions;
        std::uint64_t PrintingYen;
    };
    const Case cases[] = {
        {1, Method::OneSided, 1, 1, 100},          {1'000, Method::OneSided, 1, 1'000, 100},
        {1'001, Method::OneSided, 1, 1'001, 110},  {2'000, Method::OneSided, 1, 2'000, 110},
        {2'001, Method::OneSided, 1, 2'001, 120},  {1'000, Method::Sheetwise, 1, 2'000, 200},
        {1'001, Method::Sheetwise, 1, 2'002, 220}, {1'000, Method::Turn, 2, 1'000, 100},
        {1'000, Method::Turn, 1, 2'000, 110},      {1'001, Method::Tumble, 1, 2'002, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Quantity) + " " + std::string(NameOf(c.Of).Key));
        const std::optional<CostFigures> cost =
            EvaluateCost(Order(c.Quantity), SheetCatalogue[AQuarter], tariff, {1, c.Of == Method::OneSided ? 0u : 1u},
                         c.Of, {c.Pieces, PieceLie::Upright});
        ASSERT_TRUE(cost && cost->Print);
        EXPECT_EQ(cost->Impressions, c.Impressions);
        EXPECT_EQ(cost->Print->PrintingYen, c.PrintingYen);
    }
}

TEST(CostTest, PerPieceHalfUp)
{
    // Nothing but 1 円 of cutting: 0.005 円 a piece for 200, 0.004975 for 201.
    const Tariff tariff{.CuttingYen = 1};
    PaperOrder order = Order(200);
    order.PriceSen = 0;
    const auto perPiece = [&](std::uint64_t quantity) {
        order.Quantity = quantity;
        return EvaluateCost(order, SheetCatalogue[AQuarter], tariff, {1, 0}, Method::OneSided, {1, PieceLie::Upright})
            ->PerPieceSen;
    };
    EXPECT_EQ(perPiece(200), 1u);
    EXPECT_EQ(perPiece(201), 0u);
    EXPECT_EQ(SenText(1), "0.01");
    EXPECT_EQ(SenText(1'234'505), "12345.05");
}

TEST(CostTest, WithoutTariffOrPriceNoTotal)
{
    const Tariff tariff{.PlateYen = 2400, .BaseYen = 6500, .RunYen = 820, .CuttingYen = 2000};
    const SheetPieces two{2, PieceLie::Upright};
    const std::optional<CostFigures> untariffed =
        EvaluateCost(Order(1'000), SheetCatalogue[AQuarter], std::nullopt, {1, 0}, Method::OneSided, two);
    ASSERT_TRUE(untariffed);
    EXPECT_EQ(untariffed->PressSheets, 500u);
    EXPECT_EQ(untariffed->PaperYen, 1'050u);
    EXPECT_FALSE(untariffed->Print);
    EXPECT_FALSE(untariffed->TotalYen);
    EXPECT_FALSE(untariffed->PerPieceSen);

    PaperOrder unpriced = Order(1'000);
    unpriced.PriceSen.reset();
    const std::optional<CostFigures> noPrice =
        EvaluateCost(unpriced, SheetCatalogue[AQuarter], tariff, {1, 0}, Method::OneSided, two);
    ASSERT_TRUE(noPrice && noPrice->Print);
    EXPECT_EQ(noPrice->Print->PrintingYen, 6'500u);
    EXPECT_FALSE(noPrice->TotalYen);

    EXPECT_FALSE(
        EvaluateCost(Order(1'000), SheetCatalogue[AQuarter], tariff, {1, 0}, Method::OneSided, {0, PieceLie::Upright}));
    const JobCost costs = EvaluateJobCost(Order(1'000), Pieces(A4), SheetCatalogue, {}, {1, 0}, std::nullopt);
    EXPECT_FALSE(CheapestCost(costs));
}

// For each sheet and method the total never falls as the quantity rises.
TEST(CostTest, TotalNeverFallsAsQuantityRises)
{
    const Tariff tariff{.PlateYen = 2400, .BaseYen = 6500, .RunYen = 820, .CuttingYen = 2000};
    const std::vector<MethodPieces> pieces = Pieces({.PieceHeight = 148, .PieceWidth = 105});
    PaperOrder order = Order(1);
    order.SpareSheets = 20;
    order.SpareTenthsOfPercent = 25;
    for (const PrintingMethod& method : PrintingMethods) {
        const Colours colours{4, method.Of == Method::OneSided ? 0u : 4u};
        for (std::size_t s = 0; s < SheetCatalogue.size(); ++s) {
            std::uint64_t last = 0;
            for (std::uint64_t quantity = 1; quantity <= 60'000; quantity += 7) {
                order.Quantity = quantity;
                const std::optional<CostFigures> cost = EvaluateCost(order, SheetCatalogue[s], tariff, colours,
                                                                     method.Of, pieces[s][std::size_t(method.Of)]);
                ASSERT_TRUE(cost && cost->TotalYen);
                ASSERT_GE(*cost->TotalYen, last)
                    << method.Key << " on " << SheetCatalogue[s].Caption << " at " << quantity;
                last = *cost->TotalYen;
            }
        }
    }
}

// Two A判 sheets, A4 in 1/0, the paper 42 kg at 200 円: Ａ判４裁 two to the sheet at 2,000 円 a
// plate, 4,000 the make-ready and 600 each further 1,000; Ａ判半裁 four to the sheet at 4,000,
// 8,000 and 900. Both take the same A判 sheets, so the printing decides: the small sheet
// 6,000 + 600 × ⌈(Q/2 − 1,000) ÷ 1,000⌉, the large 12,000 + 900 × ⌈(Q/4 − 1,000) ÷ 1,000⌉.
// At 78,000 pieces 28,800 against 29,100; at 78,001 29,400 against 29,100 (totals 111,308 and
// 111,008 円), and the large one stays cheaper. Before that the steps cross twice: at 74,001 both
// come to 105,908 円 and the large one's fewer press sheets win, from 76,001 the small one is
// cheaper again by 300 円.
TEST(CostTest, CheapestMovesToTheLargeSheet)
{
    const Catalogue sheets{SheetCatalogue[AQuarter], SheetCatalogue[AHalf]};
    const Tariffs tariffs{Tariff{.PlateYen = 2000, .BaseYen = 4000, .RunYen = 600, .CuttingYen = 0},
                          Tariff{.PlateYen = 4000, .BaseYen = 8000, .RunYen = 900, .CuttingYen = 0}};
    const std::vector<MethodPieces> pieces = Pieces(A4, sheets);
    struct Case {
        std::uint64_t Quantity;
        std::size_t Cheapest;
        std::uint64_t TotalYen;
    };
    const Case cases[] = {
        {1'000, 0, 7'050},    {74'000, 0, 105'300}, {74'001, 1, 105'908},  {76'001, 0, 108'608},
        {78'000, 0, 110'700}, {78'001, 1, 111'008}, {200'000, 1, 266'100},
    };
    for (const Case& c : cases) {
        const JobCost costs = EvaluateJobCost(Order(c.Quantity), pieces, sheets, tariffs, {1, 0}, std::nullopt);
        const std::optional<std::size_t> cheapest = CheapestCost(costs);
        ASSERT_TRUE(cheapest) << c.Quantity;
        EXPECT_EQ(*cheapest, c.Cheapest) << c.Quantity;
        EXPECT_EQ(costs[*cheapest]->TotalYen, c.TotalYen) << c.Quantity;
        EXPECT_EQ(costs[*cheapest]->Of, Method::OneSided) << c.Quantity;
    }
}

// A method that cannot print the colours says which side is wrong, in both directions.
TEST(CostTest, ColoursFaultNamesTheSide)
{
    struct Case {
        Method Of;
        Colours Printed;
        ColoursFault Fault;
    };
    const Case cases[] = {
        {Method::OneSided, {4, 0}, ColoursFault::None},         {Method::OneSided, {4, 1}, ColoursFault::BackGiven},
        {Method::Sheetwise, {4, 0}, ColoursFault::BackMissing}, {Method::Sheetwise, {1, 8}, ColoursFault::None},
        {Method::Turn, {4, 0}, ColoursFault::BackMissing},      {Method::Tumble, {1, 1}, ColoursFault::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FaultOf(c.Of, c.Printed), c.Fault) << NameOf(c.Of).Key;
        EXPECT_EQ(MethodPrints(c.Of, c.Printed), c.Fault == ColoursFault::None) << NameOf(c.Of).Key;
    }
}

// The costs the window shows: sheet by sheet, each by every method of the choice in the order of
// Method, each row the cost of its sheet by its method; the cheapest row the lowest total; and the
// command's cost of a sheet the cheapest of that sheet's rows.
TEST(CostTest, CostsShownSheetBySheetEachMethodOfTheChoice)
{
    const Tariff tariff{.PlateYen = 2400, .BaseYen = 6500, .RunYen = 820, .CuttingYen = 2000};
    // The last sheet holds no A4, and tumble's halves of the others none: their rows are there,
    // without a cost.
    const Catalogue sheets{SheetCatalogue[AHalf], SheetCatalogue[AQuarter], {"小", 200, 150, {}, 10}};
    const Tariffs tariffs(sheets.size(), tariff);
    const std::vector<MethodPieces> pieces = Pieces(A4, sheets);
    struct Case {
        Colours Printed;
        std::optional<Method> Chosen;
        std::vector<Method> Methods;
    };
    const Case cases[] = {
        {{4, 4}, std::nullopt, {Method::Sheetwise, Method::Turn, Method::Tumble}},
        {{4, 0}, std::nullopt, {Method::OneSided}},
        {{4, 4}, Method::Turn, {Method::Turn}},
        {{4, 0}, Method::Tumble, {}},
        {{4, 1}, Method::OneSided, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Printed.Front) + "/" + std::to_string(c.Printed.Back));
        EXPECT_EQ(MethodsFor(c.Chosen, c.Printed), c.Methods);
        const CostsShown shown = CostsByMethod(Order(20'000), pieces, sheets, tariffs, c.Printed, c.Chosen);
        ASSERT_EQ(shown.Rows.size(), sheets.size() * c.Methods.size());
        std::vector<std::optional<CostFigures>> costs;
        for (std::size_t r = 0; r < shown.Rows.size(); ++r) {
            const MethodCost& row = shown.Rows[r];
            EXPECT_EQ(row.Sheet, r / c.Methods.size());
            EXPECT_EQ(row.Of, c.Methods[r % c.Methods.size()]);
            const std::optional<CostFigures> alone =
                EvaluateCost(Order(20'000), sheets[row.Sheet], tariff, c.Printed, row.Of,
                             pieces[row.Sheet][static_cast<std::size_t>(row.Of)]);
            ASSERT_EQ(row.Cost.has_value(), alone.has_value());
            EXPECT_EQ(row.Cost.has_value(), PiecesOf(pieces[row.Sheet], row.Of) != 0);
            EXPECT_TRUE(row.Sheet != 2 || !row.Cost);
            if (alone) {
                EXPECT_EQ(row.Cost->TotalYen, alone->TotalYen);
            }
            costs.push_back(row.Cost);
        }
        EXPECT_EQ(shown.Cheapest, CheapestCost(costs));
        EXPECT_EQ(shown.Cheapest.has_value(), !c.Methods.empty());
        if (!c.Chosen || !c.Methods.empty()) {
            const JobCost bySheet = EvaluateJobCost(Order(20'000), pieces, sheets, tariffs, c.Printed, c.Chosen);
            for (std::size_t s = 0; s < sheets.size(); ++s) {
                std::optional<CostFigures> best;
                for (const MethodCost& row : shown.Rows)
                    if (row.Sheet == s && row.Cost && (!best || Cheaper(*row.Cost, *best)))
                        best = row.Cost;
                ASSERT_EQ(bySheet[s].has_value(), best.has_value()) << s;
                if (best) {
                    EXPECT_EQ(bySheet[s]->Of, best->Of) << s;
                    EXPECT_EQ(bySheet[s]->TotalYen, best->TotalYen) << s;
                }
            }
        }
    }
}

// Equal totals: fewer plates, then fewer press sheets, then the list's order.
TEST(CostTest, TiesGoToFewerPlatesThenSheetsThenTheFirst)
{
    const Tariff free{};
    const std::vector<MethodPieces> pieces = Pieces(A4);
    const JobCost costs = EvaluateJobCost(Order(10'000), pieces, SheetCatalogue, Tariffs(SheetCatalogue.size(), free),
                                          {4, 4}, std::nullopt);
    ASSERT_TRUE(costs[AHalf]);
    EXPECT_EQ(costs[AHalf]->Of, Method::Turn);  // 4 plates against sheetwise's 8, the same paper

    const Catalogue twice{SheetCatalogue[AHalf], SheetCatalogue[AHalf]};
    const JobCost same =
        EvaluateJobCost(Order(10'000), Pieces(A4, twice), twice, Tariffs(2, free), {4, 4}, Method::Sheetwise);
    EXPECT_EQ(CheapestCost(same), 0u);

    CostFigures fewer{.PressSheets = 100, .Plates = 4, .TotalYen = 1000};
    CostFigures more = fewer;
    more.PressSheets = 101;
    EXPECT_TRUE(Cheaper(fewer, more));
    EXPECT_FALSE(Cheaper(more, fewer));
    EXPECT_FALSE(Cheaper(fewer, fewer));
    more.Plates = 3;
    EXPECT_TRUE(Cheaper(more, fewer));
    CostFigures untotalled = fewer;
    untotalled.TotalYen.reset();
    EXPECT_FALSE(Cheaper(untotalled, fewer));
    EXPECT_TRUE(Cheaper(fewer, untotalled));
}

}  // namespace
}  // namespace tavrino
