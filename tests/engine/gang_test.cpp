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

namespace tavrino {
namespace {

GangItem Named(const char* name, float height, float width, std::uint64_t quantity)
{
    GangItem item;
    item.Name = name;
    item.Height = height;
    item.Width = width;
    item.Quantity = quantity;
    return item;
}

TEST(PlanGang, CoverInstance)
{
    const Catalogue sheets{{"Cover", 400, 300, {}, 10}};
    GangOptions options;
    options.Settings.TrimAllowance = 0;
    options.On = 0;
    options.FormYen = 1'867'600;
    options.SheetYen = 1'344;
    options.Prove = true;
    const GangPlan plan =
        PlanGang({Named("A", 140, 190, 4500), Named("B", 140, 190, 9000), Named("C", 140, 190, 16000)}, options,
                 sheets, Tariffs{std::nullopt});
    ASSERT_EQ(plan.Fault, GangFault::None);
    EXPECT_EQ(plan.Cost.TotalYen, 13'647'200u);
    EXPECT_TRUE(plan.Proven);
    for (const GangForm& f : plan.Forms)
        std::printf("%u %u %u x %llu\n", f.Counts[0], f.Counts[1], f.Counts[2], (unsigned long long)f.PressSheets);
    std::printf("bound %llu\n", (unsigned long long)plan.BoundYen);
}

TEST(PlanGang, Worked)
{
    const Catalogue sheets{{"菊全", 939, 636, {1, 1}}};
    GangOptions options;
    options.Inks = {4, 0};
    const GangPlan plan = PlanGang({Named("X", 297, 210, 10000), Named("Y", 297, 210, 10000)}, options, sheets,
                                   Tariffs{Tariff{2400, 6500, 820, 2000}});
    ASSERT_EQ(plan.Fault, GangFault::None);
    for (const GangForm& f : plan.Forms)
        std::printf("%u %u x %llu %s\n", f.Counts[0], f.Counts[1], (unsigned long long)f.PressSheets, std::string(NameOf(f.Of).Key).c_str());
    std::printf("plates %u sheets %llu total %llu alone %u %llu %llu bound %llu proven %d\n", plan.Plates,
                (unsigned long long)plan.PressSheets, (unsigned long long)*plan.Cost.TotalYen, plan.Alone.Plates,
                (unsigned long long)plan.Alone.PressSheets, (unsigned long long)plan.Alone.TotalYen.value_or(0),
                (unsigned long long)plan.BoundYen, plan.Proven);
}

}  // namespace
}  // namespace tavrino
