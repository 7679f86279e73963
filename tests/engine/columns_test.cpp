#include <gtest/gtest.h>

#include <string>

#include "engine/columns.h"

namespace tavrino {
namespace {

TEST(ColumnsTest, HeadsNameTheCaptionAndTheTenTexts)
{
    std::string row;
    AppendHeadRow(row, '\t');
    EXPECT_EQ(row, "用紙\t面付\t天地が計\t左右が計\t使用率\t有効長辺\t有効短辺\t長辺列\t短辺列\t長辺寸法\t短辺寸法");
}

// Each text lands in its own column: a report of distinct texts shows where each one goes, and
// the cells are parted by the separator asked for.
TEST(ColumnsTest, RowKeepsTheReportOrder)
{
    const SheetReport report{"c", "tb", "lr", "u", "el", "es", "nl", "ns", "ll", "ls"};
    std::string row = "before|";
    AppendSheetRow(row, "Ａ判半裁", report, '\t');
    EXPECT_EQ(row, "before|Ａ判半裁\tc\ttb\tlr\tu\tel\tes\tnl\tns\tll\tls");
    row.clear();
    AppendSheetRow(row, "Ａ判半裁", report, ',');
    EXPECT_EQ(row, "Ａ判半裁,c,tb,lr,u,el,es,nl,ns,ll,ls");
}

TEST(ColumnsTest, RowsOfTheFirstWorkedExample)
{
    const JobInput job{.PieceHeight = 297, .PieceWidth = 210};
    const JobReport report = ReportSheets(job, EvaluateSheets(job), ".");
    const char* const expected[] = {
        "Ａ判半裁\t4\t18\t28\t91.57\t618\t426\t2\t2\t297\t210",
        "ｷｸ判半裁\t4\t48\t39\t84.21\t629\t456\t2\t2\t297\t210",
        "Ａ判４裁\t2\t14\t18\t91.57\t434\t299\t2\t1\t210\t297",
        "ｷｸ判４裁\t2\t19\t48\t84.35\t464\t304\t2\t1\t210\t297",
        "4/6判４裁\t2\t95\t124\t58.49\t540\t380\t2\t1\t210\t297",
    };
    for (std::size_t s = 0; s < SheetCatalogue.size(); ++s) {
        std::string row;
        AppendSheetRow(row, SheetCatalogue[s].Caption, report[s], '\t');
        EXPECT_EQ(row, expected[s]);
    }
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
        AppendJobRow(row, c.Job, c.DecimalSeparator, c.CellSeparator);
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
