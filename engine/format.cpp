// Number texts of the panels: four significant digits, rounded half away from zero on the
// exact binary value (100.25 → 100.3, while 123.45f, stored as 123.449997, → 123.4).
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <algorithm>
#include <optional>

#include "engine/format.h"

namespace tavrino {

namespace {

__extension__ typedef unsigned __int128 U128;

// Four significant digits: the value is Digits × 10^(Exponent − 3), 1000 ≤ Digits ≤ 9999.
struct Rounded {
    unsigned Digits;
    int Exponent;
};

constexpr int MaxPow5 = 55;   // 5^55 < 2^128
constexpr int MaxPow10 = 38;  // 10^38 < 2^128

// Built at compile time: Pow5[k] is 5^k, the odd part of 10^k that Scale multiplies by before
// shifting in the 2^k.
constexpr std::array<U128, MaxPow5 + 1> Pow5 = [] {
    std::array<U128, MaxPow5 + 1> p{};
    p[0] = 1;
    for (int i = 1; i <= MaxPow5; ++i)
        p[i] = p[i - 1] * 5;
    return p;
}();

// Pow10[j] is 10^j, the divisor Scale uses when a value must be scaled down.
constexpr std::array<U128, MaxPow10 + 1> Pow10 = [] {
    std::array<U128, MaxPow10 + 1> p{};
    p[0] = 1;
    for (int i = 1; i <= MaxPow10; ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

constexpr int Bits = 128;

// True when v << shift loses no bit. Shifts of 128 or more are refused first, since they are
// undefined on the type.
bool FitsShift(U128 v, int shift)
{
    return shift < Bits && v <= (~U128{0} >> shift);
}

struct Scaled {
    U128 Whole;   // floor(x × 10^k)
    bool HalfUp;  // the fraction dropped is one half or more
};

// floor(m × 2^e × 10^k) and its rounding, exactly, where 128-bit integers can hold it.
std::optional<Scaled> Scale(std::uint64_t m, int e, int k)
{
    if (k >= 0) {
        // The quotient test keeps m × 5^k within 128 bits. The division needs m above zero, which
        // holds because FormatGeneral4 returns before zero gets here.
        if (k > MaxPow5 || Pow5[k] > ~U128{0} / m)
            return std::nullopt;
        const U128 a = U128{m} * Pow5[k];  // × 10^k = × 5^k × 2^k
        const int s = e + k;
        if (s >= 0) {
            if (!FitsShift(a, s))
                return std::nullopt;
            return Scaled{a << s, false};
        }
        // With a negative total shift, the low sh bits are the dropped fraction, which is half or
        // more when it is at least 2^(sh−1). For example, 1234.5 is 2469 × 2^−1, so k = 0 gives
        // 1234 with HalfUp.
        const int sh = -s;
        if (sh >= Bits)
            return std::nullopt;
        const U128 rem = a & ((U128{1} << sh) - 1);
        return Scaled{a >> sh, rem >= (U128{1} << (sh - 1))};
    }
    // For k < 0 the value is divided by 10^j, and 2^e goes to the numerator or the denominator so
    // both stay integers. The test rem ≥ den − rem checks 2·rem ≥ den without overflow: 12345 at k
    // = −1 gives 1234, remainder 5 of 10, HalfUp.
    const int j = -k;
    if (j > MaxPow10)
        return std::nullopt;
    U128 num = m;
    U128 den = Pow10[j];
    if (e >= 0) {
        if (!FitsShift(num, e))
            return std::nullopt;
        num <<= e;
    } else {
        if (!FitsShift(den, -e))
            return std::nullopt;
        den <<= -e;
    }
    const U128 rem = num % den;
    return Scaled{num / den, rem >= den - rem};
}

std::optional<Rounded> RoundFast(double x)
{
    // x = m × 2^e with m odd: the binary significand without its trailing zeros.
    const auto bits = std::bit_cast<std::uint64_t>(x);
    // x is never negative here, so the bits above the fraction are only the biased exponent.
    const int biased = static_cast<int>(bits >> 52);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e;
    if (biased == 0) {
        e = -1074;  // subnormal
    } else {
        m |= std::uint64_t{1} << 52;
        // 1075 is the bias 1023 plus the 52 fraction bits, so the value is m × 2^e once the
        // implicit bit is set.
        e = biased - 1075;
    }
    // An odd m keeps Scale's products and shifts as small as they can be.
    const int tz = std::countr_zero(m);
    m >>= tz;
    e += tz;

    // floor(log10(2^(top bit))) is the decimal exponent or one below it.
    const int topBit = e + 63 - std::countl_zero(m);
    // 78913 / 2^18 is just under log10 2, and the arithmetic shift floors negative products as
    // well. For 1234.5, topBit 10 gives 3.
    int exp10 = (topBit * 78913) >> 18;
    // Each failed try moves exp10 one step toward the four-digit window. A Scale overflow sends
    // the value to RoundExact instead.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto scaled = Scale(m, e, 3 - exp10);
        if (!scaled)
            return std::nullopt;
        if (scaled->Whole >= 10000) {
            ++exp10;
        } else if (scaled->Whole < 1000) {
            --exp10;
        } else {
            unsigned d = static_cast<unsigned>(scaled->Whole) + (scaled->HalfUp ? 1 : 0);
            // Rounding 9999 up carries into a fifth digit, so 10000 becomes 1000 at the next
            // exponent.
            if (d == 10000) {
                d = 1000;
                ++exp10;
            }
            return Rounded{d, exp10};
        }
    }
    return std::nullopt;
}

// Every double's exact expansion has at most 767 significant digits.
Rounded RoundExact(double x)
{
    // 780 places after the point exceed any double's expansion, so every digit is exact and the
    // tail is zeros. With an exponent of at most three digits, the text stays under 800
    // characters.
    std::array<char, 800> buf;
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::scientific, 780);
    // "d.ddddd…e±XX"
    unsigned d = static_cast<unsigned>(buf[0] - '0') * 1000 + static_cast<unsigned>(buf[2] - '0') * 100 +
                 static_cast<unsigned>(buf[3] - '0') * 10 + static_cast<unsigned>(buf[4] - '0');
    // Because the digits are exact, a fifth digit of 5 or more means the dropped part is half or
    // more, and it rounds up as RoundFast does.
    const bool up = buf[5] >= '5';
    const char* ePos = buf.data() + 2 + 780;
    int exp10 = 0;
    // from_chars takes no '+', so it is skipped; a '-' is kept for negative exponents.
    std::from_chars(ePos + (ePos[1] == '+' ? 2 : 1), res.ptr, exp10);
    if (up && ++d == 10000) {
        d = 1000;
        ++exp10;
    }
    return {d, exp10};
}

// Significant digits of `digits` left after dropping its trailing zeros.
int SignificantCount(unsigned digits)
{
    int n = 4;
    // At least one digit always stays: 1200 gives 2 and 1000 gives 1.
    while (n > 1 && digits % 10 == 0) {
        digits /= 10;
        --n;
    }
    return n;
}

}  // namespace

std::string FormatGeneral4(double value, std::string_view sep)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";

