/*
 * Checks TextToFloat, which reads a whole text as a float using the decimal separator it is given:
 * an optional sign, digits with or without a fraction, an optional exponent, and spaces or tabs
 * around them. The table cases go through one parameterized test that compares bit patterns, so
 * the sign of a zero and the last bit both count. Further tests feed millions of digits and run
 * the conversion under a decimal-comma locale, to show that the process locale plays no part.
 */
#include "files/texttofloat.h"

#include "scratch.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace tavrino {
namespace {

// Bit patterns, so that -0 differs from 0 and every float is compared exactly.
std::optional<std::uint32_t> Bits(std::optional<float> value)
{
    // A refusal maps to nullopt, so it matches only an expected refusal and never a value of 0.0f.
    if (!value)
        return std::nullopt;
    return std::bit_cast<std::uint32_t>(*value);
}

// A string_view keeps an embedded NUL, as in the case built from "5\0" with length 2, which a char
// pointer would cut short.
struct Case {
    std::string_view text;
    std::string_view separator;
    std::optional<float> expected;
};

// gtest prints a failing parameter through this overload, showing the text and the separator
// instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << '"' << c.text << "\" sep \"" << c.separator << '"';
}

class TextToFloatTable : public ::testing::TestWithParam<Case> {};

TEST_P(TextToFloatTable, ConvertsOrRefuses)
{
    const Case& c = GetParam();
    const std::optional<float> actual = TextToFloat(c.text, c.separator);
    // std::to_string prints six decimals, so very small or very large values show only roughly;
    // the bit comparison is what decides the result.
    EXPECT_EQ(Bits(actual), Bits(c.expected)) << "got " << (actual ? std::to_string(*actual) : "nothing");
}

constexpr std::optional<float> Fails = std::nullopt;
// The float just above 1, that is 1 + 2^-23, which the last Numbers case must reach.
const float AboveOne = std::nextafter(1.0f, 2.0f);

// 1e-45 rounds to the nearest float, the smallest denormal, and 1e-50 underflows to a zero that
// keeps its sign. 3.4028235e38 is the text that gives FLT_MAX exactly.
INSTANTIATE_TEST_SUITE_P(
    Numbers, TextToFloatTable,
    ::testing::Values(Case{"297", ".", 297.0f}, Case{" 297 ", ".", 297.0f}, Case{"\t210\t", ".", 210.0f},
                      Case{" \t 12.5\t ", ".", 12.5f}, Case{"007", ".", 7.0f}, Case{"-2.5", ".", -2.5f},
                      Case{"+3", ".", 3.0f}, Case{"-0", ".", -0.0f}, Case{".5", ".", 0.5f}, Case{"5.", ".", 5.0f},
                      Case{"5.e1", ".", 50.0f}, Case{"1e3", ".", 1000.0f}, Case{"1E3", ".", 1000.0f},
                      Case{"1e+2", ".", 100.0f}, Case{"2.5e-1", ".", 0.25f}, Case{"-.5E-0", ".", -0.5f},
                      Case{"0.1", ".", 0.1f}, Case{"3.4e38", ".", 3.4e38f}, Case{"3.4028235e38", ".", FLT_MAX},
                      Case{"-3.4028235e38", ".", -FLT_MAX},
                      Case{"1e-45", ".", std::numeric_limits<float>::denorm_min()}, Case{"1e-50", ".", 0.0f},
                      Case{"-1e-50", ".", -0.0f},
                      // 1 + 2^-24 lies halfway between 1 and the next float. This text is above it by less than
                      // half a long double step, so the extended value is the halfway point itself, which then
                      // rounds to even: 1. Rounded straight to float it would give the next float up.
                      Case{"1.00000005960464477539063", ".", 1.0f}, Case{"1.0000000596046448", ".", AboveOne}));

// Refused texts include anything but digits, one separator, a sign and an exponent; inf, nan and
// hex forms; blanks other than space and tab, so a newline, CR or NUL fails; full-width digits;
// and texts that round beyond FLT_MAX, such as 3.4028236e38, which give no infinity.
INSTANTIATE_TEST_SUITE_P(NotNumbers, TextToFloatTable,
                         ::testing::Values(Case{"", ".", Fails}, Case{" ", ".", Fails}, Case{"\t", ".", Fails},
                                           Case{".", ".", Fails}, Case{"+", ".", Fails}, Case{"-", ".", Fails},
                                           Case{"e3", ".", Fails}, Case{".e3", ".", Fails}, Case{"1e", ".", Fails},
                                           Case{"1e+", ".", Fails}, Case{"1e-", ".", Fails}, Case{"1e3.5", ".", Fails},
                                           Case{"297mm", ".", Fails}, Case{"1,000", ".", Fails},
                                           Case{"1_000", ".", Fails}, Case{"1..2", ".", Fails},
                                           Case{"1.2.3", ".", Fails}, Case{"inf", ".", Fails},
                                           Case{"-infinity", ".", Fails}, Case{"nan", ".", Fails},
                                           Case{"0x10", ".", Fails}, Case{"1 2", ".", Fails}, Case{"- 5", ".", Fails},
                                           Case{"1 e3", ".", Fails}, Case{"1e 3", ".", Fails}, Case{"+-1", ".", Fails},
                                           Case{"--1", ".", Fails}, Case{"5\n", ".", Fails}, Case{"\r5", ".", Fails},
                                           Case{std::string_view("5\0", 2), ".", Fails}, Case{"２９７", ".", Fails},
                                           Case{"\xe3\x80\x80"
                                                "297",
                                                ".", Fails},
                                           Case{"3.5e38", ".", Fails}, Case{"-3.5e38", ".", Fails},
                                           Case{"3.4028236e38", ".", Fails}, Case{"1e99999", ".", Fails}));

