/*
 * Checks TextToFixed, which reads a decimal number with at most Decimals places into an integer
 * scaled by ten to that power, or gives nullopt. Blanks around the number are allowed, and missing
 * places are filled with zeros. Max bounds the scaled integer, not the written value.
 */
#include "files/texttofixed.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavrino {
namespace {

struct FixedCase {
    const char* Text;
    int Decimals;
    std::uint64_t Max;
    std::optional<std::uint64_t> Value;
};

TEST(TextToFixed, ExactDecimalsWithinTheRange)
{
    // Worked through the scaling: "100.1" with 1 place is 1001, above a Max of 1000, so it is
    // refused; "12." with 2 places is 1200, and "0.07" is 7.
    const FixedCase cases[] = {
        {"42", 1, 100'000, 420},
        {"42.5", 1, 100'000, 425},
        {" 48.5\t", 1, 100'000, 485},
        {"200", 2, 10'000'000, 20'000},
        {"0.07", 2, 10'000'000, 7},
        {"12.", 2, 10'000'000, 1200},
        {".5", 1, 100'000, 5},
        {"0", 0, 1'000'000'000, 0},
        {"1000000000", 0, 1'000'000'000, 1'000'000'000},
        {"007", 0, 10, 7},
        // Refused: beyond the range, more decimals than allowed, anything but digits and a point.
        {"1000000001", 0, 1'000'000'000, std::nullopt},
        {"99999999999999999999999", 0, 1'000'000'000, std::nullopt},
        {"100.1", 1, 1000, std::nullopt},
        {"1.25", 1, 100'000, std::nullopt},
        {"1.5", 0, 100, std::nullopt},
        {"-1", 1, 100, std::nullopt},
        {"+1", 1, 100, std::nullopt},
        {"1e3", 0, 10'000, std::nullopt},
        {"1,000", 0, 10'000, std::nullopt},
        {"1.2.3", 2, 10'000, std::nullopt},
        {"1 0", 0, 100, std::nullopt},
        {"", 0, 100, std::nullopt},
        {".", 1, 100, std::nullopt},
        {"  ", 1, 100, std::nullopt},
    };
    for (const FixedCase& c : cases)
        EXPECT_EQ(TextToFixed(c.Text, c.Decimals, c.Max), c.Value) << '"' << c.Text << '"';
}

}  // namespace
}  // namespace tavrino
