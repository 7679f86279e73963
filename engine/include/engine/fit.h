// How many pieces fit along each side of one sheet's effective area, and what is left.
//
// All lengths are millimetres. Piece lengths, remainders and usage rates are single-precision
// floats computed through long double (x87 extended, 64-bit significand) intermediates; every
// conversion to float is a deliberate store, and the figures depend on it bit for bit.
#pragma once

#include <cstdint>

#include "engine/job.h"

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
// keeps the orientation with more pieces (a tie stays upright). The rule decides only the
// counts: the rests are what the pieces and the gutters between them leave of the area.
FitResult CalcImposition(float pieceHeight, float pieceWidth, std::int32_t effectiveShort, std::int32_t effectiveLong,
                         std::int32_t sheetShort, std::int32_t sheetLong, std::int32_t heightGutter,
                         std::int32_t widthGutter, GutterRule rule = GutterRule::AfterEach);

// The pieces' own area, gutters left out, as a percent of the whole sheet: by the steps of the
// usage rate (thousandths truncated, then two decimals), which it equals where both gutters
// are 0. For any layout of `pieces` such pieces.
float NetUsageRate(float pieceHeight, float pieceWidth, std::uint64_t pieces, std::int32_t sheetShort,
                   std::int32_t sheetLong);

// Two decimals, decided by the truncated thousandths digit of the float value.
float RoundHundredths(float x);

}  // namespace tavrino
