#include "engine/gang.h"

#include <gtest/gtest.h>

namespace tavrino {
namespace {

GangItem Item(std::uint64_t quantity, Allowance least, Allowance most)
{
    GangItem item;
    item.Name = "I";
    item.Height = 91;
    item.Width = 55;
    item.Quantity = quantity;
    item.Least = least;
    item.Most = most;
    return item;
}

TEST(RangeOf, TurnsCountsAndPercentagesIntoPiecesRoundedInward)
{
    struct Case {
        std::uint64_t Quantity;
        Allowance Least, Most;
        std::uint64_t WantLeast;
        std::optional<std::uint64_t> WantMost;
    };
    const Case cases[] = {
        {10000, DefaultLeast, DefaultMost, 10000, 11000},
        {999, {Allowance::Kind::Percent, -500}, {Allowance::Kind::Percent, 1000}, 950, 1098},  // 949.05 up, 1098.9 down
        {1000, {Allowance::Kind::Percent, 250}, {Allowance::Kind::Unlimited, 0}, 1025, std::nullopt},
        {1000, {Allowance::Kind::Count, 900}, {Allowance::Kind::Count, 1000}, 900, 1000},
        {3, {Allowance::Kind::Percent, -10'000}, {Allowance::Kind::Percent, 1}, 0, 3},  // 3.0003 down
    };
    for (const Case& c : cases) {
        const std::optional<DeliveryRange> range = RangeOf(Item(c.Quantity, c.Least, c.Most));
        ASSERT_TRUE(range) << c.Quantity;
        EXPECT_EQ(range->Least, c.WantLeast) << c.Quantity;
        EXPECT_EQ(range->Most, c.WantMost) << c.Quantity;
    }
    // The most below the least, or nothing at all to deliver.
    EXPECT_FALSE(RangeOf(Item(100, {Allowance::Kind::Count, 101}, {Allowance::Kind::Percent, 0})));
    EXPECT_FALSE(RangeOf(Item(100, {Allowance::Kind::Count, 0}, {Allowance::Kind::Count, 0})));
}

TEST(AreaBound, IsTheLeastRunWhoseRoundedUpCopiesFillNoMoreThanTheArea)
{
    // Three items of one size: at 3,000 sheets they need 2 + 3 + 6 slots, at 2,999 one more
    // (9,000 ÷ 2,999 > 3); on four slots, 9,000 sheets of 1 + 1 + 2.
    const std::vector<AreaDemand> cover{{4500, 1}, {9000, 1}, {16000, 1}};
    EXPECT_EQ(AreaBound(cover, 4), 9000u);
    EXPECT_EQ(AreaBound(cover, 11), 3000u);
    EXPECT_EQ(AreaBound(cover, 10), 3200u);
    EXPECT_EQ(AreaBound(cover, 2), std::nullopt);  // three items need three slots at least
    // One item: its demand over what the area holds, rounded up.
    EXPECT_EQ(AreaBound({{10000, 6}}, 48), 1250u);
    EXPECT_EQ(AreaBound({{10001, 6}}, 48), 1251u);
    EXPECT_EQ(AreaBound({{10000, 49}}, 48), std::nullopt);
}

}  // namespace
}  // namespace tavrino
