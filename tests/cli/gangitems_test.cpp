/*
 * Tests the reading of gang items, one text line at a time and as a whole stream. ParseGangLine
 * reports one of three outcomes for a line. A line can be an item, with defaults filled in for any
 * trailing fields left off. It can be a line to skip, or a malformed line with its exact problem
 * text. ReadGangItems reads from a source built by Text(), which hands out at most three bytes per
 * call, so lines and their endings cross read boundaries. The tests check that items keep their
 * order, that the first bad line is named by number with no items returned, and that input stops
 * past MaxGangItems.
 */
#include "cli/gangitems.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace tavrino {
namespace {

// An allowance in absolute pieces, as a bare number such as "950" on a line reads.
constexpr Allowance Count(std::int64_t n)
{
    return {Allowance::Kind::Count, n};
}
// Takes hundredths of a percent: "-5%" is Percent(-500) and "7.25%" is Percent(725); a third
// decimal, as in "1.234%", is refused in the bad-line cases.
constexpr Allowance Percent(std::int64_t hundredths)
{
    return {Allowance::Kind::Percent, hundredths};
}
// What "*" in the MAX field reads as; its number is 0 and carries no meaning.
constexpr Allowance NoLimit{Allowance::Kind::Unlimited, 0};

// An item as a line gives it, the fields after the quantity their defaults unless given.
GangItem Item(const char* name, float height, float width, std::uint64_t quantity, Allowance least = DefaultLeast,
              Allowance most = DefaultMost, bool mayTurn = true, std::optional<Colours> inks = std::nullopt,
              std::string pdf = {})
{
    // Aggregate initialisation in GangItem's field order, so the parameters must keep that order.
    return {name, height, width, quantity, least, most, mayTurn, inks, std::move(pdf)};
}

TEST(ParseGangLine, ReadsEveryFieldAndKeepsTheDefaultsOfThoseLeftOff)
{
    struct Case {
        const char* Line;
        GangItem Item;
    };
    // The second case shows that tabs, runs of blanks and trailing blanks all separate fields and
    // that a non-ASCII name is kept as given; the later cases add one optional field at a time:
    // MIN and MAX, TURN, FRONT/BACK colours, then a PDF name.
    const Case cases[] = {
        {"X 297 210 10000", Item("X", 297, 210, 10000)},
        {"\tカード\t91  55 200\t", Item("カード", 91, 55, 200)},
        {"A 91.5 55 1000 -5% +10%", Item("A", 91.5f, 55, 1000, Percent(-500), Percent(1000))},
        {"A 91 55 1000 0% *", Item("A", 91, 55, 1000, Percent(0), NoLimit)},
        {"A 91 55 1000 950 1200 0", Item("A", 91, 55, 1000, Count(950), Count(1200), false)},
        {"A 91 55 1000 2.5% 7.25% 1 4/4", Item("A", 91, 55, 1000, Percent(250), Percent(725), true, Colours{4, 4})},
        {"A 91 55 1000 0% 10% 1 1/0 leaflet.pdf",
         Item("A", 91, 55, 1000, Percent(0), Percent(1000), true, Colours{1, 0}, "leaflet.pdf")},
    };
    for (const Case& c : cases) {
        const GangLine parsed = ParseGangLine(c.Line);
        EXPECT_EQ(parsed.What, GangLine::Kind::Item) << c.Line << ": " << parsed.Problem;
        EXPECT_EQ(parsed.Item, c.Item) << c.Line;
    }
}

TEST(ParseGangLine, SkipsBlankAndCommentLines)
{
    // A line of whitespace only, or one whose first non-blank character is '#', is skipped even
    // when the rest would be a valid item.
    for (const char* line : {"", "   \t ", "# name h w q", "  #X 297 210 100"})
        EXPECT_EQ(ParseGangLine(line).What, GangLine::Kind::Skip) << line;
}

TEST(ParseGangLine, NamesWhatIsWrongWithABadLine)
{
    struct Case {
        const char* Line;
        const char* Problem;
    };
    // Each line breaks one rule, and the problem text must match exactly. "X 297 100" reads 297 as
    // height and 100 as width, so the missing field is the quantity. In "0% 10" the least is 0%
    // over the 100 ordered, which is 100 pieces, and the most is 10 pieces, so the range is empty.
    // In "5% -5%" the least is 105 and the most is 95, which is also empty.
    const Case cases[] = {
        {"X", "height is missing"},
        {"X 297mm 210 100", "height is not a number"},
        {"X 297 100", "quantity is missing"},
        {"X 297 210 0", "quantity is not a whole number of pieces from 1 to 1000000000"},
        {"X 10 10 100", "the size is not a job: 面付けしない寸法です（たて・よこは 15 mm 超、面積は 1200 mm² 超が必要）"},
        {"X 297 210 100 0%", "MAX is missing after MIN"},
        {"X 297 210 100 * 10%", "MIN is not a count of pieces or a percentage from -100% to +1000%"},
        {"X 297 210 100 -101% 10%", "MIN is not a count of pieces or a percentage from -100% to +1000%"},
        {"X 297 210 100 +50 10%", "MIN is not a count of pieces or a percentage from -100% to +1000%"},
        {"X 297 210 100 0% 1.234%",
         "MAX is not a count of pieces or a percentage from -100% to +1000% (or * for no upper limit)"},
        {"X 297 210 100 0% 10", "nothing lies between MIN and MAX"},
        {"X 297 210 100 5% -5%", "nothing lies between MIN and MAX"},
        {"X 297 210 100 0% 10% yes", "TURN is not 1 (may turn) or 0 (upright)"},
        {"X 297 210 100 0% 10% 1 4", "COLOURS is not FRONT/BACK colours: the front 1 to 8, the back 0 to 8"},
        {"X 297 210 100 0% 10% 1 4/0 x.pdf more", "too many fields (at most 9)"},
        {"X\xff 297 210 100", "not UTF-8 text"},
    };
    for (const Case& c : cases) {
        const GangLine parsed = ParseGangLine(c.Line);
        EXPECT_EQ(parsed.What, GangLine::Kind::Malformed) << c.Line;
        EXPECT_EQ(parsed.Problem, c.Problem) << c.Line;
    }
}

// The text as a source of bytes, a few at a time.
LineReader::Source Text(std::string text)
{
    // The string is moved into the closure, and at marks how far it has been given out. Each call
    // copies min(room, remaining, 3) bytes, for example 3, 3, … and then the last 1 or 2, and
    // returns 0 once all the text is given.
    return [text = std::move(text), at = std::size_t{0}](char* into, std::size_t room) mutable {
        const std::size_t n = std::min({room, text.size() - at, std::size_t{3}});
        std::memcpy(into, text.data() + at, n);
        at += n;
        return n;
    };
}

TEST(ReadGangItems, ReadsTheItemsInOrderOrNamesTheFirstBadLine)
{
    // A comment, a CRLF ending and an empty line are mixed in. BadLine 0 means no line was bad,
    // and only the two item lines give items.
    const GangItems good = ReadGangItems(Text("# the flyers\nX 297 210 10000\r\n\nY 297 210 10000 0% 0%\n"));
    ASSERT_EQ(good.BadLine, 0u) << good.Problem;
    ASSERT_EQ(good.Items.size(), 2u);
    EXPECT_EQ(good.Items[0].Name, "X");
    // Y's explicit "0% 0%" reaches the item in place of DefaultMost.
    EXPECT_EQ(good.Items[1].Most, Percent(0));

    struct Case {
        const char* Text;
        unsigned long long Line;
        const char* Problem;
    };
    const Case cases[] = {
        {"X 297 210 100\nY 297 210\n", 2, "quantity is missing"},
        {"X 297 210 100\nX 91 55 100\n", 2, "the name X is given twice"},
    };
    for (const Case& c : cases) {
        const GangItems bad = ReadGangItems(Text(c.Text));
        EXPECT_EQ(bad.BadLine, c.Line) << c.Text;
        EXPECT_EQ(bad.Problem, c.Problem) << c.Text;
        EXPECT_TRUE(bad.Items.empty());
    }
    std::string many;
    // Writes MaxGangItems + 1 lines named I0 upward; the refusal names the line one past the
    // limit, and its text gives the limit as 64.
    for (std::size_t i = 0; i <= MaxGangItems; ++i)
        many.append("I").append(std::to_string(i)).append(" 91 55 100\n");
    const GangItems tooMany = ReadGangItems(Text(many));
    EXPECT_EQ(tooMany.BadLine, MaxGangItems + 1);
    EXPECT_EQ(tooMany.Problem, "more than 64 items");
}

}  // namespace
}  // namespace tavrino
