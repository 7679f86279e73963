#include "files/texttofloat.h"

#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <new>
#include <string>

namespace tavrino {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Copies a run of digits from text[pos] on into out; returns how many there were.
std::size_t TakeDigits(std::string_view text, std::size_t& pos, std::string& out)
{
    const std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    out.append(text, start, pos - start);
    return pos - start;
}

// The text as plain C-locale number syntax ("-12.5e3"), or nothing when it is not a number.
std::optional<std::string> CleanNumber(std::string_view text, std::string_view separator)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    text = text.substr(first, last - first);

    std::string clean;
    clean.reserve(text.size() + 1);
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        clean += text[pos++];
    std::size_t mantissaDigits = TakeDigits(text, pos, clean);
    if (!separator.empty() && text.substr(pos).starts_with(separator)) {
        pos += separator.size();
        clean += '.';
        mantissaDigits += TakeDigits(text, pos, clean);
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        clean += text[pos++];
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            clean += text[pos++];
        if (TakeDigits(text, pos, clean) == 0)
            return std::nullopt;
    }
    if (pos != text.size())
        return std::nullopt;
    return clean;
}

// strtold reads the decimal point of the calling thread's locale; the window sets the user's
// locale process-wide, so the conversion switches this thread to "C" for the call.
long double StrToLongDoubleC(const std::string& clean)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    if (cLocale == locale_t{})
        throw std::bad_alloc();
    const locale_t previous = uselocale(cLocale);
    const long double value = std::strtold(clean.c_str(), nullptr);
    uselocale(previous);
    return value;
}

}  // namespace

std::optional<float> TextToFloat(std::string_view text, std::string_view decimalSeparator)
{
    const std::optional<std::string> clean = CleanNumber(text, decimalSeparator);
    if (!clean)
        return std::nullopt;
    // Correctly rounded to the 64-bit significand, then rounded again to 24 bits: the value
    // a single-precision variable holds after an extended-precision conversion. Overflow gives
    // an infinity at either step.
    const float value = static_cast<float>(StrToLongDoubleC(*clean));
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

}  // namespace tavrino
