#include "files/texttofixed.h"

namespace tavrino {

std::optional<std::uint64_t> TextToFixed(std::string_view text, int decimals, std::uint64_t max)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);

    std::uint64_t value = 0;
    int digits = 0;
    int fraction = -1;  // digits after the point; -1 before it
    for (const char c : text) {
        if (c == '.' && fraction < 0) {
            fraction = 0;
            continue;
        }
        if (c < '0' || c > '9' || fraction == decimals)
            return std::nullopt;
        // Above `max` at any step stays above it: stop before the product can wrap.
        value = value * 10 + std::uint64_t(c - '0');
        if (value > max)
            return std::nullopt;
        ++digits;
        if (fraction >= 0)
            ++fraction;
    }
    if (digits == 0)
        return std::nullopt;
    for (int i = fraction < 0 ? 0 : fraction; i < decimals; ++i) {
        value *= 10;
        if (value > max)
            return std::nullopt;
    }
    return value;
}

}  // namespace tavrino
