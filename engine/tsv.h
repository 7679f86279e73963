// Tab-separated lines of a job's figures, the form a spreadsheet takes pasted text in: the
// columns of `tavrino-calc --format tsv`, shared by the command and the work window's copy.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/imposition.h"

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

// The shortest decimal text that reads back as the same float ("297", "91.3").
std::string SizeText(float value, std::string_view decimalSeparator = ".");

// The column heads: the sheet caption, then the ten SheetReport texts in their order.
std::string TsvHeader();

// One sheet: its caption and the ten texts, tab-separated, without a line end, appended to
// `out` (the batch command writes many into one buffer).
void AppendTsvRow(std::string& out, std::string_view caption, const SheetReport& report);

// The job as name and value cells: the two sizes as their shortest exact decimal text with
// `decimalSeparator`, the four settings as integers. No line end.
std::string TsvJobLine(const JobInput& job, std::string_view decimalSeparator);

}  // namespace tavrino
