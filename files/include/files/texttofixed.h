// Typed text to a whole number of hundredths, tenths or units, as the paper figures are read:
// exact decimal digits, never through a float.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavrino {

// Blanks around; digits with at most one "." followed by at most `decimals` digits (at least one
// digit in all); no sign, exponent or grouping. The value in units of 10^-decimals, up to `max`;
// anything else, or more, gives nothing. "42.5" with 1 decimal is 425.
std::optional<std::uint64_t> TextToFixed(std::string_view text, int decimals, std::uint64_t max);

}  // namespace tavrino
