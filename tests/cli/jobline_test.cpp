/*
 * Tests how one line of a batch becomes a job, is skipped, or is refused with a stated problem.
 * ParseJobLine reads the height and width as numbers, then up to four whole-number settings in a
 * fixed order. Settings left off the line are taken from the JobInput it is given. With its third
 * argument true, a seventh field is the line's own quantity. ParseSetting checks one setting's
 * text against that setting's range and is tested on its own.
 */
#include "cli/jobline.h"

#include <string>

#include <gtest/gtest.h>

namespace tavrino {
namespace {

// Settings as the command's options would set them, so that a field left off shows.
JobInput Defaults()
{
    // Each default differs from the others and lies inside every setting's range, so an expected
    // value shows which setting filled a field.
    JobInput job;
    job.HeightGutter = 1;
    job.WidthGutter = 2;
    job.TrimAllowance = 3;
    job.GripperBite = 4;
    return job;
}

// One accepted line and the six values it must give, with the four settings in the order they are
// read.
struct GoodLine {
    std::string Text;
    float Height, Width;
    std::int32_t HeightGutter, WidthGutter, Trim, Bite;
};

TEST(ParseJobLine, GoodLinesGiveTheJobWithSettingsLeftOffFromTheDefaults)
{
    // For example, "297 210 5 6" sets both gutters, so trim 3 and bite 4 still come from Defaults.
    // 1e-50 underflows to 0 and is accepted, while 1e39 below is refused.
    const GoodLine lines[] = {
        {"297 210", 297, 210, 1, 2, 3, 4},
        {"297 210 0", 297, 210, 0, 2, 3, 4},
        {"297 210 5 6", 297, 210, 5, 6, 3, 4},
        {"297 210 5 6 7", 297, 210, 5, 6, 7, 4},
        {"91 55 3 3 3 5", 91, 55, 3, 3, 3, 5},
        {"91 55 30 30 50 12", 91, 55, 30, 30, 50, 12},
        {"91 55 0 0 0 0", 91, 55, 0, 0, 0, 0},
        {"  \t91\t \t55  ", 91, 55, 1, 2, 3, 4},
        {"91.5 2.97e2", 91.5f, 297, 1, 2, 3, 4},
        {"+91.30 -55", 91.3f, -55, 1, 2, 3, 4},  // read as the window reads; plausibility is later
        {"0.1 1e-50", 0.1f, 0, 1, 2, 3, 4},
        {"91 55 007 010", 91, 55, 7, 10, 3, 4},  // decimal, never octal
    };
    for (const GoodLine& line : lines) {
        SCOPED_TRACE(line.Text);
        const JobLine parsed = ParseJobLine(line.Text, Defaults());
        // ASSERT stops before reading Job from a line that was not parsed, and the stream prints
        // the reason it was refused.
        ASSERT_EQ(parsed.What, JobLine::Kind::Job) << parsed.Problem;
        // Compared exactly, so "91.30" must round to the same float as the literal 91.3f.
        EXPECT_EQ(parsed.Job.PieceHeight, line.Height);
        EXPECT_EQ(parsed.Job.PieceWidth, line.Width);
        EXPECT_EQ(parsed.Job.HeightGutter, line.HeightGutter);
        EXPECT_EQ(parsed.Job.WidthGutter, line.WidthGutter);
        EXPECT_EQ(parsed.Job.TrimAllowance, line.Trim);
        EXPECT_EQ(parsed.Job.GripperBite, line.Bite);
    }
}

TEST(ParseJobLine, EmptyBlankAndCommentLinesAreSkipped)
{
    // A '#' starts a comment only as the first non-blank character; "297 #" below is malformed
    // instead.
    for (const std::string text : {"", " ", "\t \t", "#", "# 297 210", "  \t# 297 210", "#297 210"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseJobLine(text, Defaults()).What, JobLine::Kind::Skip);
    }
}

struct BadLine {
    std::string Text;
    const char* Problem;
};

TEST(ParseJobLine, MalformedLinesSayWhatIsWrong)
{
    using namespace std::string_literals;
    // "297 \t " shows that trailing blanks make no empty field, and \v is not a separator. The
    // Shift-JIS line is reported as not UTF-8 rather than as a bad gutter, so the encoding is
    // judged before that field. A trailing "# note" still counts as fields.
    const BadLine lines[] = {
        {"297mm 210", "height is not a number"},
        {"297,5 210", "height is not a number"},
        {"1,000 210", "height is not a number"},
        {"inf 210", "height is not a number"},
        {"nan 210", "height is not a number"},
        {"0x12 210", "height is not a number"},
        {"1e39 210", "height is not a number"},
        {"297\0 210"s, "height is not a number"},
        {"\xEF\xBC\x92\xEF\xBC\x99\xEF\xBC\x97 210", "height is not a number"},  // full-width 297
        {"\xFF\xFE 210", "not UTF-8 text"},
        {"297 210 \x8el\x98Z", "not UTF-8 text"},  // Shift-JIS
        {"297", "width is missing"},
        {"297 \t ", "width is missing"},
        {"297 #", "width is not a number"},
        {"297 210\v", "width is not a number"},
        {"297 210 31", "height gutter is not an integer from 0 to 30"},
        {"297 210 -1", "height gutter is not an integer from 0 to 30"},
        {"297 210 +1", "height gutter is not an integer from 0 to 30"},
        {"297 210 1.0", "height gutter is not an integer from 0 to 30"},
        {"297 210 99999999999", "height gutter is not an integer from 0 to 30"},
        {"297 210 0 31", "width gutter is not an integer from 0 to 30"},
        {"297 210 0 x", "width gutter is not an integer from 0 to 30"},
        {"297 210 0 0 51", "trim allowance is not an integer from 0 to 50"},
        {"297 210 0 0 2 13", "gripper bite is not an integer from 0 to 12"},
        {"297 210 0 0 2 1\0"s, "gripper bite is not an integer from 0 to 12"},
        {"297 210 0 0 2 0 0", "too many fields (at most 6)"},
        {"297 210 0 0 2 0 # note", "too many fields (at most 6)"},
    };
    for (const BadLine& line : lines) {
        SCOPED_TRACE(line.Text);
        const JobLine parsed = ParseJobLine(line.Text, Defaults());
        // The problem text is compared whole, as the user would see it.
        ASSERT_EQ(parsed.What, JobLine::Kind::Malformed);
        EXPECT_EQ(parsed.Problem, line.Problem);
    }
}

// With the paper asked for, a seventh field is the line's own quantity.
TEST(ParseJobLine, QuantityFieldWhenThePaperIsAskedFor)
{
    const JobLine own = ParseJobLine("91 55 3 3 3 5 250", Defaults(), true);
    ASSERT_EQ(own.What, JobLine::Kind::Job) << own.Problem;
    EXPECT_EQ(own.Job.GripperBite, 5);
    EXPECT_EQ(own.Quantity, 250u);
    const JobLine none = ParseJobLine("91 55 3 3 3 5", Defaults(), true);
    ASSERT_EQ(none.What, JobLine::Kind::Job);
    // With no seventh field there is no quantity, not a default one.
    EXPECT_EQ(none.Quantity, std::nullopt);
    // 1000000000 itself is accepted; the range's top is inclusive.
    EXPECT_EQ(ParseJobLine("91 55 3 3 3 5 1000000000", Defaults(), true).Quantity, 1'000'000'000u);

    const BadLine lines[] = {
        {"91 55 3 3 3 5 0", "quantity is not a whole number of pieces from 1 to 1000000000"},
        {"91 55 3 3 3 5 1000000001", "quantity is not a whole number of pieces from 1 to 1000000000"},
        {"91 55 3 3 3 5 1.5", "quantity is not a whole number of pieces from 1 to 1000000000"},
        {"91 55 3 3 3 5 250 1", "too many fields (at most 7)"},
    };
    for (const BadLine& line : lines) {
        SCOPED_TRACE(line.Text);
        const JobLine parsed = ParseJobLine(line.Text, Defaults(), true);
        ASSERT_EQ(parsed.What, JobLine::Kind::Malformed);
        EXPECT_EQ(parsed.Problem, line.Problem);
    }
}

TEST(ParseSetting, TakesPlainDigitsWithinTheRangeOnly)
{
    // The Name check makes sure index 2 really is the trim allowance, whose range is 0 to 50.
    const Setting& trim = JobSettings[2];
    ASSERT_EQ(trim.Name, "trim allowance");
    EXPECT_EQ(ParseSetting("0", trim), 0);
    EXPECT_EQ(ParseSetting("50", trim), 50);
    EXPECT_EQ(ParseSetting("050", trim), 50);
    // The text must be digits alone: no blank, no sign and no full-width digit. Leading zeros are
    // fine, so "050" gives 50.
    for (const char* text : {"", "51", "-0", "+2", " 2", "2 ", "2.", "0x2", "２"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseSetting(text, trim), std::nullopt);
    }
}

}  // namespace
}  // namespace tavrino
