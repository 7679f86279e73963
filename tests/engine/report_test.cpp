#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/imposition.h"

namespace tavrino {
namespace {

// One panel as text, in SheetReport order.
using Row = std::array<std::string, 10>;

Row AsRow(const SheetReport& r)
{
    return {r.Count,          r.TopBottom, r.LeftRight,  r.UsageRate,  r.EffectiveLong,
            r.EffectiveShort, r.CountLong, r.CountShort, r.LengthLong, r.LengthShort};
}

JobInput Job(float h, float w, int gh = 0, int gw = 0, int trim = 2, int bite = 0)
{
    return {h, w, gh, gw, trim, bite};
}

std::array<Row, 5> Evaluate(const JobInput& job, std::string_view sep = ".")
{
    std::array<Row, 5> rows{};
    EXPECT_TRUE(IsPlausible(job));
    if (IsPlausible(job)) {
        const JobReport report = ReportSheets(job, EvaluateSheets(job), sep);
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = AsRow(report[i]);
    }
    return rows;
}

// count, top-bottom, left-right, usage, eff. long, eff. short, along long, along short,
// length along long, length along short — per sheet in catalogue order.
const std::array<Row, 5> A4Table = {{
    {"4", "18", "28", "91.57", "618", "426", "2", "2", "297", "210"},
    {"4", "48", "39", "84.21", "629", "456", "2", "2", "297", "210"},
    {"2", "14", "18", "91.57", "434", "299", "2", "1", "210", "297"},
    {"2", "19", "48", "84.35", "464", "304", "2", "1", "210", "297"},
    {"2", "95", "124", "58.49", "540", "380", "2", "1", "210", "297"},
}};

TEST(JobReportTest, A4WithDefaultSettingsFillsEverySheet)
{
    EXPECT_EQ(Evaluate(Job(297, 210)), A4Table);
}

TEST(JobReportTest, ExchangingHeightAndWidthGivesTheSameTexts)
{
    EXPECT_EQ(Evaluate(Job(210, 297)), A4Table);
}

TEST(JobReportTest, UsesTheGivenDecimalSeparator)
{
    const auto rows = Evaluate(Job(30, 40.5f), ",");
    EXPECT_EQ(rows[0][2], "14,5");
    EXPECT_EQ(rows[0][3], "93,65");
    EXPECT_EQ(rows[0][8], "40,5");
    EXPECT_EQ(Evaluate(Job(30, 40.5f), "\u066B")[0][2], "14\u066B5");
}

struct SheetCase {
    const char* name;
    JobInput job;
    std::size_t sheet;
    Row expected;
};

class EvaluateSheetTest : public testing::TestWithParam<SheetCase> {};

TEST_P(EvaluateSheetTest, PanelTexts)
{
    const SheetCase& c = GetParam();
    EXPECT_EQ(Evaluate(c.job)[c.sheet], c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, EvaluateSheetTest,
    testing::Values(
        // Turned: 91 along the long side, 6 of them, 7 rows of 55 across.
        SheetCase{"CardsOnAHalf",
                  Job(91, 55, 3, 3, 3, 5),
                  0,
                  {"42", "35", "61", "83.29", "616", "430", "6", "7", "91", "55"}},
        SheetCase{"CardsOn46Quarter",
                  Job(91, 55, 3, 3, 3, 5),
                  4,
                  {"36", "19", "25", "90.88", "538", "384", "9", "4", "55", "91"}},
        SheetCase{"SquaresWithGuttersOnAHalf",
                  Job(100, 100, 3, 3),
                  0,
                  {"24", "29", "7", "92.63", "618", "426", "6", "4", "100", "100"}},
        SheetCase{"SquaresWithGuttersOn46Quarter",
                  Job(100, 100, 3, 3),
                  4,
                  {"15", "86", "32", "73.81", "540", "380", "5", "3", "100", "100"}},
        SheetCase{
            "TooLargeForAQuarter", Job(400, 400), 2, {"0", "311", "38", "0", "434", "299", "1", "0", "400", "400"}},
        SheetCase{"JustAboveTheAreaLimit",
                  Job(30, 40.5f),
                  0,
                  {"210", "18", "14.5", "93.65", "618", "426", "15", "14", "40.5", "30"}},
        SheetCase{
            "NarrowStripTurned", Job(16, 80), 0, {"190", "38", "14", "89.27", "618", "426", "38", "5", "16", "80"}},
        // A bite beyond the gripper margin gives back no more than the sheet: Es stays 438.
        SheetCase{"BiteBeyondMarginOnAHalf",
                  Job(110, 100, 0, 0, 0, 12),
                  0,
                  {"20", "38", "72", "80.75", "622", "438", "5", "4", "110", "100"}},
        SheetCase{"BiteBeyondMarginOnKikuHalf",
                  Job(110, 100, 0, 0, 0, 12),
                  1,
                  {"24", "28", "33", "89.11", "633", "468", "6", "4", "100", "110"}},
        // Five of 123.6 fill 618 exactly: they are counted, turned, 20 pieces instead of 18.
        SheetCase{"SizeThatFillsTheSideExactly",
                  Job(123.6f, 100),
                  0,
                  {"20", "38", "4", "90.74", "618", "426", "5", "4", "123.6", "100"}},
        SheetCase{"SizeThatFillsNoSideKeepsItsFigures",
                  Job(55.2f, 100),
                  0,
                  {"44", "38", "14.8", "89.15", "618", "426", "11", "4", "55.2", "100"}},
        // 124.4f is a hair over 124.4: five leave -0.0000076 of the 622 without margins, shown 0.
        SheetCase{"ExactFitWithoutMarginsShowsZero",
                  Job(124.4f, 100, 0, 0, 0, 10),
                  0,
                  {"20", "38", "0", "91.32", "622", "438", "5", "4", "124.4", "100"}},
        // Piece lengths of 10000 and more are written in scientific form.
        SheetCase{"HugePiece", Job(12345, 20), 0, {"0", "438", "22", "0", "618", "426", "30", "0", "20", "1.235E4"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A sheet its margins use up, wholly or along one side, has nothing left there: the effective
// side is 0, nothing fits, and the totals are the full sides.
struct UsedUpCase {
    const char* name;
    std::int32_t longSide;
    std::int32_t shortSide;
    JobInput job;
    Row expected;
};

TEST(EvaluateSheetTest, ASideTheMarginsUseUpIsLeftAsNothing)
{
    const UsedUpCase cases[] = {
        {"smaller than the margins", 3, 3, Job(297, 210), {"0", "3", "3", "0", "0", "0", "0", "0", "210", "297"}},
        {"within a trim of 50", 90, 60, Job(70, 40, 0, 0, 50), {"0", "60", "90", "0", "0", "0", "0", "0", "40", "70"}},
        {"the long side used up",
         90,
         80,
         Job(70, 40, 0, 0, 50),
         {"0", "80", "90", "0", "0", "20", "0", "0", "40", "70"}},
        {"the short side used up", 600, 11, Job(297, 210), {"0", "11", "180", "0", "596", "0", "2", "0", "210", "297"}},
    };
    for (const UsedUpCase& c : cases) {
        const SheetFigures f = EvaluateSheet(c.job, {c.name, c.longSide, c.shortSide});
        EXPECT_EQ(AsRow(ReportSheet(c.job, f, ".")), c.expected) << c.name;
    }
}

TEST(JobReportTest, PiecesTooSmallOrNotPositiveAreNotPlausible)
{
    const JobInput cases[] = {Job(15, 100), Job(100, 15),    Job(30, 40),          Job(40, 30),
                              Job(0, 0),    Job(-100, -100), Job(15.0001f, 79.99f)};
    for (const JobInput& job : cases) {
        EXPECT_FALSE(IsPlausible(job)) << job.PieceHeight << " x " << job.PieceWidth;
    }
    EXPECT_TRUE(IsPlausible(Job(15.0001f, 80)));
}

TEST(BestSheetTest, HighestNetRateThenMorePiecesThenCatalogueOrder)
{
    // Ａ判半裁 and Ａ判４裁 tie at 91.57: four pieces beat two.
    EXPECT_EQ(BestSheet(EvaluateSheets(Job(297, 210))), 0u);
    EXPECT_EQ(BestSheet(EvaluateSheets(Job(91, 55, 3, 3, 3, 5))), 4u);  // 4/6判４裁 at 84.49
    // 40 × 39 with gutters of 10: ｷｸ判半裁 has the highest usage rate, 89.75, but its pieces
    // cover 56.87 % of it and ｷｸ判４裁's 56.96 % (usage 88.68).
    EXPECT_EQ(BestSheet(EvaluateSheets(Job(40, 39, 10, 10))), 3u);
    // 400 × 400 fits on the half sheets only; Ａ判半裁 (58.73) beats ｷｸ判半裁 (54.01).
    EXPECT_EQ(BestSheet(EvaluateSheets(Job(400, 400))), 0u);
    EXPECT_EQ(BestSheet(EvaluateSheets(Job(500, 500))), std::nullopt);  // fits nowhere
}

// The pieces' own area over the sheet's, by the usage rate's steps: with no gutter the two
// agree; gutters raise the usage rate and leave the net rate alone.
TEST(EvaluateSheetTest, NetUsage)
{
    const struct {
        JobInput job;
        std::size_t sheet;
        float usage;
        float net;
    } cases[] = {
        {Job(297, 210), 0, 91.57f, 91.57f},           {Job(100, 100, 3, 3), 0, 92.63f, 88.09f},
        {Job(40, 39, 10, 10), 1, 89.75f, 56.87f},     {Job(40, 39, 10, 10), 3, 88.68f, 56.96f},
        {Job(91, 55, 3, 3, 3, 5), 4, 90.88f, 84.49f}, {Job(400, 400), 2, 0, 0},  // nothing fits
    };
    for (const auto& c : cases) {
        const SheetFigures f = EvaluateSheet(c.job, SheetCatalogue[c.sheet]);
        EXPECT_EQ(f.Fit.UsageRate, c.usage) << c.job.PieceHeight << " on " << c.sheet;
        EXPECT_EQ(f.NetUsage, c.net) << c.job.PieceHeight << " on " << c.sheet;
    }
}

// Where the bite fits inside the margin the total is trim + rest + 10 − bite, as the
// margins were taken off: the bound on the effective side changes nothing there.
TEST(EvaluateSheetTest, TheBiteTakesNoMoreThanTheGripperMargin)
{
    for (int trim = 0; trim <= 50; ++trim) {
        for (int bite = 0; bite <= 12; ++bite) {
            for (const SheetSpec& sheet : SheetCatalogue) {
                const JobInput job = Job(91, 55, 3, 2, trim, bite);
                const SheetFigures f = EvaluateSheet(job, sheet);
                const int taken = std::min(bite, GripperMargin);
                const float margins =
                    static_cast<float>(static_cast<long double>(trim) + f.Fit.RestShort + GripperMargin - taken);
                ASSERT_EQ(f.EffectiveShort, std::max(0, sheet.ShortSide - (trim + GripperMargin) + taken))
                    << trim << " " << bite;
                ASSERT_LE(f.EffectiveShort, sheet.ShortSide - trim);
                if (f.EffectiveShort > 0) {
                    ASSERT_EQ(f.TopBottom, RoundHundredths(margins)) << trim << " " << bite;
                }
            }
        }
    }
}

// A sheet of the shop's own with a gripper margin under the bite: the pieces take the margin and
// no more, the tail trim stays.
TEST(EvaluateSheetTest, ABiteOverTheSheetsMarginIsCappedThere)
{
    const SheetSpec sheet{"S", 400, 300, {}, 6};
    struct Case {
        int Bite;
        std::int32_t EffectiveShort;
        unsigned Count;
    };
    for (const Case& c : {Case{8, 298, 6}, Case{6, 298, 6}, Case{5, 297, 6}, Case{0, 292, 6}}) {
        const SheetFigures f = EvaluateSheet(Job(100, 130, 0, 0, 2, c.Bite), sheet);
        EXPECT_EQ(f.EffectiveShort, c.EffectiveShort) << c.Bite;
        EXPECT_EQ(f.Fit.CountShort * f.Fit.CountLong, c.Count) << c.Bite;
        EXPECT_EQ(f.TopBottom, static_cast<float>(300 - c.EffectiveShort + f.Fit.RestShort)) << c.Bite;
    }
}

}  // namespace
}  // namespace tavrino
