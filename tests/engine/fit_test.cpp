#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "detail/fitsteps.h"
#include "engine/imposition.h"

namespace tavrino {
namespace {

struct FitCase {
    const char* name;
    float height, width;
    int effShort, effLong, sheetShort, sheetLong, gutterH, gutterW;
    FitResult expected;
};

class CalcImpositionTest : public testing::TestWithParam<FitCase> {};

TEST_P(CalcImpositionTest, GivesCountsRestsRateAndOrientation)
{
    const FitCase& c = GetParam();
    const FitResult r =
        CalcImposition(c.height, c.width, c.effShort, c.effLong, c.sheetShort, c.sheetLong, c.gutterH, c.gutterW);
    EXPECT_EQ(r.CountShort, c.expected.CountShort);
    EXPECT_EQ(r.CountLong, c.expected.CountLong);
    EXPECT_EQ(r.RestShort, c.expected.RestShort);
    EXPECT_EQ(r.RestLong, c.expected.RestLong);
    EXPECT_EQ(r.UsageRate, c.expected.UsageRate);
    EXPECT_EQ(r.Turned, c.expected.Turned);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, CalcImpositionTest,
    testing::Values(
        // Upright 1 × 2, turned 2 × 2: turned wins.
        FitCase{"A4OnAHalf", 297, 210, 426, 618, 438, 622, 0, 0, {2, 2, 6, 24, 91.57f, true}},
        FitCase{"A4OnAHalfExchanged", 210, 297, 426, 618, 438, 622, 0, 0, {2, 2, 6, 24, 91.57f, false}},
        // Gutters count into the rate: the pieces alone cover 88.09 %.
        FitCase{"GuttersRaiseRate", 100, 100, 426, 618, 438, 622, 3, 3, {4, 6, 17, 3, 92.63f, false}},
        // Fits along the long side only: nothing on the sheet, rests are whole axes.
        FitCase{"FitsOneAxisOnly", 400, 400, 299, 434, 311, 438, 0, 0, {0, 1, 299, 34, 0, false}},
        FitCase{"FitsOneAxisOnlyWithGutter", 400, 400, 299, 434, 311, 438, 7, 7, {0, 1, 299, 34, 0, false}},
        FitCase{"NothingFits", 700, 700, 426, 618, 438, 622, 0, 0, {0, 0, 426, 618, 0, false}},
        // Non-positive lengths count nothing (and NaN is no length).
        FitCase{"ZeroHeight", 0, 100, 426, 618, 438, 622, 3, 3, {0, 6, 426, 3, 0, false}},
        FitCase{"NegativeWidth", 100, -1, 426, 618, 438, 622, 3, 3, {4, 0, 17, 618, 0, false}},
        FitCase{"NaNHeight",
                std::numeric_limits<float>::quiet_NaN(),
                100,
                426,
                618,
                438,
                622,
                0,
                0,
                {0, 6, 426, 18, 0, false}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AxisCase {
    int axis;
    float piece;
    int gutter;
    unsigned count;
    float rest;
};

TEST(CountAlongTest, EveryPieceNeedsItsTrailingGutter)
{
    const AxisCase cases[] = {
        {409, 100, 3, 3, 103},  // 4 pieces and 3 inner gutters would be exactly 409
        {426, 100, 3, 4, 17},  {400, 100, 0, 4, 0}, {399, 100, 0, 3, 99}, {618, 297, 0, 2, 24},  {15, 16, 0, 0, 15},
        {0, 16, 0, 0, 0},      {-5, 16, 0, 0, -5},  {100, 0, 3, 0, 100},  {100, -20, 3, 0, 100}, {100, 0.5f, 0, 200, 0},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.axis << " / " << c.piece << " + " << c.gutter);
        const unsigned n = CountAlong(c.axis, c.piece, c.gutter);
        EXPECT_EQ(n, c.count);
        if (n == c.count) {
            EXPECT_EQ(RestAlong(c.axis, c.piece, c.gutter, n), c.rest);
        }
    }
}

TEST(CountAlongTest, CountsBeyondTheFloatResolutionAndEnds)
{
    // 16 is below half the float spacing at 1e9, yet each piece counts; a gutter that takes
    // back the whole piece leaves no step to count.
    EXPECT_EQ(CountAlong(1'000'000'000, 16, 0), 62'500'000u);
    EXPECT_EQ(CountAlong(1'000, 16, -20), 0u);
    EXPECT_EQ(CountAlong(100, std::numeric_limits<float>::infinity(), 0), 0u);
}

// The count rule written out step by step, as the running float length takes it.
unsigned StepByStep(float axis, float piece, int gutter)
{
    float t = axis;
    unsigned n = 0;
    while (piece > 0 && !(static_cast<long double>(piece) + gutter > t) && n < 100000) {
        t = static_cast<float>(static_cast<long double>(t) - piece);
        ++n;
        t = static_cast<float>(static_cast<long double>(t) - gutter);
    }
    return n;
}

// Where the float steps are exact (whole, half and quarter millimetres) the count is theirs.
TEST(CountAlongTest, AgreesWithTheRunningFloatLengthWhereItIsExact)
{
    for (int axis = 0; axis <= 640; ++axis) {
        for (int quarters = 60; quarters <= 2560; quarters += 7) {
            const float piece = quarters / 4.0f;
            for (int gutter : {0, 1, 3, 30}) {
                ASSERT_EQ(CountAlong(axis, piece, gutter), StepByStep(static_cast<float>(axis), piece, gutter))
                    << axis << " / " << piece << " + " << gutter;
            }
        }
    }
}

// A size typed with up to three decimals is counted as typed: the largest n with
// n × (size + gutter) <= axis, in whole thousandths of a millimetre.
TEST(CountAlongTest, CountsTheTypedSizeExactly)
{
    for (int axis = 0; axis <= 640; ++axis) {
        for (int thousandths = 15000; thousandths <= 640000; thousandths += 373) {
            const auto piece = static_cast<float>(thousandths / 1000.0);
            for (int gutter : {0, 1, 3, 30}) {
                const auto typed = static_cast<unsigned>(axis * 1000 / (thousandths + gutter * 1000));
                ASSERT_EQ(CountAlong(axis, piece, gutter), typed) << axis << " / " << piece << " + " << gutter;
            }
        }
    }
}

// Sizes that fill a side exactly, where the float steps of the running length stop one short
// (123.6 × 5 = 618, 87.6 × 5 = 438) or let the last piece in although the float is a hair
// over the size (55.2f × 5 is just over 276).
TEST(CountAlongTest, ASizeThatFillsTheSideExactlyFits)
{
    const struct {
        int axis;
        float piece;
        int gutter;
        unsigned count;
        unsigned floatSteps;
    } cases[] = {
        {618, 123.6f, 0, 5, 4}, {438, 87.6f, 0, 5, 4},   {426, 100.5f, 6, 4, 4},
        {276, 55.2f, 0, 5, 5},  {629, 62.9f, 0, 10, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CountAlong(c.axis, c.piece, c.gutter), c.count) << c.axis << " / " << c.piece;
        EXPECT_EQ(StepByStep(static_cast<float>(c.axis), c.piece, c.gutter), c.floatSteps)
            << c.axis << " / " << c.piece;
    }
}

TEST(CalcImpositionTest, SquarePieceWithEqualGuttersStaysUpright)
{
    for (int side = 16; side <= 450; ++side) {
        for (int gutter : {0, 3, 30}) {
            const FitResult r =
                CalcImposition(static_cast<float>(side), static_cast<float>(side), 426, 618, 438, 622, gutter, gutter);
            ASSERT_FALSE(r.Turned) << side << " gutter " << gutter;
        }
    }
}

TEST(RoundHundredthsTest, DecidesOnTheTruncatedThousandthsOfTheFloat)
{
    const struct {
        float in, out;
    } cases[] = {
        {0, 0},
        {100, 100},
        {17.5f, 17.5f},
        {99.999f, 100},
        {0.125f, 0.13f},
        {-1.237f, -1.23f},
        {0.105f, 0.1f},  // 0.105f is 0.10499999
        {91.573f, 91.57f},
        {18.795f, 18.8f},
        {18.794f, 18.79f},
        {-0.005f, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundHundredths(c.in), c.out) << c.in;
}

TEST(RoundHundredthsTest, KeepsNonFiniteValues)
{
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(RoundHundredths(inf), inf);
    EXPECT_TRUE(std::isnan(RoundHundredths(std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace
}  // namespace tavrino
