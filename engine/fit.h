// How many pieces fit along each side of one sheet's effective area, and what is left.
//
// All lengths are millimetres. Piece lengths, remainders and usage rates are single-precision
// floats computed through long double (x87 extended, 64-bit significand) intermediates; every
// conversion to float is a deliberate store, and the figures depend on it bit for bit.
#pragma once

#include <cstdint>

#include "engine/extended.h"

namespace tavrino {

// One sheet's fit: counts along the short and long side and what is left along each.
struct FitResult {
    unsigned CountShort = 0;
    unsigned CountLong = 0;
    float RestShort = 0;
    float RestLong = 0;
    float UsageRate = 0;  // percent of the whole sheet, two decimals
    bool Turned = false;  // false: piece height along the short side
};

// Lays pieces in a plain grid, upright or turned a quarter, on the effective area and
// keeps the orientation with more pieces (a tie stays upright).
FitResult CalcImposition(float pieceHeight, float pieceWidth,
                         std::int32_t effectiveShort, std::int32_t effectiveLong,
                         std::int32_t sheetShort, std::int32_t sheetLong,
                         std::int32_t heightGutter, std::int32_t widthGutter);

// Lengths in whole micrometres: the unit every count is made in, exact for any size typed
// with up to three decimals.
using Micrometres = std::int64_t;
inline constexpr Micrometres MicrometresPerMm = 1000;

// A piece length with the gutter after it, the piece rounded to the nearest micrometre; 0 for
// a piece that counts nothing (not above zero, NaN, or a step not above zero).
Micrometres StepMicrometres(float piece, std::int32_t gutter);

// How many steps fit in a length: the largest n with n × step <= length; none for a step of 0.
unsigned CountSteps(Micrometres length, Micrometres step);

// Pieces along one axis: each piece needs its gutter after it, the last one too.
unsigned CountAlong(std::int32_t axisLength, float piece, std::int32_t gutter);

// Length left along an axis holding `count` pieces with the gutters between them.
float RestAlong(std::int32_t axisLength, float piece, std::int32_t gutter, unsigned count);

// Two decimals, decided by the truncated thousandths digit of the float value.
float RoundHundredths(float x);

}  // namespace tavrino
