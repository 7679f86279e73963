#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/columns.h"
#include "engine/imposition.h"

namespace tavrino {
namespace {

std::string Heads(std::span<const ColumnPart* const> parts)
{
    std::string row;
    AppendHeads(row, parts, '\t');
    return row;
}

// The heads of the caption and the ten texts, and after them any part's, each headed column once.
TEST(ColumnsTest, HeadsOfEachPartInTurn)
{
    const ColumnPart* const sheet[] = {&SheetPart};
    EXPECT_EQ(Heads(sheet),
              "用紙\t面付\t天地が計\t左右が計\t使用率\t有効長辺\t有効短辺\t長辺列\t短辺列\t長辺寸法\t短辺寸法");
    const ColumnPart* const cost[] = {&NetUsagePart, &CostPart, &CheapestPart};
    EXPECT_EQ(Heads(cost),
              "正味使用率\t方式\t面数\t通し\t版数\t印刷数\t用紙代\t版代\t印刷代\t面付代\t断裁代\t合計\t単価\t最安");
}

// Each text lands in its own column: a report of distinct texts shows where each one goes, and
// the cells are parted by the separator asked for.
TEST(ColumnsTest, RowKeepsTheReportOrder)
{
    const SheetReport report{"c", "tb", "lr", "u", "el", "es", "nl", "ns", "ll", "ls"};
    const SheetSpec sheet = SheetCatalogue[0];
    const ColumnPart* const parts[] = {&SheetPart};
    std::string row = "before|";
    AppendCells(row, parts, {.Sheet = &sheet, .Report = &report}, '\t');
    EXPECT_EQ(row, "before|Ａ判半裁\tc\ttb\tlr\tu\tel\tes\tnl\tns\tll\tls");
    row.clear();
    AppendCells(row, parts, {.Sheet = &sheet, .Report = &report}, ',');
    EXPECT_EQ(row, "Ａ判半裁,c,tb,lr,u,el,es,nl,ns,ll,ls");
}

TEST(ColumnsTest, RowsOfTheFirstWorkedExample)
{
    const JobInput job{.PieceHeight = 297, .PieceWidth = 210};
    const JobFigures figures = EvaluateSheets(job, SheetCatalogue);
    const JobReport report = ReportSheets(job, figures, ",");
    const char* const expected[] = {
        "Ａ判半裁\t4\t18\t28\t91,57\t618\t426\t2\t2\t297\t210\t91,57",
        "ｷｸ判半裁\t4\t48\t39\t84,21\t629\t456\t2\t2\t297\t210\t84,21",
        "Ａ判４裁\t2\t14\t18\t91,57\t434\t299\t2\t1\t210\t297\t91,57",
        "ｷｸ判４裁\t2\t19\t48\t84,35\t464\t304\t2\t1\t210\t297\t84,35",
        "4/6判４裁\t2\t95\t124\t58,49\t540\t380\t2\t1\t210\t297\t58,49",
    };
    const ColumnPart* const parts[] = {&SheetPart, &NetUsagePart};
    for (std::size_t s = 0; s < SheetCatalogue.size(); ++s) {
        std::string row;
        AppendCells(
            row, parts,
            {.Sheet = &SheetCatalogue[s], .Report = &report[s], .Figures = &figures[s], .DecimalSeparator = ","}, '\t');
        EXPECT_EQ(row, expected[s]);
    }
}

// Every cost column by its name, from figures that differ in each: the method by its text (JSON:
// its key), the printing missing without a tariff, the totals without a price; a part whose row
// lacks the cost is missing in every cell.
TEST(ColumnsTest, CostCellsByName)
{
    const CostFigures priced{.Of = Method::Turn,
                             .Pieces = 8,
                             .PressSheets = 1100,
                             .Plates = 4,
                             .Impressions = 2200,
                             .PaperYen = 5000,
                             .Print = PrintCost{.PlatesYen = 8000, .PrintingYen = 12000, .CuttingYen = 300},
                             .TotalYen = 25300,
                             .PerPieceSen = 316};
    const CostFigures unpriced{
        .Of = Method::Sheetwise, .Pieces = 4, .PressSheets = 50, .Plates = 8, .Impressions = 100};
    const ColumnPart* const parts[] = {&CostPart, &CheapestPart};
    struct Case {
        const CostFigures* Cost;
        bool Cheapest;
        const char* Row;
    };
    const Case cases[] = {
        {&priced, true, "打ち返し,8,1100,4,2200,5000,8000,12000,0,300,25300,3.16,最安"},
        {&unpriced, false, "表裏別版,4,50,8,100,—,—,—,—,—,—,—,"},
        {nullptr, false, "—,—,—,—,—,—,—,—,—,—,—,—,"},
    };
    for (const Case& c : cases) {
        std::string row;
        AppendCells(row, parts, {.Cost = c.Cost, .Cheapest = c.Cheapest}, ',');
        EXPECT_EQ(row, c.Row);
    }
    const auto named = [](std::string_view key) {
        return *std::find_if(CostColumns.begin(), CostColumns.end(), [&](const Column& c) { return c.Key == key; });
    };
    const SheetRow row{.Cost = &priced};
    EXPECT_EQ(named("method").Write(row).JsonString, "turn");
    EXPECT_EQ(named("per_piece_yen").Write(row).Json, CellJson::Number);
    EXPECT_EQ(CellOf(CostPart, named("plates_yen"), {}).Json, CellJson::Null);
}

TEST(ColumnsTest, JobRowNamesEachValue)
{
    struct Case {
        JobInput Job;
        const char* DecimalSeparator;
        char CellSeparator;
        const char* Line;
    };
    const Case cases[] = {
        {{.PieceHeight = 297, .PieceWidth = 210},
         ".",
         '\t',
         "たて\t297\tよこ\t210\tドブ（たて）\t0\tドブ（よこ）\t0\t裁ち代\t2\t身咥\t0"},
        // The settings in their own order: height gutter, width gutter, trim, bite.
        {{91, 55, 3, 4, 5, 6}, ".", '\t', "たて\t91\tよこ\t55\tドブ（たて）\t3\tドブ（よこ）\t4\t裁ち代\t5\t身咥\t6"},
        // The shortest text of the float, not its binary expansion (30.1f is 30.1000003...).
        {{.PieceHeight = 40.5f, .PieceWidth = 30.1f},
         ",",
         '\t',
         "たて\t40,5\tよこ\t30,1\tドブ（たて）\t0\tドブ（よこ）\t0\t裁ち代\t2\t身咥\t0"},
        {{.PieceHeight = 1e20f, .PieceWidth = 16},
         ",",
         '\t',
         "たて\t1e+20\tよこ\t16\tドブ（たて）\t0\tドブ（よこ）\t0\t裁ち代\t2\t身咥\t0"},
        {{.PieceHeight = 40.5f, .PieceWidth = 30},
         ",",
         ';',
         "たて;40,5;よこ;30;ドブ（たて）;0;ドブ（よこ）;0;裁ち代;2;身咥;0"},
    };
    for (const Case& c : cases) {
        std::string row;
        AppendNamedCells(row, JobPart, {.Job = &c.Job, .DecimalSeparator = c.DecimalSeparator}, c.CellSeparator);
        EXPECT_EQ(row, c.Line);
    }
}

// The command's table heads its output with it; the drawing states it.
TEST(ColumnsTest, JobHeadingInOneLine)
{
    struct Case {
        JobInput Job;
        const char* DecimalSeparator;
        const char* Line;
    };
    const Case cases[] = {
        {{.PieceHeight = 297, .PieceWidth = 210}, ".", "たて 297 × よこ 210 mm  ドブ 0 / 0 mm  裁ち代 2 mm  身咥 0 mm"},
        // Height gutter, then width gutter, after the one label.
        {{91, 55, 3, 4, 5, 6}, ".", "たて 91 × よこ 55 mm  ドブ 3 / 4 mm  裁ち代 5 mm  身咥 6 mm"},
        {{.PieceHeight = 148.5f, .PieceWidth = 60.125f},
         ",",
         "たて 148,5 × よこ 60,125 mm  ドブ 0 / 0 mm  裁ち代 2 mm  身咥 0 mm"},
    };
    for (const Case& c : cases) {
        std::string line = "before: ";
        AppendJobHeading(line, c.Job, c.DecimalSeparator);
        EXPECT_EQ(line, std::string("before: ") + c.Line);
    }
}

}  // namespace
}  // namespace tavrino
