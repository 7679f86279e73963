// The texts of numbers: the panels' figures, counts, and sizes as typed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tavrino {

// General format with four significant digits, half away from zero on the exact binary value:
// fixed below 10000, else scientific ("1.235E4").
std::string FormatGeneral4(double value, std::string_view decimalSeparator = ".");

// Decimal digits, without separators.
std::string IntegerText(std::uint64_t value);

// The shortest decimal text that reads back as the same float ("297", "91.3").
std::string SizeText(float value, std::string_view decimalSeparator = ".");

// A message's pattern with its holes filled: %1 … %9 by `values` in turn, each as often as it
// stands; the message is one text in its table, not pieces put together where it is said.
std::string FillText(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace tavrino
