#include <gtest/gtest.h>

#include <string>

#include "engine/imposition.h"

namespace tavrino {
namespace {

// What the command and the paper window say each number must be, from its decimals and range.
TEST(OrderFieldTest, EachNumberSaysWhatItMustBe)
{
    struct Case {
        OrderNumber Number;
        std::string Wanted;
        std::string Problem;
    };
    const Case cases[] = {
        {OrderNumber::Quantity, "a whole number of pieces from 1 to 1000000000",
         "部数は 1 から 1000000000 までの整数で入れましょう。"},
        {OrderNumber::SpareSheets, "a whole number of sheets from 0 to 1000000",
         "予備の枚数は 0 から 1000000 までの整数で入れましょう。"},
        {OrderNumber::SparePercent, "a percentage from 0 to 100 with at most one decimal",
         "予備の割合は 0 から 100 まで（小数 1 桁）で入れましょう。"},
        {OrderNumber::ReamWeight, "kg over 0 with at most one decimal",
         "紙の重さは 0 より大きい数（小数 1 桁）で入れましょう。"},
        {OrderNumber::BasisWeight, "g/m² over 0 with at most one decimal",
         "紙の重さは 0 より大きい数（小数 1 桁）で入れましょう。"},
        {OrderNumber::Price, "yen from 0 to 100000 with at most two decimals",
         "kg 単価は 0 から 100000 円まで（小数 2 桁）で入れましょう。"},
    };
    ASSERT_EQ(std::size(cases), OrderFields.size());
    for (const Case& c : cases) {
        const OrderField& field = FieldOf(c.Number);
        SCOPED_TRACE(std::string(field.Option));
        EXPECT_EQ(WantedText(field), c.Wanted);
        EXPECT_EQ(ProblemText(field), c.Problem);
    }
}

// Each number lands where the paper is figured from, within its limits only.
TEST(OrderFieldTest, EachNumberIsStoredInItsPlace)
{
    PaperOrder order;
    for (const OrderField& field : OrderFields) {
        SCOPED_TRACE(std::string(field.Option));
        EXPECT_TRUE(field.Allows(field.Min));
        EXPECT_TRUE(field.Allows(field.Max));
        EXPECT_FALSE(field.Allows(field.Max + 1));
        if (field.Min > 0) {
            EXPECT_FALSE(field.Allows(field.Min - 1));
        }
        field.Store(order, 10 + static_cast<std::uint64_t>(field.Number));
    }
    EXPECT_EQ(order.Quantity, 10u);
    EXPECT_EQ(order.SpareSheets, 11u);
    EXPECT_EQ(order.SpareTenthsOfPercent, 12u);
    // The basis weight, stored after the ream weight, takes its place.
    EXPECT_EQ(order.Weight.Of, PaperWeight::Kind::Basis);
    EXPECT_EQ(order.Weight.Tenths, 14u);
    EXPECT_EQ(order.PriceSen, 15u);
    FieldOf(OrderNumber::ReamWeight).Store(order, 420);
    EXPECT_EQ(order.Weight.Of, PaperWeight::Kind::Ream);
    EXPECT_EQ(order.Weight.Tenths, 420u);
    EXPECT_EQ(order.Weight.ReamSize, 0u);  // 四六判 until a size is given
}

}  // namespace
}  // namespace tavrino