    const double x = std::fabs(value);
    const std::size_t sign = value < 0 ? 1 : 0;
    // Whole numbers of up to four digits, most of what the panels show, are their digits.
    if (x < 10000 && x == static_cast<double>(static_cast<unsigned>(x))) {
        const auto whole = static_cast<unsigned>(x);
        const std::size_t n = whole >= 1000 ? 4 : whole >= 100 ? 3 : whole >= 10 ? 2 : 1;
        std::string out(sign + n, '-');
        for (unsigned v = whole, i = 0; i < n; ++i, v /= 10)
            out[sign + n - 1 - i] = static_cast<char>('0' + v % 10);
        return out;
    }

    const std::optional<Rounded> fast = RoundFast(x);
    const Rounded r = fast ? *fast : RoundExact(x);
    const auto sig = static_cast<std::size_t>(SignificantCount(r.Digits));
    const char digits[4] = {static_cast<char>('0' + r.Digits / 1000), static_cast<char>('0' + r.Digits / 100 % 10),
                            static_cast<char>('0' + r.Digits / 10 % 10), static_cast<char>('0' + r.Digits % 10)};

    std::string exponent;
    std::size_t whole = 0;  // digits before the separator
    std::size_t zeros = 0;  // zeros after the separator, before the digits
    // From 10^4 up the text is one digit, the separator, the other significant digits, then E and
    // the exponent: 123456 gives Digits 1235, Exponent 5, "1.235E5".
    if (r.Exponent >= 4) {
        exponent = IntegerText(static_cast<std::uint64_t>(r.Exponent));
        whole = 1;
    } else if (r.Exponent >= 0) {
        // Whole digits are padded with zeros where the significant ones run out (1999.96 gives
        // 2000, one significant digit, "2000"), and the rest follow the separator (12.5 gives "12"
        // plus separator plus "5").
        whole = static_cast<std::size_t>(r.Exponent) + 1;
    } else {
        // Below 1, zeros fill between the separator and the digits: Digits 1200 at Exponent −3
        // gives "0.0012".
        zeros = static_cast<std::size_t>(-r.Exponent - 1);
    }
    std::string out(sign, '-');
    if (r.Exponent < 0) {
        out += '0';
        out += sep;
        out.append(zeros, '0');
        out.append(digits, sig);
    } else {
        out.append(digits, std::min(whole, sig));
        if (sig < whole)
            out.append(whole - sig, '0');
        if (sig > whole) {
            out += sep;
            out.append(digits + whole, sig - whole);
        }
        if (!exponent.empty()) {
            out += 'E';
            out += exponent;
        }
    }
    return out;
}

std::string FillText(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const std::size_t hole = static_cast<std::size_t>(next - '1');
        // Only one digit is read, so the holes are %1 to %9. A hole with no value is copied as it
        // stands, so "%2" with one value stays "%2".
        if (pattern[i] == '%' && next >= '1' && next <= '9' && hole < values.size()) {
            text.append(values.begin()[hole]);
            ++i;
        } else {
            text.push_back(pattern[i]);
        }
    }
    return text;
}

std::string IntegerText(std::uint64_t value)
{
    char buf[20];
    // Twenty characters hold the longest 64-bit decimal, 18446744073709551615.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string SizeText(float value, std::string_view decimalSeparator)
{
    char text[32];
    // to_chars without a format writes the shortest text that reads back as the same float, such
    // as "0.1" for 0.1f, and only its '.' is replaced by the separator.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    std::string out;
    for (const char* c = text; c != end; ++c) {
        if (*c == '.')
            out += decimalSeparator;
        else
            out += *c;
    }
    return out;
}

}  // namespace tavrino