// The separator takes the point's place entirely: with "," a "." is refused and "1,000" reads as
// 1. A separator of several bytes must match whole and only once, and an empty one leaves only
// whole numbers and exponents.
INSTANTIATE_TEST_SUITE_P(LocaleSeparators, TextToFloatTable,
                         ::testing::Values(Case{"2,5", ",", 2.5f}, Case{" -0,5e1 ", ",", -5.0f}, Case{",5", ",", 0.5f},
                                           Case{"1,000", ",", 1.0f}, Case{"2.5", ",", Fails},
                                           Case{"1.000,5", ",", Fails},
                                           Case{"2\xd9\xab"
                                                "5",
                                                "\xd9\xab", 2.5f},  // U+066B ARABIC DECIMAL SEPARATOR
                                           Case{"\xd9\xab"
                                                "25",
                                                "\xd9\xab", 0.25f},
                                           Case{"2.5", "\xd9\xab", Fails},
                                           Case{"2\xd9"
                                                "5",
                                                "\xd9\xab", Fails},
                                           Case{"2\xd9\xab\xd9\xab"
                                                "5",
                                                "\xd9\xab", Fails},
                                           Case{"25", "", 25.0f}, Case{"2e1", "", 20.0f}, Case{"2.5", "", Fails}));

// Megabytes of digits convert like their short forms.
TEST(TextToFloat, LongTexts)
{
    // With n at 4 million, every text below runs to megabytes.
    const std::size_t n = 4'000'000;
    const std::string zeros(n, '0');
    // A "1" followed by n zeros, times 10^-n, is 1, so the long mantissa and the long exponent
    // must be combined exactly.
    EXPECT_EQ(TextToFloat("1" + zeros + "e-" + std::to_string(n), "."), 1.0f);
    EXPECT_EQ(TextToFloat("0." + zeros + "25e" + std::to_string(n + 1), "."), 2.5f);
    EXPECT_EQ(TextToFloat(" 0." + std::string(n, '3') + " ", "."), 1.0f / 3.0f);
    // The exponent's leading zeros are skipped: n zeros followed by 2 give e2.
    EXPECT_EQ(TextToFloat("1e" + zeros + "2", "."), 100.0f);
    EXPECT_EQ(TextToFloat("0e" + std::string(n, '9'), "."), 0.0f);
    // A zero with a huge exponent stays 0, and a huge negative exponent underflows to 0 instead of
    // being refused.
    EXPECT_EQ(TextToFloat("1e-" + std::string(n, '9'), "."), 0.0f);
    // 10 to the power n overflows and is refused, as a huge positive exponent is.
    EXPECT_EQ(TextToFloat("1" + zeros, "."), std::nullopt);
    EXPECT_EQ(TextToFloat("1e" + std::string(n, '9'), "."), std::nullopt);
    // Trailing junk fails the text even after millions of good digits.
    EXPECT_EQ(TextToFloat(std::string(n, '1') + "x", "."), std::nullopt);
}

// The window runs in the user's locale; a decimal-comma locale must not change how "." reads.
// Without an installed one, a German locale is compiled into a scratch directory.
TEST(TextToFloat, IgnoresTheProcessLocale)
{
    // setlocale's result is copied because a later call may overwrite the string it points to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // scratch is declared before localePath, so LOCPATH is restored before the directory holding
    // the compiled locale is removed.
    test::ScratchDirectory scratch;
    std::optional<test::ScopedEnvironment> localePath;
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        // Set LOCPATH only now: the C library remembers a failed look-up in a directory.
        const std::string compile =
            "localedef -i de_DE -f UTF-8 '" + scratch.Path().string() + "/de_DE.UTF-8' >/dev/null 2>&1";
        // localedef's result is not checked; the setlocale call below decides whether the test can
        // run.
        std::system(compile.c_str());
        localePath.emplace("LOCPATH", scratch.Path().string());
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
            GTEST_SKIP() << "no German locale, and localedef could not make one";
    }
    // Read while the German locale is active, but checked only after restoring the old locale, so
    // a failed assertion cannot leave it set for later tests.
    const bool comma = std::localeconv()->decimal_point == std::string_view(",");
    const std::optional<float> point = TextToFloat("2.5", ".");
    const std::optional<float> local = TextToFloat("2,5", ",");
    std::setlocale(LC_ALL, previous.c_str());
    // Without a comma as the decimal point, the conversions above would show nothing about the
    // locale.
    ASSERT_TRUE(comma);
    EXPECT_EQ(point, 2.5f);
    EXPECT_EQ(local, 2.5f);
}

}  // namespace
}  // namespace tavrino
