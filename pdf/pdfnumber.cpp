/*
 * Writes doubles as fixed four-decimal text, trimmed, for content streams.
 */
#include "pdfnumber.h"

#include <cstdio>

namespace tavrino {

std::string PdfNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string s = text;
    // 3.0 prints 3.0000, trimmed to "3." then 3; -0.00001 ends as -0, then 0.
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string PdfNumbers(std::initializer_list<double> values)
{
    std::string s;
    for (double v : values)
        s += PdfNumber(v) + ' ';
    return s;
}

}  // namespace tavrino
