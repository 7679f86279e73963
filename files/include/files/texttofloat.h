// Typed text to a single-precision number, as the work window and the batch command read sizes.
#pragma once

#include <optional>
#include <string_view>

namespace tavrino {

// Accepts blanks (spaces, tabs) around the number, an optional "+" or "-", digits with at most
// one decimal separator (at least one digit in all), and an optional exponent: "e" or "E", an
// optional sign and at least one digit. The separator is given by the caller ("." or a locale's,
// possibly several UTF-8 bytes); an empty one admits no fraction. Anything else gives nothing:
// empty text, units ("297mm"), grouping ("1,000" with "."), "inf", "nan", hexadecimal, inner
// blanks. The value is rounded to long double, then to float; beyond the float range it gives
// nothing, below it it becomes a subnormal or zero.
std::optional<float> TextToFloat(std::string_view text, std::string_view decimalSeparator);

}  // namespace tavrino
