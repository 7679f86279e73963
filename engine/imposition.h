// The imposition engine: how many finished pieces fit on each standard press sheet.
//
// All lengths are millimetres. Piece lengths, remainders, totals and usage rates are
// single-precision floats computed through long double (x87 extended, 64-bit significand)
// intermediates; every conversion to float below is a deliberate store, and the figures
// depend on it bit for bit.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// Pieces along one axis: each piece needs its gutter after it, the last one too.
unsigned CountAlong(std::int32_t axisLength, float piece, std::int32_t gutter);
// The same rule on a length that is not a whole number of millimetres.
unsigned CountAlongLength(float axisLength, float piece, std::int32_t gutter);

// Length left along an axis holding `count` pieces with the gutters between them.
float RestAlong(std::int32_t axisLength, float piece, std::int32_t gutter, unsigned count);

// Two decimals, decided by the truncated thousandths digit of the float value.
float RoundHundredths(float x);

// One job as typed and set in the work window.
struct JobInput {
    float PieceHeight = 0;  // たて
    float PieceWidth = 0;   // よこ
    std::int32_t HeightGutter = 0;
    std::int32_t WidthGutter = 0;
    std::int32_t TrimAllowance = 2;  // 裁ち代
    std::int32_t GripperBite = 0;    // 身咥
};

struct SheetSpec {
    std::string_view Caption;
    std::int32_t LongSide;
    std::int32_t ShortSide;
};

inline constexpr std::array<SheetSpec, 5> SheetCatalogue{{
    {"Ａ判半裁", 622, 438},
    {"ｷｸ判半裁", 633, 468},
    {"Ａ判４裁", 438, 311},
    {"ｷｸ判４裁", 468, 316},
    {"4/6判４裁", 544, 392},
}};

// Taken off every sheet's short side for the press gripper; the bite gives part of it back.
inline constexpr std::int32_t GripperMargin = 10;

// Sides of 15 mm or less, or an area of 1200 mm² or less, are not a job.
bool IsPlausible(const JobInput& job);

// One sheet's figures as numbers, before formatting.
struct SheetFigures {
    std::int32_t EffectiveShort = 0;
    std::int32_t EffectiveLong = 0;
    FitResult Fit;
    float TopBottom = 0;  // left over across the short side, margins included
    float LeftRight = 0;  // left over across the long side, margins included
};

SheetFigures EvaluateSheet(const JobInput& job, const SheetSpec& sheet);

// The ten texts of one sheet panel.
struct SheetReport {
    std::string Count;
    std::string TopBottom;
    std::string LeftRight;
    std::string UsageRate;
    std::string EffectiveLong;
    std::string EffectiveShort;
    std::string CountLong;
    std::string CountShort;
    std::string LengthLong;   // piece size lying along the long side
    std::string LengthShort;  // piece size lying along the short side
};

SheetReport ReportSheet(const JobInput& job, const SheetFigures& figures,
                        std::string_view decimalSeparator);

using JobReport = std::array<SheetReport, SheetCatalogue.size()>;

// Empty for an implausible job; otherwise one report per catalogue sheet, in order.
std::optional<JobReport> EvaluateJob(const JobInput& job, std::string_view decimalSeparator = ".");

// The catalogue sheet the job uses best: the highest usage rate, then more pieces, then
// catalogue order. None for an implausible job or where no sheet holds a piece.
std::optional<std::size_t> BestSheet(const JobInput& job);

// General format with four significant digits, half away from zero: fixed below 10000,
// else scientific ("1.235E4").
std::string FormatGeneral4(double value, std::string_view decimalSeparator = ".");

std::string IntegerText(std::uint64_t value);

}  // namespace tavrino
