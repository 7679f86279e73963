#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

TEST_P(CalcImpositionTest, GivesCountsRestsRateAndOrientation) {
    const FitCase& c = GetParam();
    const FitResult r = CalcImposition(c.height, c.width, c.effShort, c.effLong, c.sheetShort,
                                       c.sheetLong, c.gutterH, c.gutterW);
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
        FitCase{"NaNHeight", std::numeric_limits<float>::quiet_NaN(), 100, 426, 618, 438, 622, 0, 0,
                {0, 6, 426, 18, 0, false}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AxisCase {
    int axis;
    float piece;
    int gutter;
    unsigned count;
    float rest;
};

TEST(CountAlongTest, EveryPieceNeedsItsTrailingGutter) {
    const AxisCase cases[] = {
        {409, 100, 3, 3, 103},  // 4 pieces and 3 inner gutters would be exactly 409
        {426, 100, 3, 4, 17},
        {400, 100, 0, 4, 0},
        {399, 100, 0, 3, 99},
        {618, 297, 0, 2, 24},
        {15, 16, 0, 0, 15},
        {0, 16, 0, 0, 0},
        {-5, 16, 0, 0, -5},
        {100, 0, 3, 0, 100},
        {100, -20, 3, 0, 100},
        {100, 0.5f, 0, 200, 0},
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

TEST(CountAlongTest, EndsWhereTheRunningLengthStopsShrinking) {
    // 16 is below half the float spacing at 1e9, and a negative gutter lengthens what is left.
    EXPECT_LE(CountAlong(1'000'000'000, 16, 0), 1u);
    EXPECT_LT(CountAlong(1'000, 16, -20), 1'000'000u);
    EXPECT_EQ(CountAlong(100, std::numeric_limits<float>::infinity(), 0), 0u);
}

// The count rule written out step by step, as the running float length takes it.
unsigned StepByStep(float axis, float piece, int gutter) {
    float t = axis;
    unsigned n = 0;
    while (piece > 0 && !(static_cast<long double>(piece) + gutter > t) && n < 100000) {
        t = static_cast<float>(static_cast<long double>(t) - piece);
        ++n;
        t = static_cast<float>(static_cast<long double>(t) - gutter);
    }
    return n;
}

TEST(CountAlongTest, AgreesWithTheRunningFloatLengthEverywhere) {
    // Tenths and hundredths, whose float steps round, on every axis a sheet can give.
    for (int axis = 0; axis <= 640; ++axis) {
        for (int hundredths = 1500; hundredths <= 64000; hundredths += 37) {
            const float piece = hundredths / 100.0f;
            for (int gutter : {0, 1, 3, 30}) {
                ASSERT_EQ(CountAlong(axis, piece, gutter), StepByStep(static_cast<float>(axis), piece, gutter))
                    << axis << " / " << piece << " + " << gutter;
            }
        }
    }
    // Lengths where the exact count sits right on a border: 5 × 55.2f is just over 276,
    // yet the float steps let the fifth piece in.
    EXPECT_EQ(CountAlong(276, 55.2f, 0), 5u);
    for (int n = 1; n <= 40; ++n) {
        for (int tenths = 151; tenths <= 6330; tenths += 13) {
            const float piece = tenths / 10.0f;
            const auto axis = static_cast<float>(std::nearbyint(n * static_cast<double>(piece)));
            for (float a : {std::nextafter(axis, 0.0f), axis, std::nextafter(axis, 1e9f)}) {
                ASSERT_EQ(CountAlongLength(a, piece, 0), StepByStep(a, piece, 0)) << a << " / " << piece;
            }
        }
    }
}

TEST(CalcImpositionTest, SquarePieceWithEqualGuttersStaysUpright) {
    for (int side = 16; side <= 450; ++side) {
        for (int gutter : {0, 3, 30}) {
            const FitResult r = CalcImposition(static_cast<float>(side), static_cast<float>(side),
                                               426, 618, 438, 622, gutter, gutter);
            ASSERT_FALSE(r.Turned) << side << " gutter " << gutter;
        }
    }
}

TEST(RoundHundredthsTest, DecidesOnTheTruncatedThousandthsOfTheFloat) {
    const struct {
        float in, out;
    } cases[] = {
        {0, 0},           {100, 100},       {17.5f, 17.5f},   {99.999f, 100},
        {0.125f, 0.13f},  {-1.237f, -1.23f}, {0.105f, 0.1f},  // 0.105f is 0.10499999
        {91.573f, 91.57f}, {18.795f, 18.8f}, {18.794f, 18.79f}, {-0.005f, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHundredths(c.in), c.out) << c.in;
}

TEST(RoundHundredthsTest, KeepsNonFiniteValues) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(RoundHundredths(inf), inf);
    EXPECT_TRUE(std::isnan(RoundHundredths(std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace
}  // namespace tavrino
