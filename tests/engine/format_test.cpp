#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "engine/imposition.h"

namespace tavrino {
namespace {

TEST(FormatGeneral4Test, FourSignificantDigitsHalfAwayFromZero)
{
    const struct {
        double in;
        const char* out;
    } cases[] = {
        {426, "426"},
        {17.5f, "17.5"},
        {91.57f, "91.57"},
        {123.45f, "123.4"},  // stored as 123.449997
        {100.25, "100.3"},   // an exact tie rounds away from zero
        {-100.25, "-100.3"},
        {0.125, "0.125"},
        {-2, "-2"},
        {0, "0"},
        {-0.0, "0"},
        {0.01f, "0.01"},
        {9999, "9999"},
        {9999.4f, "9999"},
        {1000, "1000"},
        {1.2345, "1.234"},  // the double lies just below the decimal tie
        {12.345, "12.35"},  // and this one just above
        {9.9995, "9.999"},
        {999.95, "1000"},
        {0.001, "0.001"},
        {12345, "1.235E4"},
        {10000, "1E4"},
        {9999.5, "1E4"},
        {123456789, "1.235E8"},
        {1.2345e20, "1.235E20"},  // an exact tie far above 2^64
        {3.4028235e38f, "3.403E38"},
        {1.7976931348623157e308, "1.798E308"},
        {1e-30, "0.000000000000000000000000000001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatGeneral4(c.in), c.out) << c.in;
}

TEST(FormatGeneral4Test, UsesTheGivenSeparatorInBothForms)
{
    EXPECT_EQ(FormatGeneral4(17.5, ","), "17,5");
    EXPECT_EQ(FormatGeneral4(12345, ","), "1,235E4");
    EXPECT_EQ(FormatGeneral4(0.5, "\u066B"), "0\u066B5");
    EXPECT_EQ(FormatGeneral4(426, ","), "426");
}

TEST(FormatGeneral4Test, NonFiniteValues)
{
    EXPECT_EQ(FormatGeneral4(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormatGeneral4(-std::numeric_limits<double>::infinity()), "-INF");
    EXPECT_EQ(FormatGeneral4(std::numeric_limits<double>::quiet_NaN()), "NAN");
}

// The exact decimal expansion, cut to four digits by its fifth: a slow, obvious reference.
double ReferenceRounded(double x)
{
    std::array<char, 800> buf;
    const auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(x), std::chars_format::scientific, 780);
    std::string digits{buf[0], buf[2], buf[3], buf[4]};
    const std::string exponent(buf.data() + 783, res.ptr);
    long long d = std::stoll(digits) + (buf[5] >= '5' ? 1 : 0);
    const std::string text = std::to_string(d) + "e" + std::to_string(std::stoi(exponent) - 3);
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return std::signbit(x) ? -v : v;
}

double Parsed(const std::string& text)
{
    std::string t = text;
    if (const auto e = t.find('E'); e != std::string::npos)
        t[e] = 'e';
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

TEST(FormatGeneral4Test, AgreesWithTheExactExpansion)
{
    std::mt19937_64 rng(20261215);
    auto check = [](double x) { ASSERT_EQ(Parsed(FormatGeneral4(x)), ReferenceRounded(x)) << std::hexfloat << x; };
    // Every hundredth up to 1000 as a float: the totals and rates the panels show.
    for (int i = 1; i <= 100000; ++i)
        check(static_cast<float>(i * 0.01L));
    // Decimal ties and their float neighbours.
    for (int i = 1; i <= 20000; ++i) {
        const double tie = i * 0.0005 + 1000 * (i % 7);
        check(tie);
        check(std::nextafter(tie, 0.0));
        check(std::nextafter(tie, 1e9));
    }
    // Arbitrary bit patterns across the whole range.
    for (int i = 0; i < 200000; ++i) {
        const double x = std::bit_cast<double>(rng());
        if (std::isfinite(x) && x != 0)
            check(x);
    }
}

TEST(FillTextTest, EachHoleByItsValueAndTheRestAsItStands)
{
    EXPECT_EQ(FillText("%1・%2は %3 mm 超", {"たて", "よこ", "15"}), "たて・よこは 15 mm 超");
    EXPECT_EQ(FillText("%2 before %1, %1 again", {"a", "b"}), "b before a, a again");
    EXPECT_EQ(FillText("100 % of %1", {"it"}), "100 % of it");
    EXPECT_EQ(FillText("%3 has no value, %0 is no hole", {"x"}), "%3 has no value, %0 is no hole");
    EXPECT_EQ(FillText("ends in %", {}), "ends in %");
    // A value is not read for holes again.
    EXPECT_EQ(FillText("%1%1", {"%2", "no"}), "%2%2");
}

TEST(IntegerTextTest, PlainDigits)
{
    EXPECT_EQ(IntegerText(0), "0");
    EXPECT_EQ(IntegerText(42), "42");
    EXPECT_EQ(IntegerText(18446744073709551615u), "18446744073709551615");
}

}  // namespace
}  // namespace tavrino
