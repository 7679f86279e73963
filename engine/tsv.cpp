#include "engine/tsv.h"

#include <array>
#include <charconv>

namespace tavrino {

namespace {

struct Column {
    std::string SheetReport::*Text;
    std::string_view Head;
};

constexpr std::array<Column, 10> Columns{{
    {&SheetReport::Count, "面付"},
    {&SheetReport::TopBottom, "天地が計"},
    {&SheetReport::LeftRight, "左右が計"},
    {&SheetReport::UsageRate, "使用率"},
    {&SheetReport::EffectiveLong, "有効長辺"},
    {&SheetReport::EffectiveShort, "有効短辺"},
    {&SheetReport::CountLong, "長辺列"},
    {&SheetReport::CountShort, "短辺列"},
    {&SheetReport::LengthLong, "長辺寸法"},
    {&SheetReport::LengthShort, "短辺寸法"},
}};

constexpr std::string_view CaptionHead = "用紙";

// The shortest decimal text that reads back as the same float ("297", "91.3").
std::string SizeText(float value, std::string_view decimalSeparator)
{
    char text[32];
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

}  // namespace

std::string TsvHeader()
{
    std::string out(CaptionHead);
    for (const Column& column : Columns) {
        out += '\t';
        out += column.Head;
    }
    return out;
}

std::string TsvRow(std::string_view caption, const SheetReport& report)
{
    std::string out(caption);
    for (const Column& column : Columns) {
        out += '\t';
        out += report.*column.Text;
    }
    return out;
}

std::string TsvJobLine(const JobInput& job, std::string_view decimalSeparator)
{
    return "たて\t" + SizeText(job.PieceHeight, decimalSeparator) + "\tよこ\t" +
           SizeText(job.PieceWidth, decimalSeparator) + "\tドブ（たて）\t" +
           std::to_string(job.HeightGutter) + "\tドブ（よこ）\t" +
           std::to_string(job.WidthGutter) + "\t裁ち代\t" + std::to_string(job.TrimAllowance) +
           "\t身咥\t" + std::to_string(job.GripperBite);
}

}  // namespace tavrino
