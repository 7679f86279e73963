/*
 * Tests the gang planner: RangeOf turns an item's quantity and allowances into a delivery range,
 * AreaBound finds the least run for a set of demands on a number of slots, and PlanGang combines
 * these into templates, press-sheet runs and a yen cost. Item and Named build GangItems, the first
 * with a fixed 91 × 55 size so that only the quantity and allowances vary. The plan tests compare
 * PlanGang's results with hand-worked figures. The fault tests check the reason PlanGang gives for
 * having no plan, and the index of the item at fault.
 */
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
    // Percent amounts are in hundredths of a percent. On 999, −500 is 5 % less (949.05, rounded up
    // to 950) and 1000 is 10 % more (1098.9, rounded down to 1098). −10,000 takes the least to
    // zero, and 1 allows 3.0003, which is cut back to 3. The defaults on 10,000 give 10,000 up to
    // 11,000.
    const Case cases[] = {
        {10000, DefaultLeast, DefaultMost, 10000, 11000},
        {999, {Allowance::Kind::Percent, -500}, {Allowance::Kind::Percent, 1000}, 950, 1098},  // 949.05 up, 1098.9 down
        {1000, {Allowance::Kind::Percent, 250}, {Allowance::Kind::Unlimited, 0}, 1025, std::nullopt},
        {1000, {Allowance::Kind::Count, 900}, {Allowance::Kind::Count, 1000}, 900, 1000},
        {3, {Allowance::Kind::Percent, -10'000}, {Allowance::Kind::Percent, 1}, 0, 3},  // 3.0003 down
    };
    for (const Case& c : cases) {
        // RangeOf gives no range when the allowances leave nothing to deliver; every case here
        // must give one.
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
    // On four slots at 9,000 sheets the items need ceil(4500/9000) + 1 + ceil(16000/9000) = 1 + 1
    // + 2 = 4 slots.
    EXPECT_EQ(AreaBound(cover, 4), 9000u);
    EXPECT_EQ(AreaBound(cover, 11), 3000u);
    // At 3,200 sheets the items need 2 + 3 + 5 = 10 slots. At 3,199 the third item needs
    // ceil(16000/3199) = 6, which makes 11.
    EXPECT_EQ(AreaBound(cover, 10), 3200u);
    EXPECT_EQ(AreaBound(cover, 2), std::nullopt);  // three items need three slots at least
    // One item: its demand over what the area holds, rounded up.
    EXPECT_EQ(AreaBound({{10000, 6}}, 48), 1250u);
    EXPECT_EQ(AreaBound({{10001, 6}}, 48), 1251u);
    // A single copy needs 49 slots, more than the 48 there are, so no run length is enough.
    EXPECT_EQ(AreaBound({{10000, 49}}, 48), std::nullopt);
}

}  // namespace
}  // namespace tavrino

