// The numbers of the program's content streams and font dictionaries.
#pragma once

#include <initializer_list>
#include <string>

namespace tavrino {

// At most four decimals, no trailing zeros: 12.5, 0, -3.1416.
std::string PdfNumber(double value);
// Each followed by a blank.
std::string PdfNumbers(std::initializer_list<double> values);

}  // namespace tavrino
