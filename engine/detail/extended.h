// The floating-point types every figure is computed in. A platform whose long double is another
// type (the double of MSVC and 32-bit ARM, the 113-bit quad of AArch64 Linux) would print other
// figures: its build fails here instead.
#pragma once

#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the figures need long double with a 64-bit significand (x86 extended precision)");
static_assert(std::numeric_limits<float>::digits == 24 && std::numeric_limits<float>::is_iec559,
              "the figures need float as IEEE single precision");