namespace tavrino {
namespace {

GangItem Named(std::string name, float height, float width, std::uint64_t quantity)
{
    GangItem item;
    item.Name = std::move(name);
    item.Height = height;
    item.Width = width;
    item.Quantity = quantity;
    return item;
}

// A shop's tariff: 版代 2,400, 基本料金 6,500, 通し料金 820 a colour, no cutting.
constexpr Tariff ShopTariff{2400, 6500, 820, 0};

// X and Y, A4 10,000 each at 4/0 on 菊全: ganged 4 + 4, one plate set of 4 and 2,500 press
// sheets; apart, 8 plates and 1,250 sheets each: twice the plates and the make-ready base.
TEST(PlanGang, TheWorkedCaseSharesOnePlateSet)
{
    // One 939 × 636 sheet. Two 297 × 210 pieces fit across each way, so four A4 pieces share a
    // side.
    const Catalogue sheets{{"菊全", 939, 636, {1, 1}}};
    GangOptions options;
    options.Inks = {4, 0};
    const GangPlan plan =
        PlanGang({Named("X", 297, 210, 10000), Named("Y", 297, 210, 10000)}, options, sheets, {ShopTariff});
    ASSERT_EQ(plan.Fault, GangFault::None);
    ASSERT_EQ(plan.Forms.size(), 1u);
    EXPECT_EQ(plan.Forms[0].Counts, (std::vector<std::uint32_t>{4, 4}));
    EXPECT_EQ(plan.Forms[0].Of, Method::OneSided);
    EXPECT_EQ(plan.PressSheets, 2500u);
    EXPECT_EQ(plan.Plates, 4u);
    // Four plates at 2,400 each, and the base charge of 6,500 once per colour.
    const std::uint64_t platesAndBase = 4 * 2400 + 4 * 6500;
    // 4 colours × (base + 2 further thousands begun).
    EXPECT_EQ(plan.Cost.TotalYen, platesAndBase + 4 * 820 * 2);
    EXPECT_EQ(plan.Alone.Plates, 8u);
    EXPECT_EQ(plan.Alone.PressSheets, 2500u);
    // Apart, each item pays its own plates and base, and its 1,250 sheets begin one further
    // thousand per colour.
    EXPECT_EQ(plan.Alone.TotalYen, 2 * platesAndBase + 2 * 4 * 820);
    // SavingYen is what the items cost apart minus the gang's cost. The running charges are equal
    // on both sides, so one set of plates and base is the saving.
    EXPECT_EQ(plan.SavingYen(), platesAndBase);
    EXPECT_TRUE(plan.Proven);
    EXPECT_EQ(plan.BoundYen, *plan.Cost.TotalYen);
    for (const GangOutcome& o : plan.Items) {
        EXPECT_EQ(o.Produced, 10000u);
        EXPECT_EQ(o.Overs, 0);
    }
}

// Three items of one size, four places a sheet, 4,500 / 9,000 / 16,000 at 13.44 a sheet and
// 18,676 a template (in yen × 100): (0,0,4) × 2,875 and (1,2,1) × 4,500, and no plan costs less.
TEST(PlanGang, TheCoverPrintingInstanceIsSolvedAndProven)
{
    const Catalogue sheets{{"Cover", 400, 300, {}, 10}};
    GangOptions options;
    // With no trim allowance, 400 ÷ 190 and 300 ÷ 140 each give 2, so the sheet has the four
    // places the instance needs.
    options.Settings.TrimAllowance = 0;
    options.FormYen = 1'867'600;
    options.SheetYen = 1'344;
    options.Prove = true;
    const GangPlan plan =
        PlanGang({Named("A", 140, 190, 4500), Named("B", 140, 190, 9000), Named("C", 140, 190, 16000)}, options,
                 sheets, Tariffs{std::nullopt});
    ASSERT_EQ(plan.Fault, GangFault::None);
    // 2 templates × 1,867,600 + 7,375 sheets × 1,344 = 3,735,200 + 9,912,000. Over the two runs, A
    // gets 4,500, B gets 2 × 4,500 and C gets 4 × 2,875 + 4,500 = 16,000.
    EXPECT_EQ(plan.Cost.TotalYen, 13'647'200u);
    EXPECT_EQ(plan.BoundYen, 13'647'200u);
    EXPECT_TRUE(plan.Proven);
    std::vector<std::pair<std::vector<std::uint32_t>, std::uint64_t>> runs;
    for (const GangForm& form : plan.Forms)
        runs.push_back({form.Counts, form.PressSheets});
    // The planner's order of forms is not fixed, so the runs are sorted before they are compared.
    std::sort(runs.begin(), runs.end());
    const std::vector<std::pair<std::vector<std::uint32_t>, std::uint64_t>> want{{{0, 0, 4}, 2875},
                                                                                 {{1, 2, 1}, 4500}};
    EXPECT_EQ(runs, want);
    EXPECT_EQ(plan.PressSheets, 7375u);
    // Two templates of four plates each.
    EXPECT_EQ(plan.Plates, 8u);
}

TEST(PlanGang, SaysWhyThereIsNoPlan)
{
    const Catalogue sheets{{"Small", 438, 311, {}, 10}};
    GangOptions direct;
    direct.FormYen = 1000;
    direct.SheetYen = 10;
    GangItem empty = Named("E", 91, 55, 100);
    empty.Least = {Allowance::Kind::Count, 200};
    empty.Most = {Allowance::Kind::Count, 150};
    GangItem back = Named("B", 91, 55, 100);
    back.Inks = Colours{4, 4};
    struct Case {
        std::vector<GangItem> Items;
        GangOptions Options;
        Tariffs Prices;
        GangFault Fault;
        std::size_t Faulty;
    };
    GangOptions oneSided = direct;
    oneSided.Way = Method::OneSided;
    GangOptions oneForm = direct;
    oneForm.MaxForms = 1;
    // The item at fault is named by its index. The empty list, the case with no prices (neither
    // yen amounts nor a tariff) and the case with too few forms all give 0.
    const Case cases[] = {
        {{}, direct, {std::nullopt}, GangFault::NoItems, 0},
        {{Named("A", 91, 55, 100), empty}, direct, {std::nullopt}, GangFault::EmptyRange, 1},
        {{Named("A", 91, 55, 100), Named("Big", 500, 400, 100)}, direct, {std::nullopt}, GangFault::DoesNotFit, 1},
        {{Named("A", 91, 55, 100)}, GangOptions{}, {std::nullopt}, GangFault::NoCost, 0},
        {{Named("A", 91, 55, 100), back}, oneSided, {std::nullopt}, GangFault::MethodColours, 1},
        {{Named("A", 91, 55, 100), back}, oneForm, {std::nullopt}, GangFault::TooFewForms, 0},
    };
    for (const Case& c : cases) {
        const GangPlan plan = PlanGang(c.Items, c.Options, sheets, c.Prices);
        EXPECT_EQ(plan.Fault, c.Fault) << c.Items.size();
        EXPECT_EQ(plan.Faulty, c.Faulty) << c.Items.size();
        // Whatever the fault, no partial plan is returned.
        EXPECT_TRUE(plan.Forms.empty());
    }
}

}  // namespace
}  // namespace tavrino
