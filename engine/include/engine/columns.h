// The columns of a job's report as the command's table, TSV and JSON and the work window's copy
// write them: each sheet's ten texts under their heads, and the job itself as name and value or
// in one line.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/job.h"
#include "engine/report.h"

namespace tavrino {

// The ten SheetReport texts in their order: the column head, and the name scripts know it by.
struct ReportColumn {
    std::string SheetReport::*Text;
    std::string_view Head;
    std::string_view Key;
};

inline constexpr std::array<ReportColumn, 10> ReportColumns{{
    {&SheetReport::Count, "面付", "count"},
    {&SheetReport::TopBottom, "天地が計", "top_bottom"},
    {&SheetReport::LeftRight, "左右が計", "left_right"},
    {&SheetReport::UsageRate, "使用率", "usage"},
    {&SheetReport::EffectiveLong, "有効長辺", "effective_long"},
    {&SheetReport::EffectiveShort, "有効短辺", "effective_short"},
    {&SheetReport::CountLong, "長辺列", "count_long"},
    {&SheetReport::CountShort, "短辺列", "count_short"},
    {&SheetReport::LengthLong, "長辺寸法", "length_long"},
    {&SheetReport::LengthShort, "短辺寸法", "length_short"},
}};

inline constexpr std::string_view CaptionHead = "用紙";

// The net usage beside the ten texts where it is asked for: its head, its JSON name, its text.
inline constexpr std::string_view NetUsageHead = "正味使用率";
inline constexpr std::string_view NetUsageKey = "net_usage";
std::string NetUsageText(const SheetFigures& figures, std::string_view decimalSeparator);

// The piece's orientation on a sheet or in a block, by the name scripts know it by.
constexpr std::string_view OrientationKey(bool turned)
{
    return turned ? "turned" : "upright";
}

// The rows below are appended to `out` with `separator` between cells and no line end, so that
// many can go into one buffer.

// The heads: the sheet caption's, then the ten SheetReport texts' in their order.
void AppendHeadRow(std::string& out, char separator);

// The job's own fields as heads, and as cells: the two sizes and each setting, for rows that
// start with their job.
void AppendJobHeads(std::string& out, char separator);
void AppendJobCells(std::string& out, const JobInput& job, std::string_view decimalSeparator, char separator);

// One sheet: its caption and its ten texts.
void AppendSheetRow(std::string& out, std::string_view caption, const SheetReport& report, char separator);

// The job as name and value cells: the two sizes as their shortest exact decimal text with
// `decimalSeparator`, then each setting under its title as an integer.
void AppendJobRow(std::string& out, const JobInput& job, std::string_view decimalSeparator, char separator);

// The job in one line, as the command's table heads it and the drawing states it: "たて 297 ×
// よこ 210 mm  ドブ 0 / 0 mm  裁ち代 2 mm  身咥 0 mm"; the gutters share a label.
void AppendJobHeading(std::string& out, const JobInput& job, std::string_view decimalSeparator);

}  // namespace tavrino
