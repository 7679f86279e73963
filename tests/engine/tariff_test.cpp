#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/imposition.h"

namespace tavrino {
namespace {

constexpr std::size_t A = 2;     // of ParentSheets
constexpr std::size_t AHalf = 0;  // of SheetCatalogue

// A判 57.5 kg at 200 円 a kg.
PaperOrder Order(std::uint64_t quantity)
{
    return {.Quantity = quantity, .Weight = {PaperWeight::Kind::Ream, 575, A}, .PriceSen = 20'000};
}

std::optional<CostFigures> Cost(const PaperOrder& order, const Tariff& tariff, Colours colours, Method method,
                                std::uint64_t pieces, Colours special = {})
{
    return EvaluateCost(order, SheetCatalogue[AHalf], tariff, colours, method, {pieces, PieceLie::Upright}, special);
}

// The lines as "label quantity unit @unit-price = amount", the quantity with its decimals.
std::vector<std::string> Said(const CostFigures& cost)
{
    std::vector<std::string> lines;
    for (const EstimateLine& line : cost.Lines)
        lines.push_back(LineLabel(line) + " " + FixedText(line.Quantity, NameOf(line.Of).QuantityDecimals) + " " +
                        std::string(NameOf(line.Of).Unit) + " @" + FixedText(line.UnitSen, 2) + " = " +
                        IntegerText(line.Yen));
    return lines;
}

// A4 100-sheet pads × 1,000, 1/1 on Ａ判半裁 four to the sheet, sheetwise: 25,000 通し; 刷版 2,400 円 ×
// 2, 印刷 0.82 円 × 25,000 通し × 2 = 41,000 円; spares 1.88 % for printing (470) and 1.80 % for
// finishing (450): 25,920 通し, 12,960 A判全紙.
TEST(TariffTest, PublishedPads)
{
    const Tariff tariff{.PlateYen = 2400,
                        .CuttingYen = 0,
                        .RunPerSheet = {{0, 82}},
                        .SpareHundredths = 188,
                        .FinishSpareHundredths = 180};
    const std::optional<CostFigures> cost = Cost(Order(100'000), tariff, {1, 1}, Method::Sheetwise, 4);
    ASSERT_TRUE(cost && cost->Print);
    EXPECT_EQ(cost->NetSheets, 25'000u);
    EXPECT_EQ(cost->PressSheets, 25'920u);
    EXPECT_EQ(cost->ParentSheets, 12'960u);
    EXPECT_EQ(cost->Print->PlatesYen, 4'800u);
    EXPECT_EQ(cost->Print->PrintingYen, 41'000u);
    EXPECT_EQ(Said(*cost), (std::vector<std::string>{"用紙代 745.2 kg @200 = 149040", "刷版 2 版 @2400 = 4800",
                                                     "印刷 50000 通 @0.82 = 41000", "断裁代 1 式 @0 = 0"}));
    EXPECT_EQ(cost->TotalYen, 194'840u);
    EXPECT_EQ(cost->PerPieceSen, 195u);
}

// An A2 poster 4/0 costs the same for 1 copy or 2: 刷版 4 × 4,000, the minimum of 5,500 a colour,
// 100 spare sheets a colour, 断裁 2,000; 401 or 402 press sheets are 201 A判 either way.
TEST(TariffTest, PublishedPosterOneCopyOrTwo)
{
    Tariff tariff{.PlateYen = 4000, .CuttingYen = 2000, .RunPerSheet = {{0, 82}}};
    tariff.MinimumYen = 5500;
    tariff.SparePerColour = 100;
    const std::vector<std::string> lines{"用紙代 11.6 kg @200 = 2312", "刷版 4 版 @4000 = 16000",
                                         "印刷 最低料金 4 色 @5500 = 22000", "断裁代 1 式 @2000 = 2000"};
    for (const std::uint64_t copies : {1u, 2u}) {
        const std::optional<CostFigures> cost = Cost(Order(copies), tariff, {4, 0}, Method::OneSided, 1);
        ASSERT_TRUE(cost);
        EXPECT_EQ(cost->PressSheets, 400 + copies);
        EXPECT_EQ(cost->ParentSheets, 201u);
        EXPECT_EQ(Said(*cost), lines) << copies;
        EXPECT_EQ(cost->TotalYen, 42'312u);
    }
}

// Without the new prices a sheet costs as before, but its spares are paper alone: 1,000 pieces
// with 100 spare sheets are one base; 2,500 a base and two further thousands.
TEST(TariffTest, SparesAreNotPrinted)
{
    const Tariff tariff{.PlateYen = 0, .BaseYen = 6500, .RunYen = 820, .CuttingYen = 0};
    struct Case {
        std::uint64_t Quantity;
        std::uint64_t PrintingYen;
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        {1000, 6500, {"印刷 基本料金 1 色 @6500 = 6500"}},
        {2500, 8140, {"印刷 基本料金 1 色 @6500 = 6500", "印刷 通し料金 2 千通 @820 = 1640"}},
    };
    for (const Case& c : cases) {
        PaperOrder order = Order(c.Quantity);
        order.PriceSen.reset();
        order.SpareSheets = 100;
        const std::optional<CostFigures> cost = Cost(order, tariff, {1, 0}, Method::OneSided, 1);
        ASSERT_TRUE(cost && cost->Print);
        EXPECT_EQ(cost->PressSheets, c.Quantity + 100);
        EXPECT_EQ(cost->Impressions, c.Quantity + 100);
        EXPECT_EQ(cost->Print->PrintingYen, c.PrintingYen) << c.Quantity;
        std::vector<std::string> lines = c.Lines;
        lines.insert(lines.begin(), "刷版 1 版 @0 = 0");
        lines.push_back("断裁代 1 式 @0 = 0");
        EXPECT_EQ(Said(*cost), lines) << c.Quantity;
    }
}

// A run is charged every sheet at the rate of the highest tier it reaches; each line is rounded
// to the yen half up once.
TEST(TariffTest, RatesByRunLength)
{
    const Tariff tariff{.RunPerSheet = {{0, 120}, {5000, 95}, {20000, 82}}};
    const Tariff halves{.RunPerSheet = {{0, 50}}};
    struct Case {
        const Tariff* Of;
        std::uint64_t Run;
        std::string Line;
    };
    const Case cases[] = {
        {&tariff, 4999, "印刷 4999 通 @1.2 = 5999"},     // 5,998.80
        {&tariff, 5000, "印刷 5000 通 @0.95 = 4750"},
        {&tariff, 19999, "印刷 19999 通 @0.95 = 18999"},  // 18,999.05
        {&tariff, 20000, "印刷 20000 通 @0.82 = 16400"},
        {&halves, 1, "印刷 1 通 @0.5 = 1"},
        {&halves, 3, "印刷 3 通 @0.5 = 2"},
    };
    for (const Case& c : cases) {
        PaperOrder order = Order(c.Run);
        order.PriceSen.reset();
        const std::optional<CostFigures> cost = Cost(order, *c.Of, {1, 0}, Method::OneSided, 1);
        ASSERT_TRUE(cost);
        EXPECT_EQ(Said(*cost)[1], c.Line);
    }
}

// The spares: a colour's per make-ready, the two percentages of the net each rounded up, the sum
// rounded up to the unit, the order's own on top. Sheetwise 4/4 makes eight colours ready, turn four.
TEST(TariffTest, SparesByColourPercentAndUnit)
{
    Tariff tariff{.BaseYen = 1, .RunYen = 1};
    tariff.SparePerColour = 100;
    tariff.SpareHundredths = 150;
    tariff.FinishSpareHundredths = 50;
    tariff.SpareUnit = 25;
    PaperOrder order = Order(4000);
    order.SpareSheets = 10;
    const std::optional<CostFigures> sheetwise = Cost(order, tariff, {4, 4}, Method::Sheetwise, 4);
    const std::optional<CostFigures> turn = Cost(order, tariff, {4, 4}, Method::Turn, 4);
    ASSERT_TRUE(sheetwise && turn);
    EXPECT_EQ(sheetwise->NetSheets, 1000u);
    EXPECT_EQ(sheetwise->PressSheets, 1000u + 825 + 10);  // 800 + 15 + 5 = 820, in 25s
    EXPECT_EQ(turn->PressSheets, 1000u + 425 + 10);       // 400 + 15 + 5 = 420
}

// Surcharges are lumps on what the colours cost to print: special inks on their own colours, thin
// or thick paper on them all; 面付代 is each piece once a plate set.
TEST(TariffTest, SurchargesAndImposition)
{
    Tariff tariff{.RunPerSheet = {{0, 100}}};
    tariff.SpecialInkHundredths = 2500;
    tariff.ThinPaperTenths = 520;
    tariff.ThinHundredths = 1000;
    tariff.ThickPaperTenths = 1570;
    tariff.ThickHundredths = 1500;
    tariff.ImpositionYen = 100;
    struct Case {
        std::uint32_t Gsm;  // tenths
        Colours Special;
        Method Way;
        Colours Of;
        std::uint64_t Pieces;
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        {520,
         {1, 0},
         Method::OneSided,
         {2, 0},
         1,
         {"印刷 20000 通 @1 = 20000", "特色割増 25% 1 式 @2500 = 2500", "薄紙割増 10% 1 式 @2000 = 2000",
          "面付代 1 面 @100 = 100"}},
        {521, {0, 0}, Method::OneSided, {2, 0}, 1, {"印刷 20000 通 @1 = 20000", "面付代 1 面 @100 = 100"}},
        {1570,
         {0, 1},
         Method::Sheetwise,
         {1, 1},
         8,
         {"印刷 2500 通 @1 = 2500", "特色割増 25% 1 式 @313 = 313", "厚紙割増 15% 1 式 @375 = 375",
          "面付代 16 面 @100 = 1600"}},
    };
    for (const Case& c : cases) {
        PaperOrder order{.Quantity = 10'000, .Weight = {PaperWeight::Kind::Basis, c.Gsm, 0}};
        const std::optional<CostFigures> cost = Cost(order, tariff, c.Of, c.Way, c.Pieces, c.Special);
        ASSERT_TRUE(cost);
        std::vector<std::string> lines = Said(*cost);
        lines.erase(lines.begin());  // the plates
        lines.pop_back();            // the cutting
        EXPECT_EQ(lines, c.Lines) << c.Gsm;
    }
}

// A surcharge is rounded once, from its exact amount: 1 % of 49.50 円 is 0.495 円, no yen.
TEST(TariffTest, SurchargeRoundedOnce)
{
    Tariff tariff{.RunPerSheet = {{0, 99}}};
    tariff.SpecialInkHundredths = 100;
    PaperOrder order = Order(50);
    order.PriceSen.reset();
    const std::optional<CostFigures> cost = Cost(order, tariff, {1, 0}, Method::OneSided, 1, {1, 0});
    ASSERT_TRUE(cost);
    EXPECT_EQ(Said(*cost)[1], "印刷 50 通 @0.99 = 50");
    EXPECT_EQ(Said(*cost)[2], "特色割増 1% 1 式 @0 = 0");
}

// The record's prices read from their texts, and written back as read.
TEST(TariffTest, ReadAndWritten)
{
    const auto texts = [](std::initializer_list<std::pair<std::string_view, std::string_view>> given) {
        TariffTexts t;
        for (const auto& [key, text] : given)
            for (std::size_t f = 0; f < TariffFields.size(); ++f)
                if (TariffFields[f].Key == key)
                    t[f] = text;
        return t;
    };
    const TariffRead read = ReadTariffFields(texts({{"Plate", "2400"},
                                                    {"Cutting", "0"},
                                                    {"RunPerSheet", "1.2,5000:0.95,20000:0.82"},
                                                    {"SparePercent", "1.88"},
                                                    {"ThinPaper", "52.3"},
                                                    {"SpareUnit", "25"}}));
    ASSERT_TRUE(read.Price) << SheetErrorText(*read.Error);
    EXPECT_EQ(read.Price->RunPerSheet, (std::vector<RunTier>{{0, 120}, {5000, 95}, {20000, 82}}));
    EXPECT_EQ(read.Price->SpareHundredths, 188u);
    EXPECT_EQ(read.Price->ThinPaperTenths, 523u);
    EXPECT_EQ(read.Price->SpareUnit, 25u);
    EXPECT_EQ(read.Price->MinimumYen, std::nullopt);
    std::vector<std::string> written;
    for (const TariffField& field : TariffFields)
        written.push_back(TariffText(*read.Price, field));
    EXPECT_EQ(written, (std::vector<std::string>{"2400", "", "", "0", "1.2,5000:0.95,20000:0.82", "", "", "1.88", "",
                                                 "25", "", "", "52.3", "", "", ""}));

    struct Bad {
        std::string_view Key;
        std::string_view Text;
    };
    const Bad bad[] = {{"RunPerSheet", "0.825"}, {"RunPerSheet", ".82"},         {"RunPerSheet", "0.82,"},
                       {"RunPerSheet", "1,0:0.9"}, {"RunPerSheet", "1,500:0.9,400:0.8"}, {"RunPerSheet", "1,5000"},
                       {"SparePercent", "1."},  {"SparePercent", "100.01"},     {"SpareUnit", "0"},
                       {"ThinPaper", "0"},      {"Minimum", "-1"}};
    for (const Bad& b : bad) {
        const TariffRead wrong = ReadTariffFields(texts({{"Plate", "1"}, {"Base", "1"}, {"Run", "1"}, {"Cutting", "1"}, {b.Key, b.Text}}));
        ASSERT_TRUE(wrong.Error) << b.Text;
        // RunPerSheet beside Base and Run is the clash, before its own text is read.
        const SheetFault fault = b.Key == "RunPerSheet" ? SheetFault::TariffClash : SheetFault::TariffPrice;
        EXPECT_EQ(wrong.Error->Fault, fault) << b.Text;
        EXPECT_EQ(KeyOf(*wrong.Error), b.Key == "RunPerSheet" ? "Base" : b.Key) << b.Text;
        const TariffRead alone =
            ReadTariffFields(texts({{"Plate", "1"}, {"Cutting", "1"}, {b.Key, b.Text}, {"RunPerSheet", b.Key == "RunPerSheet" ? b.Text : "1"}}));
        ASSERT_TRUE(alone.Error) << b.Text;
        EXPECT_EQ(alone.Error->Fault, SheetFault::TariffPrice) << b.Text;
        EXPECT_EQ(KeyOf(*alone.Error), b.Key) << b.Text;
    }
}

}  // namespace
}  // namespace tavrino
